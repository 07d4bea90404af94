// Vectors and points: the perpendicular-vector rule, angle conventions and tolerance tests that the
// module's placement code depends on.
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double kPi = AcGe::kPi;

void expectNear(const AcGeVector3d& expected, const AcGeVector3d& actual, double eps = 1e-12)
{
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
    EXPECT_NEAR(expected.z, actual.z, eps);
}

// The arbitrary-axis rule: |x| < 1/64 and |y| < 1/64 -> Y x v, otherwise Z x v; not normalised.
TEST(AcGeVector3d, PerpVectorFollowsArbitraryAxisRule)
{
    const double e = 1.0 / 64.0;
    const struct
    {
        AcGeVector3d in;
        AcGeVector3d out;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {-1, 0, 0}},
        {{0, 0, 2}, {2, 0, 0}},  {{e * 0.99, -e * 0.99, 1}, {1, 0, -e * 0.99}}, // both just inside: Y axis
        {{e, 0, 1}, {0, e, 0}},                                                 // x on the limit: Z axis
        {{0, -e, 1}, {e, 0, 0}},                                                // y on the limit: Z axis
        {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {-1, 0, 0}},
        {{3, 4, 5}, {-4, 3, 0}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const AcGeVector3d p = c.in.perpVector();
        expectNear(c.out, p);
        if (!c.in.isZeroLength())
        {
            EXPECT_TRUE(p.isPerpendicularTo(c.in));
        }
    }
}

TEST(AcGeVector3d, AngleToConventions)
{
    const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
    // Unsigned form: 0..pi.
    EXPECT_NEAR(X.angleTo(Y), kPi / 2, 1e-15);
    EXPECT_NEAR(Y.angleTo(X), kPi / 2, 1e-15);
    EXPECT_NEAR(X.angleTo(-X), kPi, 1e-15);
    EXPECT_EQ(X.angleTo(X * 5.0), 0.0);
    // Reference form: counter-clockwise about the reference, 0 <= angle < 2pi.
    const struct
    {
        AcGeVector3d from, to, ref;
        double angle;
    } cases[] = {
        {X, Y, Z, kPi / 2},      {X, Y, -Z, 3 * kPi / 2},
        {X, -Y, Z, 3 * kPi / 2}, {X, -X, Z, kPi},
        {X, X, Z, 0.0},          {X, {1, 1, 0}, Z, kPi / 4},
        {Y, Z, X, kPi / 2},      {X, {1, -1e-9, 0}, Z, 2 * kPi - 1e-9},
    };
    for (const auto& c : cases)
    {
        const double a = c.from.angleTo(c.to, c.ref);
        EXPECT_NEAR(a, c.angle, 1e-14);
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a, 2 * kPi);
    }
}

TEST(AcGeVector3d, ToleranceTests)
{
    const AcGeVector3d X = AcGeVector3d::kXAxis;
    EXPECT_TRUE(X.isParallelTo(-X * 3.0));
    EXPECT_FALSE(X.isCodirectionalTo(-X));
    EXPECT_TRUE(X.isCodirectionalTo(X * 7.0));
    EXPECT_TRUE(X.isPerpendicularTo({0, 2, 3}));
    // Zero vectors are neither parallel nor perpendicular to anything.
    EXPECT_FALSE(AcGeVector3d::kIdentity.isParallelTo(X));
    EXPECT_FALSE(X.isPerpendicularTo(AcGeVector3d::kIdentity));
    // Directions compare after normalising, so a long vector is as strict as a unit one.
    EXPECT_FALSE(X.isParallelTo({1e6, 1e-3, 0}));
    AcGeTol loose;
    loose.setEqualVector(0.001);
    EXPECT_TRUE(X.isParallelTo({1, 0.0009, 0}, loose));
    EXPECT_FALSE(X.isParallelTo({1, 0.0011, 0}, loose));
    EXPECT_TRUE(X.isEqualTo({1.0009, 0, 0}, loose));
    EXPECT_FALSE(X.isEqualTo({1.0009, 0, 0}));
    // Default tolerances of the global context.
    EXPECT_EQ(AcGeContext::gTol.equalPoint(), 1e-10);
    EXPECT_EQ(AcGeContext::gTol.equalVector(), 1e-12);
    EXPECT_TRUE(AcGePoint3d(1, 2, 3).isEqualTo({1, 2, 3 + 5e-11}));
    EXPECT_FALSE(AcGePoint3d(1, 2, 3).isEqualTo({1, 2, 3 + 2e-10}));
}

TEST(AcGeVector3d, NormalOfZeroVectorStaysZero)
{
    AcGeVector3d v;
    AcGe::ErrorCondition flag = AcGe::kOk;
    v.normalize(AcGeContext::gTol, flag);
    EXPECT_EQ(flag, AcGe::k0This);
    EXPECT_EQ(v.length(), 0.0);
    EXPECT_TRUE(AcGeVector3d(0, 3, 4).normal().isEqualTo({0, 0.6, 0.8}));
}

TEST(AcGeVector3d, RotateByIsCounterClockwiseAboutAxis)
{
    AcGeVector3d v = AcGeVector3d::kXAxis;
    v.rotateBy(kPi / 2, AcGeVector3d::kZAxis);
    expectNear(AcGeVector3d::kYAxis, v);
    v.rotateBy(kPi / 2, -AcGeVector3d::kXAxis * 4.0);
    expectNear(-AcGeVector3d::kZAxis, v);
    // Vectors ignore translation.
    v.transformBy(AcGeMatrix3d::translation({5, 6, 7}));
    expectNear(-AcGeVector3d::kZAxis, v);
}

// The angle on a plane: of the vector's projection, from the plane's first axis about its normal, 0 to 2 pi;
// a vector along the normal has none.
TEST(AcGeVector3d, AngleOnPlaneFromTheFirstAxis)
{
    const AcGePlane plane(AcGePoint3d(5, 5, 5), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    EXPECT_NEAR(AcGeVector3d(3, 1, 0).angleOnPlane(plane), 0.0, 1e-12);
    EXPECT_NEAR(AcGeVector3d(0, 0, 2).angleOnPlane(plane), kPi / 2, 1e-12);
    EXPECT_NEAR(AcGeVector3d(0, 0, -2).angleOnPlane(plane), 3 * kPi / 2, 1e-12);
    EXPECT_NEAR(AcGeVector3d(0, -1, 0).angleOnPlane(plane), kPi, 1e-12);
    EXPECT_EQ(AcGeVector3d(4, 0, 0).angleOnPlane(plane), 0.0);
}

TEST(AcGePoint3d, ProjectOntoPlane)
{
    const AcGePlane plane(AcGePoint3d(0, 0, 2), AcGeVector3d::kZAxis);
    const AcGePoint3d p(1, 1, 5);
    expectNear({1, 1, 2}, p.orthoProject(plane).asVector());
    expectNear({-2, 1, 2}, p.project(plane, {1, 0, 1}).asVector());
    // A direction within the plane cannot reach it: the point itself.
    expectNear(p.asVector(), p.project(plane, AcGeVector3d::kXAxis).asVector());
    AcGePoint3d q(1, 0, 0);
    q.rotateBy(kPi, AcGeVector3d::kZAxis, {2, 0, 0});
    expectNear({3, 0, 0}, q.asVector());
}

TEST(AcGeVector2d, AnglesCounterClockwiseFromX)
{
    EXPECT_NEAR(AcGeVector2d(0, -1).angle(), 1.5 * kPi, 1e-15);
    EXPECT_NEAR(AcGeVector2d::kXAxis.angleTo({-1, 0}), kPi, 1e-15);
    EXPECT_NEAR(AcGeVector2d::kYAxis.angleTo(AcGeVector2d::kXAxis), 1.5 * kPi, 1e-15);
    AcGePoint2d p(2, 0);
    p.rotateBy(kPi / 2, {1, 0});
    EXPECT_TRUE(p.isEqualTo({1, 1}));
}
} // namespace
