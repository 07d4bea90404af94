// The fit-point spline: a cubic through its fit points with its end tangents, its parameter, distance and
// derivative queries, its exact projection onto a plane, transforms and filing.
#include "db/AcDbBinaryFiler.h"
#include "db/AcDbSpline.h"
#include "ge/AcGePlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Builds splines from two fit points and compares their answers with values that can be worked out
// by hand. Three of the tests start from the bent spline made here, each with a copy of its own,
// so the edits in the last test reach no other. Queries hand results back through reference
// arguments and report by error status, so a status is asserted first where a later check depends
// on it. The projection test uses a spline that leaves every coordinate plane, and the last test
// flattens the curve to a straight line so that distances can be read off directly.
AcDbSpline Flex()
{
    // The start tangent has length 2 on purpose of no check: the tests compare directions only.
    return AcDbSpline(AcGePoint3dArray{{0, 0, 0}, {36, 0, -24}}, AcGeVector3d(2, 0, 0),
                      AcGeVector3d(0, 0, -1));
}

// The tolerance bounds the distance between the points, not each coordinate; a failure prints the
// first point.
void ExpectNear(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-9)
{
    EXPECT_NEAR(a.distanceTo(b), 0.0, tol) << a.x << ' ' << a.y << ' ' << a.z;
}
} // namespace

TEST(AcDbSpline, RunsThroughItsFitPointsAlongItsTangents)
{
    const AcDbSpline spline = Flex();
    double end = 0.0;
    ASSERT_EQ(spline.getEndParam(end), Acad::eOk);
    // Parameters run from 0 to the chord length, here sqrt(1296 + 576), about 43.27.
    EXPECT_NEAR(end, std::hypot(36.0, 24.0), 1e-12);
    AcGePoint3d p;
    ASSERT_EQ(spline.getPointAtParam(end, p), Acad::eOk);
    ExpectNear(p, AcGePoint3d(36, 0, -24));
    AcGeVector3d d;
    ASSERT_EQ(spline.getFirstDeriv(0.0, d), Acad::eOk);
    EXPECT_TRUE(d.isCodirectionalTo(AcGeVector3d::kXAxis));
    // The derivative at a point of the curve is the one at its parameter.
    ASSERT_EQ(spline.getFirstDeriv(AcGePoint3d(36, 0, -24), d), Acad::eOk);
    EXPECT_TRUE(d.isCodirectionalTo(-AcGeVector3d::kZAxis));
    // Both fit points and both tangents have y = 0, so the whole curve does too, and a point at y
    // = 5 is off it.
    EXPECT_EQ(spline.getFirstDeriv(AcGePoint3d(36, 5, -24), d), Acad::eInvalidInput);
    EXPECT_EQ(spline.getPointAtParam(end * 1.01, p), Acad::eInvalidInput);
}

TEST(AcDbSpline, DistancesAndParametersAgree)
{
    const AcDbSpline spline = Flex();
    double end = 0.0;
    spline.getEndParam(end);
    double length = 0.0;
    ASSERT_EQ(spline.getDistAtParam(end, length), Acad::eOk);
    // Bent, the curve is longer than its chord.
    EXPECT_GT(length, end);
    // Both ends and two inner distances make the round trip from distance to parameter and back.
    for (const double dist : {0.0, 10.0, length / 2, length})
    {
        double param = -1.0;
        ASSERT_EQ(spline.getParamAtDist(dist, param), Acad::eOk);
        double back = -1.0;
        spline.getDistAtParam(param, back);
        EXPECT_NEAR(back, dist, 1e-9);
        AcGePoint3d p;
        AcGePoint3d q;
        ASSERT_EQ(spline.getPointAtDist(dist, p), Acad::eOk);
        spline.getPointAtParam(param, q);
        ExpectNear(p, q);
    }
    // A rounding beyond the end is the end; more is outside the curve.
    AcGePoint3d p;
    // The relative excess of 1e-12 is far below a drawing unit and is taken as the end point.
    EXPECT_EQ(spline.getPointAtDist(length * (1 + 1e-12), p), Acad::eOk);
    ExpectNear(p, AcGePoint3d(36, 0, -24));
    EXPECT_EQ(spline.getPointAtDist(length + 1.0, p), Acad::eInvalidInput);
    EXPECT_EQ(spline.getPointAtDist(-1.0, p), Acad::eInvalidInput);
}

TEST(AcDbSpline, ProjectionIsExactAndEndOnGivesNone)
{
    AcDbSpline spline(AcGePoint3dArray{{0, 0, 0}, {10, 4, 6}}, AcGeVector3d(1, 0, 1), AcGeVector3d(0, 1, 0));
    // The plane lies at z = -3, so merely zeroing z would not pass.
    const AcGePlane ground(AcGePoint3d(0, 0, -3), AcGeVector3d::kZAxis);
    AcDbCurve* projected = nullptr;
    ASSERT_EQ(spline.getOrthoProjectedCurve(ground, projected), Acad::eOk);
    const std::unique_ptr<AcDbCurve> owned(projected);
    ASSERT_NE(projected, nullptr);
    EXPECT_TRUE(projected->isKindOf(AcDbSpline::desc()));
    // Parameter for parameter, the projected curve is the curve's shadow.
    double end = 0.0;
    spline.getEndParam(end);
    // The source's chord is sqrt(152), about 12.33, but its shadow's is sqrt(116), about 10.77.
    // The projection must keep the source's parameters, or the query at the end would miss the
    // shadow's end point.
    for (const double t : {0.0, end / 3, end})
    {
        AcGePoint3d above;
        AcGePoint3d below;
        spline.getPointAtParam(t, above);
        ASSERT_EQ(projected->getPointAtParam(t, below), Acad::eOk);
        ExpectNear(below, AcGePoint3d(above.x, above.y, -3));
    }
    // Points and tangents are all vertical, so the whole curve falls onto the single point (1, 2,
    // -3).
    AcDbSpline upright(AcGePoint3dArray{{1, 2, 0}, {1, 2, 9}}, AcGeVector3d::kZAxis, AcGeVector3d::kZAxis);
    AcDbCurve* none = nullptr;
    EXPECT_EQ(upright.getOrthoProjectedCurve(ground, none), Acad::eDegenerateGeometry);
    EXPECT_EQ(none, nullptr);
}

TEST(AcDbSpline, RefitsOnEveryChangeAndAfterAFileRead)
{
    AcDbSpline spline = Flex();
    // With both tangents along X as well, the curve becomes a straight run of length 10, so
    // distance 4 lies at x = 4.
    spline.setFitPointAt(1, AcGePoint3d(10, 0, 0));
    spline.setFitTangents(AcGeVector3d::kXAxis, AcGeVector3d::kXAxis);
    double end = 0.0;
    spline.getEndParam(end);
    EXPECT_NEAR(end, 10.0, 1e-12);
    AcGePoint3d p;
    spline.getPointAtDist(4.0, p);
    ExpectNear(p, AcGePoint3d(4, 0, 0));
    // A zero tangent takes the chord's direction.
    spline.setFitTangents(AcGeVector3d(), AcGeVector3d());
    spline.getPointAtDist(4.0, p);
    ExpectNear(p, AcGePoint3d(4, 0, 0));

    spline.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 5, 0)));
    spline.getPointAtDist(4.0, p);
    ExpectNear(p, AcGePoint3d(4, 5, 0));

    AcDbBinaryFiler out(AcDb::kCopyFiler, nullptr);
    ASSERT_EQ(spline.dwgOutFields(&out), Acad::eOk);
    // Starts out empty, so the point found below can come only from the filed data.
    AcDbSpline read;
    AcDbBinaryFiler in(AcDb::kCopyFiler, nullptr, out.bytes());
    ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
    read.getPointAtDist(4.0, p);
    ExpectNear(p, AcGePoint3d(4, 5, 0));
}
