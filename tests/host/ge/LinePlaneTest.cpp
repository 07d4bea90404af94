// Lines, rays, segments and planes: bounds, intersections and nearest points.
#include "ge/AcGeBoundedPlane.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePointOnCurve3d.h"
#include "ge/AcGeRay3d.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Seen along a direction, two entities cross where their projections do: the answer is the point on each
// (they may lie at different heights); parallel projections, a direction of no length or a crossing outside
// a bound give none.
TEST(AcGeLinearEnt3d, ProjectedIntersection)
{
    const AcGeRay3d first(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
    const AcGeRay3d second(AcGePoint3d(10, 10, 5), AcGeVector3d(0, -1, 0));
    AcGePoint3d onFirst, onSecond;
    ASSERT_TRUE(first.projIntersectWith(second, AcGeVector3d::kZAxis, onFirst, onSecond));
    EXPECT_TRUE(onFirst.isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_TRUE(onSecond.isEqualTo(AcGePoint3d(10, 0, 5)));
    EXPECT_FALSE(first.projIntersectWith(second, AcGeVector3d::kYAxis, onFirst, onSecond));
    EXPECT_FALSE(first.projIntersectWith(second, AcGeVector3d(), onFirst, onSecond));
    const AcGeRay3d away(AcGePoint3d(10, 10, 5), AcGeVector3d(0, 1, 0));
    EXPECT_FALSE(first.projIntersectWith(away, AcGeVector3d::kZAxis, onFirst, onSecond));
    EXPECT_TRUE(AcGeLine3d(AcGePoint3d(10, 10, 5), AcGeVector3d(0, 1, 0))
                    .projIntersectWith(first, AcGeVector3d::kZAxis, onFirst, onSecond));
}

TEST(AcGeLinearEnt3d, IntersectWithRespectsBounds)
{
    const AcGeLine3d xAxis(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis);
    AcGePoint3d p;
    const struct
    {
        std::shared_ptr<AcGeLinearEnt3d> other;
        bool hits;
        AcGePoint3d at;
    } cases[] = {
        {std::make_shared<AcGeLine3d>(AcGePoint3d(2, -1, 0), AcGeVector3d(0, 5, 0)), true, {2, 0, 0}},
        {std::make_shared<AcGeLineSeg3d>(AcGePoint3d(2, 1, 0), AcGePoint3d(2, 3, 0)), false, {}},
        {std::make_shared<AcGeLineSeg3d>(AcGePoint3d(2, 1, 0), AcGePoint3d(2, 0, 0)),
         true,
         {2, 0, 0}}, // end point
        {std::make_shared<AcGeRay3d>(AcGePoint3d(2, 1, 0), AcGeVector3d(0, 1, 0)), false, {}},
        {std::make_shared<AcGeRay3d>(AcGePoint3d(2, 1, 0), AcGeVector3d(1, -1, 0)), true, {3, 0, 0}},
        {std::make_shared<AcGeLine3d>(AcGePoint3d(0, 1, 1e-6), AcGeVector3d(0, 1, 0)), false, {}}, // skew
        {std::make_shared<AcGeLine3d>(AcGePoint3d(0, 1, 0), AcGeVector3d(3, 0, 0)), false, {}},    // parallel
        {std::make_shared<AcGeLine3d>(AcGePoint3d(5, 0, 0), AcGeVector3d(-1, 0, 0)), false, {}}, // collinear
    };
    for (const auto& c : cases)
    {
        p = {9, 9, 9};
        EXPECT_EQ(xAxis.intersectWith(*c.other, p), c.hits);
        EXPECT_EQ(c.other->intersectWith(xAxis, p), c.hits);
        EXPECT_TRUE(p.isEqualTo(c.hits ? c.at : AcGePoint3d(9, 9, 9)));
    }
}

TEST(AcGeLinearEnt3d, ClosestPoints)
{
    const AcGeLineSeg3d seg(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    EXPECT_TRUE(seg.closestPointTo({4, 3, 2}).isEqualTo({4, 0, 0}));
    EXPECT_TRUE(seg.closestPointTo({-4, 3, 2}).isEqualTo({0, 0, 0}));
    EXPECT_TRUE(seg.closestPointTo({14, 3, 2}).isEqualTo({10, 0, 0}));
    EXPECT_TRUE(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0))
                    .closestPointTo({14, 3, 2})
                    .isEqualTo({14, 0, 0}));
    EXPECT_TRUE(seg.isOn({10, 0, 0}));
    EXPECT_FALSE(seg.isOn({10.001, 0, 0}));
    // Seen along a slanted direction: the point whose image falls nearest the pick's image.
    const AcGeVector3d view(0, 1, 1);
    EXPECT_TRUE(seg.projClosestPointTo({3, 5, 5}, view).isEqualTo({3, 0, 0}));
    EXPECT_TRUE(seg.projClosestPointTo({3, 0, 7}, AcGeVector3d::kZAxis).isEqualTo({3, 0, 0}));
    // A segment along the view direction collapses to one point: its start.
    const AcGeLineSeg3d vertical(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 5));
    EXPECT_TRUE(vertical.projClosestPointTo({0, 0, 3}, AcGeVector3d::kZAxis).isEqualTo({1, 1, 0}));
    AcGePointOnCurve3d poc;
    seg.getProjClosestPointTo({3, 5, 5}, view, poc);
    EXPECT_NEAR(poc.parameter(), 0.3, 1e-15);
    EXPECT_TRUE(poc.deriv(1).isEqualTo({10, 0, 0}));
}

TEST(AcGeLinearEnt3d, TransformCarriesBothEnds)
{
    AcGeLineSeg3d seg(AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0));
    seg.transformBy(AcGeMatrix3d::translation({0, 0, 5}) * AcGeMatrix3d::scaling(3.0));
    EXPECT_TRUE(seg.startPoint().isEqualTo({3, 0, 5}));
    EXPECT_TRUE(seg.endPoint().isEqualTo({6, 0, 5}));
    EXPECT_EQ(seg.length(), 3.0);
    AcGePoint3dArray pts;
    seg.getSamplePoints(4, pts);
    ASSERT_EQ(pts.length(), 4);
    EXPECT_TRUE(pts[1].isEqualTo({4, 0, 5}));
    EXPECT_TRUE(pts.last().isEqualTo(seg.endPoint()));
}

TEST(AcGePlane, FrameFollowsArbitraryAxisRule)
{
    AcGePoint3d o;
    AcGeVector3d u, v;
    AcGePlane(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 5)).getCoordSystem(o, u, v);
    EXPECT_TRUE(u.isEqualTo(AcGeVector3d::kXAxis) && v.isEqualTo(AcGeVector3d::kYAxis));
    AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d(1, 0, 0)).getCoordSystem(o, u, v);
    EXPECT_TRUE(u.isEqualTo(AcGeVector3d::kYAxis) && v.isEqualTo(AcGeVector3d::kZAxis));
}

TEST(AcGePlane, DistancesCoefficientsAndCoplanarity)
{
    const AcGePlane p({0, 0, 2}, {0, 0, -3});
    EXPECT_TRUE(p.normal().isEqualTo({0, 0, -1}));
    EXPECT_DOUBLE_EQ(p.signedDistanceTo({7, 8, 5}), -3.0);
    EXPECT_DOUBLE_EQ(p.distanceTo({7, 8, 5}), 3.0);
    EXPECT_TRUE(p.closestPointTo({7, 8, 5}).isEqualTo({7, 8, 2}));
    double a, b, c, d;
    p.getCoefficients(a, b, c, d);
    EXPECT_EQ(c, -1.0);
    EXPECT_EQ(d, 2.0);
    EXPECT_TRUE(p.isCoplanarTo(AcGePlane(a, b, c, d)));
    EXPECT_TRUE(p.isCoplanarTo(AcGePlane({4, 4, 2}, {0, 0, 1})));
    EXPECT_FALSE(p.isCoplanarTo(AcGePlane({4, 4, 2.001}, {0, 0, 1})));
    EXPECT_TRUE(p.isOn({-5, 9, 2}));
    // Three-point form: origin, towards the u point, v within the plane.
    const AcGePlane three(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    EXPECT_TRUE(three.normal().isEqualTo(AcGeVector3d::kZAxis));
    // A zero normal leaves the plane as it was.
    AcGePlane q = p;
    q.set(AcGePoint3d(1, 1, 1), AcGeVector3d::kIdentity);
    EXPECT_TRUE(q.pointOnPlane().isEqualTo(p.pointOnPlane()));
}

TEST(AcGePlane, IntersectionsAndTransform)
{
    const AcGePlane p({0, 0, 2}, AcGeVector3d::kZAxis);
    AcGePoint3d hit(9, 9, 9);
    EXPECT_TRUE(p.intersectWith(AcGeLine3d({1, 1, 0}, AcGeVector3d(1, 0, 1)), hit));
    EXPECT_TRUE(hit.isEqualTo({3, 1, 2}));
    EXPECT_FALSE(p.intersectWith(AcGeLineSeg3d({1, 1, 0}, AcGePoint3d(1, 1, 1)), hit));
    EXPECT_FALSE(p.intersectWith(AcGeLine3d({1, 1, 2}, AcGeVector3d(1, 0, 0)), hit)); // within the plane
    EXPECT_TRUE(hit.isEqualTo({3, 1, 2}));
    AcGeLine3d common;
    EXPECT_TRUE(p.intersectWith(AcGePlane({5, 0, 0}, AcGeVector3d(1, 0, 1)), common));
    EXPECT_TRUE(common.isOn({3, 7, 2}));
    EXPECT_TRUE(common.direction().isParallelTo(AcGeVector3d::kYAxis));
    EXPECT_FALSE(p.intersectWith(AcGePlane({5, 0, 0}, AcGeVector3d(0, 0, -1)), common));
    // A plane turned about an axis through a point.
    AcGePlane turned({1, 0, 0}, AcGeVector3d::kXAxis);
    turned.rotateBy(AcGe::kPi / 2, AcGeVector3d::kZAxis, {0, 0, 0});
    EXPECT_TRUE(turned.normal().isEqualTo(AcGeVector3d::kYAxis));
    EXPECT_TRUE(turned.isOn({7, 1, -3}));
    // A mirror carries the normal with the geometry: the positive side stays positive.
    turned.mirror(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis));
    EXPECT_TRUE(turned.normal().isEqualTo(-AcGeVector3d::kYAxis));
    EXPECT_TRUE(turned.isOn({7, -1, -3}));
    EXPECT_DOUBLE_EQ(turned.signedDistanceTo({7, -2, -3}), 1.0);
}
} // namespace

namespace
{
TEST(AcGeBoundedPlane, ParallelogramContainment)
{
    // Spanned at B = (0, 0, 0) by A = (2, 0, 0) and C = (1, 1, 0): a slanted parallelogram.
    const AcGeBoundedPlane w(AcGePoint3d(2, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    EXPECT_TRUE(w.normal().isEqualTo(AcGeVector3d::kZAxis));
    const struct
    {
        AcGePoint3d p;
        bool on;
        AcGePoint3d nearest;
    } cases[] = {
        {{1.5, 0.5, 0}, true, {1.5, 0.5, 0}},
        {{3, 1, 0}, true, {3, 1, 0}},            // far corner
        {{0.2, 0.5, 0}, false, {0.35, 0.35, 0}}, // left of the slanted edge
        {{1.5, 0.5, 1}, false, {1.5, 0.5, 0}},   // above the inside
        {{1.5, -1, 0}, false, {1.5, 0, 0}},
        {{5, -1, 0}, false, {3, 1, 0}}, // nearer the slanted edge's end than the bottom edge
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(w.isOn(c.p), c.on);
        EXPECT_TRUE(w.closestPointTo(c.p).isEqualTo(c.nearest, AcGeTol()));
    }
    AcGePoint3d hit;
    EXPECT_TRUE(w.intersectWith(AcGeLine3d(AcGePoint3d(1.5, 0.5, 4), AcGeVector3d::kZAxis), hit));
    EXPECT_FALSE(w.intersectWith(AcGeLine3d(AcGePoint3d(0.2, 0.5, 4), AcGeVector3d::kZAxis), hit));
    // The unbounded plane through the same points takes B as its origin.
    const AcGePlane p(AcGePoint3d(2, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    EXPECT_TRUE(p.isOn({0.2, 0.5, 0}));
    // Coplanarity is of the carrying planes, wherever the other plane's origin lies.
    EXPECT_TRUE(w.isCoplanarTo(AcGePlane({10, 10, 0}, -AcGeVector3d::kZAxis)));
    EXPECT_TRUE(p.pointOnPlane().isEqualTo(AcGePoint3d::kOrigin));
}
} // namespace
