// Parts that draw through the modeler: a boolean part (united and subtracted geometries), a duct with the
// opening of a tap on it, and the tap where it stands outside the duct, in 3D and in plan.
#include "capture/CaptureTestSupport.h"
#include "geometry/GeometryTestSupport.h"
#include "connectivity/GraphTestDrawing.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomBlock.h"
#include "geometry/GeomFaceSet.h"
#include "geometry/GeomHelper.h"
#include "geometry/rectangular/GeomBox.h"
#include "gi/GiRecordingDraw.h"
#include "geometry/rectangular/FittingTestSupport.h"
#include "part/PartTestSupport.h"
#include "hlr/AsdkHlrCollector.h"
#include "hlr/AsdkHlrEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
const AcGeVector3d kIso(1, 1, 1);

// A face-set box that takes part in the part's boolean solid only (it is not drawn on its own).
GeomFaceSet* BooleanBox(const AcGePoint3d& corner, const AcGeVector3d& size, const wchar_t* role)
{
    GeomFaceSet* box = NewBoxFaceSet(corner, size);
    box->m_strBooleanRole = role;
    box->m_strViewMode = L"1";
    return box;
}

bool HasVertex(const GiDisplayList& list, bool (*test)(const AcGePoint3d&))
{
    for (const GiDisplayItem* shell : list.ofType(GiPrimitive::kShell))
        for (const AcGePoint3d& point : shell->worldPoints())
            if (test(point))
                return true;
    return false;
}

GiDisplayList Record(AcGiDrawable* drawable, const AcGeVector3d& viewDir, AcGiRegenType regen,
                     bool dragging = false)
{
    GiRegenOptions options;
    options.regenType = regen;
    options.isDragging = dragging;
    return RecordDrawable(drawable, viewDir, options);
}
} // namespace

class BooleanPartTest : public CaptureTest
{
};

TEST_F(BooleanPartTest, SubtractedGeometryIsCutOutOfTheUnitedOnes)
{
    auto part = NewPartWith({BooleanBox(AcGePoint3d(0, 0, 0), AcGeVector3d(10, 4, 2), L"1"),
                             BooleanBox(AcGePoint3d(4, -1, -1), AcGeVector3d(2, 6, 4), L"2")});
    for (AcGiRegenType regen : {kAcGiHideOrShadeCommand, kAcGiStandardDisplay})
    {
        // Along Z without hiding the united face sets offer no section plane: the solid is drawn in 3D too.
        const GiDisplayList list =
            Record(part.get(), regen == kAcGiStandardDisplay ? AcGeVector3d::kZAxis : kIso, regen);
        ASSERT_EQ(list.count(GiPrimitive::kShell), 1u);
        EXPECT_TRUE(HasVertex(list, [](const AcGePoint3d& p) { return std::fabs(p.x - 4) < 1e-9; }));
    }
    // While dragging, the united geometry is drawn as it is and the subtracted one not at all.
    const GiDisplayList dragged = Record(part.get(), kIso, kAcGiHideOrShadeCommand, true);
    ASSERT_EQ(dragged.count(GiPrimitive::kShell), 1u);
    EXPECT_FALSE(HasVertex(dragged, [](const AcGePoint3d& p) { return std::fabs(p.x - 4) < 1e-9; }));
}

// A subtraction the modeler cannot carry out (an open face) leaves the part whole, not empty.
TEST_F(BooleanPartTest, FailedCutLeavesThePartDrawnWithoutIt)
{
    GeomFaceSet* face = BooleanBox(AcGePoint3d(4, -1, -1), AcGeVector3d(2, 6, 4), L"2");
    face->m_strFaceList = L"4 0 3 2 1";
    auto part = NewPartWith({BooleanBox(AcGePoint3d(0, 0, 0), AcGeVector3d(10, 4, 2), L"1"), face});
    const GiDisplayList list = Record(part.get(), kIso, kAcGiHideOrShadeCommand);
    ASSERT_EQ(list.count(GiPrimitive::kShell), 1u);
    EXPECT_TRUE(HasVertex(list, [](const AcGePoint3d& p) { return p.isEqualTo(AcGePoint3d(10, 4, 2)); }));
    EXPECT_FALSE(HasVertex(list, [](const AcGePoint3d& p) { return std::fabs(p.x - 4) < 1e-9; }));

    // Without a united geometry there is no boolean solid.
    auto none = NewPartWith({BooleanBox(AcGePoint3d(0, 0, 0), AcGeVector3d(10, 4, 2), L"0")});
    EXPECT_EQ(Record(none.get(), kIso, kAcGiHideOrShadeCommand).count(GiPrimitive::kShell), 0u);
}

// A rectangular duct 10 long, 4 wide and 2 deep along X, and a rectangular tap standing on its top face at
// x = 5: the tap's axis (its X) points up, its box reaches 2 above the duct and extends into it.
class TappedDuctTest : public CaptureTest
{
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        auto* duct = new GeomBox();
        duct->m_strAxis = L"10 0 0";
        duct->m_strStartWidth = duct->m_strEndWidth = L"4";
        duct->m_strStartDepth = duct->m_strEndDepth = L"2";
        m_duct = m_drawing.Add(
            {{L"1", L"Rectangular", L"0 0 0", L"-1 0 0"}, {L"2", L"Rectangular", L"10 0 0", L"1 0 0"}},
            {duct});
        auto* body = new GeomBox();
        body->m_strAxis = L"2 0 0";
        body->m_bTapExtension = true;
        body->m_bHoleExtension = true;
        TKVREntity* tap =
            GraphTestDrawing::NewPart({{L"1", L"RectangularTap", L"0 0 0", L"-1 0 0", L"0 0 1"}}, {body});
        AcGeMatrix3d placement;
        placement.setCoordSystem(AcGePoint3d(5, 0, 1), AcGeVector3d::kZAxis, AcGeVector3d::kYAxis,
                                 -AcGeVector3d::kXAxis);
        tap->SetRawXform(placement, false);
        m_tap = m_drawing.Append(tap);
        m_drawing.Update(m_tap);
    }

    GraphTestDrawing m_drawing;
    AcDbObjectId m_duct;
    AcDbObjectId m_tap;
};

TEST_F(TappedDuctTest, DuctShowsTheTapOpeningAndTheTapOnlyItsOutsidePart)
{
    AcDbObjectId host;
    {
        AcDbObjectPointer<TKVREntity> tap(m_tap, AcDb::kForRead);
        ASSERT_TRUE(m_drawing.Graph()->GetEntityForTap(tap.object(), host));
        ASSERT_EQ(host, m_duct);
    }
    AcDbObjectPointer<TKVREntity> duct(m_duct, AcDb::kForRead);
    const GiDisplayList ductList = Record(duct.object(), kIso, kAcGiHideOrShadeCommand);
    // The opening's sides: corners of the hole in the top face.
    EXPECT_TRUE(HasVertex(ductList, [](const AcGePoint3d& p)
                          { return std::fabs(p.z - 1) < 1e-9 && std::fabs(p.x - 5.5) < 1e-9; }));
    // The body with its hole takes marker 2; the box then draws only its line extras.
    EXPECT_EQ(ductList.selectionMarkers().front(), 2);

    AcDbObjectPointer<TKVREntity> tap(m_tap, AcDb::kForRead);
    const GiDisplayList tapList = Record(tap.object(), kIso, kAcGiHideOrShadeCommand);
    ASSERT_GE(tapList.count(GiPrimitive::kShell), 1u);
    // Nothing of the tap is drawn inside the duct.
    for (const GiDisplayItem* shell : tapList.ofType(GiPrimitive::kShell))
        for (const AcGePoint3d& p : shell->worldPoints())
            EXPECT_GE(p.z, 1 - 1e-9);

    // In plan the duct is drawn by its section outline; seen along its own axis the tap draws its plain
    // geometry instead.
    const GiDisplayList planDuct = Record(duct.object(), AcGeVector3d::kZAxis, kAcGiStandardDisplay);
    EXPECT_GT(planDuct.count(GiPrimitive::kPolyline) + planDuct.count(GiPrimitive::kPolygon), 0u);
    EXPECT_EQ(planDuct.count(GiPrimitive::kShell), 0u);
    EXPECT_FALSE(Record(tap.object(), AcGeVector3d::kZAxis, kAcGiStandardDisplay).empty());
}

namespace
{
// A rectangular tap outside any drawing: its box reaches 6 out along its X axis from its origin, where the
// part stands, with the given world X and Z axes and the tap radius of the duct it implies (whose axis runs
// along the tap's Y).
CapturePartPtr ImpliedTap(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& zAxis,
                          const wchar_t* radius)
{
    auto* body = new GeomBox();
    body->m_strAxis = L"6 0 0";
    body->m_bTapExtension = true;
    CapturePartPtr tap(
        GraphTestDrawing::NewPart({{L"1", L"RectangularTap", L"0 0 0", L"-1 0 0", L"0 0 1"}}, {body}));
    tap->AddParameter(L"Tap Radius", L"TR", radius, 1, L"", L"", false, false, false, false, L"");
    tap->AddParameter(L"Tap Angle", L"TA", L"0", 1, L"", L"", false, false, false, false, L"");
    AcGeMatrix3d placement;
    placement.setCoordSystem(origin, xAxis, zAxis.crossProduct(xAxis), zAxis);
    tap->SetRawXform(placement, false);
    return tap;
}
} // namespace

// Without a host a tap is cut against the round duct its radius implies: a cylinder across the tap, one
// radius behind its opening.
TEST_F(TappedDuctTest, TapWithoutHostIsCutAgainstTheImpliedDuct)
{
    AcDbObjectId none;
    struct Case
    {
        const char* what;
        const wchar_t* radius;
        AcGeVector3d viewDir;
        bool drawn;
    };
    const Case cases[] = {
        {"radius 2", L"2", kIso, true},
        {"radius at the limit implies no duct", L"0.1", kIso, false},
        {"seen along its own axis", L"2", AcGeVector3d::kZAxis, false},
    };
    for (const Case& c : cases)
    {
        CapturePartPtr tap =
            ImpliedTap(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, -AcGeVector3d::kXAxis, c.radius);
        RecordingContext context;
        EXPECT_EQ(GeomHelper::DrawTap(context.Draw(), c.viewDir, true, tap.get(), none), c.drawn) << c.what;
        if (!c.drawn)
            continue;
        // The duct's axis runs across the tap 2 below its opening: nothing of the tap is drawn inside its 72
        // facets, whose flats come as near the axis as 2 cos(2.5 degrees).
        const double flat = 2.0 * std::cos(std::numbers::pi / 72.0);
        double nearest = 10.0;
        for (const GiDisplayItem* shell : context.List().ofType(GiPrimitive::kShell))
            for (const AcGePoint3d& p : shell->worldPoints())
                nearest = std::min(nearest, std::hypot(p.x, p.z + 2.0));
        EXPECT_GE(nearest, flat - 1e-6) << c.what;
        EXPECT_LT(nearest, 2.0 - 1e-4) << c.what << ": cut against facets, not a true circle";
    }
}

// Two million units out the section is computed near the origin and drawn back where the tap stands (seen
// from above, across the implied duct).
TEST_F(TappedDuctTest, FarTapSectionIsDrawnAtItsTruePlace)
{
    AcDbObjectId none;
    CapturePartPtr tap =
        ImpliedTap(AcGePoint3d(2000000, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, L"2");
    RecordingContext context;
    ASSERT_TRUE(GeomHelper::DrawTap(context.Draw(), AcGeVector3d::kZAxis, false, tap.get(), none));
    const auto lines = context.List().ofType(GiPrimitive::kPolyline);
    ASSERT_FALSE(lines.empty());
    for (const GiDisplayItem* line : lines)
        for (const AcGePoint3d& p : line->worldPoints())
            EXPECT_NEAR(p.x, 2000003, 4) << "drawn far from the tap";
}

// A tap without a host of either unit system, in a drawing of either, however it is turned: it is cut
// against the duct of its radius, in its own units, whose axis runs along its Y one radius behind its
// opening; what is left of it stands outside that duct and still reaches its full length out.
class ImpliedTapInDrawingTest : public PartDrawingFixture
{
};

TEST_F(ImpliedTapInDrawingTest, CutAgainstTheDuctOfItsRadiusInEveryUnitSystemAndPlacement)
{
    AcDbObjectId none;
    for (const UnitPairing& units : kUnitPairings)
    {
        Data().GetDrawingSettings()->m_eUnitSystem = units.drawingUnits;
        for (const AcGeMatrix3d& xform : PartTurns())
        {
            SCOPED_TRACE(::testing::Message()
                         << units.name << ", placed at " << (xform * AcGePoint3d::kOrigin).x);
            CapturePartPtr tap =
                ImpliedTap(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, L"2");
            tap->m_eUnitSystem = units.partUnits;
            tap->SetRawXform(xform, false);
            tap->GetParameterNamed(L"Tap Angle")->m_sValue = L"25";
            RecordingContext context;
            ASSERT_TRUE(GeomHelper::DrawTap(context.Draw(), kIso, true, tap.get(), none));
            const AcGeMatrix3d world = tap->WcsXform();
            const AcGeVector3d along = AcGeVector3d(AcGeVector3d::kYAxis)
                                           .rotateBy(-25.0 * std::numbers::pi / 180.0, AcGeVector3d::kXAxis);
            const AcGeLine3d axis(world * AcGePoint3d(-2, 0, 0), world * (AcGePoint3d(-2, 0, 0) + along));
            const AcGePoint3d origin = world * AcGePoint3d::kOrigin;
            const AcGeVector3d out = (world * AcGeVector3d::kXAxis).normal();
            const double s = units.scale;
            double nearest = 10.0 * s;
            double reach = 0.0;
            for (const GiDisplayItem* shell : context.List().ofType(GiPrimitive::kShell))
                for (const AcGePoint3d& p : shell->worldPoints())
                {
                    nearest = std::min(nearest, p.distanceTo(axis.closestPointTo(p)));
                    reach = std::max(reach, (p - origin).dotProduct(out));
                }
            EXPECT_GE(nearest, 2.0 * s * std::cos(std::numbers::pi / 72.0) - 1e-6 * s)
                << "drawn inside the duct";
            EXPECT_LT(nearest, 2.0 * s) << "not cut against the duct";
            EXPECT_NEAR(reach, 6.0 * s, 1e-6 * s) << "the tap is not drawn to its full length";
        }
    }
}

TEST_F(TappedDuctTest, HolesSkipNullAndNonPartIds)
{
    AcDbObjectPointer<TKVREntity> duct(m_duct, AcDb::kForRead);
    AcDbObjectIdArray taps;
    taps.append(AcDbObjectId::kNull);
    taps.append(m_drawing.Database()->modelSpaceId());
    RecordingContext context;
    EXPECT_TRUE(GeomHelper::DrawPartWithHoles(context.Draw(), kIso, true, duct.object(), taps));
    // The whole box: no opening.
    EXPECT_FALSE(HasVertex(context.List(), [](const AcGePoint3d& p) { return std::fabs(p.x - 5.5) < 1e-9; }));
    EXPECT_FALSE(GeomHelper::DoesEntityContainBlock(duct.object()));
    CapturePartPtr loose = NewPartWith({new GeomBlock()});
    EXPECT_FALSE(GeomHelper::DoesEntityContainBlock(loose.get())) << "not in a drawing";
}

// The duct alone through the hidden-line service (its tap is not drawn), over a grid of views from above and
// from below: the opening in its top face (z = 1) comes back outlined, its rim visible from above and hidden
// from below; and no piece of a duct edge between two faces turned away from the viewer comes back visible,
// although the opening lays the far walls bare.
TEST_F(TappedDuctTest, TheOpeningIsOutlinedAndShowsNothingTheFarWallsHide)
{
    constexpr double kTol = 1e-6;
    // The outward normals of the two box faces an edge piece lies between; false off the box's edges.
    const auto edgeFaces = [](const AcGePoint3d& a, const AcGePoint3d& b, AcGeVector3d& n1, AcGeVector3d& n2)
    {
        std::vector<AcGeVector3d> normals;
        const auto at = [&](double v, double lo, double hi, const AcGeVector3d& axis)
        {
            if (std::fabs(v - lo) < kTol)
                normals.push_back(-axis);
            else if (std::fabs(v - hi) < kTol)
                normals.push_back(axis);
        };
        const AcGePoint3d m = a + (b - a) / 2.0;
        at(m.x, 0, 10, AcGeVector3d::kXAxis);
        at(m.y, -2, 2, AcGeVector3d::kYAxis);
        at(m.z, -1, 1, AcGeVector3d::kZAxis);
        if (normals.size() != 2)
            return false;
        n1 = normals[0];
        n2 = normals[1];
        return true;
    };
    for (double azimuth : {0.4, 1.3, 2.2, 3.0, 3.8, 4.6, 5.5})
        for (double up : {0.6, 1.7, -0.6, -1.7})
        {
            const AcGeVector3d view(std::cos(azimuth), std::sin(azimuth), up);
            AsdkHlrCollector collector;
            AcDbObjectIdArray ids;
            ids.append(m_duct);
            collector.addEntities(ids);
            AsdkHlrEngine(AcGePoint3d(5, 0, 0), view, 0).run(collector);
            double rimVisible = 0.0, rimHidden = 0.0;
            for (int i = 0; i < collector.outputDataCount(); ++i)
            {
                const AsdkHlrData* data = collector.outputData(i);
                const auto* line = AcDbLine::cast(data->getResultEntity());
                if (line == nullptr)
                    continue;
                const AcGePoint3d a = line->startPoint();
                const AcGePoint3d b = line->endPoint();
                const bool visible = data->getVisibility() == AsdkHlrData::kVisible;
                const double length = a.distanceTo(b);
                const bool inTopFace = std::fabs(a.z - 1) < kTol && std::fabs(b.z - 1) < kTol &&
                                       std::fabs(a.y) < 2 - kTol && std::fabs(b.y) < 2 - kTol &&
                                       std::min(a.x, b.x) > kTol && std::max(a.x, b.x) < 10 - kTol;
                if (inTopFace)
                    (visible ? rimVisible : rimHidden) += length;
                AcGeVector3d n1, n2;
                if (!visible || !edgeFaces(a, b, n1, n2))
                    continue;
                EXPECT_FALSE(n1.dotProduct(view) < -kTol && n2.dotProduct(view) < -kTol)
                    << "a far edge shows at " << a.x << "," << a.y << "," << a.z << " to " << b.x << ","
                    << b.y << "," << b.z << ", view " << azimuth << " " << up;
            }
            if (up > 0)
            {
                EXPECT_GT(rimVisible, 1.0) << "view " << azimuth << " " << up;
                EXPECT_NEAR(rimHidden, 0.0, kTol) << "view " << azimuth << " " << up;
            }
            else
            {
                EXPECT_NEAR(rimVisible, 0.0, kTol) << "view " << azimuth << " " << up;
                EXPECT_GT(rimHidden, 1.0) << "view " << azimuth << " " << up;
            }
        }
}
