// Arcs, elliptical arcs and cubic splines: angle conventions, three-point arcs, nearest points and
// sampling.
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCubicSplineCurve3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePointOnCurve3d.h"

#include <gtest/gtest.h>

#include <cmath>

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
