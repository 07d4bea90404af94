// Intersections of the plain curves: lines, arcs (their angles from the X axis of the arbitrary-axis rule,
// also for a normal along -Z) and circles, on both operands or extended, and entities that have none.
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace
{
constexpr double kQuarter = std::numbers::pi / 2;

void ExpectNear(const AcGePoint3d& actual, const AcGePoint3d& expected)
{
    EXPECT_NEAR(actual.distanceTo(expected), 0.0, 1e-9) << actual.x << ", " << actual.y << ", " << actual.z;
}
} // namespace

// Two circles of radius 2 about (1, 1.5) and (1, -1.5) cross at (1 +- sqrt(1.75), 0). The arc about -Z from
// 0 to -90 degrees starts at -X (its plane's X axis) and runs clockwise seen from +Z round to -Y; the arc
// about +Z covers the quarter from +X to +Y. Only the right-hand crossing lies on both.
TEST(CurveIntersection, ArcsOnBothOperandsOrExtended)
{
    const std::unique_ptr<AcDbArc> below(
        new AcDbArc(AcGePoint3d(1, -1.5, 0), AcGeVector3d::kZAxis, 2, 0, kQuarter));
    const std::unique_ptr<AcDbArc> above(
        new AcDbArc(AcGePoint3d(1, 1.5, 0), -AcGeVector3d::kZAxis, 2, 0, -kQuarter));
    AcGePoint3dArray points;
    ASSERT_EQ(above->intersectWith(below.get(), AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    ExpectNear(points[0], AcGePoint3d(1 + std::sqrt(1.75), 0, 0));
    points.removeAll();
    ASSERT_EQ(above->intersectWith(below.get(), AcDb::kExtendBoth, points), Acad::eOk);
    EXPECT_EQ(points.length(), 2);
    // Either arc alone extended: the left crossing lies in the quarter the other arc leaves out.
    for (const AcDb::Intersect one : {AcDb::kExtendThis, AcDb::kExtendArg})
    {
        points.removeAll();
        ASSERT_EQ(above->intersectWith(below.get(), one, points), Acad::eOk);
        EXPECT_EQ(points.length(), 1) << one;
    }
}

TEST(CurveIntersection, LinesWithArcsCirclesAndLines)
{
    const std::unique_ptr<AcDbArc> arc(
        new AcDbArc(AcGePoint3d(1, 1.5, 0), -AcGeVector3d::kZAxis, 2, 0, -kQuarter));
    const std::unique_ptr<AcDbLine> back(new AcDbLine(AcGePoint3d(4, 0.5, 0), AcGePoint3d(0, 0.5, 0)));
    AcGePoint3dArray points;
    ASSERT_EQ(back->intersectWith(arc.get(), AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    ExpectNear(points[0], AcGePoint3d(1 + std::sqrt(3.0), 0.5, 0));
    // The same question asked of the arc.
    points.removeAll();
    ASSERT_EQ(arc->intersectWith(back.get(), AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);

    const std::unique_ptr<AcDbCircle> circle(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
    const std::unique_ptr<AcDbLine> across(new AcDbLine(AcGePoint3d(-2, 0, 0), AcGePoint3d(2, 0, 0)));
    points.removeAll();
    ASSERT_EQ(circle->intersectWith(across.get(), AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_EQ(points.length(), 2);

    const std::unique_ptr<AcDbLine> shortLine(new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(0, 3, 0)));
    const std::unique_ptr<AcDbLine> parallel(new AcDbLine(AcGePoint3d(-2, 1, 0), AcGePoint3d(2, 1, 0)));
    const struct
    {
        const char* name;
        const AcDbLine* first;
        const AcDbLine* second;
        AcDb::Intersect type;
        int count;
    } cases[] = {
        {"segments that do not reach each other", shortLine.get(), across.get(), AcDb::kOnBothOperands, 0},
        {"the first extended", shortLine.get(), across.get(), AcDb::kExtendThis, 1},
        {"the second extended", shortLine.get(), across.get(), AcDb::kExtendArg, 0},
        {"parallel lines", parallel.get(), across.get(), AcDb::kExtendBoth, 0},
        {"crossing segments", parallel.get(), shortLine.get(), AcDb::kOnBothOperands, 1},
    };
    for (const auto& c : cases)
    {
        points.removeAll();
        ASSERT_EQ(c.first->intersectWith(c.second, c.type, points), Acad::eOk) << c.name;
        EXPECT_EQ(points.length(), c.count) << c.name;
    }
}

TEST(CurveIntersection, OtherEntitiesAndNoEntity)
{
    const std::unique_ptr<AcDbLine> line(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    const std::unique_ptr<AcDbMText> text(new AcDbMText());
    AcGePoint3dArray points;
    EXPECT_EQ(line->intersectWith(text.get(), AcDb::kOnBothOperands, points), Acad::eNotApplicable);
    EXPECT_EQ(line->intersectWith(nullptr, AcDb::kOnBothOperands, points), Acad::eNullEntityPointer);
    EXPECT_TRUE(points.isEmpty());
}

// A closed square polyline 2 wide about the origin at elevation 1, and an ellipse there of radii 4 and 2:
// a line from the centre outwards meets each once, extended it meets them twice; a polyline with an arc
// segment is not answered.
TEST(CurveIntersection, LinesMeetPolylinesAndEllipses)
{
    const std::unique_ptr<AcDbPolyline> square(new AcDbPolyline());
    const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (unsigned int i = 0; i < 4; ++i)
        square->addVertexAt(i, AcGePoint2d(corners[i][0], corners[i][1]));
    square->setClosed(Adesk::kTrue);
    square->setElevation(1.0);
    const std::unique_ptr<AcDbEllipse> ellipse(
        new AcDbEllipse(AcGePoint3d(0, 0, 1), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5));
    const std::unique_ptr<AcDbLine> outwards(new AcDbLine(AcGePoint3d(0, 0, 1), AcGePoint3d(10, 0, 1)));
    const std::unique_ptr<AcDbLine> upwards(new AcDbLine(AcGePoint3d(0, -10, 1), AcGePoint3d(0, 10, 1)));
    AcGePoint3dArray points;
    ASSERT_EQ(outwards->intersectWith(square.get(), AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    ExpectNear(points[0], AcGePoint3d(1, 0, 1));
    points.removeAll();
    ASSERT_EQ(ellipse->intersectWith(outwards.get(), AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    ExpectNear(points[0], AcGePoint3d(4, 0, 1));
    points.removeAll();
    ASSERT_EQ(outwards->intersectWith(ellipse.get(), AcDb::kExtendThis, points), Acad::eOk);
    EXPECT_EQ(points.length(), 2);
    points.removeAll();
    ASSERT_EQ(upwards->intersectWith(ellipse.get(), AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    ExpectNear(points[0], AcGePoint3d(0, -2, 1));

    square->setBulgeAt(0, 0.5);
    points.removeAll();
    EXPECT_EQ(outwards->intersectWith(square.get(), AcDb::kOnBothOperands, points), Acad::eNotImplementedYet);
}
