// The round angle elbow (outline and mitre line in plan, three-ring shell) and the pipe radius elbow (end
// faces and arcs in plan, a shell whose radius and diameter change evenly), with their guards.
#include "geometry/round/GeomPipeElbowRadius.h"
#include "geometry/round/GeomRoundElbowAngle.h"
#include "geometry/round/GeomRoundElbowRadius.h"

#include "RoundTestSupport.h"

#include <cmath>

namespace
{
// Averages count consecutive points starting at index first. A ring is 36 points and opposite ones
// cancel out, so the average is the ring's centre; passing 36 * n as first picks ring n. The sum
// is divided by count, so count must not be 0.
AcGePoint3d Centroid(const GiDisplayItem& shell, int first, int count)
{
    AcGeVector3d sum;
    for (int i = 0; i < count; ++i)
        sum += shell.points[first + i].asVector();
    return AcGePoint3d::kOrigin + sum / count;
}

// GoogleTest builds a new fixture for every test, so dimension strings set on an elbow never reach
// the next test. Within one test they persist from one drawing to the next, and several tests
// below build on that.
class RoundElbowsTest : public FittingTest
{
protected:
    RoundElbowsTest()
    {
        m_angle = Add(new GeomRoundElbowAngle());
        m_pipe = Add(new GeomPipeElbowRadius());
    }

    GeomRoundElbowAngle* m_angle = nullptr;
    GeomPipeElbowRadius* m_pipe = nullptr;
};
} // namespace

// The shell figures are points, face list entries and edge bytes. Three rings of 36 give 108
// points and two bands of 36 quadrilaterals: 72 * 5 = 360 entries and 72 * 4 = 288 edges. Each end
// disc adds a count plus 36 indices and 36 edges, so two discs make 434 and 360. Open ends drop
// both discs.
TEST_F(RoundElbowsTest, AngleElbowByViewSizeAndDrawType)
{
    const struct
    {
        const char* name;
        const wchar_t* angle;
        const wchar_t* diameter;
        const wchar_t* openEnds;
        AcGeVector3d viewDir;
        TKVREntity::DrawType drawType;
        const char* drawn;
    } cases[] = {
        {"plan", L"90", L"1", L"", AcGeVector3d::kZAxis, TKVREntity::kDrawAll, "polygon(4) polyline(2)"},
        {"plan from below", L"90", L"1", L"", -AcGeVector3d::kZAxis, TKVREntity::kDrawBody,
         "polygon(4) polyline(2)"},
        {"in 3D", L"90", L"1", L"", AcGeVector3d(1, 1, 1), TKVREntity::kDrawAll, "shell(108,434,360)"},
        {"open ends", L"90", L"1", L"1", AcGeVector3d(1, 1, 1), TKVREntity::kDrawAll, "shell(108,360,288)"},
        {"line extras in plan", L"90", L"1", L"", AcGeVector3d::kZAxis, TKVREntity::kDrawLineExtras, ""},
        {"line extras in 3D", L"90", L"1", L"", AcGeVector3d(1, 1, 1), TKVREntity::kDrawLineExtras, ""},
        {"no angle", L"0", L"1", L"", AcGeVector3d::kZAxis, TKVREntity::kDrawAll, ""},
        {"no diameter", L"90", L"0", L"", AcGeVector3d(1, 1, 1), TKVREntity::kDrawAll, ""},
        // A half turn puts the mitre at infinity; beyond it the outline folds over.
        {"a half turn", L"180", L"1", L"", AcGeVector3d::kZAxis, TKVREntity::kDrawAll, ""},
        {"beyond a half turn", L"200", L"1", L"", AcGeVector3d(1, 1, 1), TKVREntity::kDrawAll, ""},
    };
    // Every case sets all three strings, because the same elbow is reused and would otherwise keep
    // the previous case's values.
    for (const auto& c : cases)
    {
        m_angle->m_strAngle = c.angle;
        m_angle->m_strDiameter = c.diameter;
        m_angle->m_strOpenEnds = c.openEnds;
        EXPECT_EQ(Summary(DrawOf(*m_angle, c.viewDir, false, c.drawType)), c.drawn) << c.name;
    }
    // Without extensions the throat corner, the inlet's and the outlet's throat points are one point.
    m_angle->m_strAngle = L"90";
    // The last case left diameter 1 and no open ends, so only its angle of 200 had to be replaced
    // to get a drawable elbow.
    const GiDisplayList plan = DrawOf(*m_angle, AcGeVector3d::kZAxis);
    // This has to be a fatal assertion: the lines after it index into the list and would read past
    // its end if an item were missing.
    ASSERT_EQ(Summary(plan), "polygon(4) polyline(2)");
    // The heel corner lies t = diameter * tan(angle / 2) beyond the throat corner, here 1 * tan 45
    // = 1, so at x = 1.
    ExpectPointNear(plan[0].points[1], AcGePoint3d(1, -0.5, 0));
    ExpectPointNear(plan[0].points[2], AcGePoint3d(1, 0.5, 0));
    ExpectPointNear(plan[0].points[3], AcGePoint3d(0, 0.5, 0));
    // The mitre line runs from the heel corner to the throat corner, the same two points the
    // outline has at indices 1 and 3.
    ExpectPointNear(plan[1].points[0], AcGePoint3d(1, -0.5, 0));
    ExpectPointNear(plan[1].points[1], AcGePoint3d(0, 0.5, 0));
}

TEST_F(RoundElbowsTest, AngleElbowOutlineAndRingsWithExtensions)
{
    m_angle->m_strAngle = L"45";
    m_angle->m_strDiameter = L"2";
    m_angle->m_strExtension1 = L"1";
    m_angle->m_strExtension2 = L"0.5";
    const GiDisplayList plan = DrawOf(*m_angle, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(plan), "polygon(6) polyline(2)");
    // Here t = 2 * tan 22.5 = 0.8284, which puts the heel corner at x = 1 + 0.8284. From there the
    // heel runs t + 0.5 = 1.3284 along the 45 degree outlet direction, 0.9393 in both x and y, to
    // (2.7678, -0.0607). The throat runs only the 0.5 extension, from (1, 1) to (1.3536, 1.3536).
    const AcGePoint3d outline[] = {
        AcGePoint3d(0, -1, 0),          AcGePoint3d(1.8284, -1, 0), AcGePoint3d(2.7678, -0.0607, 0),
        AcGePoint3d(1.3536, 1.3536, 0), AcGePoint3d(1, 1, 0),       AcGePoint3d(0, 1, 0)};
    for (int i = 0; i < 6; ++i)
        ExpectPointNear(plan[0].points[i], outline[i], 1e-4);

    const GiDisplayList list = DrawOf(*m_angle, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(list), "shell(108,434,360)");
    const GiDisplayItem& shell = list[0];
    // Rings start on the throat side and reach +Z a quarter turn later, at index 9. The heel is
    // therefore 18 points after a ring's start, as in 36 + 18 = 54 below.
    ExpectPointNear(shell.points[0], AcGePoint3d(0, 1, 0));
    ExpectPointNear(shell.points[9], AcGePoint3d(0, 0, 1));
    // The mitre ring meets the throat at x = L1 and the heel at x = L1 + t.
    ExpectPointNear(shell.points[36], AcGePoint3d(1, 1, 0), 1e-4);
    ExpectPointNear(shell.points[54], AcGePoint3d(1.8284, -1, 0), 1e-4);
    // The outlet ring's centre is the midpoint of the outline's two outlet corners, (2.7678,
    // -0.0607) and (1.3536, 1.3536).
    ExpectPointNear(Centroid(shell, 72, 36), AcGePoint3d(2.0607, 0.6464, 0), 1e-4);
    // The discs follow the 360 quadrilateral entries. The inlet disc lists its ring backwards,
    // from 35 down.
    const std::vector<Adesk::Int32> inletDisc(shell.faceList.begin() + 360, shell.faceList.begin() + 363);
    EXPECT_EQ(inletDisc, (std::vector<Adesk::Int32>{36, 35, 34}));
}

TEST_F(RoundElbowsTest, AngleElbowQuarterLinesShowOnBothFaces)
{
    GeomHelper::PushEdgeLineToggles(true, false, false);
    const GiDisplayList list = DrawOf(*m_angle, AcGeVector3d(1, 1, 1));
    const GiDisplayItem& shell = list[0];
    std::vector<int> generators;
    // Only the quadrilaterals' bytes are scanned, four to a face. Even bytes are edges along a
    // ring, odd bytes are edges running from ring to ring.
    for (int i = 0; i < 288; ++i)
    {
        if (i % 2 == 1 && shell.edgeVisibility[i] != 0)
            generators.push_back(i);
    }
    // Each quarter line is an edge shared by two neighbouring faces and must be marked on both:
    // byte 33 is face 8's byte 1 and byte 39 is face 9's byte 3. The line at the ring's start
    // pairs face 0 (byte 3) with face 35 (byte 141). Four lines, two faces and two bands make 16.
    EXPECT_EQ(generators,
              (std::vector<int>{3, 33, 39, 69, 75, 105, 111, 141, 147, 177, 183, 213, 219, 249, 255, 285}));
    // 144 ring edges, the 16 quarter line bytes and the 72 disc edges.
    EXPECT_EQ(VisibleEdges(shell), 144 + 16 + 72);
}

TEST_F(RoundElbowsTest, PipeElbowShellAndPlan)
{
    // Ten rings, so nine segments: 324 * 5 + 74 = 1694 entries and 324 * 4 + 72 = 1368 edges.
    EXPECT_EQ(Summary(DrawOf(*m_pipe, AcGeVector3d(1, 1, 1))), "shell(360,1694,1368)");
    for (const double side : {1.0, -1.0})
    {
        const GiDisplayList plan = DrawOf(*m_pipe, AcGeVector3d::kZAxis * side);
        ASSERT_EQ(Summary(plan), "polyline(2) polyline(2) arc arc");
        // The plan is drawn at half the 1.315 diameter towards the viewer, so z changes sign with
        // the view.
        const double z = 0.6575 * side;
        ExpectPointNear(plan[0].points[0], AcGePoint3d(0, -0.6575, z), 1e-4);
        ExpectPointNear(plan[0].points[1], AcGePoint3d(0, 0.6575, z), 1e-4);
        ExpectPointNear(plan[1].points[0], AcGePoint3d(1.5325, 0.875, z), 1e-4);
        ExpectPointNear(plan[1].points[1], AcGePoint3d(0.2175, 0.875, z), 1e-4);
        // The middle of the outer arc. The bend centre is (0, 0.875) and the outer radius 0.875 +
        // 0.6575 = 1.5325; at 45 degrees that gives x = 1.0836 and y = 0.875 - 1.0836.
        ExpectPointNear(plan[2].points[1], AcGePoint3d(1.0836, -0.2086, z), 1e-4);
        ExpectPointNear(plan[3].points[1], AcGePoint3d(0.1538, 0.7212, z), 1e-4);
    }
}

TEST_F(RoundElbowsTest, PipeElbowRadiusAndDiameterChangeEvenly)
{
    m_pipe->m_strAngle = L"45";
    m_pipe->m_strCenterToEnd1 = L"1";
    m_pipe->m_strCenterToEnd2 = L"2";
    const GiDisplayList list = DrawOf(*m_pipe, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(list), "shell(180,794,648)");
    const GiDisplayItem& shell = list[0];
    // Four segments: ring 2 sits at the centre line's middle, ring 4 at the outlet face centre.
    ExpectPointNear(Centroid(shell, 0, 36), AcGePoint3d::kOrigin, 1e-9);
    // The planes of the end faces meet at (0, 3.8284), which is 3.8284 from the inlet centre and
    // 3.4142 from the outlet centre. Halfway the radius is 3.6213 at 22.5 degrees, hence (1.3858,
    // 0.4828).
    ExpectPointNear(Centroid(shell, 72, 36), AcGePoint3d(1.3858, 0.4828, 0), 1e-4);
    ExpectPointNear(Centroid(shell, 144, 36), AcGePoint3d(2.4142, 1.4142, 0), 1e-4);

    m_pipe->m_strAngle = L"90";
    m_pipe->m_strDiameter1 = L"2";
    m_pipe->m_strDiameter2 = L"1";
    m_pipe->m_strSegments = L"2";
    GeomHelper::PushEdgeLineToggles(false, false, false);
    const GiDisplayList reducing = DrawOf(*m_pipe, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(reducing), "shell(108,434,360)");
    // Points 36 and 54 are opposite each other on the middle ring, whose diameter is halfway
    // between 2 and 1.
    EXPECT_NEAR(reducing[0].points[36].distanceTo(reducing[0].points[54]), 1.5, 1e-9);
    // Only the end rings show.
    EXPECT_EQ(reducing[0].edgeVisibility[0], 1);
    // Bytes 2 and 144 are the middle ring's edge as seen from the first and the second band, so
    // both must be hidden. Byte 146 lies on the outlet ring.
    EXPECT_EQ(reducing[0].edgeVisibility[2], 0);
    EXPECT_EQ(reducing[0].edgeVisibility[144], 0);
    EXPECT_EQ(reducing[0].edgeVisibility[146], 1);
}

TEST_F(RoundElbowsTest, PipeElbowGuards)
{
    const struct
    {
        const char* name;
        const wchar_t* angle;
        const wchar_t* segments;
        const wchar_t* diameter2;
        TKVREntity::DrawType drawType;
        const char* drawn;
    } cases[] = {
        {"beyond a quarter turn", L"91", L"", L"1.315", TKVREntity::kDrawAll, ""},
        {"no angle", L"0", L"", L"1.315", TKVREntity::kDrawAll, ""},
        {"no outlet", L"90", L"", L"0", TKVREntity::kDrawAll, ""},
        {"a count of 0 draws one segment", L"90", L"0", L"1.315", TKVREntity::kDrawAll, "shell(72,254,216)"},
        {"a negative count draws one segment", L"90", L"-3", L"1.315", TKVREntity::kDrawAll,
         "shell(72,254,216)"},
        {"a blank count draws one segment", L"90", L" ", L"1.315", TKVREntity::kDrawAll, "shell(72,254,216)"},
        {"a count beyond the cap draws nothing", L"90", L"10000000", L"1.315", TKVREntity::kDrawAll, ""},
        {"line extras", L"90", L"", L"1.315", TKVREntity::kDrawLineExtras, ""},
    };
    for (const auto& c : cases)
    {
        m_pipe->m_strAngle = c.angle;
        m_pipe->m_strSegments = c.segments;
        m_pipe->m_strDiameter2 = c.diameter2;
        EXPECT_EQ(Summary(DrawOf(*m_pipe, AcGeVector3d(1, 1, 1), false, c.drawType)), c.drawn) << c.name;
    }
    m_pipe->m_strSegments = L"";
    // The angle and outlet diameter are still the last case's valid 90 and 1.315, so it is the
    // draw type that leaves the plan empty.
    EXPECT_EQ(Summary(DrawOf(*m_pipe, AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras)), "");
}

// A bend axis along the start direction (or none) leaves an elbow's placement without a frame (Y = Z x X is
// nothing): in every view the elbow draws nothing, and the radius elbow takes no hanger.
TEST_F(RoundElbowsTest, ElbowsWithoutAFrameDrawNothing)
{
    auto* radius = Add(new GeomRoundElbowRadius());
    // Parallel, opposite and not of unit length, and zero: each makes the cross product with the
    // start direction vanish.
    for (const wchar_t* axis : {L"1 0 0", L"-2 0 0", L"0 0 0"})
    {
        SCOPED_TRACE(::testing::Message() << "bend axis " << axis);
        m_angle->m_strBendAxis = m_pipe->m_strBendAxis = radius->m_strBendAxis = axis;
        for (const AcGeVector3d& view : {AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, AcGeVector3d(1, 1, 1)})
        {
            for (const bool hideOrShade : {false, true})
            {
                EXPECT_EQ(Summary(DrawOf(*m_angle, view, hideOrShade)), "");
                EXPECT_EQ(Summary(DrawOf(*m_pipe, view, hideOrShade)), "");
                EXPECT_EQ(Summary(DrawOf(*radius, view, hideOrShade)), "");
            }
        }
        AcGeMatrix3d frame;
        AcArray<AcGeVector3d> rods;
        double distance = 0.0;
        // Only the return value is checked; the frame, rods and distance are there to receive
        // output.
        EXPECT_FALSE(radius->FindNearestHangerLocation(AcGePoint3d(2, 2, 5), AcGeVector3d::kZAxis, false,
                                                       frame, rods, distance));
    }
}
