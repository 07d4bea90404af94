// Snap-point capture: what each primitive gives for the end-point and centre modes, shells with and without
// edge visibility, meshes, and the answers the drawing code reads.
#include "capture/OsnapViewportDraw.h"
#include "gi/AcGiEdgeData.h"
#include "rx/AcRxClass.h"

#include "CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
OsnapViewportDraw Request(AcDb::OsnapMode mode, bool edgeVisibility = false)
{
    return OsnapViewportDraw(true, mode, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                             AcGeMatrix3d::kIdentity, edgeVisibility);
}

std::vector<AcGePoint3d> Points(const OsnapViewportDraw& draw)
{
    const AcArray<AcGePoint3d>& points = draw.GetOsnapViewportGeometry()->GetOsnapPoints();
    return std::vector<AcGePoint3d>(points.begin(), points.end());
}

bool Holds(const std::vector<AcGePoint3d>& points, const AcGePoint3d& wanted)
{
    for (const AcGePoint3d& point : points)
    {
        if (point.isEqualTo(wanted))
            return true;
    }
    return false;
}

// The unit cube: eight corners, six quadrilaterals.
const AcGePoint3d kCube[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                             {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
const Adesk::Int32 kCubeFaces[] = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4,
                                   4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};
} // namespace

// Arcs by three points give their ends only in end-point mode; arcs by centre give their centre only in
// centre mode; a circle by centre is asked of the host's circle (no ends, a centre).
TEST(OsnapCapture, ArcsAndCirclesByMode)
{
    const AcGeMatrix3d lift = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 2));
    OsnapViewportDraw ends = Request(AcDb::kOsModeEnd);
    ends.geometry().pushModelTransform(lift);
    ends.geometry().circularArc(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0));
    ends.geometry().circularArc(AcGePoint3d(5, 5, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0);
    ends.geometry().circle(AcGePoint3d(9, 9, 0), 1.0, AcGeVector3d::kZAxis);
    const std::vector<AcGePoint3d> endPoints = Points(ends);
    ASSERT_EQ(endPoints.size(), 2u);
    EXPECT_TRUE(endPoints[0].isEqualTo(AcGePoint3d(1, 0, 2)));
    EXPECT_TRUE(endPoints[1].isEqualTo(AcGePoint3d(-1, 0, 2)));

    OsnapViewportDraw centres = Request(AcDb::kOsModeCen);
    centres.geometry().pushModelTransform(lift);
    centres.geometry().circularArc(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0));
    centres.geometry().circularArc(AcGePoint3d(5, 5, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                                   1.0);
    centres.geometry().circle(AcGePoint3d(9, 9, 0), 1.0, AcGeVector3d::kZAxis);
    const std::vector<AcGePoint3d> centrePoints = Points(centres);
    ASSERT_EQ(centrePoints.size(), 2u);
    EXPECT_TRUE(centrePoints[0].isEqualTo(AcGePoint3d(5, 5, 2)));
    EXPECT_TRUE(centrePoints[1].isEqualTo(AcGePoint3d(9, 9, 2)));
}

// Repeated points are dropped before the host's 3D polyline is asked: too few left give nothing.
TEST(OsnapCapture, PolylinesNeedDistinctPoints)
{
    const AcGePoint3d twice[] = {{1, 1, 0}, {1, 1, 0}};
    const AcGePoint3d backAgain[] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}};
    const AcGePoint3d open[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    OsnapViewportDraw draw = Request(AcDb::kOsModeEnd);
    draw.geometry().polyline(2, twice);
    draw.geometry().polygon(3, backAgain);
    EXPECT_TRUE(Points(draw).empty());
    draw.geometry().polyline(3, open);
    EXPECT_EQ(Points(draw).size(), 3u);

    OsnapViewportDraw middles = Request(AcDb::kOsModeMid);
    middles.geometry().polygon(3, open);
    EXPECT_TRUE(Holds(Points(middles), AcGePoint3d(1, 1, 0))) << "the closing side's middle";
}

// A cube drawn as a shell gives its eight corners once each in end-point mode; with edge visibility in use a
// shell whose edges are all invisible gives nothing, without it every corner; a malformed list gives nothing.
TEST(OsnapCapture, ShellCornersOncePerShell)
{
    OsnapViewportDraw cube = Request(AcDb::kOsModeEnd);
    cube.geometry().shell(8, kCube, 30, kCubeFaces);
    EXPECT_EQ(Points(cube).size(), 8u);

    const std::vector<Adesk::UInt8> hidden(24, 0);
    AcGiEdgeData edgeData;
    edgeData.setVisibility(hidden.data());
    OsnapViewportDraw visibleOnly = Request(AcDb::kOsModeEnd, true);
    visibleOnly.geometry().shell(8, kCube, 30, kCubeFaces, &edgeData);
    EXPECT_TRUE(Points(visibleOnly).empty());
    OsnapViewportDraw every = Request(AcDb::kOsModeEnd, false);
    every.geometry().shell(8, kCube, 30, kCubeFaces, &edgeData);
    EXPECT_EQ(Points(every).size(), 8u);

    const Adesk::Int32 badIndex[] = {3, 0, 1, 2, 3, 0, 1, 8};
    OsnapViewportDraw bad = Request(AcDb::kOsModeEnd);
    bad.geometry().shell(8, kCube, 8, badIndex);
    EXPECT_TRUE(Points(bad).empty());

    OsnapViewportDraw middles = Request(AcDb::kOsModeMid);
    middles.geometry().shell(8, kCube, 5, kCubeFaces);
    EXPECT_EQ(Points(middles).size(), 4u) << "each edge of the bottom face asked as a line";
}

TEST(OsnapCapture, MeshVerticesInEndPointModeOnly)
{
    const AcGePoint3d grid[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
    OsnapViewportDraw ends = Request(AcDb::kOsModeEnd);
    ends.geometry().mesh(2, 3, grid);
    const std::vector<AcGePoint3d> points = Points(ends);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_TRUE(points[4].isEqualTo(grid[4]));
    OsnapViewportDraw centres = Request(AcDb::kOsModeCen);
    centres.geometry().mesh(2, 3, grid);
    EXPECT_TRUE(Points(centres).empty());
}

// The request's view decides the view direction; the draw object passes for the host's viewport draw.
TEST(OsnapCapture, AnswersTheRequestsView)
{
    const AcGeMatrix3d front = AcGeMatrix3d::rotation(-AcGe::kPi / 2, AcGeVector3d::kXAxis);
    OsnapViewportDraw draw(false, AcDb::kOsModeEnd, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, front,
                           false);
    const AcGeVector3d expected(front(2, 0), front(2, 1), front(2, 2));
    EXPECT_TRUE(draw.viewport().viewDir().isEqualTo(expected.normal()));
    EXPECT_EQ(draw.isA(), AcGiViewportDraw::desc());
    EXPECT_EQ(draw.regenType(), kAcGiStandardDisplay);
    OsnapViewportDraw plan = Request(AcDb::kOsModeEnd);
    EXPECT_TRUE(plan.viewport().viewDir().isEqualTo(AcGeVector3d::kZAxis));
    AcGePoint3d camera(5, 5, 5);
    plan.viewport().getCameraLocation(camera);
    EXPECT_TRUE(camera.isEqualTo(AcGePoint3d::kOrigin));
}
