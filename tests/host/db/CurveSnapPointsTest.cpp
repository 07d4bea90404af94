// Snap points of the host's curves (ends, mid points, centres, quadrants, nearest), a region exploded into
// its boundary lines, and a polyline offset to either side.
#include "db/AcDb3dSolid.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGe.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
std::vector<AcGePoint3d> Snaps(const AcDbEntity& entity, AcDb::OsnapMode mode,
                               const AcGePoint3d& pick = AcGePoint3d::kOrigin,
                               const AcGeMatrix3d& view = AcGeMatrix3d::kIdentity)
{
    AcGePoint3dArray points;
    AcDbIntArray ids;
    EXPECT_EQ(entity.getOsnapPoints(mode, 0, pick, pick, view, points, ids), Acad::eOk);
    return std::vector<AcGePoint3d>(points.begin(), points.end());
}

void ExpectPoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(actual[i].isEqualTo(expected[i], AcGeTol()))
            << i << ": " << actual[i].x << " " << actual[i].y << " " << actual[i].z;
}
} // namespace

TEST(CurveSnapPoints, LineEndsMiddleAndNearest)
{
    const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 2));
    ExpectPoints(Snaps(line, AcDb::kOsModeEnd), {{0, 0, 0}, {4, 0, 2}});
    ExpectPoints(Snaps(line, AcDb::kOsModeMid), {{2, 0, 1}});
    // Seen from above, the pick (1, 3) is nearest the line's point above x = 1.
    ExpectPoints(Snaps(line, AcDb::kOsModeNear, AcGePoint3d(1, 3, 0)), {{1, 0, 0.5}});
    EXPECT_TRUE(Snaps(line, AcDb::kOsModeCen).empty());
}

TEST(CurveSnapPoints, CircleAndArc)
{
    const AcDbCircle circle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2.0);
    EXPECT_TRUE(Snaps(circle, AcDb::kOsModeEnd).empty());
    ExpectPoints(Snaps(circle, AcDb::kOsModeCen), {{1, 1, 0}});
    ExpectPoints(Snaps(circle, AcDb::kOsModeQuad), {{3, 1, 0}, {1, 3, 0}, {-1, 1, 0}, {1, -1, 0}});
    ExpectPoints(Snaps(circle, AcDb::kOsModeNear, AcGePoint3d(1, 9, 5)), {{1, 3, 0}});

    // A quarter from 45 to 135 degrees holds only the quadrant at 90.
    const AcDbArc arc(AcGePoint3d::kOrigin, 2.0, AcGe::kPi / 4, 3 * AcGe::kPi / 4);
    const double r = std::sqrt(2.0);
    ExpectPoints(Snaps(arc, AcDb::kOsModeEnd), {{r, r, 0}, {-r, r, 0}});
    ExpectPoints(Snaps(arc, AcDb::kOsModeMid), {{0, 2, 0}});
    ExpectPoints(Snaps(arc, AcDb::kOsModeQuad), {{0, 2, 0}});
    ExpectPoints(Snaps(arc, AcDb::kOsModeNear, AcGePoint3d(5, -1, 0)), {{r, r, 0}});
}

// A closed lightweight polyline with one arc segment: its vertices, its mid points (the arc's on the arc),
// the arc's centre; an open 3D polyline's vertices and mid points.
TEST(CurveSnapPoints, Polylines)
{
    AcDbPolyline outline;
    outline.addVertexAt(0, AcGePoint2d(0, 0));
    outline.addVertexAt(1, AcGePoint2d(2, 0), 1.0); // a half circle to (2, 2) bulging out to x = 3
    outline.addVertexAt(2, AcGePoint2d(2, 2));
    outline.setClosed(Adesk::kTrue);
    ExpectPoints(Snaps(outline, AcDb::kOsModeEnd), {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    ExpectPoints(Snaps(outline, AcDb::kOsModeMid), {{1, 0, 0}, {3, 1, 0}, {1, 1, 0}});
    ExpectPoints(Snaps(outline, AcDb::kOsModeCen), {{2, 1, 0}});

    AcGePoint3dArray vertices;
    vertices.append(AcGePoint3d(0, 0, 0));
    vertices.append(AcGePoint3d(0, 0, 4));
    vertices.append(AcGePoint3d(2, 0, 4));
    const AcDb3dPolyline path(AcDb::k3dSimplePoly, vertices);
    ExpectPoints(Snaps(path, AcDb::kOsModeMid), {{0, 0, 2}, {1, 0, 4}});
    ExpectPoints(Snaps(path, AcDb::kOsModeNear, AcGePoint3d(1.5, 7, 0)), {{1.5, 0, 4}});
}

// A region made from a closed outline explodes into one line per side.
TEST(CurveSnapPoints, RegionExplodesIntoItsSides)
{
    AcGePoint3dArray corners;
    for (const AcGePoint3d& corner : {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(3, 1, 0),
                                      AcGePoint3d(1, 2, 0), AcGePoint3d(0, 1, 0)})
        corners.append(corner);
    AcDb3dPolyline outline(AcDb::k3dSimplePoly, corners, Adesk::kTrue);
    AcDbVoidPtrArray curves;
    curves.append(&outline);
    AcDbVoidPtrArray regions;
    ASSERT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
    ASSERT_EQ(regions.length(), 1);
    std::unique_ptr<AcDbRegion> region(static_cast<AcDbRegion*>(regions[0]));
    double area = 0.0;
    region->getArea(area);
    EXPECT_NEAR(area, 4.5, 1e-9) << "every corner of the five-sided outline is kept";
    AcDbVoidPtrArray lines;
    ASSERT_EQ(region->explode(lines), Acad::eOk);
    EXPECT_EQ(lines.length(), 5);
    for (void* line : lines)
    {
        EXPECT_NE(AcDbLine::cast(static_cast<AcRxObject*>(line)), nullptr);
        delete static_cast<AcRxObject*>(line);
    }
}

// A positive offset lies to the right of the direction of travel: outside a counter-clockwise square,
// inside a clockwise one; an open polyline keeps its ends square to its first and last sides.
TEST(CurveSnapPoints, PolylineOffsets)
{
    const auto offset = [](const std::vector<AcGePoint2d>& points, bool closed, double distance)
    {
        AcDbPolyline polyline;
        for (const AcGePoint2d& point : points)
            polyline.addVertexAt(polyline.numVerts(), point);
        polyline.setClosed(closed);
        AcDbVoidPtrArray curves;
        EXPECT_EQ(polyline.getOffsetCurves(distance, curves), Acad::eOk);
        EXPECT_EQ(curves.length(), 1);
        std::unique_ptr<AcDbPolyline> result(static_cast<AcDbPolyline*>(curves[0]));
        std::vector<AcGePoint3d> corners;
        AcGePoint3d corner;
        for (unsigned int i = 0; i < result->numVerts(); ++i)
        {
            result->getPointAt(i, corner);
            corners.push_back(corner);
        }
        return corners;
    };
    ExpectPoints(offset({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, 1.0),
                 {{-1, -1, 0}, {3, -1, 0}, {3, 3, 0}, {-1, 3, 0}});
    ExpectPoints(offset({{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true, 1.0),
                 {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}});
    ExpectPoints(offset({{0, 0}, {4, 0}, {4, 3}}, false, -1.0), {{0, 1, 0}, {3, 1, 0}, {3, 3, 0}});

    // Sides that run straight on, far from the origin where their directions carry rounding: every corner
    // is the offset of its own point, in order along the line.
    const AcGeVector2d along = AcGeVector2d(-1, 1).normal();
    std::vector<AcGePoint2d> straight;
    std::vector<AcGePoint3d> moved;
    for (int k = 0; k < 8; ++k)
    {
        const AcGePoint2d p = AcGePoint2d(-60000.123, 80000.456) + along * (0.37 * k * k);
        straight.push_back(p);
        const AcGePoint2d q = p + AcGeVector2d(along.y, -along.x) * 2.0;
        moved.emplace_back(q.x, q.y, 0.0);
    }
    const std::vector<AcGePoint3d> corners = offset(straight, false, 2.0);
    ASSERT_EQ(corners.size(), moved.size());
    for (std::size_t k = 0; k < moved.size(); ++k)
        EXPECT_LT(corners[k].distanceTo(moved[k]), 1e-6) << "corner " << k;

    AcDbPolyline bulged;
    bulged.addVertexAt(0, AcGePoint2d(0, 0), 0.5);
    bulged.addVertexAt(1, AcGePoint2d(1, 0));
    AcDbVoidPtrArray curves;
    EXPECT_EQ(bulged.getOffsetCurves(1.0, curves), Acad::eNotImplementedYet);
    EXPECT_TRUE(curves.isEmpty());
}
