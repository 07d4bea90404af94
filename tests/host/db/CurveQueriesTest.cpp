// Curve queries answered from the curves' pieces: derivatives that agree with the points, closest points,
// parameters of points on and off the curve, and the crossings of a ray with lines, arcs and bulged
// polylines, each crossing once.
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRay.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace
{
AcGeTol Tol(double value)
{
    AcGeTol tol;
    tol.setEqualPoint(value);
    tol.setEqualVector(value);
    return tol;
}

// A closed polyline with one bulged side: (0,0) (10,0) (10,10) bulging outward to (0,10).
std::unique_ptr<AcDbPolyline> BulgedSquare()
{
    auto polyline = std::make_unique<AcDbPolyline>();
    polyline->addVertexAt(0, AcGePoint2d(0, 0));
    polyline->addVertexAt(1, AcGePoint2d(10, 0));
    polyline->addVertexAt(2, AcGePoint2d(10, 10), 1.0);
    polyline->addVertexAt(3, AcGePoint2d(0, 10));
    polyline->setClosed(Adesk::kTrue);
    return polyline;
}

std::unique_ptr<AcDbRay> Ray(const AcGePoint3d& base, const AcGeVector3d& direction)
{
    auto ray = std::make_unique<AcDbRay>();
    ray->setBasePoint(base);
    ray->setUnitDir(direction);
    return ray;
}
} // namespace

// The first and second derivatives match central differences of the points, on every kind of piece.
TEST(CurveQueries, DerivativesAgreeWithPoints)
{
    const std::unique_ptr<AcDbCurve> curves[] = {
        BulgedSquare(),
        std::make_unique<AcDbCircle>(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 1, 1), 3.0),
        std::make_unique<AcDbEllipse>(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5),
    };
    constexpr double h = 1e-4;
    for (const auto& curve : curves)
    {
        double start = 0;
        double end = 0;
        ASSERT_EQ(curve->getStartParam(start), Acad::eOk);
        ASSERT_EQ(curve->getEndParam(end), Acad::eOk);
        for (double f : {0.1, 0.37, 0.6, 0.93})
        {
            const double t = start + f * (end - start);
            AcGePoint3d before, at, after;
            curve->getPointAtParam(t - h, before);
            curve->getPointAtParam(t, at);
            curve->getPointAtParam(t + h, after);
            AcGeVector3d first, second;
            ASSERT_EQ(curve->getFirstDeriv(t, first), Acad::eOk);
            ASSERT_EQ(curve->getSecondDeriv(t, second), Acad::eOk);
            EXPECT_TRUE(first.isEqualTo((after - before) / (2 * h), Tol(1e-5))) << f;
            const AcGeVector3d curvature = ((after - at) - (at - before)) / (h * h);
            EXPECT_LT((second - curvature).length(), 1e-3 * (1 + second.length())) << f;
        }
    }
}

TEST(CurveQueries, ClosestPointAndParameter)
{
    const auto polyline = BulgedSquare();
    AcGePoint3d closest;
    ASSERT_EQ(polyline->getClosestPointTo(AcGePoint3d(5, -3, 0), closest), Acad::eOk);
    EXPECT_TRUE(closest.isEqualTo(AcGePoint3d(5, 0, 0)));
    // The bulge is a half circle of radius 5 about (5, 10): the far point of the arc.
    ASSERT_EQ(polyline->getClosestPointTo(AcGePoint3d(5, 30, 0), closest), Acad::eOk);
    EXPECT_TRUE(closest.isEqualTo(AcGePoint3d(5, 15, 0), Tol(1e-9)));
    double param = 0;
    ASSERT_EQ(polyline->getParamAtPoint(AcGePoint3d(5, 15, 0), param), Acad::eOk);
    EXPECT_NEAR(param, 2.5, 1e-9);
    EXPECT_NE(polyline->getParamAtPoint(AcGePoint3d(5, 5, 0), param), Acad::eOk);
}

TEST(CurveQueries, RayCrossingsAreCountedOnceEach)
{
    const auto polyline = BulgedSquare();
    AcGePoint3dArray points;
    // From inside, across the right side; from outside, through the left and right sides.
    ASSERT_EQ(polyline->intersectWith(Ray(AcGePoint3d(5, 5, 0), AcGeVector3d::kXAxis).get(),
                                      AcDb::kOnBothOperands, points),
              Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(10, 5, 0)));
    points.removeAll();
    polyline->intersectWith(Ray(AcGePoint3d(-5, 5, 0), AcGeVector3d::kXAxis).get(), AcDb::kOnBothOperands,
                            points);
    EXPECT_EQ(points.length(), 2);
    // Up through the bulge: the bottom side and the arc.
    points.removeAll();
    polyline->intersectWith(Ray(AcGePoint3d(5, -1, 0), AcGeVector3d::kYAxis).get(), AcDb::kOnBothOperands,
                            points);
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(5, 15, 0), Tol(1e-9)));
    // Through a corner shared by two sides: one crossing.
    points.removeAll();
    polyline->intersectWith(Ray(AcGePoint3d(-1, -1, 0), AcGeVector3d(1, 1, 0)).get(), AcDb::kOnBothOperands,
                            points);
    EXPECT_EQ(points.length(), 2);
    // A ray pointing away, and one out of the curve's plane, meet nothing.
    points.removeAll();
    polyline->intersectWith(Ray(AcGePoint3d(20, 5, 0), AcGeVector3d::kXAxis).get(), AcDb::kOnBothOperands,
                            points);
    polyline->intersectWith(Ray(AcGePoint3d(5, 5, 1), AcGeVector3d::kXAxis).get(), AcDb::kOnBothOperands,
                            points);
    EXPECT_EQ(points.length(), 0);

    const AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0);
    circle.intersectWith(Ray(AcGePoint3d(-5, 0, 0), AcGeVector3d::kXAxis).get(), AcDb::kOnBothOperands,
                         points);
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(-2, 0, 0)));
    // A bounded line stops short of the far side.
    points.removeAll();
    const AcDbLine line(AcGePoint3d(-5, 0, 0), AcGePoint3d(0, 0, 0));
    circle.intersectWith(&line, AcDb::kOnBothOperands, points);
    EXPECT_EQ(points.length(), 1);
}
