// The radius branch and the two- and three-branch wyes: their profile points (the branch's crotch, the wye's
// crotch where the heels meet), the plan in its two forms at both levels with the splitter vanes of each
// branch, and the prisms' faces and edge bytes.
#include "geometry/rectangular/GeomBoxRadiusBranch.h"
#include "geometry/rectangular/GeomBoxWyeBranch2.h"
#include "geometry/rectangular/GeomBoxWyeBranch3.h"

#include "support/DisplayedKeys.h"

#include "FittingTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>
#include <tuple>

namespace
{
const AcGeVector3d kIso(1, 1, 1);

class BranchWyeTest : public FittingTest
{
protected:
    // Two vanes per branch, of radius 1.5 and 1.8 (branch 1) and 1.2 and 0 (branch 2).
    void AddWyeVanes()
    {
        AddParameter(L"Splitter Vanes", L"2");
        AddParameter(L"Display Splitter Vanes", L"1");
        AddParameter(L"Splitter R1 1", L"1.5");
        AddParameter(L"Splitter R2 1", L"1.8");
        AddParameter(L"Splitter R3 1", L"0");
        AddParameter(L"Splitter R1 2", L"1.2");
        AddParameter(L"Splitter R2 2", L"0");
        AddParameter(L"Splitter R3 2", L"0");
    }

    // A two-branch wye of an inlet width and depth with both branches alike: width, throat radius, start
    // along the inlet and (when given) run after the bend; each branch's own angle.
    static void LayBranches(GeomBoxWyeBranch2& wye, const wchar_t* width, const wchar_t* depth,
                            const wchar_t* branchWidth, const wchar_t* radius, const wchar_t* start,
                            const wchar_t* angle1, const wchar_t* angle2, const wchar_t* run = nullptr)
    {
        wye.m_strWidth = width;
        wye.m_strDepth = depth;
        wye.m_strBranch1Width = wye.m_strBranch2Width = branchWidth;
        wye.m_strBranch1Radius = wye.m_strBranch2Radius = radius;
        wye.m_strBranch1Start = wye.m_strBranch2Start = start;
        wye.m_strBranch1Angle = angle1;
        wye.m_strBranch2Angle = angle2;
        if (run != nullptr)
            wye.m_strBranch1Length = wye.m_strBranch2Length = run;
    }

    GiDisplayList Plan(const GeomBase& geometry, bool polygon,
                       TKVREntity::DrawType drawType = TKVREntity::kDrawAll,
                       const AcGeVector3d& viewDir = AcGeVector3d::kZAxis)
    {
        m_part->m_bDrawPolygonInPlan = polygon;
        return DrawOf(geometry, viewDir, false, drawType);
    }
};

int HiddenEdges(const GiDisplayItem& shell)
{
    return static_cast<int>(std::count(shell.edgeVisibility.begin(), shell.edgeVisibility.end(), 0));
}
} // namespace

// Without an owner the presets stand (the main outlet not offset, every other size 1, a quarter turn):
// the branch turns about (1, 1.5) to its outlet between (2, 2.5) and (3, 2.5).
TEST(GeomBoxRadiusBranchNoOwner, PresetProfile)
{
    GeomBoxRadiusBranch branch;
    branch.m_strMainOffset = L"5";
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    branch.Draw(&recorder.viewportDraw(), 1, AcGeVector3d::kZAxis, false, false, TKVREntity::kDrawAll);
    ASSERT_EQ(Summary(list), "shell(32,99,84)");
    const std::vector<AcGePoint3d>& p = list[0].points;
    ExpectPointNear(p[10], AcGePoint3d(2, 1.5, 0.5));
    ExpectPointNear(p[9], AcGePoint3d(2, 2.5, 0.5));
    ExpectPointNear(p[8], AcGePoint3d(3, 2.5, 0.5));
    ExpectPointNear(p[7], AcGePoint3d(3, 1.5, 0.5));
    ExpectPointNear(p[1], AcGePoint3d(1, -0.5, 0.5));
    for (const int i : {2, 3, 14})
        ExpectPointNear(p[static_cast<std::size_t>(i)], AcGePoint3d(1, 0.5, 0.5));
    ExpectPointNear(p[16], AcGePoint3d(0, -0.5, -0.5));
}

TEST_F(BranchWyeTest, BranchCrotchAndShellEdges)
{
    auto* branch = Add(new GeomBoxRadiusBranch());
    // The crotch's start on the main's inner edge, (1 + sqrt 3, 0.5), lies as far from the turn's centre
    // (1, 1.5) as its end, the branch's outer corner (3, 1.5), and 30 degrees clockwise of it: the crotch is
    // a circle of radius 2.
    branch->m_strMainOffset = L"0";
    branch->m_strCrotchDistance = L"2.7320508075688772";
    branch->m_strMainDistance = L"3";
    branch->m_strMainWidth = L"1";
    const GiDisplayList list = DrawOf(*branch, kIso, true);
    ASSERT_EQ(Summary(list), "shell(32,99,84)");
    const AcGePoint3d centre(1, 1.5, 0.5);
    for (const int i : {3, 4, 5, 6, 7})
        EXPECT_NEAR(list[0].points[static_cast<std::size_t>(i)].distanceTo(centre), 2.0, 1e-9) << i;
    // Hidden: the verticals at the arcs' inner points 4, 5, 6, 11, 12, 13, each shared by two walls.
    EXPECT_EQ(HiddenEdges(list[0]), 12);
    for (const int visible : {32, 34, 36, 38, 40, 54, 56, 58, 60, 62, 64, 78, 80, 82})
        EXPECT_EQ(list[0].edgeVisibility[static_cast<std::size_t>(visible)], 1) << visible;
    EXPECT_TRUE(branch->HasTwoOrthogonalDrawMethods());
    EXPECT_FALSE(branch->HasSilhouetteLines());
}

TEST_F(BranchWyeTest, BranchPlanAndVanes)
{
    auto* branch = Add(new GeomBoxRadiusBranch());
    AddParameter(L"Splitter Vanes", L"1");
    AddParameter(L"Display Splitter Vanes", L"1");
    AddParameter(L"Splitter R1", L"1.5");
    AddParameter(L"Splitter R2", L"0");
    AddParameter(L"Splitter R3", L"0");
    const DisplayedKeys display({L"SplitterVanes"});
    // The crotch leaves the main outlet's inner edge line at x = 2, short of the outlet at x = 3.
    branch->m_strCrotchDistance = L"2";
    branch->m_strMainDistance = L"3";
    EXPECT_EQ(Summary(Plan(*branch, false)), "polyline(6) arc polyline(4) arc arc");
    const GiDisplayList polygon = Plan(*branch, true);
    ASSERT_EQ(polygon.size(), 2u);
    EXPECT_EQ(polygon[0].primitive, GiPrimitive::kPolygon);
    EXPECT_EQ(Summary(Plan(*branch, true, TKVREntity::kDrawLineExtras)), "arc");
    EXPECT_EQ(Summary(Plan(*branch, true, TKVREntity::kDrawLineExtras, kIso)), "");
    const GiDisplayList body = Plan(*branch, true, TKVREntity::kDrawBody);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0].points, polygon[0].points);
    // From below the outline drops to the bottom face, the vanes stay at the top.
    const GiDisplayList below = Plan(*branch, false, TKVREntity::kDrawAll, -AcGeVector3d::kZAxis);
    ASSERT_EQ(below.size(), 5u);
    EXPECT_DOUBLE_EQ(below[0].points[0].z, -0.5);
    ExpectPointNear(below[4].points[0], AcGePoint3d(1, 1.5, 0.5));
}

// Every size 1 and both angles a quarter turn: the heels meet on the inlet's centre line at about
// (2.3229, 0, 0.5), the crotch's second point 1e-8 beyond the first, and the plan is symmetric about X.
TEST_F(BranchWyeTest, WyeCrotchWhereTheHeelsMeet)
{
    auto* wye = Add(new GeomBoxWyeBranch2());
    m_part->m_bDrawPolygonInPlan = false;
    const GiDisplayList lines = DrawOf(*wye, AcGeVector3d::kZAxis);
    // No line joins the two crotch points.
    ASSERT_EQ(Summary(lines), "polyline(4) arc polyline(4) arc arc polyline(4) arc");
    const AcGePoint3d crotch = lines[3].points[2];
    ExpectPointNear(crotch, AcGePoint3d(1 + std::sqrt(1.75), 0, 0.5), 1e-9);
    ExpectPointNear(lines[4].points[0], crotch + AcGeVector3d(0, 1e-8, 0), 1e-12);
    for (std::size_t i = 0; i < 3; ++i)
    {
        const AcGePoint3d& a = lines[1].points[i];
        const AcGePoint3d& b = lines[6].points[2 - i];
        ExpectPointNear(a, AcGePoint3d(b.x, -b.y, b.z));
    }
    const GiDisplayList shell = DrawOf(*wye, kIso, true);
    ASSERT_EQ(Summary(shell), "shell(52,295,228)");
    ExpectPointNear(shell[0].points[12], crotch, 1e-9);
    ExpectPointNear(shell[0].points[38], AcGePoint3d(crotch.x, 0, -0.5), 1e-9);
}

// When the heels do not meet, the later branch's heel start runs back parallel to the inlet to the other
// heel; the plan then joins the two crotch points with a line.
TEST_F(BranchWyeTest, WyeCrotchFallbacks)
{
    auto* wye = Add(new GeomBoxWyeBranch2());
    m_part->m_bDrawPolygonInPlan = false;
    wye->m_strBranch2Start = L"4";
    const GiDisplayList later2 = DrawOf(*wye, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(later2), "polyline(4) arc polyline(4) arc polyline(2) arc polyline(4) arc");
    // Branch 2's heel starts at (4, 0.5); the line back along y = 0.5 meets branch 1's heel circle.
    ExpectPointNear(later2[4].points[0], AcGePoint3d(4, 0.5, 0.5));
    EXPECT_NEAR(later2[4].points[1].y, 0.5, 1e-9);
    EXPECT_NEAR(later2[4].points[1].distanceTo(AcGePoint3d(1, 1.5, 0.5)), 2.0, 1e-9);
    wye->m_strBranch2Start = L"1";
    wye->m_strBranch1Start = L"4";
    const GiDisplayList later1 = DrawOf(*wye, AcGeVector3d::kZAxis);
    ASSERT_EQ(later1.size(), 8u);
    ExpectPointNear(later1[4].points[1], AcGePoint3d(4, -0.5, 0.5));
    EXPECT_NEAR(later1[4].points[0].distanceTo(AcGePoint3d(1, -1.5, 0.5)), 2.0, 1e-9);
}

namespace
{
struct WyeCrotchCase
{
    const char* name;
    // Inlet width; both branches' width, throat radius and start; each branch's angle (degrees).
    const wchar_t* width;
    const wchar_t* branchWidth;
    const wchar_t* radius;
    const wchar_t* start;
    const wchar_t* angle1;
    const wchar_t* angle2;
    int units;
    AcGePoint3d crotch;
    // The plan as lines and arcs: a heel whose arc lies wholly inside the other branch has none.
    const char* lines;
};
} // namespace

// The crotch lies where the two heels really meet at every pair of angles, never back toward the inlet.
// Inlet 20, branches 12 wide of throat radius 5 from x = 5: the heel circles (radius 17 about (5, -15) and
// (5, 15)) meet at (13, 0), which both heels reach from 28.1 degrees on. Every size 1 at 30 degrees: each
// heel arc ends across the centre line, at (2, sqrt(3) - 1.5) on branch 2's side, and the heels meet where
// the runs cross it, at x = 5 - 1.5 sqrt(3); with branch 1 at 90 degrees, branch 2's run meets branch 1's
// heel circle at t = (sqrt(24 sqrt(3) - 27) - 3) / 2 along it. The same in a millimetre part, scaled.
TEST_F(BranchWyeTest, WyeCrotchAtEveryAngle)
{
    const double root3 = std::sqrt(3.0);
    const double t = (std::sqrt(24.0 * root3 - 27.0) - 3.0) / 2.0;
    const AcGePoint3d wide(13, 0, 6);
    const char* meetOnArcs = "polyline(4) arc polyline(4) arc arc polyline(4) arc";
    const WyeCrotchCase cases[] = {
        {"30 and 30", L"20", L"12", L"5", L"5", L"30", L"30", 0, wide, meetOnArcs},
        {"45 and 45", L"20", L"12", L"5", L"5", L"45", L"45", 0, wide, meetOnArcs},
        {"60 and 60", L"20", L"12", L"5", L"5", L"60", L"60", 0, wide, meetOnArcs},
        {"90 and 90", L"20", L"12", L"5", L"5", L"90", L"90", 0, wide, meetOnArcs},
        {"135 and 135", L"20", L"12", L"5", L"5", L"135", L"135", 0, wide, meetOnArcs},
        {"45 and 90", L"20", L"12", L"5", L"5", L"45", L"90", 0, wide, meetOnArcs},
        {"135 and 30", L"20", L"12", L"5", L"5", L"135", L"30", 0, wide, meetOnArcs},
        {"millimetres, 45 and 60", L"508", L"304.8", L"127", L"127", L"45", L"60", 1,
         AcGePoint3d(330.2, 0, 152.4), meetOnArcs},
        {"shallow: the runs meet", L"1", L"1", L"1", L"1", L"30", L"30", 0,
         AcGePoint3d(5 - 1.5 * root3, 0, 0.5), "polyline(4) arc polyline(4) polyline(4) arc"},
        {"shallow branch 2's run meets branch 1's heel", L"1", L"1", L"1", L"1", L"90", L"30", 0,
         AcGePoint3d(2 + root3 / 2 * t, root3 - 1.5 - t / 2, 0.5),
         "polyline(4) arc polyline(4) arc polyline(4) arc"},
    };
    auto* wye = Add(new GeomBoxWyeBranch2());
    for (const WyeCrotchCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_part->m_eUnitSystem = c.units;
        LayBranches(*wye, c.width, c.branchWidth, c.branchWidth, c.radius, c.start, c.angle1, c.angle2);
        const GiDisplayList shell = DrawOf(*wye, kIso, true);
        ASSERT_EQ(Summary(shell), "shell(52,295,228)");
        const std::vector<AcGePoint3d>& p = shell[0].points;
        const double tol = 1e-9 * c.crotch.x;
        ExpectPointNear(p[12], c.crotch, tol);
        ExpectPointNear(p[13], c.crotch + AcGeVector3d(0, 1e-8, 0), tol);
        ExpectPointNear(p[38], AcGePoint3d(c.crotch.x, c.crotch.y, -c.crotch.z), tol);

        // Seen along the part's Z however the part is turned, the plan joins the heels at the crotch with no
        // line between them.
        for (const AcGeMatrix3d& turn : {AcGeMatrix3d::kIdentity, TurnedPart(),
                                         AcGeMatrix3d::rotation(std::numbers::pi, AcGeVector3d::kXAxis)})
        {
            SetTransform(turn);
            const GiDisplayList lines =
                Plan(*wye, false, TKVREntity::kDrawAll, Through(turn, AcGeVector3d::kZAxis));
            ASSERT_EQ(Summary(lines), c.lines);
            const GiDisplayList polygon =
                Plan(*wye, true, TKVREntity::kDrawAll, Through(turn, AcGeVector3d::kZAxis));
            ASSERT_EQ(Summary(polygon).rfind("polygon", 0), 0u);
            const auto atCrotch = [&](const AcGePoint3d& q)
            { return q.distanceTo(c.crotch) < 1e-6 * c.crotch.x; };
            EXPECT_TRUE(std::any_of(polygon[0].points.begin(), polygon[0].points.end(), atCrotch));
        }
        SetTransform(AcGeMatrix3d::kIdentity);
    }
}

TEST_F(BranchWyeTest, WyeViewsDrawTypesAndVanes)
{
    auto* wye = Add(new GeomBoxWyeBranch2());
    AddWyeVanes();
    const DisplayedKeys display({L"SplitterVanes"});
    const GiDisplayList polygon = Plan(*wye, true);
    ASSERT_EQ(polygon.size(), 4u);
    EXPECT_EQ(polygon[0].primitive, GiPrimitive::kPolygon);
    // Vanes for k = 1 then 2, branch 1 before branch 2, and none of radius 0.
    const GiDisplayList vanes = Plan(*wye, true, TKVREntity::kDrawLineExtras);
    ASSERT_EQ(vanes.size(), 3u);
    EXPECT_DOUBLE_EQ(vanes[0].radius, 1.5);
    ExpectPointNear(vanes[0].points[0], AcGePoint3d(1, 1.5, 0.5));
    ExpectVectorNear(vanes[0].normal, AcGeVector3d::kZAxis);
    EXPECT_DOUBLE_EQ(vanes[1].radius, 1.2);
    ExpectPointNear(vanes[1].points[0], AcGePoint3d(1, -1.5, 0.5));
    ExpectVectorNear(vanes[1].normal, -AcGeVector3d::kZAxis);
    ExpectVectorNear(vanes[1].direction, AcGeVector3d::kYAxis);
    EXPECT_DOUBLE_EQ(vanes[2].radius, 1.8);
    // From below the outline lies on the bottom face, the vanes at the top.
    const GiDisplayList below = Plan(*wye, true, TKVREntity::kDrawAll, -AcGeVector3d::kZAxis);
    for (const AcGePoint3d& p : below[0].points)
        EXPECT_DOUBLE_EQ(p.z, -0.5);
    EXPECT_DOUBLE_EQ(below[1].points[0].z, 0.5);
    EXPECT_EQ(Summary(Plan(*wye, true, TKVREntity::kDrawLineExtras, kIso)), "");
    EXPECT_TRUE(wye->HasTwoOrthogonalDrawMethods());
    EXPECT_TRUE(m_part->GeometryHasTwoOrthogonalDrawMethods());
    GeomHelper::PushEdgeLineToggles(false, false, false);
    EXPECT_FALSE(wye->HasSilhouetteLines());
}

TEST_F(BranchWyeTest, ThreeWayWyeOutlineAndPlan)
{
    auto* wye = Add(new GeomBoxWyeBranch3());
    AddWyeVanes();
    const DisplayedKeys display({L"SplitterVanes"});
    // The middle branch's walls start at x = 2 and run to its outlet at x = 4.
    wye->m_strMiddleLength = L"4";
    wye->m_strMiddle2Start = L"2";
    wye->m_strMiddle1Start = L"2";
    const GiDisplayList lines = Plan(*wye, false);
    ASSERT_EQ(Summary(lines), "polyline(4) arc polyline(4) arc polyline(4) arc polyline(4) arc arc arc arc");
    ExpectPointNear(lines[4].points[0], AcGePoint3d(2, -0.5, 0.5));
    ExpectPointNear(lines[4].points[3], AcGePoint3d(2, 0.5, 0.5));
    // The line extras draw the separate pieces with the vanes even where the plan would be one polygon.
    EXPECT_EQ(Summary(Plan(*wye, true, TKVREntity::kDrawLineExtras)), Summary(lines));
    const GiDisplayList body = Plan(*wye, true, TKVREntity::kDrawBody);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0].primitive, GiPrimitive::kPolygon);
    const GiDisplayList shell = DrawOf(*wye, kIso, true);
    ASSERT_EQ(Summary(shell), "shell(56,310,240)");
    ExpectPointNear(shell[0].points[13], AcGePoint3d(4, -0.5, 0.5));
    EXPECT_TRUE(wye->HasTwoOrthogonalDrawMethods());
    EXPECT_TRUE(wye->HasSilhouetteLines());
}

// A heel whose end lies as far from its centre as the middle branch's wall start keeps that radius.
TEST_F(BranchWyeTest, ThreeWayWyeHeelOnOneCircle)
{
    auto* wye = Add(new GeomBoxWyeBranch3());
    // Branch 2's heel circle about (1, -1.5) has radius 2; the wall starts on it at (1 + sqrt(3), -0.5).
    wye->m_strMiddle2Start = L"2.7320508075688772";
    const GiDisplayList shell = DrawOf(*wye, kIso, true);
    ASSERT_EQ(shell.size(), 1u);
    for (const int i : {8, 9, 10, 11, 12})
        EXPECT_NEAR(shell[0].points[static_cast<std::size_t>(i)].distanceTo(AcGePoint3d(1, -1.5, 0.5)), 2.0,
                    1e-9)
            << i;
}

// Without an owner both wyes draw their preset shells; the silhouette toggle on, nothing is handed over that
// needs the owner's transform.
TEST(GeomBoxWyeNoOwner, DrawsThePresetShells)
{
    GeomBoxWyeBranch2 two;
    GeomBoxWyeBranch3 three;
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    two.Draw(&recorder.viewportDraw(), 1, AcGeVector3d::kZAxis, false, false, TKVREntity::kDrawAll);
    three.Draw(&recorder.viewportDraw(), 1, AcGeVector3d::kZAxis, false, false, TKVREntity::kDrawAll);
    EXPECT_EQ(Summary(list), "shell(52,295,228) shell(56,310,240)");
}

namespace
{
// A shell's faces as transcribed from the wyes' face tables: vertex indices and edge bytes face by face.
struct FaceTable
{
    std::vector<Adesk::Int32> faces;
    std::vector<Adesk::UInt8> edges;

    void Add(std::initializer_list<int> vertices, std::initializer_list<int> flags)
    {
        faces.push_back(static_cast<Adesk::Int32>(vertices.size()));
        faces.insert(faces.end(), vertices.begin(), vertices.end());
        for (const int flag : flags)
            edges.push_back(static_cast<Adesk::UInt8>(flag));
    }
    void Walls(int count, std::initializer_list<int> open, std::initializer_list<int> both,
               std::initializer_list<int> startOnly, std::initializer_list<int> endOnly)
    {
        const auto has = [](std::initializer_list<int> list, int n)
        { return std::find(list.begin(), list.end(), n) != list.end(); };
        for (int n = 0; n < count - 1; ++n)
        {
            if (has(open, n))
                continue;
            const int p = has(both, n) || has(startOnly, n) ? 1 : 0;
            const int q = has(both, n) || has(endOnly, n) ? 1 : 0;
            Add({n, n + count, n + count + 1, n + 1}, {p, 1, q, 1});
        }
    }
};
} // namespace

TEST_F(BranchWyeTest, WyeShellsFollowTheirFaceTables)
{
    FaceTable two;
    two.Add({0, 1, 24, 25}, {1, 0, 1, 1});
    two.Add({1, 12, 13, 24}, {0, 1, 0, 0});
    for (int i = 1; i <= 5; ++i)
        two.Add({12, i, i + 1}, {0, 1, 0});
    two.Add({6, 7, 8}, {1, 0, 0});
    for (int i = 8; i <= 11; ++i)
        two.Add({6, i, i + 1}, {0, 1, 0});
    for (int i = 13; i <= 16; ++i)
        two.Add({19, i, i + 1}, {0, 1, 0});
    two.Add({19, 17, 18}, {0, 1, 1});
    for (int i = 19; i <= 23; ++i)
        two.Add({13, i, i + 1}, {0, 1, 0});
    two.Add({51, 50, 27, 26}, {1, 0, 1, 1});
    two.Add({50, 39, 38, 27}, {0, 0, 0, 0});
    for (int i = 27; i <= 31; ++i)
        two.Add({38, i + 1, i}, {0, 1, 0});
    two.Add({32, 34, 33}, {0, 1, 1});
    for (int i = 34; i <= 37; ++i)
        two.Add({32, i + 1, i}, {0, 1, 0});
    for (int i = 39; i <= 42; ++i)
        two.Add({45, i + 1, i}, {0, 1, 0});
    two.Add({45, 44, 43}, {1, 1, 0});
    for (int i = 45; i <= 49; ++i)
        two.Add({39, i + 1, i}, {0, 0, 0});
    two.Walls(26, {6, 18}, {0, 12, 24}, {1, 13, 19}, {11, 23});

    FaceTable three;
    three.Add({0, 1, 26, 27}, {1, 0, 1, 1});
    three.Add({1, 12, 15, 26}, {0, 0, 0, 0});
    three.Add({12, 13, 14, 15}, {1, 1, 1, 0});
    for (int i = 1; i <= 5; ++i)
        three.Add({12, i, i + 1}, {0, 1, 0});
    three.Add({6, 7, 8}, {1, 0, 0});
    for (int i = 8; i <= 11; ++i)
        three.Add({6, i, i + 1}, {0, 1, 0});
    for (int i = 15; i <= 18; ++i)
        three.Add({21, i, i + 1}, {0, 1, 0});
    three.Add({21, 19, 20}, {0, 1, 1});
    for (int i = 21; i <= 25; ++i)
        three.Add({15, i, i + 1}, {0, 1, 0});
    three.Add({55, 54, 29, 28}, {1, 0, 1, 1});
    three.Add({54, 43, 40, 29}, {0, 0, 0, 0});
    three.Add({43, 42, 41, 40}, {1, 1, 1, 0});
    for (int i = 29; i <= 33; ++i)
        three.Add({40, i + 1, i}, {0, 1, 0});
    three.Add({34, 36, 35}, {0, 1, 1});
    for (int i = 36; i <= 39; ++i)
        three.Add({34, i + 1, i}, {0, 1, 0});
    for (int i = 43; i <= 46; ++i)
        three.Add({49, i + 1, i}, {0, 1, 0});
    three.Add({49, 48, 47}, {1, 1, 0});
    for (int i = 49; i <= 53; ++i)
        three.Add({43, i + 1, i}, {0, 0, 0});
    three.Walls(28, {6, 13, 20}, {0, 5, 7, 12, 14, 19, 21, 26}, {1, 15}, {11, 25});

    // Without silhouettes the bytes are the wyes' own.
    GeomHelper::PushEdgeLineToggles(false, false, false);
    const GiDisplayList twoShell = DrawOf(*Add(new GeomBoxWyeBranch2()), kIso);
    // The three-way wye's presets run its middle branch back from where it starts, so its faces cannot lie
    // as the table has them: an inlet 16 wide, side branches 5 wide, a middle branch 6 wide from 16.65.
    auto* wye3 = Add(new GeomBoxWyeBranch3());
    wye3->m_strWidth = L"16";
    wye3->m_strMiddleWidth = L"6";
    wye3->m_strBranch1Width = wye3->m_strBranch2Width = L"5";
    wye3->m_strBranch1Start = wye3->m_strBranch2Start = L"4";
    wye3->m_strBranch1Radius = wye3->m_strBranch2Radius = L"6";
    wye3->m_strMiddle1Start = wye3->m_strMiddle2Start = L"16.65";
    wye3->m_strMiddleLength = L"30";
    const GiDisplayList threeShell = DrawOf(*wye3, kIso);
    ASSERT_EQ(twoShell.size(), 1u);
    ASSERT_EQ(threeShell.size(), 1u);
    EXPECT_EQ(twoShell[0].faceList, two.faces);
    EXPECT_EQ(twoShell[0].edgeVisibility, two.edges);
    EXPECT_EQ(threeShell[0].faceList, three.faces);
    EXPECT_EQ(threeShell[0].edgeVisibility, three.edges);
}

namespace
{
// How far a point lies from a closed chain of points in the XY plane.
double FromChain(const std::vector<AcGePoint3d>& chain, const AcGePoint3d& p)
{
    double nearest = 1e300;
    for (std::size_t k = 0; k < chain.size(); ++k)
        nearest = std::min(nearest, SegmentGap(p, p, chain[k], chain[(k + 1) % chain.size()]));
    return nearest;
}
} // namespace

// Drawn with silhouettes from every side but edge-on, a wye shows no edge across its flat top or bottom: each
// visible edge of either face lies on the outline. Neither the fans that collapse where a shallow wye's heels
// meet on their runs, nor the crotch's two points 1e-8 apart, make a seam visible, at unit sizes or in
// millimetres.
TEST_F(BranchWyeTest, WyeShowsNoEdgeAcrossItsTopOrBottom)
{
    const struct
    {
        const char* name;
        const wchar_t* width;
        const wchar_t* branchWidth;
        const wchar_t* radius;
        const wchar_t* angle;
        int units;
    } cases[] = {
        {"every size 1", L"1", L"1", L"1", L"90", 0},
        {"shallow: the heels meet on their runs", L"1", L"1", L"1", L"30", 0},
        {"inlet 20, branches 12", L"20", L"12", L"5", L"30", 0},
        {"millimetres, every size 1 inch", L"25.4", L"25.4", L"25.4", L"90", 1},
        {"millimetres, shallow", L"25.4", L"25.4", L"25.4", L"30", 1},
        {"branches narrower together than the inlet", L"20", L"8", L"5", L"90", 0},
    };
    auto* wye = Add(new GeomBoxWyeBranch2());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_part->m_eUnitSystem = c.units;
        LayBranches(*wye, c.width, c.branchWidth, c.branchWidth, c.radius, c.radius, c.angle, c.angle,
                    c.radius);
        int drawnAcross = 0;
        for (int k = 0; k < 24; ++k)
        {
            for (const double up : {-0.8, -0.3, 0.3, 0.8})
            {
                const double turn = k * std::numbers::pi / 12.0;
                const GiDisplayList list =
                    DrawOf(*wye, AcGeVector3d(std::cos(turn), std::sin(turn), up), true);
                ASSERT_EQ(Summary(list), "shell(52,295,228)");
                const GiDisplayItem& shell = list[0];
                const std::vector<AcGePoint3d> top(shell.points.begin(), shell.points.begin() + 26);
                const std::vector<AcGePoint3d> bottom(shell.points.begin() + 26, shell.points.end());
                const double tol = 1e-9 * top[25].distanceTo(top[0]);
                ForEachShellEdge(shell,
                                 [&](std::size_t edge, int a, int b)
                                 {
                                     if (shell.edgeVisibility[edge] != 1 || (a < 26) != (b < 26))
                                         return;
                                     const AcGePoint3d& pa = shell.points[static_cast<std::size_t>(a)];
                                     const AcGePoint3d& pb = shell.points[static_cast<std::size_t>(b)];
                                     const std::vector<AcGePoint3d>& level = a < 26 ? top : bottom;
                                     if (pa.distanceTo(pb) > tol &&
                                         FromChain(level, pa + (pb - pa) / 2.0) > tol)
                                         ++drawnAcross;
                                 });
            }
        }
        EXPECT_EQ(drawnAcross, 0);
    }
}

// Branches narrower together than the inlet never meet: each heel keeps to its own arc (radius R + W about
// its bend centre) from its outlet to where it turns off the inlet, and the crotch line joins those two
// points, at every angle and whichever branch starts first. Inlet 20, branches 8 of throat radius 5.
TEST_F(BranchWyeTest, NarrowBranchesKeepTheirHeelsOnTheirOwnArcs)
{
    auto* wye = Add(new GeomBoxWyeBranch2());
    wye->m_strWidth = L"20";
    wye->m_strDepth = L"8";
    wye->m_strBranch1Width = wye->m_strBranch2Width = L"8";
    wye->m_strBranch1Radius = wye->m_strBranch2Radius = L"5";
    wye->m_strBranch1Length = wye->m_strBranch2Length = L"6";
    const std::pair<const wchar_t*, const wchar_t*> starts[] = {{L"5", L"5"}, {L"5", L"12"}, {L"12", L"5"}};
    for (const auto& [start1, start2] : starts)
    {
        for (const wchar_t* angle : {L"30", L"45", L"60", L"90", L"135"})
        {
            SCOPED_TRACE(testing::Message() << "starts " << std::wcstod(start1, nullptr) << " and "
                                            << std::wcstod(start2, nullptr) << ", "
                                            << std::wcstod(angle, nullptr) << " degrees");
            wye->m_strBranch1Start = start1;
            wye->m_strBranch2Start = start2;
            wye->m_strBranch1Angle = wye->m_strBranch2Angle = angle;
            const GiDisplayList shell = DrawOf(*wye, kIso, true);
            ASSERT_EQ(Summary(shell), "shell(52,295,228)");
            const std::vector<AcGePoint3d>& p = shell[0].points;
            const double x1 = std::wcstod(start1, nullptr);
            const double x2 = std::wcstod(start2, nullptr);
            ExpectPointNear(p[12], AcGePoint3d(x2, -2, 4));
            ExpectPointNear(p[13], AcGePoint3d(x1, 2, 4));
            for (int i = 8; i <= 12; ++i)
                EXPECT_NEAR(p[static_cast<std::size_t>(i)].distanceTo(AcGePoint3d(x2, -15, 4)), 13.0, 1e-9)
                    << i;
            for (int i = 13; i <= 17; ++i)
                EXPECT_NEAR(p[static_cast<std::size_t>(i)].distanceTo(AcGePoint3d(x1, 15, 4)), 13.0, 1e-9)
                    << i;
            // The plan draws the crotch line between the heels.
            const GiDisplayList lines = Plan(*wye, false);
            ASSERT_EQ(Summary(lines), "polyline(4) arc polyline(4) arc polyline(2) arc polyline(4) arc");
            ExpectPointNear(lines[4].points[0], p[12]);
            ExpectPointNear(lines[4].points[1], p[13]);
        }
    }
}

// However the branches are laid (narrower together than the inlet, exactly as wide, wider; starting together
// or one well after the other; short or long runs after their bends), at every angle the plan polygon is
// simple: the later heel's line back along the inlet meets the other heel on its arc or on its run, or the
// other branch ends short of it. Inlet 20, throat radii 5, the first branch from x = 5. (A branch whose
// outlet reaches into the other branch is no wye; it is left out.)
TEST_F(BranchWyeTest, WyePlanIsSimpleHoweverTheBranchesAreLaid)
{
    auto* wye = Add(new GeomBoxWyeBranch2());
    wye->m_strWidth = L"20";
    wye->m_strDepth = L"8";
    wye->m_strBranch1Radius = wye->m_strBranch2Radius = L"5";
    m_part->m_bDrawPolygonInPlan = true;
    const struct
    {
        const wchar_t* start1;
        const wchar_t* start2;
        const wchar_t* run;
    } layouts[] = {{L"5", L"5", L"1"},   {L"5", L"5", L"10"}, {L"5", L"12", L"10"}, {L"5", L"20", L"1"},
                   {L"5", L"20", L"10"}, {L"20", L"5", L"1"}, {L"20", L"5", L"10"}};
    for (const wchar_t* width : {L"8", L"10", L"12"})
    {
        for (const auto& layout : layouts)
        {
            for (const wchar_t* angle : {L"30", L"45", L"60", L"90"})
            {
                SCOPED_TRACE(testing::Message() << "branches " << std::wcstod(width, nullptr) << ", starts "
                                                << std::wcstod(layout.start1, nullptr) << " and "
                                                << std::wcstod(layout.start2, nullptr) << ", runs "
                                                << std::wcstod(layout.run, nullptr) << ", "
                                                << std::wcstod(angle, nullptr) << " degrees");
                wye->m_strBranch1Width = wye->m_strBranch2Width = width;
                wye->m_strBranch1Start = layout.start1;
                wye->m_strBranch2Start = layout.start2;
                wye->m_strBranch1Length = wye->m_strBranch2Length = layout.run;
                wye->m_strBranch1Angle = wye->m_strBranch2Angle = angle;
                const GiDisplayList plan = DrawOf(*wye, AcGeVector3d::kZAxis);
                ASSERT_EQ(Summary(plan).rfind("polygon(", 0), 0u);
                EXPECT_TRUE(IsSimplePolygon(plan[0].points, 1e-7));
            }
        }
    }
}

// The branch's crotch stays outside the main duct at every branch angle: every crotch point lies on or
// beyond the main's inner edge line and the plan polygon is simple, also where the branch's outer wall starts
// inside the main (below about 70 degrees here) and where the crotch starts before that wall leaves the main.
// From 90 degrees on the crotch is the turn about the branch centre, its middle point halfway between the
// two ends' radii. Inlet and main 20 (in line), branch 12 of throat radius 6 from x = 4 with a run of 24,
// main outlet at 40; in either unit system.
TEST_F(BranchWyeTest, BranchCrotchStaysOutsideTheMain)
{
    auto* branch = Add(new GeomBoxRadiusBranch());
    for (const int units : {0, 1})
    {
        m_part->m_eUnitSystem = units;
        const double scale = units == 0 ? 1.0 : 25.4;
        const auto text = [&](double inches) { return CString(std::to_wstring(inches * scale).c_str()); };
        branch->m_strInletWidth = branch->m_strMainWidth = text(20);
        branch->m_strDepth = text(8);
        branch->m_strMainOffset = text(0);
        branch->m_strBranchWidth = text(12);
        branch->m_strBranchRadius = text(6);
        branch->m_strThroatLength = text(4);
        branch->m_strMainDistance = text(40);
        branch->m_strBranchLength = text(24);
        for (const double crotch : {30.0, 15.0})
        {
            for (const double degrees : {30.0, 45.0, 60.0, 90.0, 135.0})
            {
                SCOPED_TRACE(testing::Message() << "units " << units << ", crotch from " << crotch << ", "
                                                << degrees << " degrees");
                branch->m_strCrotchDistance = text(crotch);
                branch->m_strBranchAngle = std::to_wstring(degrees).c_str();
                const double tol = 1e-9 * 40 * scale;
                const GiDisplayList shell = DrawOf(*branch, kIso, true);
                ASSERT_EQ(Summary(shell), "shell(32,99,84)");
                const std::vector<AcGePoint3d>& p = shell[0].points;
                for (int i = 3; i <= 7; ++i)
                    EXPECT_GE(p[static_cast<std::size_t>(i)].y, 10 * scale - tol) << i;
                if (degrees >= 90.0)
                {
                    const AcGePoint3d centre(4 * scale, 16 * scale, 4 * scale);
                    EXPECT_NEAR(p[5].distanceTo(centre),
                                (p[3].distanceTo(centre) + p[7].distanceTo(centre)) / 2, tol);
                }
                m_part->m_bDrawPolygonInPlan = true;
                const GiDisplayList plan = DrawOf(*branch, AcGeVector3d::kZAxis);
                ASSERT_EQ(Summary(plan).rfind("polygon(", 0), 0u);
                EXPECT_TRUE(IsSimplePolygon(plan[0].points, tol));
            }
        }
    }
}

namespace
{
// Twice the signed area of a polygon of the shell's points seen from +Z (positive counter-clockwise).
double TwiceArea(const GiDisplayItem& shell, const std::vector<int>& corners)
{
    double area = 0.0;
    for (std::size_t k = 0; k < corners.size(); ++k)
    {
        const AcGePoint3d& a = shell.points[static_cast<std::size_t>(corners[k])];
        const AcGePoint3d& b = shell.points[static_cast<std::size_t>(corners[(k + 1) % corners.size()])];
        area += a.x * b.y - a.y * b.x;
    }
    return area;
}
} // namespace

// The three-way wye's top and bottom lie flat over its outline without folding: every face of the top turns
// counter-clockwise seen from +Z as the outline does (every face of the bottom the other way), and together
// they cover the outline's area once. An inlet 16, a middle branch 8 from 16.65 and side branches as wide as
// the inlet's share or narrower, at every angle, in inches and in millimetres. (The presets run the middle
// branch back from where it starts: an outline that crosses itself, which no faces can lie flat over.)
TEST_F(BranchWyeTest, ThreeWayWyeTopAndBottomLieFlatOverTheOutline)
{
    auto* wye = Add(new GeomBoxWyeBranch3());
    GeomHelper::PushEdgeLineToggles(false, false, false);
    const auto check = [&](double scale)
    {
        const GiDisplayList list = DrawOf(*wye, kIso);
        ASSERT_EQ(list.size(), 1u);
        const GiDisplayItem& shell = list[0];
        const int count = static_cast<int>(shell.points.size()) / 2;
        std::vector<int> outline(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k)
            outline[static_cast<std::size_t>(k)] = k;
        const double whole = TwiceArea(shell, outline);
        const double tol = 1e-9 * scale * scale;
        double top = 0.0;
        double bottom = 0.0;
        for (std::size_t f = 0; f < shell.faceList.size();
             f += static_cast<std::size_t>(shell.faceList[f]) + 1)
        {
            const std::vector<int> corners(shell.faceList.begin() + static_cast<std::ptrdiff_t>(f) + 1,
                                           shell.faceList.begin() + static_cast<std::ptrdiff_t>(f) + 1 +
                                               shell.faceList[f]);
            const bool onTop = std::all_of(corners.begin(), corners.end(), [&](int c) { return c < count; });
            const bool below = std::all_of(corners.begin(), corners.end(), [&](int c) { return c >= count; });
            if (!onTop && !below)
                continue;
            const double area = TwiceArea(shell, corners);
            EXPECT_GE(onTop ? area : -area, -tol) << "face at " << f;
            (onTop ? top : bottom) += area;
        }
        EXPECT_NEAR(top, whole, tol);
        EXPECT_NEAR(bottom, -whole, tol);
    };
    for (const int units : {0, 1})
    {
        const double scale = units == 1 ? 25.4 : 1.0;
        m_part->m_eUnitSystem = units;
        const auto len = [&](double inches) { return CString(std::to_wstring(inches * scale).c_str()); };
        wye->m_strWidth = len(16);
        wye->m_strDepth = len(10);
        wye->m_strMiddleWidth = len(8);
        wye->m_strBranch1Start = wye->m_strBranch2Start = len(4);
        wye->m_strBranch1Radius = wye->m_strBranch2Radius = len(6);
        wye->m_strBranch1Length = wye->m_strBranch2Length = len(4);
        wye->m_strMiddle1Start = wye->m_strMiddle2Start = len(16.65);
        wye->m_strMiddleLength = len(30);
        for (const double branch : {2.0, 3.0, 4.0})
        {
            for (const wchar_t* angle : {L"30", L"45", L"60", L"90"})
            {
                // Branches of the inlet's whole share turned only 30 degrees end their heels past the middle
                // branch's start: an outline that crosses itself, which no faces can lie flat over.
                if (branch == 4.0 && std::wcscmp(angle, L"30") == 0)
                    continue;
                SCOPED_TRACE(testing::Message() << "units " << units << ", branches " << branch << ", "
                                                << std::wcstod(angle, nullptr) << " degrees");
                wye->m_strBranch1Width = wye->m_strBranch2Width = len(branch);
                wye->m_strBranch1Angle = wye->m_strBranch2Angle = angle;
                check(16 * scale);
            }
        }
    }
}

// Each heel of the three-way wye turns from its branch's outlet toward the start of the middle branch's wall,
// whichever way round that lies: a branch turned 45 degrees ends its heel turned further round its centre
// than the wall's start, and a heel swept on the other way leaves the wall's start behind it and bulges off
// the body in plan. The heel's points go round the centre in step from one end to the other.
TEST_F(BranchWyeTest, ThreeWayWyeHeelsTurnTowardTheMiddleBranch)
{
    auto* wye = Add(new GeomBoxWyeBranch3());
    wye->m_strWidth = L"16";
    wye->m_strDepth = L"10";
    wye->m_strBranch1Start = wye->m_strBranch2Start = L"4";
    wye->m_strBranch1Radius = wye->m_strBranch2Radius = L"6";
    wye->m_strBranch1Length = wye->m_strBranch2Length = L"4";
    wye->m_strMiddle1Start = wye->m_strMiddle2Start = L"16.65";
    wye->m_strMiddleLength = L"30";
    wye->m_strMiddleWidth = L"8";
    const AcGePoint3d centre2(4, -14, 5);
    const AcGePoint3d centre1(4, 14, 5);
    for (const wchar_t* branch : {L"2", L"4", L"5"})
        for (const wchar_t* angle : {L"45", L"60", L"90"})
        {
            SCOPED_TRACE(testing::Message() << "branches " << std::wcstod(branch, nullptr) << ", "
                                            << std::wcstod(angle, nullptr) << " degrees");
            wye->m_strBranch1Width = wye->m_strBranch2Width = branch;
            wye->m_strBranch1Angle = wye->m_strBranch2Angle = angle;
            const GiDisplayList shell = DrawOf(*wye, kIso, true);
            ASSERT_EQ(shell.size(), 1u);
            // Branch 2's heel runs from point 8 to 12, branch 1's from 19 back to 15.
            for (const auto& [centre, from, step] : {std::tuple{centre2, 8, 1}, std::tuple{centre1, 19, -1}})
            {
                const auto turn = [&](int k)
                {
                    const AcGeVector3d d =
                        shell[0].points[static_cast<std::size_t>(from + k * step)] - centre;
                    return std::atan2(d.y, d.x);
                };
                const double whole = turn(4) - turn(0);
                for (int k = 1; k <= 4; ++k)
                    EXPECT_GT((turn(k) - turn(k - 1)) * whole, 0.0) << "heel point " << from + k * step;
            }
        }
}
