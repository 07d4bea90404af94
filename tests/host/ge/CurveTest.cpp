// Arcs, elliptical arcs and cubic splines: angle conventions, three-point arcs, nearest points and
// sampling.
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCubicSplineCurve3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePointOnCurve3d.h"
#include "ge/AcGeScale3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
constexpr double kPi = AcGe::kPi;

TEST(AcGeCircArc3d, ThreePointArcRunsThroughMiddlePoint)
{
    const struct
    {
        AcGePoint3d s, m, e;
        AcGeVector3d normal;
        double sweep;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, kPi},
        {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}, kPi},
        {{1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, 1.5 * kPi},
        {{5, 2, 3}, {5, 3, 4}, {5, 2, 5}, {1, 0, 0}, kPi},
    };
    for (const auto& c : cases)
    {
        const AcGeCircArc3d arc(c.s, c.m, c.e);
        EXPECT_TRUE(arc.normal().isEqualTo(c.normal));
        EXPECT_EQ(arc.startAng(), 0.0);
        EXPECT_NEAR(arc.endAng(), c.sweep, 1e-14);
        EXPECT_TRUE(arc.startPoint().isEqualTo(c.s));
        EXPECT_TRUE(arc.endPoint().isEqualTo(c.e));
        EXPECT_TRUE(arc.isOn(c.m));
    }
    // Collinear points give no arc.
    AcGeCircArc3d arc;
    AcGe::ErrorCondition error = AcGe::kOk;
    arc.set({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, error);
    EXPECT_EQ(error, AcGe::kLinearlyDependentArg1Arg2Arg3);
    EXPECT_EQ(arc.radius(), 1.0);
}

TEST(AcGeCircArc3d, CircleStartsOnArbitraryAxis)
{
    // Normal +Z: reference X; normal +X: reference Z x X = Y.
    EXPECT_TRUE(AcGeCircArc3d({1, 1, 1}, {0, 0, 1}, 2.0).startPoint().isEqualTo({3, 1, 1}));
    EXPECT_TRUE(AcGeCircArc3d({1, 1, 1}, {1, 0, 0}, 2.0).startPoint().isEqualTo({1, 3, 1}));
    // Angles run counter-clockwise about the normal.
    const AcGeCircArc3d arc({0, 0, 0}, {0, 0, -1}, {1, 0, 0}, 1.0, 0.0, kPi / 2);
    EXPECT_TRUE(arc.endPoint().isEqualTo({0, -1, 0}));
    // An end angle below the start is taken a turn later.
    const AcGeCircArc3d wrapped({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0, 1.5 * kPi, 0.5 * kPi);
    EXPECT_NEAR(wrapped.endAng(), 2.5 * kPi, 1e-15);
}

TEST(AcGeCircArc3d, ParamAndClosestPoint)
{
    const AcGeCircArc3d arc({0, 0, 0}, {0, 0, 1}, {0, -1, 0}, 2.0, 0.0, kPi / 2); // from (0,-2) to (2,0)
    EXPECT_NEAR(arc.paramOf({1, -1, 7}), kPi / 4, 1e-15);
    EXPECT_TRUE(arc.closestPointTo({1, -1, 7}).isEqualTo({std::sqrt(2.0), -std::sqrt(2.0), 0}));
    // Beyond either end the nearer end point.
    EXPECT_TRUE(arc.closestPointTo({-1, -3, 0}).isEqualTo({0, -2, 0}));
    EXPECT_TRUE(arc.closestPointTo({3, 1, 0}).isEqualTo({2, 0, 0}));
    EXPECT_TRUE(arc.closestPointTo({0, 0, 5}).isEqualTo({0, -2, 0})); // the centre's axis: the start
    // Seen from above, a pick over the arc's middle lands on it.
    const AcGePoint3d seen = arc.projClosestPointTo({1.4, -1.4, 50}, AcGeVector3d::kZAxis);
    EXPECT_TRUE(seen.isEqualTo({std::sqrt(2.0), -std::sqrt(2.0), 0}));
    AcGePointOnCurve3d poc;
    arc.getProjClosestPointTo({1.4, -1.4, 50}, AcGeVector3d::kZAxis, poc);
    EXPECT_NEAR(poc.parameter(), kPi / 4, 1e-12);
}

TEST(AcGeCircArc3d, SamplesAndTransform)
{
    AcGeCircArc3d arc({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0, 0.0, kPi);
    AcGePoint3dArray pts;
    arc.getSamplePoints(5, pts);
    ASSERT_EQ(pts.length(), 5);
    EXPECT_TRUE(pts[2].isEqualTo({0, 1, 0}));
    EXPECT_TRUE(pts[4].isEqualTo({-1, 0, 0}));
    // Mirroring keeps the points and turns the normal.
    arc.transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis)));
    EXPECT_TRUE(arc.normal().isEqualTo({0, 0, -1}));
    EXPECT_TRUE(arc.evalPoint(kPi / 2).isEqualTo({0, -1, 0}));
    arc.transformBy(AcGeMatrix3d::scaling(3.0, {1, 0, 0}));
    EXPECT_NEAR(arc.radius(), 3.0, 1e-15);
    EXPECT_TRUE(arc.center().isEqualTo({-2, 0, 0}));
    EXPECT_NEAR(arc.length(arc.startAng(), arc.endAng()), 3 * kPi, 1e-14);
}

TEST(AcGeCircArc3d, IntersectWithLines)
{
    const AcGeCircArc3d upper({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0, 0.0, kPi);
    const double h = std::sqrt(0.75);
    const struct
    {
        AcGeLine3d line;
        int count;
        AcGePoint3d p1, p2;
    } lines[] = {
        {{{0, 0.5, 0}, AcGeVector3d(1, 0, 0)}, 2, {-h, 0.5, 0}, {h, 0.5, 0}},
        {{{0, -0.5, 0}, AcGeVector3d(1, 0, 0)}, 0, {}, {}},      // crosses the missing half only
        {{{5, 1, 0}, AcGeVector3d(-2, 0, 0)}, 1, {0, 1, 0}, {}}, // tangent
        {{{5, 1 + 1e-11, 0}, AcGeVector3d(1, 0, 0)}, 1, {0, 1 + 1e-11, 0}, {}}, // touching within tolerance
        {{{5, 1 + 1e-9, 0}, AcGeVector3d(1, 0, 0)}, 0, {}, {}},
        {{{0.6, 0.8, -1}, AcGeVector3d(0, 0, 3)}, 1, {0.6, 0.8, 0}, {}}, // through the plane, on the arc
        {{{0.5, 0.5, -1}, AcGeVector3d(0, 0, 3)}, 0, {}, {}},            // through the plane, inside
        {{{0, 0.5, 1}, AcGeVector3d(1, 0, 0)}, 0, {}, {}},               // parallel to the plane, above it
    };
    for (const auto& c : lines)
    {
        int n = -1;
        AcGePoint3d p1, p2;
        EXPECT_EQ(upper.intersectWith(c.line, n, p1, p2), c.count > 0);
        ASSERT_EQ(n, c.count);
        if (n > 0)
        {
            EXPECT_TRUE(p1.isEqualTo(c.p1));
        }
        if (n > 1)
        {
            EXPECT_TRUE(p2.isEqualTo(c.p2));
        }
    }
    // A segment's bounds count too.
    int n = 0;
    AcGePoint3d p1, p2;
    upper.intersectWith(AcGeLineSeg3d(AcGePoint3d(0, 0.5, 0), AcGePoint3d(2, 0.5, 0)), n, p1, p2);
    ASSERT_EQ(n, 1);
    EXPECT_TRUE(p1.isEqualTo({h, 0.5, 0}));
}

TEST(AcGeCircArc3d, IntersectWithArcs)
{
    const double h = std::sqrt(0.75);
    const AcGeCircArc3d unit({0, 0, 0}, {0, 0, 1}, 1.0);
    const struct
    {
        AcGeCircArc3d other;
        int count;
        AcGePoint3d p1, p2;
    } cases[] = {
        {{{1, 0, 0}, {0, 0, 1}, 1.0}, 2, {0.5, h, 0}, {0.5, -h, 0}},
        {{{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, 1.0, 0.0, kPi}, 1, {0.5, -h, 0}, {}}, // its lower half only
        {{{2, 0, 0}, {0, 0, 1}, 1.0}, 1, {1, 0, 0}, {}},                          // touching
        {{{3, 0, 0}, {0, 0, 1}, 1.0}, 0, {}, {}},
        {{{0, 0, 0}, {0, 0, 1}, 0.5}, 0, {}, {}},         // concentric
        {{{1, 0, 1}, {0, 0, 1}, 1.0}, 0, {}, {}},         // parallel planes
        {{{1, 0, 0}, {0, 1, 0}, 2.0}, 1, {-1, 0, 0}, {}}, // planes crossing along the X axis
    };
    for (const auto& c : cases)
    {
        int n = -1;
        AcGePoint3d p1, p2;
        unit.intersectWith(c.other, n, p1, p2);
        ASSERT_EQ(n, c.count);
        if (n > 0)
        {
            EXPECT_TRUE(p1.isEqualTo(c.p1));
        }
        if (n > 1)
        {
            EXPECT_TRUE(p2.isEqualTo(c.p2));
        }
    }
}

TEST(AcGeEllipArc3d, EvaluationAndTransform)
{
    AcGeEllipArc3d e({1, 1, 0}, {0, 2, 0}, {-1, 0, 0}, 3.0, 1.0, 0.0, kPi);
    EXPECT_TRUE(e.startPoint().isEqualTo({1, 4, 0}));
    EXPECT_TRUE(e.evalPoint(kPi / 2).isEqualTo({0, 1, 0}));
    EXPECT_TRUE(e.normal().isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(e.closestPointTo({-5, 1, 0}).isEqualTo({0, 1, 0}));
    e.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis));
    EXPECT_TRUE(e.majorAxis().isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(e.startPoint().isEqualTo({1, 0, 4}));
    EXPECT_FALSE(e.isCircular());

    // Line crossings, limited to the arc: the upper half of x^2/4 + y^2 = 1.
    const AcGeEllipArc3d upper({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2.0, 1.0, 0.0, kPi);
    int n = 0;
    AcGePoint3d p1, p2;
    EXPECT_TRUE(upper.intersectWith(AcGeLine3d(AcGePoint3d(1, -5, 0), AcGeVector3d(0, 1, 0)), n, p1, p2));
    ASSERT_EQ(n, 1);
    EXPECT_TRUE(p1.isEqualTo({1, std::sqrt(0.75), 0}));
    EXPECT_FALSE(upper.intersectWith(AcGeLine3d(AcGePoint3d(0, 1.5, 0), AcGeVector3d(1, 0, 0)), n, p1, p2));
    EXPECT_EQ(n, 0);
}

TEST(AcGeEllipArc3d, AffineImagesKeepTheArcsPoints)
{
    // A quarter circle tilted 60 degrees, projected onto the XY plane, sheared, or scaled unevenly: the
    // image must hold the images of the original points, on principal axes.
    const AcGeCircArc3d arc({1, 2, 3}, {0, -std::sin(kPi / 3), std::cos(kPi / 3)}, {1, 1, 0}, 2.0, 0.3, 1.9);
    AcGeMatrix3d shear;
    shear.entry[0][1] = 0.7;
    const AcGeMatrix3d matrices[] = {
        AcGeMatrix3d::projection(AcGePlane::kXYPlane, AcGeVector3d::kZAxis),
        shear,
        AcGeMatrix3d::scaling(AcGeScale3d(1, 3, 0.5)) * AcGeMatrix3d::rotation(0.4, {1, 2, 3}),
        AcGeMatrix3d::mirroring(AcGePlane::kYZPlane),
    };
    for (const auto& m : matrices)
    {
        AcGeEllipArc3d e(arc);
        e.transformBy(m);
        EXPECT_TRUE(e.majorAxis().isPerpendicularTo(e.minorAxis(), AcGeTol()));
        EXPECT_GE(e.majorRadius(), e.minorRadius());
        EXPECT_TRUE(e.startPoint().isEqualTo(m * arc.startPoint(), AcGeTol()));
        EXPECT_TRUE(e.endPoint().isEqualTo(m * arc.endPoint(), AcGeTol()));
        EXPECT_TRUE(e.evalPoint(0.5 * (e.startAng() + e.endAng()))
                        .isEqualTo(m * arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())), AcGeTol()));
    }
    // Seen edge-on the circle is a segment, which an ellipse cannot hold: unchanged.
    AcGeEllipArc3d flat(AcGeCircArc3d({0, 0, 0}, {1, 0, 0}, 1.0));
    flat.transformBy(AcGeMatrix3d::projection(AcGePlane::kXYPlane, AcGeVector3d::kZAxis));
    EXPECT_TRUE(flat.normal().isEqualTo(AcGeVector3d::kXAxis));
}

TEST(AcGeCurve3d, OrthoProjectOntoPlane)
{
    const AcGePlane xy = AcGePlane::kXYPlane;
    const auto project = [&](const AcGeCurve3d& c)
    { return std::unique_ptr<AcGeEntity3d>(c.orthoProject(xy)); };

    auto seg = project(AcGeLineSeg3d(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, -6)));
    ASSERT_TRUE(seg && seg->type() == AcGe::kLineSeg3d);
    EXPECT_TRUE(static_cast<AcGeLineSeg3d&>(*seg).endPoint().isEqualTo({4, 5, 0}));
    EXPECT_EQ(project(AcGeLineSeg3d(AcGePoint3d(1, 2, 3), AcGePoint3d(1, 2, -6))), nullptr);

    // Parallel planes keep a circle; a tilted arc becomes an ellipse through the projected points.
    const AcGeCircArc3d flat({1, 1, 7}, {0, 0, -1}, {1, 0, 0}, 2.0, 0.0, kPi / 2);
    auto same = project(flat);
    ASSERT_TRUE(same && same->type() == AcGe::kCircArc3d);
    EXPECT_TRUE(static_cast<AcGeCircArc3d&>(*same).endPoint().isEqualTo({1, -1, 0}));
    const AcGeCircArc3d tilted({0, 0, 1}, {1, 0, 1}, {0, 1, 0}, 1.0, 0.2, 2.0);
    auto ellipse = project(tilted);
    ASSERT_TRUE(ellipse && ellipse->type() == AcGe::kEllipArc3d);
    const auto& e = static_cast<AcGeEllipArc3d&>(*ellipse);
    EXPECT_TRUE(e.startPoint().isEqualTo(tilted.startPoint().orthoProject(xy), AcGeTol()));
    EXPECT_TRUE(e.endPoint().isEqualTo(tilted.endPoint().orthoProject(xy), AcGeTol()));

    // Edge-on: the segment between the extremes, which may lie inside the arc.
    auto edge = project(AcGeCircArc3d({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 2.0, 0.3, 1.9));
    ASSERT_TRUE(edge && edge->type() == AcGe::kLineSeg3d);
    EXPECT_TRUE(static_cast<AcGeLineSeg3d&>(*edge).startPoint().isEqualTo({2 * std::cos(1.9), 0, 0}));
    EXPECT_TRUE(static_cast<AcGeLineSeg3d&>(*edge).endPoint().isEqualTo({2 * std::cos(0.3), 0, 0}));
    auto full = project(AcGeCircArc3d({5, 0, 0}, {0, 1, 0}, 2.0));
    ASSERT_TRUE(full && full->type() == AcGe::kLineSeg3d);
    EXPECT_NEAR(static_cast<AcGeLineSeg3d&>(*full).length(), 4.0, 1e-14);

    auto spline = project(
        AcGeCubicSplineCurve3d(AcGePoint3dArray{{0, 0, 1}, {1, 1, 2}, {2, 0, 3}}, {1, 0, 1}, {1, 0, 1}));
    ASSERT_TRUE(spline && spline->type() == AcGe::kCubicSplineCurve3d);
    EXPECT_NEAR(static_cast<AcGeCurve3d&>(*spline).evalPoint(0.7).z, 0.0, 1e-15);
}

TEST(AcGeEntity3d, EqualityComparesKindAndDefiningData)
{
    const AcGeCircArc3d arc({1, 2, 3}, {0, 0, 1}, {1, 0, 0}, 2.0, 0.5, 2.5);
    std::unique_ptr<AcGeEntity3d> copy(arc.copy());
    EXPECT_TRUE(*copy == arc);
    AcGeCircArc3d bigger = arc;
    bigger.setRadius(2.0 + 1e-6);
    EXPECT_TRUE(bigger != arc);
    // The same points as a segment and as a line are different entities.
    const AcGeLineSeg3d seg(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    EXPECT_FALSE(seg.isEqualTo(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
    EXPECT_FALSE(seg.isEqualTo(AcGeLineSeg3d(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 0, 0))));
    AcArray<AcGeLineSeg3d> segs;
    segs.append(AcGeLineSeg3d(AcGePoint3d(5, 0, 0), AcGePoint3d(6, 0, 0)));
    segs.append(seg);
    int at = -1;
    EXPECT_TRUE(segs.find(AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 1e-11)), at));
    EXPECT_EQ(at, 1);
}

TEST(AcGeCubicSplineCurve3d, InterpolatesWithEndDerivatives)
{
    AcGePoint3dArray fit{{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {3, 0, 1}, {4, 2, 0}};
    const AcGeVector3d d0(1, 0, 0), d1(0, 1, 0);
    const AcGeCubicSplineCurve3d spline(fit, d0, d1);
    ASSERT_EQ(spline.numFitPoints(), 4); // the repeated point is dropped
    AcGeInterval iv;
    spline.getInterval(iv);
    EXPECT_EQ(iv.lowerBound(), 0.0);
    EXPECT_NEAR(iv.upperBound(), std::sqrt(2.0) + 2 * std::sqrt(6.0), 1e-14);
    // Passes through every fit point at its chord-length parameter, with C1 and C2 joins.
    double t = 0.0;
    AcGeVector3dArray left, right;
    for (int i = 0; i < spline.numFitPoints(); ++i)
    {
        if (i > 0)
            t += spline.fitPointAt(i).distanceTo(spline.fitPointAt(i - 1));
        EXPECT_TRUE(spline.evalPoint(t).isEqualTo(spline.fitPointAt(i), AcGeTol()));
        if (i == 0 || i == spline.numFitPoints() - 1)
            continue;
        spline.evalPoint(t - 1e-9, 2, left);
        spline.evalPoint(t + 1e-9, 2, right);
        EXPECT_NEAR((left[0] - right[0]).length(), 0.0, 1e-7);
        EXPECT_NEAR((left[1] - right[1]).length(), 0.0, 1e-6);
    }
    AcGePointOnCurve3d poc(spline, 0.0);
    EXPECT_TRUE(poc.deriv(1).isEqualTo(d0));
    EXPECT_TRUE(poc.deriv(1, iv.upperBound()).isEqualTo(d1));
    // The nearest point as seen along a direction is found to full precision.
    const AcGePoint3d p = spline.evalPoint(2.0);
    spline.getProjClosestPointTo(p + AcGeVector3d(0, 0, 10), AcGeVector3d::kZAxis, poc);
    EXPECT_NEAR(poc.parameter(), 2.0, 1e-9);
    EXPECT_TRUE(poc.point().isEqualTo(p, AcGeTol()));
}

TEST(AcGeCubicSplineCurve3d, ArcLengthAndTheParameterAtALength)
{
    // A straight spline with unit end derivatives runs at unit speed: length equals parameter.
    const AcGeCubicSplineCurve3d straight(AcGePoint3dArray{{0, 0, 0}, {10, 0, 0}}, {1, 0, 0}, {1, 0, 0});
    EXPECT_NEAR(straight.length(0.0, 10.0), 10.0, 1e-12);
    EXPECT_NEAR(straight.paramAtLength(0.0, 4.0), 4.0, 1e-9);
    // A bent one: the quadrature agrees with a fine chord sum, and the parameter found for a length gives
    // that length back, forward and backward, within the curve.
    const AcGeCubicSplineCurve3d bent(AcGePoint3dArray{{0, 0, 0}, {3, 2, 1}, {6, 0, -2}}, {1, 0, 0},
                                      {0, 0, -1});
    AcGeInterval iv;
    bent.getInterval(iv);
    double chords = 0.0;
    constexpr int kSteps = 100000;
    for (int i = 0; i < kSteps; ++i)
        chords += bent.evalPoint(iv.upperBound() * i / kSteps)
                      .distanceTo(bent.evalPoint(iv.upperBound() * (i + 1) / kSteps));
    const double total = bent.length(0.0, iv.upperBound());
    EXPECT_NEAR(total, chords, 1e-6);
    for (const double d : {0.5, 3.0, total - 0.25})
    {
        const double t = bent.paramAtLength(0.0, d);
        EXPECT_NEAR(bent.length(0.0, t), d, 1e-9) << d;
        EXPECT_NEAR(bent.length(bent.paramAtLength(t, d / 2, false), t), d / 2, 1e-9) << d;
    }
    EXPECT_EQ(bent.paramAtLength(0.0, total + 5.0), iv.upperBound());
}

TEST(AcGeCubicSplineCurve3d, TwoPointsIsHermiteCubic)
{
    const AcGeCubicSplineCurve3d spline(AcGePoint3dArray{{0, 0, 0}, {2, 0, 0}}, {0, 1, 0}, {0, -1, 0});
    // Symmetric tangents: the middle lies on the bisector, raised by h (d0 - d1) / 8 = 2 * 2 / 8.
    EXPECT_TRUE(spline.evalPoint(1.0).isEqualTo({1, 0.5, 0}));
    const AcGeCubicSplineCurve3d single(AcGePoint3dArray{{1, 2, 3}}, {1, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(single.evalPoint(0.5).isEqualTo({1, 2, 3}));
    EXPECT_TRUE(single.closestPointTo({0, 0, 0}).isEqualTo({1, 2, 3}));
}
} // namespace
