// The rectangular radius offset: the S's bend points, its plan outline as lines and arcs or as polygons,
// the level lines, hidden inlet and outlet edges, the depth-plane switch and the sign rule, and a piece
// with no extent.
#include "geometry/rectangular/GeomBoxOffsetRadius.h"

#include "FittingTestSupport.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace
{
const AcGeVector3d kIso(1, 1, 1);
const double kHalfRoot = std::sqrt(0.5);

class GeomBoxOffsetRadiusTest : public FittingTest
{
protected:
    GeomBoxOffsetRadiusTest() { m_offset = Add(new GeomBoxOffsetRadius()); }

    GiDisplayList Plan(bool polygons, const AcGeVector3d& viewDir = AcGeVector3d::kZAxis)
    {
        m_part->m_bDrawPolygonInPlan = polygons;
        return DrawOf(*m_offset, viewDir);
    }

    GeomBoxOffsetRadius* m_offset = nullptr;
};
} // namespace

// The default S shifts by 1 over a run of 1: two quarter bends of centre-line radius 0.5. The -Y wall takes
// the first bend outside (radius 1), the +Y wall the second.
TEST_F(GeomBoxOffsetRadiusTest, DefaultShellAndBendPoints)
{
    const GiDisplayList list = DrawOf(*m_offset, kIso);
    ASSERT_EQ(Summary(list), "shell(44,200,160)");
    const GiDisplayItem& shell = list[0];
    ExpectPointNear(shell.points[4], AcGePoint3d(1 + kHalfRoot, 0.5 - kHalfRoot, 0.5));
    ExpectPointNear(shell.points[7], AcGePoint3d(2, 0.5, 0.5));
    ExpectPointNear(shell.points[15], AcGePoint3d(2 - kHalfRoot, 0.5 + kHalfRoot, 0.5));
    ExpectPointNear(shell.points[10], AcGePoint3d(3, 0.5, 0.5));
    ExpectPointNear(shell.points[26], AcGePoint3d(1 + kHalfRoot, 0.5 - kHalfRoot, -0.5));
    EXPECT_TRUE(m_offset->HasTwoOrthogonalDrawMethods());
    EXPECT_EQ(Summary(DrawOf(*m_offset, kIso, false, TKVREntity::kDrawLineExtras)), "");
}

TEST_F(GeomBoxOffsetRadiusTest, PlanOutlineAsLinesAndArcsOrPolygons)
{
    EXPECT_EQ(Summary(Plan(false)),
              "polyline(2) arc arc polyline(2) polyline(2) polyline(2) arc arc polyline(2) "
              "polyline(2)");
    const GiDisplayList polygons = Plan(true);
    ASSERT_EQ(Summary(polygons), "polygon(4) polygon(10) polygon(4)");
    ExpectPointNear(polygons[1].points[0], AcGePoint3d(1, -0.5, 0.5));
    // Seen from below, every outline point lies at minus half the inlet depth.
    const GiDisplayList below = Plan(true, -AcGeVector3d::kZAxis);
    ASSERT_EQ(below.size(), 3u);
    for (const GiDisplayItem& item : below)
    {
        for (const AcGePoint3d& p : item.points)
            EXPECT_DOUBLE_EQ(p.z, -0.5);
    }
    EXPECT_EQ(Summary(DrawOf(*m_offset, AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras)), "");
    EXPECT_EQ(Summary(DrawOf(*m_offset, AcGeVector3d::kZAxis, true)), "shell(44,200,160)");
    // Tipped out of the plan, the part's own Z is no longer the view: the shell.
    SetTransform(TurnedPart());
    EXPECT_EQ(Summary(Plan(false, Through(TurnedPart(), AcGeVector3d::kZAxis))), "shell(44,200,160)");
    SetTransform(AcGeMatrix3d::rotation(1.0, AcGeVector3d::kZAxis));
    EXPECT_EQ(Summary(Plan(true)), "polygon(4) polygon(10) polygon(4)");
}

// With no offset and equal widths the walls stay straight; the ends of the straight pieces show only when
// the level changes across the fitting.
TEST_F(GeomBoxOffsetRadiusTest, StraightWallsAndLevelLines)
{
    m_offset->m_strOffset = L"0";
    EXPECT_EQ(Summary(Plan(false)), "polyline(2) polyline(2) polyline(2) polyline(2) polyline(2) polyline(2) "
                                    "polyline(2) polyline(2)");
    EXPECT_EQ(Summary(Plan(true)), "polygon(4) polygon(4) polygon(4)");
    m_offset->m_strOutletRise = L"0.5";
    const GiDisplayList raised = Plan(false);
    ASSERT_EQ(raised.size(), 10u);
    ExpectPointNear(raised[8].points[0], AcGePoint3d(1, -0.5, 0.5));
    ExpectPointNear(raised[9].points[1], AcGePoint3d(2, 0.5, 1.0));
}

TEST_F(GeomBoxOffsetRadiusTest, HiddenInletAndOutletEdges)
{
    const int visible = VisibleEdgeCount(DrawOf(*m_offset, kIso)[0]);
    m_offset->m_strInletEdgesHidden = L"1";
    // The inlet section's four edges (one byte each: the inlet is open) and the inlet piece's ends on the
    // two walls (two bytes each); the seams across the level top and bottom at the end of the inlet piece
    // never show, as they lie inside one flat face.
    EXPECT_EQ(VisibleEdgeCount(DrawOf(*m_offset, kIso)[0]), visible - 8);
    // The plan leaves out the line across the inlet.
    EXPECT_EQ(Plan(false).size(), 9u);
    m_offset->m_strOutletEdgesHidden = L"Yes";
    EXPECT_EQ(Plan(false).size(), 8u);
}

// The switch turns the S into the depth plane (only for "Yes" exactly); a negative offset turns the frame
// a half turn about the run instead.
TEST_F(GeomBoxOffsetRadiusTest, DepthPlaneSwitchAndSignRule)
{
    m_offset->m_strInletWidth = m_offset->m_strOutletWidth = L"4";
    m_offset->m_strInletDepth = m_offset->m_strOutletDepth = L"2";
    const struct
    {
        const wchar_t* depthPlane;
        const wchar_t* offset;
        const wchar_t* rise;
        AcGePoint3d outletCorner;
    } cases[] = {
        {L"Yes", L"2", L"-1", AcGePoint3d(3, 4, -2)},
        {L"Yes", L"2", L"1", AcGePoint3d(3, 0, 2)},
        {L"yes", L"2", L"-1", AcGePoint3d(3, 4, 0)},
        {L"No", L"-2", L"1", AcGePoint3d(3, -4, 0)},
    };
    for (const auto& c : cases)
    {
        m_offset->m_strDepthPlane = c.depthPlane;
        m_offset->m_strOffset = c.offset;
        m_offset->m_strOutletRise = c.rise;
        const GiDisplayList list = DrawOf(*m_offset, kIso);
        ASSERT_EQ(list.size(), 1u) << c.depthPlane;
        ExpectPointNear(list[0].points[11], c.outletCorner);
    }
}

// A wall whose ends do not shift sideways stays straight and the fitting draws, wherever the run (L - L1 -
// L2) and the wall's chord round: over 1 - 0.3 - 0.1 they differ in the last place. Turned over (local Z
// down) alike.
TEST_F(GeomBoxOffsetRadiusTest, UnshiftedWallsStayStraight)
{
    m_offset->m_strLength = L"1";
    m_offset->m_strInletLength = L"0.1";
    m_offset->m_strOutletLength = L"0.3";
    const struct
    {
        const char* name;
        const wchar_t* inletWidth;
        const wchar_t* outletWidth;
        const wchar_t* offset;
        bool minusYStraight;
        bool plusYStraight;
    } cases[] = {
        {"no offset", L"1", L"1", L"0", true, true},
        {"wider outlet, -Y wall in line", L"1", L"2", L"0.5", true, false},
        {"narrower outlet, +Y wall in line", L"2", L"1", L"0.5", false, true},
    };
    for (const auto& c : cases)
    {
        for (const wchar_t* axis : {L"0 0 1", L"0 0 -1", L"0 1 0"})
        {
            SCOPED_TRACE(std::string(c.name) + ", axis " + std::string(axis, axis + std::wcslen(axis)));
            m_offset->m_strAxis = axis;
            m_offset->m_strInletWidth = c.inletWidth;
            m_offset->m_strOutletWidth = c.outletWidth;
            m_offset->m_strOffset = c.offset;
            const GiDisplayList list = DrawOf(*m_offset, kIso);
            ASSERT_EQ(Summary(list), "shell(44,200,160)");
            const std::vector<AcGePoint3d>& p = list[0].points;
            // A straight wall keeps its bend points on its ends: 2 to 6 on 1 and 7, 8 on 9 (-Y), 13 to 17
            // on 12 and 18, 19 on 20 (+Y); a bent one leaves them.
            for (int k = 2; k <= 8; ++k)
                EXPECT_EQ(p[static_cast<std::size_t>(k)] == p[k <= 6 ? 1u : 9u], c.minusYStraight) << k;
            for (int k = 13; k <= 19; ++k)
                EXPECT_EQ(p[static_cast<std::size_t>(k)] == p[k <= 17 ? 12u : 20u], c.plusYStraight) << k;
        }
    }
}

// A run of no length between ends that do not shift spans no bend (0 / 0): nothing is drawn in any view.
TEST_F(GeomBoxOffsetRadiusTest, NoExtentDrawsNothing)
{
    m_offset->m_strLength = L"2";
    m_offset->m_strOffset = L"0";
    EXPECT_EQ(Summary(DrawOf(*m_offset, kIso)), "");
    EXPECT_EQ(Summary(Plan(true)), "");
    EXPECT_EQ(Summary(Plan(false)), "");
    // A run of no length with a shift is a half turn each way: still drawn.
    m_offset->m_strOffset = L"1";
    EXPECT_EQ(Summary(DrawOf(*m_offset, kIso)), "shell(44,200,160)");
}

// Each wall turns toward the side it shifts to: for every pair of widths (narrowing, equal, widening) and
// every offset, also those below half the widths' difference where one wall shifts back (a centred reducer),
// both walls run steadily from inlet to outlet. Along the flow x never falls and y moves only toward the
// wall's end, and the joint of a wall's two bends is no jump: the step onto it is as long as the steps of
// the first bend before it.
TEST_F(GeomBoxOffsetRadiusTest, EveryWallRunsSteadilyFromInletToOutlet)
{
    m_offset->m_strInletLength = m_offset->m_strOutletLength = L"6";
    m_offset->m_strLength = L"60";
    m_offset->m_strInletWidth = L"24";
    for (const wchar_t* outletWidth : {L"12", L"18", L"24", L"36", L"48"})
    {
        for (const wchar_t* offset : {L"0", L"2", L"4", L"6", L"12", L"30"})
        {
            SCOPED_TRACE(testing::Message() << "24 to " << std::wcstod(outletWidth, nullptr)
                                            << " wide, offset " << std::wcstod(offset, nullptr));
            m_offset->m_strOutletWidth = outletWidth;
            m_offset->m_strOffset = offset;
            const GiDisplayList list = DrawOf(*m_offset, kIso);
            ASSERT_EQ(Summary(list), "shell(44,200,160)");
            const std::vector<AcGePoint3d>& p = list[0].points;
            // The -Y wall from 0 to 10, the +Y wall from 21 back to 11, each in the order of the flow.
            for (const std::vector<int>& wall :
                 {std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                  std::vector<int>{21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11}})
            {
                const auto at = [&](std::size_t i) { return p[static_cast<std::size_t>(wall[i])]; };
                const double shift = at(10).y - at(0).y;
                for (std::size_t i = 1; i < wall.size(); ++i)
                {
                    EXPECT_GE(at(i).x - at(i - 1).x, -1e-9) << wall[i];
                    EXPECT_GE((at(i).y - at(i - 1).y) * (shift < 0.0 ? -1.0 : 1.0), -1e-9) << wall[i];
                }
                // Points 2 to 6 step through the first bend in sixths; the joint follows at the same step.
                // (A wall that does not shift stays straight, its bend points on its ends.)
                if (shift == 0.0)
                    continue;
                const std::size_t joint = 7;
                EXPECT_NEAR(at(joint).distanceTo(at(joint - 1)), at(joint - 1).distanceTo(at(joint - 2)),
                            1e-9)
                    << wall[joint];
            }
        }
    }
}
