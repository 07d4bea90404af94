// The quarter-round side-outlet fitting and the mitred elbow: their plan outlines seen along local Z, their
// shells (vertices, face lists, hidden seams) and the draw types.
#include "geometry/rectangular/GeomBoxMiter.h"
#include "geometry/rectangular/GeomBoxParker.h"

#include "FittingTestSupport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
const AcGeVector3d kIso(1, 1, 1);

class GeomBoxParkerTest : public FittingTest
{
protected:
    GeomBoxParkerTest() { m_parker = Add(new GeomBoxParker()); }

    GeomBoxParker* m_parker = nullptr;
};

class GeomBoxMiterTest : public FittingTest
{
protected:
    GeomBoxMiterTest()
    {
        m_miter = Add(new GeomBoxMiter());
        m_miter->m_strLength = L"2";
    }

    GeomBoxMiter* m_miter = nullptr;
};
} // namespace

// With the default texts the outlet spans the whole turn: its near edge stands at the turn's start, so the
// throat-side wall is the straight piece's alone. Besides the seams inside the heel and across the fans, the
// seams where the flat top and bottom run on from the straight piece into the turn are hidden.
TEST_F(GeomBoxParkerTest, DefaultShell)
{
    const GiDisplayList list = DrawOf(*m_parker, kIso);
    ASSERT_EQ(Summary(list), "shell(22,98,76)");
    const GiDisplayItem& shell = list[0];
    ExpectPointNear(shell.points[7], AcGePoint3d(2, 0.5, 0.5));
    ExpectPointNear(shell.points[8], AcGePoint3d(1, 0.5, 0.5));
    ExpectPointNear(shell.points[9], AcGePoint3d(1, 0.5, 0.5));
    ExpectPointNear(shell.points[4],
                    AcGePoint3d(1 + std::sin(0.7853981633974483), 0.5 - std::cos(0.7853981633974483), 0.5));
    std::set<int> hidden;
    for (std::size_t i = 0; i < shell.edgeVisibility.size(); ++i)
    {
        if (shell.edgeVisibility[i] == 0)
            hidden.insert(static_cast<int>(i));
    }
    EXPECT_EQ(hidden, (std::set<int>{5,  10, 13, 14, 17, 20, 21, 23, 24, 25, 27, 30, 31, 33, 34, 35, 37,
                                     40, 41, 43, 44, 45, 47, 50, 51, 53, 54, 55, 57, 60, 61, 64, 65, 70}));
    // The throat-side wall, last in the list, runs from the inlet to the turn's start.
    const std::vector<Adesk::Int32> wall(shell.faceList.end() - 5, shell.faceList.end());
    EXPECT_EQ(wall, (std::vector<Adesk::Int32>{4, 10, 9, 20, 21}));
}

namespace
{
// A face's corners in its own plane (two axes across its normal), as a polygon in XY.
std::vector<AcGePoint3d> InItsPlane(const std::vector<AcGePoint3d>& corners)
{
    AcGeVector3d normal;
    for (std::size_t k = 0; k < corners.size(); ++k)
        normal += (corners[k] - AcGePoint3d::kOrigin)
                      .crossProduct(corners[(k + 1) % corners.size()] - AcGePoint3d::kOrigin);
    const AcGeVector3d u = normal.perpVector().normal();
    const AcGeVector3d v = normal.normal().crossProduct(u);
    std::vector<AcGePoint3d> flat;
    for (const AcGePoint3d& p : corners)
        flat.emplace_back((p - AcGePoint3d::kOrigin).dotProduct(u), (p - AcGePoint3d::kOrigin).dotProduct(v),
                          0);
    return flat;
}
} // namespace

// However wide the outlet (part of the turn, all of it, reaching back along the straight piece, or along
// nearly the whole wall) and however it rises or deepens, every face is a simple polygon (no wall
// doubling back along its own edge) and the faces meet edge to edge: the shell's open borders are the
// inlet and the outlet alone, the outlet's in the throat-side plane from the outlet's near edge (or the
// inlet) to the end of the turn, as high as the outlet's depth about its rise. Width and turn radius 4,
// straight piece 6, inlet depth 2.
TEST_F(GeomBoxParkerTest, FacesMeetEdgeToEdgeRoundTheOutlet)
{
    m_parker->m_strWidth = L"4";
    m_parker->m_strLength = L"6";
    m_parker->m_strInletDepth = L"2";
    for (const double outlet : {1.0, 3.0, 4.0, 7.0, 9.5})
    {
        for (const auto& [rise, depth] :
             {std::pair{0.0, 2.0}, std::pair{0.5, 2.0}, std::pair{0.0, 3.0}, std::pair{-0.25, 1.0}})
        {
            SCOPED_TRACE(testing::Message()
                         << "outlet " << outlet << ", rise " << rise << ", depth " << depth);
            m_parker->m_strOutletWidth = std::to_wstring(outlet).c_str();
            m_parker->m_strOutletRise = std::to_wstring(rise).c_str();
            m_parker->m_strOutletDepth = std::to_wstring(depth).c_str();
            const GiDisplayList list = DrawOf(*m_parker, kIso);
            ASSERT_EQ(list.size(), 1u);
            const GiDisplayItem& shell = list[0];
            // Corners by place, so that two vertices at one point are one corner.
            std::vector<int> corner(shell.points.size());
            for (std::size_t i = 0; i < shell.points.size(); ++i)
            {
                corner[i] = static_cast<int>(i);
                for (std::size_t j = 0; j < i; ++j)
                    if (shell.points[j].distanceTo(shell.points[i]) < 1e-9)
                    {
                        corner[i] = corner[j];
                        break;
                    }
            }
            std::map<std::pair<int, int>, int> uses;
            for (std::size_t f = 0; f < shell.faceList.size(); f += shell.faceList[f] + 1u)
            {
                std::vector<AcGePoint3d> corners;
                for (int k = 0; k < shell.faceList[f]; ++k)
                    corners.push_back(shell.points[static_cast<std::size_t>(shell.faceList[f + 1 + k])]);
                EXPECT_TRUE(IsSimplePolygon(InItsPlane(corners), 1e-9)) << "face at " << f;
            }
            ForEachShellEdge(shell,
                             [&](std::size_t, int a, int b) {
                                 ++uses[std::minmax(corner[static_cast<std::size_t>(a)],
                                                    corner[static_cast<std::size_t>(b)])];
                             });
            std::map<int, std::vector<int>> borders;
            for (const auto& [edge, count] : uses)
            {
                EXPECT_LE(count, 2) << edge.first << "-" << edge.second;
                if (count == 1)
                {
                    borders[edge.first].push_back(edge.second);
                    borders[edge.second].push_back(edge.first);
                }
            }
            // Walk the borders into loops: two, each closed (every corner on two border edges).
            int loops = 0;
            std::set<int> seen;
            double nearX = 1e300;
            double low = 1e300;
            double high = -1e300;
            for (const auto& [start, next] : borders)
            {
                EXPECT_EQ(next.size(), 2u) << "corner " << start;
                if (seen.count(start) != 0)
                    continue;
                ++loops;
                std::vector<int> stack = {start};
                bool outlet = false;
                std::vector<AcGePoint3d> points;
                while (!stack.empty())
                {
                    const int at = stack.back();
                    stack.pop_back();
                    if (!seen.insert(at).second)
                        continue;
                    points.push_back(shell.points[static_cast<std::size_t>(at)]);
                    outlet = outlet || at == corner[7];
                    for (const int n : borders[at])
                        stack.push_back(n);
                }
                for (const AcGePoint3d& p : points)
                {
                    if (outlet)
                    {
                        EXPECT_NEAR(p.y, 2.0, 1e-12);
                        nearX = std::min(nearX, p.x);
                        low = std::min(low, p.z);
                        high = std::max(high, p.z);
                    }
                    else
                    {
                        EXPECT_NEAR(p.x, 0.0, 1e-12);
                    }
                }
            }
            EXPECT_EQ(loops, 2);
            EXPECT_NEAR(nearX, 10 - outlet, 1e-12);
            EXPECT_NEAR(low, rise - depth / 2, 1e-12);
            EXPECT_NEAR(high, rise + depth / 2, 1e-12);
        }
    }
}

// A rise of the outlet lifts the turn step by step: the outlet's top sits at the rise plus half its depth.
TEST_F(GeomBoxParkerTest, OutletRise)
{
    m_parker->m_strOutletRise = L"0.5";
    const GiDisplayList list = DrawOf(*m_parker, kIso);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(list[0].points[2].z, 0.5 + 0.5 / 6, 1e-12);
    EXPECT_NEAR(list[0].points[7].z, 1.0, 1e-12);
    EXPECT_NEAR(list[0].points[18].z, 0.0, 1e-12);
}

TEST_F(GeomBoxParkerTest, PlanOutlineByViewAndDrawType)
{
    m_parker->m_strWidth = L"4";
    m_parker->m_strLength = L"6";
    const GiDisplayList top = DrawOf(*m_parker, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(top), "polyline(4) polyline(3) arc");
    ExpectPointNear(top[0].points[0], AcGePoint3d(6, 2, 0.5));
    ExpectPointNear(top[1].points[2], AcGePoint3d(10, 2, 0.5));
    ExpectPointNear(top[2].points[1], AcGePoint3d(6 + 4 * std::sqrt(0.5), 2 - 4 * std::sqrt(0.5), 0.5));
    const GiDisplayList bottom = DrawOf(*m_parker, -AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(bottom), "polyline(4) polyline(3) arc");
    EXPECT_DOUBLE_EQ(bottom[0].points[0].z, -0.5);
    m_parker->m_strLength = L"0";
    EXPECT_EQ(Summary(DrawOf(*m_parker, AcGeVector3d::kZAxis)), "polyline(3) arc");
    EXPECT_EQ(Summary(DrawOf(*m_parker, AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras)), "");
    EXPECT_EQ(Summary(DrawOf(*m_parker, kIso, false, TKVREntity::kDrawLineExtras)), "");
    // With an outlet narrower than the turn, its near edge splits the last fan triangles: two faces more.
    EXPECT_EQ(Summary(DrawOf(*m_parker, AcGeVector3d::kZAxis, true)), "shell(22,108,84)");
    // Turned, the part's view along its own Z still sees the plan.
    SetTransform(TurnedPart());
    EXPECT_EQ(Summary(DrawOf(*m_parker, Through(TurnedPart(), AcGeVector3d::kZAxis))), "polyline(3) arc");
}

// Without a search of its own the fitting is searched over its captured body: a tap lands on its top.
TEST_F(GeomBoxParkerTest, TapOnTheCapturedBody)
{
    AcGeMatrix3d placement;
    double distance = -1.0;
    ASSERT_TRUE(m_parker->FindNearestTapLocation(AcGePoint3d(0.5, 0, 5), AcGeVector3d::kZAxis, false,
                                                 placement, distance, TKVREntity::kNearestSide));
    ExpectPointNear(placement * AcGePoint3d::kOrigin, AcGePoint3d(0.5, 0, 0.5), 1e-6);
    EXPECT_NEAR(distance, 4.5, 1e-6);
}

TEST_F(GeomBoxMiterTest, PlanEdgesOfAQuarterTurn)
{
    const GiDisplayList top = DrawOf(*m_miter, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(top), "polyline(2) polyline(2) polyline(2) polyline(3) polyline(3)");
    ExpectPointNear(top[1].points[0], AcGePoint3d(2.5, -0.5, 0.5));
    ExpectPointNear(top[1].points[1], AcGePoint3d(1.5, 0.5, 0.5));
    ExpectPointNear(top[2].points[0], AcGePoint3d(2.5, 2, 0.5));
    ExpectPointNear(top[2].points[1], AcGePoint3d(1.5, 2, 0.5));
    ExpectPointNear(top[3].points[0], AcGePoint3d(0, -0.5, 0.5));
    ExpectPointNear(top[3].points[1], AcGePoint3d(2.5, -0.5, 0.5));
    ExpectPointNear(top[3].points[2], AcGePoint3d(2.5, 2, 0.5));
    ExpectPointNear(top[4].points[1], AcGePoint3d(1.5, 0.5, 0.5));
    const GiDisplayList bottom = DrawOf(*m_miter, -AcGeVector3d::kZAxis);
    ASSERT_EQ(bottom.size(), 5u);
    EXPECT_DOUBLE_EQ(bottom[0].points[0].z, -0.5);
}

TEST_F(GeomBoxMiterTest, ShellFacesJointAndViews)
{
    const struct
    {
        const wchar_t* openEnds;
        AcGeVector3d viewDir;
        TKVREntity::DrawType drawType;
        const char* drawn;
    } cases[] = {
        {L"", kIso, TKVREntity::kDrawAll, "shell(12,50,0)"},
        {L"1", kIso, TKVREntity::kDrawBody, "shell(12,40,0)"},
        {L"", AcGeVector3d::kXAxis, TKVREntity::kDrawAll, "shell(12,50,0)"},
        {L"", AcGeVector3d::kYAxis, TKVREntity::kDrawAll, "shell(12,50,0)"},
        {L"", kIso, TKVREntity::kDrawLineExtras, ""},
        {L"", AcGeVector3d::kZAxis, TKVREntity::kDrawLineExtras, ""},
    };
    for (const auto& c : cases)
    {
        m_miter->m_strOpenEnds = c.openEnds;
        EXPECT_EQ(Summary(DrawOf(*m_miter, c.viewDir, false, c.drawType)), c.drawn);
    }
    // A reducing mitre: the joint takes the average half-width stretched by 1 / cos(A / 2).
    m_miter->m_strAngle = L"60";
    m_miter->m_strInletWidth = L"2";
    const GiDisplayList reducing = DrawOf(*m_miter, kIso);
    const AcGePoint3d joint(2, 0, 0);
    EXPECT_NEAR(reducing[0].points[5].distanceTo(AcGePoint3d(joint.x, joint.y, -0.5)),
                0.75 / std::cos(0.5235987755982988), 1e-12);
}

// The default leg length is empty: with an owner it evaluates to 0 and every section passes through the
// origin; without an owner the preset gives a quarter turn of unit legs.
TEST_F(GeomBoxMiterTest, DefaultsAndHalfTurn)
{
    m_miter->m_strLength = L"";
    const GiDisplayList degenerate = DrawOf(*m_miter, kIso);
    ASSERT_EQ(Summary(degenerate), "shell(12,50,0)");
    for (const AcGePoint3d& p : degenerate[0].points)
        EXPECT_NEAR(std::hypot(p.x, p.y), 0.0, 0.75) << p.x << ' ' << p.y;

    GeomBoxMiter loose;
    const GiDisplayList preset = DrawOf(loose, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(preset), "shell(12,50,0)");
    ExpectPointNear(preset[0].points[10], AcGePoint3d(0.5, 1, 0.5));

    // A half turn puts the joint at infinity: nothing is drawn, in any view.
    m_miter->m_strLength = L"2";
    m_miter->m_strAngle = L"180";
    EXPECT_EQ(Summary(DrawOf(*m_miter, kIso)), "");
    EXPECT_EQ(Summary(DrawOf(*m_miter, AcGeVector3d::kZAxis)), "");
    m_miter->m_strAngle = L"179";
    EXPECT_EQ(Summary(DrawOf(*m_miter, kIso)), "shell(12,50,0)");
}
