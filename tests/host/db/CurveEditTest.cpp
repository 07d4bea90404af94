// Curve edits of the plain curve entities: splitting at points and orthogonal projection onto a plane.
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGe.h"
#include "ge/AcGePlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Takes ownership of the pieces a split answers.
struct Pieces
{
    AcDbVoidPtrArray items;
    ~Pieces()
    {
        for (int i = 0; i < items.length(); ++i)
            delete static_cast<AcDbEntity*>(items[i]);
    }
    template <class T> T* at(int i) const { return T::cast(static_cast<AcDbEntity*>(items[i])); }
};

AcGePoint3dArray Points(std::initializer_list<AcGePoint3d> points)
{
    AcGePoint3dArray array;
    for (const AcGePoint3d& p : points)
        array.append(p);
    return array;
}

// Cut points in any order; points at an end, off the curve or repeated cut nothing.
TEST(CurveEdit, LinesSplitInOrderAlongThemselves)
{
    const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    Pieces pieces;
    ASSERT_EQ(
        line.getSplitCurves(Points({{7, 0, 0}, {3, 0, 0}, {0, 0, 0}, {5, 1, 0}, {3, 0, 0}}), pieces.items),
        Acad::eOk);
    ASSERT_EQ(pieces.items.length(), 3);
    const double cuts[4] = {0, 3, 7, 10};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(pieces.at<AcDbLine>(i)->startPoint().isEqualTo(AcGePoint3d(cuts[i], 0, 0)));
        EXPECT_TRUE(pieces.at<AcDbLine>(i)->endPoint().isEqualTo(AcGePoint3d(cuts[i + 1], 0, 0)));
    }
}

TEST(CurveEdit, ArcsAndCirclesSplitIntoArcs)
{
    const AcDbArc arc(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 2.0, 0.0, AcGe::kPi);
    Pieces arcPieces;
    ASSERT_EQ(arc.getSplitCurves(Points({{0, 2, 0}}), arcPieces.items), Acad::eOk);
    ASSERT_EQ(arcPieces.items.length(), 2);
    EXPECT_NEAR(arcPieces.at<AcDbArc>(0)->endAngle(), AcGe::kHalfPi, 1e-12);
    EXPECT_NEAR(arcPieces.at<AcDbArc>(1)->startAngle(), AcGe::kHalfPi, 1e-12);

    const AcDbCircle circle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 2.0);
    Pieces once;
    ASSERT_EQ(circle.getSplitCurves(Points({{2, 0, 0}}), once.items), Acad::eOk);
    ASSERT_EQ(once.items.length(), 1);
    EXPECT_NE(once.at<AcDbCircle>(0), nullptr);
    Pieces twice;
    ASSERT_EQ(circle.getSplitCurves(Points({{0, -2, 0}, {0, 2, 0}}), twice.items), Acad::eOk);
    ASSERT_EQ(twice.items.length(), 2);
    EXPECT_NEAR(twice.at<AcDbArc>(0)->totalAngle() + twice.at<AcDbArc>(1)->totalAngle(), AcGe::kTwoPi, 1e-12);
}

// A full ellipse crossed by a polyline's side splits into two elliptical arcs that make up the whole.
TEST(CurveEdit, EllipsesMeetLinesAndSplitAtTheirPoints)
{
    const AcDbEllipse ellipse(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
    AcDbPolyline band;
    band.addVertexAt(0, AcGePoint2d(2, -5));
    band.addVertexAt(1, AcGePoint2d(2, 5));
    AcGePoint3dArray points;
    ASSERT_EQ(ellipse.intersectWith(&band, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    Pieces pieces;
    ASSERT_EQ(ellipse.getSplitCurves(points, pieces.items), Acad::eOk);
    ASSERT_EQ(pieces.items.length(), 2);
    double total = 0.0;
    for (int i = 0; i < 2; ++i)
        total += pieces.at<AcDbEllipse>(i)->endAngle() - pieces.at<AcDbEllipse>(i)->startAngle();
    EXPECT_NEAR(total, AcGe::kTwoPi, 1e-9);
    // Cut at t = pi/3 and 5 pi/3: the long piece first, from the first cut.
    EXPECT_NEAR(pieces.at<AcDbEllipse>(0)->startAngle(), AcGe::kPi / 3, 1e-9);
    EXPECT_NEAR(pieces.at<AcDbEllipse>(0)->endAngle() - pieces.at<AcDbEllipse>(0)->startAngle(),
                4 * AcGe::kPi / 3, 1e-9);
}

// A circle tilted against the plane projects to an ellipse, one parallel to it to a circle.
TEST(CurveEdit, ProjectionOntoAPlane)
{
    const AcGePlane plane(AcGePoint3d(0, 0, -5), AcGeVector3d::kZAxis);
    const AcDbLine line(AcGePoint3d(0, 0, 1), AcGePoint3d(3, 4, 2));
    AcDbCurve* projected = nullptr;
    ASSERT_EQ(line.getOrthoProjectedCurve(plane, projected), Acad::eOk);
    std::unique_ptr<AcDbCurve> ownedLine(projected);
    ASSERT_NE(AcDbLine::cast(projected), nullptr);
    EXPECT_TRUE(AcDbLine::cast(projected)->endPoint().isEqualTo(AcGePoint3d(3, 4, -5)));

    const AcDbCircle tilted(AcGePoint3d(1, 1, 1), AcGeVector3d(0, 1, 1), 2.0);
    ASSERT_EQ(tilted.getOrthoProjectedCurve(plane, projected), Acad::eOk);
    std::unique_ptr<AcDbCurve> ownedEllipse(projected);
    const AcDbEllipse* ellipse = AcDbEllipse::cast(projected);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_NEAR(ellipse->majorAxis().length(), 2.0, 1e-9);
    EXPECT_NEAR(ellipse->radiusRatio(), std::sqrt(0.5), 1e-9);
    EXPECT_TRUE(ellipse->center().isEqualTo(AcGePoint3d(1, 1, -5)));

    const AcDbCircle flat(AcGePoint3d(1, 1, 1), AcGeVector3d::kZAxis, 2.0);
    ASSERT_EQ(flat.getOrthoProjectedCurve(plane, projected), Acad::eOk);
    std::unique_ptr<AcDbCurve> ownedCircle(projected);
    ASSERT_NE(AcDbCircle::cast(projected), nullptr);
    EXPECT_DOUBLE_EQ(AcDbCircle::cast(projected)->radius(), 2.0);
}
} // namespace
