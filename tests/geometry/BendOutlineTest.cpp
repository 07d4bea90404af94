// The bend outline shared by the radius elbows: the heel's pivot in each of its cases, the bends it refuses,
// the plan points, and the plan drawn as lines and arcs or as one polygon by each family's end rule.
#include "geometry/BendOutline.h"

#include "geometry/GeomBase.h"

#include "GeometryTestSupport.h"

#include <limits>
#include <numbers>

namespace
{
constexpr double kPi = std::numbers::pi;

BendOutline::Sizes Bend(double s1, double s2, double degrees, double radius = 1.0, double inletLength = 0.0,
                        double outletLength = 0.0)
{
    BendOutline::Sizes sizes;
    sizes.inletLength = inletLength;
    sizes.throatRadius = radius;
    sizes.angle = degrees * kPi / 180.0;
    sizes.inletSize = s1;
    sizes.outletSize = s2;
    sizes.outletLength = outletLength;
    return sizes;
}
} // namespace

TEST(BendOutline, HeelPivotInEachCase)
{
    const struct
    {
        const char* name;
        BendOutline::Sizes sizes;
        BendOutline::HalfTurnWidening widening;
        AcGePoint3d pivot;
        AcGePoint3d start;
        AcGePoint3d end;
    } cases[] = {
        {"equal sizes turn about the bend centre", Bend(1, 1, 90, 1, 1), BendOutline::kHeelThroughCorners,
         AcGePoint3d(1, 1.5, 0), AcGePoint3d(1, -0.5, 0), AcGePoint3d(3, 1.5, 0)},
        {"narrowing half turn", Bend(2, 1, 180), BendOutline::kHeelThroughCorners, AcGePoint3d(0, 1.5, 0),
         AcGePoint3d(0, -1, 0), AcGePoint3d(0, 4, 0)},
        {"widening half turn through both corners", Bend(1, 2, 180), BendOutline::kHeelThroughCorners,
         AcGePoint3d(0, 2, 0), AcGePoint3d(0, -0.5, 0), AcGePoint3d(0, 4.5, 0)},
        {"widening half turn about the bend centre", Bend(1, 2, 180), BendOutline::kHeelAboutBendCentre,
         AcGePoint3d(0, 1.5, 0), AcGePoint3d(0, -1, 0), AcGePoint3d(0, 4, 0)},
        // The outlet's outer wall is x = 2: the heel of radius 2 ends on it at y = 1, short of the outlet
        // corner (2, 2).
        {"narrowing quarter turn", Bend(2, 1, 90), BendOutline::kHeelThroughCorners, AcGePoint3d(0, 1, 0),
         AcGePoint3d(0, -1, 0), AcGePoint3d(2, 1, 0)},
        // The heel ends at the outlet corner (3, 1.5) and starts on the inlet wall at x = 1.
        {"widening quarter turn", Bend(1, 2, 90), BendOutline::kHeelThroughCorners, AcGePoint3d(1, 1.5, 0),
         AcGePoint3d(1, -0.5, 0), AcGePoint3d(3, 1.5, 0)},
    };
    for (const auto& c : cases)
    {
        BendOutline bend;
        ASSERT_TRUE(bend.Build(c.sizes, c.widening)) << c.name;
        ExpectPointNear(bend.HeelPivot(), c.pivot);
        ExpectPointNear(bend.HeelStart(), c.start);
        ExpectPointNear(bend.HeelEnd(), c.end);
        ExpectPointNear(bend.HeelPoint(c.sizes.angle), c.end);
        // The heel's middle lies on the same circle, halfway round.
        EXPECT_NEAR(bend.HeelMiddle().distanceTo(c.pivot), c.start.distanceTo(c.pivot), 1e-9) << c.name;
    }
}

TEST(BendOutline, RefusedBends)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    BendOutline bend;
    EXPECT_FALSE(bend.Build(Bend(2, 1, 200)));
    EXPECT_FALSE(bend.Build(Bend(2, 1, 0)));
    EXPECT_FALSE(bend.Build(Bend(2, 1, -30)));
    EXPECT_FALSE(bend.Build(Bend(nan, 1, 90)));
    EXPECT_FALSE(bend.Build(Bend(1, 1, 90, nan)));
    // Equal sizes are built at any angle: the families decide which they draw.
    EXPECT_TRUE(bend.Build(Bend(1, 1, 200)));
}

TEST(BendOutline, PlanPointsAtTheirLevels)
{
    BendOutline bend;
    ASSERT_TRUE(bend.Build(Bend(1, 1, 90, 1, 1, 2)));
    const BendOutline::Plan plan = bend.PlanAt(0.5, 0.75, 1.0);
    ExpectPointNear(plan.g0, AcGePoint3d(0, -0.5, 0.5));
    ExpectPointNear(plan.f1, AcGePoint3d(1, 0.5, 0.5));
    ExpectPointNear(plan.e1, AcGePoint3d(1 + std::sqrt(0.5), 1.5 - std::sqrt(0.5), 0.75));
    ExpectPointNear(plan.d0, AcGePoint3d(3, 1.5, 1.0));
    ExpectPointNear(plan.d1, AcGePoint3d(2, 1.5, 1.0));
    // The outlet runs along +Y for 2; its section reaches from the throat side across to the heel side.
    ExpectPointNear(plan.c1, AcGePoint3d(2, 3.5, 1.0));
    ExpectPointNear(plan.c0, AcGePoint3d(3, 3.5, 1.0));
}

TEST(BendOutline, LinesAndArcsShowTheStraightPieces)
{
    const struct
    {
        const char* name;
        BendOutline::Sizes sizes;
        const char* drawn;
    } cases[] = {
        {"no extensions", Bend(1, 1, 90), "polyline polyline arc arc"},
        {"both extensions", Bend(1, 1, 90, 1, 1, 1),
         "polyline polyline arc arc polyline polyline polyline polyline"},
        {"narrowing: the rest of the outlet wall", Bend(2, 1, 90), "polyline polyline arc arc polyline"},
        {"widening: the start of the inlet wall", Bend(1, 2, 90), "polyline polyline arc arc polyline"},
    };
    for (const auto& c : cases)
    {
        BendOutline bend;
        ASSERT_TRUE(bend.Build(c.sizes)) << c.name;
        RecordingContext context;
        bend.DrawLinesAndArcs(context.Draw(), AcGeMatrix3d(), bend.PlanAt(0, 0, 0));
        std::string drawn;
        for (const GiDisplayItem& item : context.List())
            drawn += std::string(drawn.empty() ? "" : " ") +
                     (item.primitive == GiPrimitive::kArc3P ? "arc" : "polyline");
        EXPECT_EQ(drawn, c.drawn) << c.name;
    }
}

// A narrowing bend with an inlet extension and none at the outlet: each family keeps other end corners.
TEST(BendOutline, PolygonEndCornersByFamily)
{
    BendOutline bend;
    ASSERT_TRUE(bend.Build(Bend(2, 1, 90, 1, 1, 0)));
    const BendOutline::Plan plan = bend.PlanAt(0, 0, 0);
    const GeomBase geometry;
    AcGePoint3dArray arcsOnly;
    geometry.AppendArcPoints(arcsOnly, plan.f0, plan.e0, plan.d0);
    geometry.AppendArcPoints(arcsOnly, plan.d1, plan.e1, plan.f1);
    const int arcs = arcsOnly.length();
    const struct
    {
        BendOutline::PolygonEnds ends;
        int corners;
    } cases[] = {
        // c1 lies on d1 (no outlet extension) and is left out; c0 closes the outlet wall's straight rest.
        {BendOutline::kEndsUnlessCoincident, 3},
        {BendOutline::kEndsWithExtensions, 2},
        {BendOutline::kEndsWithStraightPieces, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bend.PolygonPoints(geometry, plan, c.ends).length(), arcs + c.corners) << c.ends;
    const AcGePoint3dArray rectangular =
        bend.PolygonPoints(geometry, plan, BendOutline::kEndsUnlessCoincident);
    ExpectPointNear(rectangular.last(), plan.g0);
}

// Every heel of a reducing bend, at every turn and for narrowing and widening ends, starts on the inlet's
// outer wall (not before the bend) and ends on the outlet's (not beyond the outlet's corner), and the plan's
// polygon is simple. Where the two walls meet within the bend it is tangent to both; at small turns between
// very different sizes they meet beyond an end of the bend and the heel runs from corner to corner, so no
// straight piece is drawn beyond the extensions.
TEST(BendOutline, EveryHeelRunsFromWallToWall)
{
    const GeomBase geometry;
    for (const double radius : {6.0, 1.0})
    {
        for (const double degrees : {15.0, 30.0, 45.0, 60.0, 90.0, 135.0})
        {
            for (const double ratio : {0.5, 0.75, 1.5, 2.0})
            {
                for (const double extension : {0.0, 6.0})
                {
                    const double s1 = 24.0;
                    const double s2 = s1 * ratio;
                    SCOPED_TRACE(::testing::Message()
                                 << "R " << radius << ", " << degrees << " degrees, 24 to " << s2
                                 << ", extensions " << extension);
                    BendOutline bend;
                    ASSERT_TRUE(bend.Build(Bend(s1, s2, degrees, radius, extension, extension)));
                    const double theta = degrees * kPi / 180.0;
                    const AcGePoint3d& c = bend.Centre();
                    const AcGeVector3d u = bend.OutletDirection();
                    const AcGeVector3d o = bend.OutletAcross();
                    const AcGePoint3d outletCorner = bend.ThroatPoint(theta) + o * s2;
                    const double tol = 1e-9 * s1;
                    // On the walls: y = -s1/2 from the bend's start on, R + s2 from C across the outlet.
                    EXPECT_NEAR(bend.HeelStart().y, -s1 / 2.0, tol);
                    EXPECT_GE(bend.HeelStart().x, extension - tol);
                    EXPECT_NEAR((bend.HeelEnd() - c).dotProduct(o), radius + s2, tol);
                    EXPECT_LE((bend.HeelEnd() - outletCorner).dotProduct(u), tol);
                    ExpectPointNear(bend.HeelPoint(theta), bend.HeelEnd(), tol);
                    // Tangent where the walls meet within the bend.
                    const double a = radius + s1;
                    const double b = radius + s2;
                    const bool tangent = s1 > s2 ? b > a * std::cos(theta) : a > b * std::cos(theta);
                    const AcGeVector3d startRadius = bend.HeelStart() - bend.HeelPivot();
                    const AcGeVector3d endRadius = bend.HeelEnd() - bend.HeelPivot();
                    EXPECT_EQ(startRadius.isParallelTo(AcGeVector3d::kYAxis) && endRadius.isParallelTo(o),
                              tangent);
                    EXPECT_EQ(bend.InletStraight(), extension > 0.0 || (s2 > s1 && tangent));
                    EXPECT_EQ(bend.OutletStraight(), extension > 0.0 || (s1 > s2 && tangent));
                    const BendOutline::Plan plan = bend.PlanAt(0, 0, 0);
                    for (const BendOutline::PolygonEnds ends :
                         {BendOutline::kEndsUnlessCoincident, BendOutline::kEndsWithExtensions,
                          BendOutline::kEndsWithStraightPieces})
                    {
                        const AcGePoint3dArray polygon = bend.PolygonPoints(geometry, plan, ends);
                        EXPECT_TRUE(
                            IsSimplePolygon(std::vector<AcGePoint3d>(polygon.begin(), polygon.end()), tol))
                            << ends;
                    }
                }
            }
        }
    }
}
