// Extrusion shells (working points, faces, edge visibility, arc tessellation), the extrusion's draw as a
// shell or as its plan outline, and the elevations of its lengthwise edges.
#include "geometry/ExtrusionShellData.h"
#include "geometry/GeomExtrusion.h"
#include "db/AcDbExtents.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace
{
// The closed unit square across local X.
AcArray<AcGePoint3d> Square()
{
    AcArray<AcGePoint3d> points;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(0, 1, 1),
                                 AcGePoint3d(0, 0, 1), AcGePoint3d(0, 0, 0)})
        points.append(p);
    return points;
}

AcArray<bool> Flags(std::initializer_list<bool> values)
{
    AcArray<bool> flags;
    for (bool value : values)
        flags.append(value);
    return flags;
}
} // namespace

// Straight segments repeat every corner but the first: 7 working points, 14 vertices, 7 side faces and two
// caps, every lengthwise edge visible.
TEST(ExtrusionShellData, StraightSquare)
{
    const ExtrusionShellData shell(Square(), 5.0, Flags({false, false, false, false}), AcGePoint3d::kOrigin,
                                   false, false, 0);
    const int n = 7;
    ASSERT_EQ(shell.Vertices().length(), 2 * n);
    EXPECT_TRUE(shell.Vertices()[n].isEqualTo(AcGePoint3d(5, 0, 0)));
    ASSERT_EQ(shell.FaceList().length(), 5 * n + 2 * (n + 1));
    ASSERT_EQ(shell.Visibility().length(), 4 * n + 2 * n);
    for (int i = 0; i < n; ++i)
    {
        EXPECT_EQ(shell.FaceList()[5 * i], 4);
        EXPECT_EQ(shell.Visibility()[4 * i + 3], 1) << "lengthwise edge " << i;
    }
    // The outline lies at the top of the profile, from the lowest y to the highest and along the length.
    ASSERT_EQ(shell.Outline().length(), 5);
    EXPECT_TRUE(shell.Outline()[0].isEqualTo(AcGePoint3d(0, 0, 1)));
    EXPECT_TRUE(shell.Outline()[2].isEqualTo(AcGePoint3d(5, 1, 1)));
}

TEST(ExtrusionShellData, CapsOpenProfilesAndZeroLength)
{
    const ExtrusionShellData endCapOnly(Square(), 5.0, Flags({false, false, false, false}),
                                        AcGePoint3d::kOrigin, true, false, 0);
    const int n = 7;
    EXPECT_EQ(endCapOnly.FaceList().length(), 6 * n + 1);
    EXPECT_EQ(endCapOnly.Visibility().length(), 5 * n);

    AcArray<AcGePoint3d> open = Square();
    open.last() = AcGePoint3d(0, 0, 0.5);
    EXPECT_TRUE(
        ExtrusionShellData(open, 5.0, Flags({false}), AcGePoint3d::kOrigin, false, false, 0).IsEmpty());
    EXPECT_TRUE(
        ExtrusionShellData(Square(), 0.0, Flags({false}), AcGePoint3d::kOrigin, false, false, 0).IsEmpty());
    // More flags than segments: the extra ones are not read.
    EXPECT_FALSE(ExtrusionShellData(Square(), 1.0, Flags({false, false, false, false, true, true}),
                                    AcGePoint3d::kOrigin, false, false, 0)
                     .IsEmpty());
}

TEST(ExtrusionShellData, ArcStepsStayBetweenTwelveAndOneHundredTwentyPerTurn)
{
    const struct
    {
        double radius;
        double sweep;
        int unitSystem;
        int steps;
    } cases[] = {{1.0, 2.0, 0, 10},  {10.0, 2.0, 0, 38}, {0.1, 2.0, 0, 3},
                 {25.4, 2.0, 1, 10}, {1.0, 0.04, 0, 0},  {1e300, 3.0, 0, 57}};
    for (const auto& c : cases)
        EXPECT_EQ(ExtrusionShellData::ArcSteps(c.radius, c.sweep, c.unitSystem), c.steps) << c.radius;
}

// From +Y to -Z about the centre is three quarters of a turn about +X: the arc takes the quarter about -X.
TEST(ExtrusionShellData, ArcsTurnTheShortWay)
{
    AcArray<AcGePoint3d> profile;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 1, 0), AcGePoint3d(0, 0, -1), AcGePoint3d(0, 1, 0)})
        profile.append(p);
    const ExtrusionShellData shell(profile, 2.0, Flags({true, false}), AcGePoint3d::kOrigin, false, false, 0);
    const int steps = ExtrusionShellData::ArcSteps(1.0, std::numbers::pi / 2.0, 0);
    ASSERT_EQ(shell.Vertices().length(), 2 * (1 + steps + 1));
    for (int i = 0; i < shell.Vertices().length() / 2; ++i)
    {
        const AcGePoint3d& p = shell.Vertices()[i];
        EXPECT_GE(p.y, -1e-9);
        EXPECT_LE(p.z, 1e-9);
    }
    // Inner arc points are no corners: their lengthwise edges are hidden.
    EXPECT_EQ(shell.Visibility()[4 * 1 + 3], 0);
    EXPECT_EQ(shell.Visibility()[4 * 0 + 3], 1);
}

class ExtrusionDrawTest : public GeometryTest
{
protected:
    ExtrusionDrawTest()
    {
        m_part->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 10));
        auto* extrusion = new GeomExtrusion();
        extrusion->m_strProfile = L"0 0 0,0 1 0,0 1 1,0 0 1,0 0 0";
        extrusion->m_strLength = L"5";
        m_part->AddGeometry(extrusion);
        m_extrusion = extrusion;
    }

    std::unique_ptr<TKVREntity> m_part{new TKVREntity()};
    GeomExtrusion* m_extrusion = nullptr;
};

// Looking along the profile's normal the outline is drawn (a polyline on screen); otherwise the shell.
TEST_F(ExtrusionDrawTest, ShellOrPlanOutline)
{
    const GiDisplayList side = RecordDrawable(m_part.get(), AcGeVector3d(1, 1, 1));
    ASSERT_EQ(side.size(), 1u) << side.describe();
    EXPECT_EQ(side[0].primitive, GiPrimitive::kShell);
    EXPECT_EQ(side[0].points.size(), 14u);

    // On screen the outline is a lightweight polyline, drawn segment by segment.
    const GiDisplayList plan = RecordDrawable(m_part.get(), AcGeVector3d::kZAxis);
    ASSERT_EQ(plan.size(), 4u) << plan.describe();
    for (std::size_t i = 0; i < plan.size(); ++i)
    {
        EXPECT_EQ(plan[i].primitive, GiPrimitive::kPolyline);
        EXPECT_EQ(plan[i].points.size(), 2u);
    }

    // Other contexts (here the world draw) get the outline as a 4-point polygon; hidden or shaded, the
    // shell is drawn whatever the view.
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    const SymbolMap& symbols = m_part->GetParameterValueMap(true);
    for (bool hideOrShade : {false, true})
        m_extrusion->Draw(&recorder.worldDraw(), 2, AcGeVector3d::kZAxis, true, hideOrShade, symbols,
                          AcGeMatrix3d::kIdentity);
    ASSERT_EQ(list.size(), 2u) << list.describe();
    EXPECT_EQ(list[0].primitive, GiPrimitive::kPolygon);
    EXPECT_EQ(list[0].points.size(), 4u);
    EXPECT_EQ(list[1].primitive, GiPrimitive::kShell);
}

TEST_F(ExtrusionDrawTest, ElevationsOfTheLengthwiseEdgesAndExtents)
{
    double top = -1.0;
    double bottom = -1.0;
    EXPECT_TRUE(m_extrusion->GetElevations(top, bottom, AcGeVector3d::kZAxis, AcGePoint3d(2, 0.5, 0)));
    EXPECT_DOUBLE_EQ(top, 11.0);
    EXPECT_DOUBLE_EQ(bottom, 10.0);
    AcDbExtents extents;
    m_extrusion->getGeomExtents(extents);
    ExpectPointNear(extents.minPoint(), AcGePoint3d(0, 0, 0));
    ExpectPointNear(extents.maxPoint(), AcGePoint3d(5, 1, 1));

    GeomExtrusion loose;
    loose.m_strProfile = L"0 0 0";
    EXPECT_FALSE(loose.GetElevations(top, bottom, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
    EXPECT_EQ(top, 0.0);
    EXPECT_EQ(bottom, 0.0);
}
