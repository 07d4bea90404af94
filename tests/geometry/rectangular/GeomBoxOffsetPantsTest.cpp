// The sloped fittings drawn as extruded outlines: the rectangular offset (its constant-width middle, the
// polygon and polyline plans, open ends) and the pants.
#include "geometry/rectangular/GeomBoxOffsetRectangular.h"
#include "geometry/rectangular/GeomBoxPants.h"

#include "FittingTestSupport.h"

#include <cmath>
#include <vector>

namespace
{
// Draws the two fittings through DrawOf and checks the returned display list: first its Summary
// string, which gives the kind and size of each item, then chosen points or edge bytes. The offset
// tests share a fixture whose Plan sets the part's polygon flag before drawing; sizes and switches
// are strings written to the fitting between draws. These settings stay in force until the test
// ends, so later checks in a test depend on the earlier assignments.
const AcGeVector3d kIso(1, 1, 1);

class GeomBoxOffsetRectangularTest : public FittingTest
{
protected:
    // Runs afresh for each test, so every one starts from the default sizes: widths 1, legs 1,
    // length 3 and rise 1, as the corners in DefaultOutline show.
    GeomBoxOffsetRectangularTest() { m_offset = Add(new GeomBoxOffsetRectangular()); }

    GiDisplayList Plan(bool polygon, const AcGeVector3d& viewDir = AcGeVector3d::kZAxis)
    {
        // The flag belongs to the part, not to the fitting, and keeps its value after the draw;
        // setting it on each call keeps one Plan from inheriting the form of the last.
        m_part->m_bDrawPolygonInPlan = polygon;
        return DrawOf(*m_offset, viewDir);
    }

    GeomBoxOffsetRectangular* m_offset = nullptr;
};
} // namespace

TEST_F(GeomBoxOffsetRectangularTest, DefaultOutline)
{
    const GiDisplayList plan = Plan(true);
    // Stops the test unless there is one item of eight points, which keeps the indexing below in
    // range.
    ASSERT_EQ(Summary(plan), "polygon(8)");
    // The order is that of the outline: P0 to P3 along the -Y wall from inlet to outlet, then P4
    // to P7 back along the +Y wall. The other tests pick corners by these indices. The rise of 1
    // shows as P2.y - P1.y = 0.5 - (-0.5).
    const std::vector<AcGePoint3d> corners = {AcGePoint3d(0, -0.5, 0.5), AcGePoint3d(1, -0.5, 0.5),
                                              AcGePoint3d(2, 0.5, 0.5),  AcGePoint3d(3, 0.5, 0.5),
                                              AcGePoint3d(3, 1.5, 0.5),  AcGePoint3d(2, 1.5, 0.5),
                                              AcGePoint3d(1, 0.5, 0.5),  AcGePoint3d(0, 0.5, 0.5)};
    for (std::size_t i = 0; i < corners.size(); ++i)
        ExpectPointNear(plan[0].points[i], corners[i]);
    EXPECT_TRUE(m_offset->HasTwoOrthogonalDrawMethods());
}

// W1 = W2 = 1, legs 1, length 4, rise 2: the outer corners move 0.5 along their legs, and the middle walls
// run parallel, one width apart.
TEST_F(GeomBoxOffsetRectangularTest, ConstantWidthMiddle)
{
    m_offset->m_strLength = L"4";
    m_offset->m_strRise = L"2";
    m_offset->m_strConstantWidth = L"1";
    const GiDisplayList plan = Plan(true);
    ASSERT_EQ(plan.size(), 1u);
    const std::vector<AcGePoint3d>& p = plan[0].points;
    ExpectPointNear(p[1], AcGePoint3d(1.5, -0.5, 0.5));
    ExpectPointNear(p[5], AcGePoint3d(2.5, 2.5, 0.5));
    const AcGeVector3d lower = p[2] - p[1];
    const AcGeVector3d upper = p[5] - p[6];
    EXPECT_TRUE(lower.isParallelTo(upper));
    // The run between the legs is 4 - 1 - 1 = 2. P1 has moved 0.5 along it while P2 stays at (3,
    // 1.5), which leaves 1.5 across for the full rise of 2.
    EXPECT_TRUE(lower.isParallelTo(AcGeVector3d(1.5, 2, 0)));
    // The cross product with a unit vector gives the distance between the walls: (0.6, 0.8) x
    // (-0.5, 1) = 0.6 + 0.4 = 1.
    EXPECT_NEAR(lower.normal().crossProduct(p[6] - p[1]).length(), 1.0, 1e-9);
    // A middle too short for the width has no constant-width corners: the plain ones stand.
    m_offset->m_strLength = L"2.2";
    // Leaves a middle only 2.2 - 1 - 1 = 0.2 long for a width of 1, with the constant-width switch
    // still on.
    m_offset->m_strRise = L"0.2";
    const GiDisplayList tight = Plan(true);
    ASSERT_EQ(tight.size(), 1u);
    ExpectPointNear(tight[0].points[1], AcGePoint3d(1, -0.5, 0.5));
}

// Each middle wall keeps its own leg's width from the opposite inner corner, whatever the two widths: the
// wall P1-P2 lies W1 from P6 and the wall P6-P5 lies W2 from P2, for narrowing and widening offsets, in
// either unit system (the sizes of a millimetre part scaled alike).
TEST_F(GeomBoxOffsetRectangularTest, ConstantWidthMiddleKeepsEachLegsWidth)
{
    // Perpendicular distance from p to the line through a and b. It carries no sign, and a and b
    // must differ, since their difference is normalised.
    const auto lineDistance = [](const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b)
    { return (b - a).normal().crossProduct(p - a).length(); };
    m_offset->m_strConstantWidth = L"1";
    for (const int units : {0, 1})
    {
        m_part->m_eUnitSystem = units;
        const double scale = units == 0 ? 1.0 : 25.4;
        for (const double outletRatio : {0.5, 0.75, 1.0, 1.5, 2.0})
        {
            for (const double rise : {14.0, 24.0, 40.0})
            {
                const double inletWidth = 10.0 * scale;
                const double outletWidth = inletWidth * outletRatio;
                // std::to_wstring writes six decimals. The sizes here need one at most (0.75 * 254
                // = 190.5), so the text loses nothing that the 1e-9 tolerance would notice; a
                // finer size could fail by rounding alone.
                m_offset->m_strInletWidth = std::to_wstring(inletWidth).c_str();
                m_offset->m_strOutletWidth = std::to_wstring(outletWidth).c_str();
                m_offset->m_strInletLength = m_offset->m_strOutletLength = std::to_wstring(6 * scale).c_str();
                m_offset->m_strLength = std::to_wstring(48 * scale).c_str();
                m_offset->m_strRise = std::to_wstring(rise * scale).c_str();
                SCOPED_TRACE(testing::Message()
                             << "units " << units << ", W2/W1 " << outletRatio << ", rise " << rise);
                const GiDisplayList plan = Plan(true);
                ASSERT_EQ(plan.size(), 1u);
                const std::vector<AcGePoint3d>& p = plan[0].points;
                // With a ratio of 0.5 in the first unit system this expects 10 here and 5 on the
                // next line, so a single width used for both walls would fail.
                EXPECT_NEAR(lineDistance(p[6], p[1], p[2]), inletWidth, 1e-9 * scale);
                EXPECT_NEAR(lineDistance(p[2], p[6], p[5]), outletWidth, 1e-9 * scale);
            }
        }
    }
}

TEST_F(GeomBoxOffsetRectangularTest, PlanFormsAndOpenEnds)
{
    // The polygon form stays closed even with both ends open. The closed polyline has nine points
    // for eight corners. With an open end the pieces follow the outline: -Y wall, outlet line, +Y
    // wall, inlet line, less the lines of the open ends.
    const struct
    {
        const char* name;
        bool polygon;
        const wchar_t* inletOpen;
        const wchar_t* outletOpen;
        const char* drawn;
    } cases[] = {
        {"polygon", true, L"1", L"1", "polygon(8)"},
        {"closed polyline", false, L"", L"", "polyline(9)"},
        {"both ends open", false, L"1", L"1", "polyline(4) polyline(4)"},
        {"inlet open", false, L"1", L"", "polyline(4) polyline(2) polyline(4)"},
        {"outlet open", false, L"", L"1", "polyline(4) polyline(4) polyline(2)"},
    };
    for (const auto& c : cases)
    {
        m_offset->m_strInletOpen = c.inletOpen;
        m_offset->m_strOutletOpen = c.outletOpen;
        EXPECT_EQ(Summary(Plan(c.polygon)), c.drawn) << c.name;
    }
    EXPECT_EQ(Summary(DrawOf(*m_offset, AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras)), "");
    // From below the outline lies on the bottom face.
    EXPECT_DOUBLE_EQ(Plan(true, -AcGeVector3d::kZAxis)[0].points[0].z, -0.5);
}

TEST_F(GeomBoxOffsetRectangularTest, ShellEdgesAroundOpenEnds)
{
    // Sixteen points are the eight corners on the top and bottom faces. The last number counts the
    // edge visibility bytes: none while both ends are closed, 40 once an end is open.
    EXPECT_EQ(Summary(DrawOf(*m_offset, kIso)), "shell(16,48,0)");
    m_offset->m_strOutletOpen = L"1";
    const GiDisplayList outletOpen = DrawOf(*m_offset, kIso);
    ASSERT_EQ(Summary(outletOpen), "shell(16,48,40)");
    std::vector<int> hidden;
    for (std::size_t i = 0; i < outletOpen[0].edgeVisibility.size(); ++i)
        if (outletOpen[0].edgeVisibility[i] == 0)
            hidden.push_back(static_cast<int>(i));
    // Compares the whole list of hidden edges, so an extra hidden edge fails as well as a missing
    // one.
    EXPECT_EQ(hidden, (std::vector<int>{3, 11, 26, 28}));
    m_offset->m_strInletOpen = L"1";
    const GiDisplayList bothOpen = DrawOf(*m_offset, kIso);
    ASSERT_EQ(bothOpen.size(), 1u);
    // The four edges of the inlet, none of them shared with the outlet's four above. The outlet is
    // still open here, but its edges are not checked again.
    for (const int edge : {7, 15, 16, 38})
        EXPECT_EQ(bothOpen[0].edgeVisibility[static_cast<std::size_t>(edge)], 0) << edge;
    EXPECT_EQ(Summary(DrawOf(*m_offset, kIso, false, TKVREntity::kDrawLineExtras)), "");
}

TEST_F(FittingTest, PantsOutlineShellAndViews)
{
    auto* pants = Add(new GeomBoxPants());
    const GiDisplayList plan = DrawOf(*pants, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(plan), "polygon(13)");
    // Thirteen corners in one loop: the inlet's -Y side, the -Y outlet, the crotch at index 6
    // midway between the outlets' inner corners, the +Y outlet, and back to the inlet. The default
    // crotch sits at x = 3, set back 1 from the outlet faces at x = 4.
    const std::vector<AcGePoint3d> corners = {
        AcGePoint3d(0, -0.5, 0.5), AcGePoint3d(1, -0.5, 0.5), AcGePoint3d(3, -1.5, 0.5),
        AcGePoint3d(4, -1.5, 0.5), AcGePoint3d(4, -0.5, 0.5), AcGePoint3d(3, -0.5, 0.5),
        AcGePoint3d(3, 0, 0.5),    AcGePoint3d(3, 0.5, 0.5),  AcGePoint3d(4, 0.5, 0.5),
        AcGePoint3d(4, 1.5, 0.5),  AcGePoint3d(3, 1.5, 0.5),  AcGePoint3d(1, 0.5, 0.5),
        AcGePoint3d(0, 0.5, 0.5)};
    for (std::size_t i = 0; i < corners.size(); ++i)
        ExpectPointNear(plan[0].points[i], corners[i]);
    // With no setback the crotch lies on the outlet faces' line.
    pants->m_strCrotch = L"0";
    EXPECT_DOUBLE_EQ(DrawOf(*pants, AcGeVector3d::kZAxis)[0].points[6].x, 4.0);
    EXPECT_DOUBLE_EQ(DrawOf(*pants, -AcGeVector3d::kZAxis)[0].points[0].z, -0.5);
    // Twice the plan's thirteen corners, for top and bottom. The crotch setback is still 0 here
    // and in the checks that follow, which changes where points lie but not how many there are.
    EXPECT_EQ(Summary(DrawOf(*pants, AcGeVector3d::kXAxis)), "shell(26,78,0)");
    EXPECT_EQ(Summary(DrawOf(*pants, AcGeVector3d::kYAxis, true)), "shell(26,78,0)");
    for (const AcGeVector3d& view : {AcGeVector3d::kZAxis, kIso})
        EXPECT_EQ(Summary(DrawOf(*pants, view, false, TKVREntity::kDrawLineExtras)), "");
}
