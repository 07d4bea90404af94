// What the radius elbows' hanger tests share (round, rectangular, flat-oval): the turns a part is laid at,
// where a hanger belongs on each piece of a bend worked out in the bend's own frame, and a part of one unit
// system in a drawing of the other.
#pragma once

#include "geometry/GeomBase.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "part/PartTestSupport.h"

#include "rectangular/FittingTestSupport.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

// A part laid one way, with the bend axis text its elbow takes and where the bend's throat side (its own +Y,
// the inlet running along +X) lies in the part then.
struct BendTurn
{
    const char* name;
    AcGeMatrix3d xform;
    const wchar_t* bendAxis;
    AcGeVector3d localY;

    // The bend's own frame in the world: inlet along +X, throat side localY, bend axis X x localY.
    AcGeMatrix3d BendWorld() const
    {
        AcGeMatrix3d bend;
        bend.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, localY,
                            AcGeVector3d::kXAxis.crossProduct(localY));
        return xform * bend;
    }
};

// Turned about Z and moved, turned over about X or about Y (the bend axis pointing down in the world), and
// laid with the bend axis pointing down in the part.
inline std::vector<BendTurn> BendTurns()
{
    const double pi = std::numbers::pi;
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    return {
        {"turned about Z",
         AcGeMatrix3d::translation(AcGeVector3d(5, -3, 2)) * AcGeMatrix3d::rotation(pi / 3, up), L"0 0 1",
         AcGeVector3d::kYAxis},
        {"turned over about X",
         AcGeMatrix3d::translation(AcGeVector3d(-2, 4, 1)) * AcGeMatrix3d::rotation(pi, AcGeVector3d::kXAxis),
         L"0 0 1", AcGeVector3d::kYAxis},
        {"turned over about Y", AcGeMatrix3d::rotation(pi, AcGeVector3d::kYAxis), L"0 0 1",
         AcGeVector3d::kYAxis},
        {"bend axis down", AcGeMatrix3d::kIdentity, L"0 0 -1", -AcGeVector3d::kYAxis},
    };
}

inline constexpr double kBendDegrees[] = {30.0, 45.0, 60.0, 90.0, 135.0};

// Where a hanger belongs, in the bend's own frame: on the centre line at the middle of the inlet straight,
// of the bend or of the outlet straight (pick above it), moved onto the centre of the section whose throat
// wall runs on from the inlet's, its X towards the throat; along is how far from inlet to outlet (0, 1/2, 1)
// and across the section's size across the duct there.
struct ExpectedHanger
{
    AcGePoint3d onCentreLine;
    AcGePoint3d origin;
    AcGeVector3d throat;
    double along = 0.0;
    double across = 0.0;
};

// Without acrossAt the size across changes evenly from inlet to outlet; with it, the size is what acrossAt
// answers for the throat point there and the direction from it towards the heel (a shell that follows its
// plan's heel).
inline std::vector<ExpectedHanger>
HangersAlong(double throatRadius, double angle, double inletAcross, double outletAcross, double extension1,
             double extension2,
             const std::function<double(const AcGePoint3d&, const AcGeVector3d&)>& acrossAt = {})
{
    const double rc = throatRadius + inletAcross / 2.0;
    const auto throatAt = [](double turn) { return AcGeVector3d(-std::sin(turn), std::cos(turn), 0); };
    const auto hanger = [&](const AcGePoint3d& onCentreLine, double turn, double along)
    {
        const double across =
            acrossAt ? acrossAt(onCentreLine + throatAt(turn) * (inletAcross / 2.0), -throatAt(turn))
                     : inletAcross + (outletAcross - inletAcross) * along;
        return ExpectedHanger{onCentreLine, onCentreLine + throatAt(turn) * ((inletAcross - across) / 2.0),
                              throatAt(turn), along, across};
    };
    const double half = angle / 2.0;
    const AcGePoint3d bendEnd(extension1 + rc * std::sin(angle), rc * (1.0 - std::cos(angle)), 0);
    return {
        hanger(AcGePoint3d(extension1 / 2.0, 0, 0), 0.0, 0.0),
        hanger(AcGePoint3d(extension1 + rc * std::sin(half), rc * (1.0 - std::cos(half)), 0), half, 0.5),
        hanger(bendEnd + AcGeVector3d(std::cos(angle), std::sin(angle), 0) * (extension2 / 2.0), angle, 1.0)};
}

// Lays the part each way of BendTurns (its transform and the elbow's bend-axis text) and at each angle of
// kBendDegrees calls check with the bend's own frame in the world and the angle in degrees.
template <class Check> void ForEachTurnAndAngle(TKVREntity& part, CString& bendAxis, Check check)
{
    for (const BendTurn& turn : BendTurns())
    {
        part.m_rawXform = turn.xform;
        bendAxis = turn.bendAxis;
        for (const double degrees : kBendDegrees)
        {
            SCOPED_TRACE(::testing::Message() << turn.name << ", " << degrees << " degrees");
            check(turn.BendWorld(), degrees);
        }
    }
}

// Picked 5 above each expected hanger's point of the centre line, looking down: the hanger is found 5 away,
// its frame on the expected origin facing the throat with world Z up; then checkOffsets(expected, offsets).
template <class Check>
void ExpectHangersAlong(const GeomBase& elbow, const AcGeMatrix3d& world,
                        const std::vector<ExpectedHanger>& expected, Check checkOffsets)
{
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    for (std::size_t piece = 0; piece < expected.size(); ++piece)
    {
        SCOPED_TRACE(::testing::Message() << "piece " << piece);
        const ExpectedHanger& x = expected[piece];
        AcGeMatrix3d frame;
        AcArray<AcGeVector3d> offsets;
        double distance = 0.0;
        ASSERT_TRUE(elbow.FindNearestHangerLocation(world * x.onCentreLine + up * 5.0, up, false, frame,
                                                    offsets, distance));
        const AcGeVector3d across = (world * x.throat).normal();
        ExpectFrame(frame, world * x.origin, across, up.crossProduct(across), up);
        EXPECT_NEAR(distance, 5.0, 1e-9);
        checkOffsets(x, offsets);
    }
}

// Exactly two rod offsets: the section's bottom corners (+-across/2, 0, z) in the hanger's frame.
inline void ExpectBottomCorners(const AcArray<AcGeVector3d>& offsets, double across, double z)
{
    ASSERT_EQ(offsets.length(), 2);
    ExpectVectorNear(offsets[0], AcGeVector3d(across / 2, 0, z));
    ExpectVectorNear(offsets[1], AcGeVector3d(-across / 2, 0, z));
}

// Turned a quarter about X or about Y, the part lays the bend axis level: no hanger.
inline void ExpectNoHangerOnALevelBend(TKVREntity& part, CString& bendAxis, const GeomBase& elbow)
{
    for (const AcGeVector3d& axis : {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis})
    {
        part.m_rawXform = AcGeMatrix3d::rotation(std::numbers::pi / 2, axis);
        bendAxis = L"0 0 1";
        AcGeMatrix3d frame;
        AcArray<AcGeVector3d> offsets;
        double distance = 0.0;
        EXPECT_FALSE(elbow.FindNearestHangerLocation(AcGePoint3d(0.5, 0, 5), AcGeVector3d::kZAxis, false,
                                                     frame, offsets, distance));
    }
}

// A part of one unit system in a drawing of the other: its transform carries the scale.
struct OtherUnits
{
    const char* name;
    int drawingUnits;
    int partUnits;
    // Part and drawing units per inch.
    double partPerInch;
    double drawingPerInch;
};

inline constexpr OtherUnits kOtherUnits[] = {
    {"a metric part in an inch drawing", TKVRDrawingSettings::kInches, TKVRDrawingSettings::kMillimetres,
     25.4, 1.0},
    {"an inch part in a metric drawing", TKVRDrawingSettings::kMillimetres, TKVRDrawingSettings::kInches, 1.0,
     25.4},
};

// An elbow laid with its bend axis down, its sizes given in the part's units as these many inches: throat
// radius 3, inlet straight 1, across the duct 2 at the inlet and 1 at the outlet, outlet straight 1.5. In
// inches its bend centre is (1, -4), its outlet's centre line x = 5 from y = -4 to -5.5 between walls at x =
// 4 and 5 (the throat wall running on from the inlet's). Picked above the outlet, the hanger sits on x = 4.5,
// half the narrowing towards the throat in the drawing's units: 0.5 inch or 12.7 mm.
inline void ExpectOutletHangerInDrawingUnits(const GeomBase& elbow, const OtherUnits& units)
{
    SCOPED_TRACE(units.name);
    const double s = units.drawingPerInch;
    AcGeMatrix3d frame;
    AcArray<AcGeVector3d> offsets;
    double distance = 0.0;
    ASSERT_TRUE(elbow.FindNearestHangerLocation(AcGePoint3d(5 * s, -5 * s, 3 * s), AcGeVector3d::kZAxis,
                                                false, frame, offsets, distance));
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    frame.getCoordSystem(origin, x, y, z);
    EXPECT_NEAR(origin.distanceTo(AcGePoint3d(4.5 * s, -5 * s, 0)), 0.0, 1e-9 * s);
    EXPECT_TRUE(x.isEqualTo(-AcGeVector3d::kXAxis));
    EXPECT_TRUE(z.isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_NEAR(distance, 3 * s, 1e-9 * s);
}

// A fresh part of the given units in this fixture's drawing, owning one geometry.
class PartInOtherUnitsTest : public PartDrawingFixture
{
protected:
    template <class T> T* Place(const OtherUnits& units)
    {
        TKVRDrawingSettings* settings = Data().GetDrawingSettings();
        EXPECT_NE(settings, nullptr);
        if (settings != nullptr)
            settings->m_eUnitSystem = TKVRDrawingSettings::UnitSystem(units.drawingUnits);
        m_part = NewPart();
        m_part->m_eUnitSystem = units.partUnits;
        auto* geometry = new T();
        m_part->AddGeometry(geometry);
        return geometry;
    }

    PartPtr m_part = NewPart();
};
