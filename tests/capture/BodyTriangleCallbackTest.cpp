// BodyTriangleCallback: the merged mesh and its visibility bytes, areas, the triangle helpers, drawing and
// the nearest surface location for taps.
#include "capture/BodyTriangleCallback.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/GiRecordingDraw.h"
#include "modeler/AModeler.h"

#include "CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Hands one polygon to the callback as the modeler does: its edges in corner order.
void Output(BodyTriangleCallback& callback, std::vector<AcGePoint3d> corners)
{
    std::vector<AModeler::Edge> edges;
    for (size_t i = 0; i < corners.size(); ++i)
        edges.emplace_back(AModeler::Point3d(corners[i]),
                           AModeler::Point3d(corners[(i + 1) % corners.size()]));
    std::vector<AModeler::Edge*> pointers;
    for (AModeler::Edge& edge : edges)
        pointers.push_back(&edge);
    callback.outputTriangle(pointers.data(), static_cast<int>(pointers.size()));
}

BodyTriangleCallback Unfiltered()
{
    return BodyTriangleCallback(nullptr, nullptr, nullptr, nullptr,
                                BodyTriangleCallback::kInsideAndBoundaryTests);
}
} // namespace

TEST(BodyTriangleCallback, SharedCornersBecomeOneVertex)
{
    BodyTriangleCallback callback = Unfiltered();
    Output(callback, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    Output(callback, {{0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(callback.Vertices().length(), 4);
    const std::vector<int> expected = {3, 0, 1, 2, 3, 2, 1, 3};
    EXPECT_EQ(std::vector<int>(callback.FaceList().begin(), callback.FaceList().end()), expected);
    EXPECT_EQ(callback.EdgeVisibility().length(), 6);

    BodyTriangleCallback near = Unfiltered();
    Output(near, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    Output(near, {{5e-9, 0, 0}, {1, 1e-6, 0}, {0, 2, 0}});
    EXPECT_EQ(near.Vertices().length(), 5) << "1e-8 apart is one vertex, 1e-6 apart is two";
    EXPECT_EQ(near.FaceList()[5], 0);
}

// Neighbouring corners that merge count once: a triangle two of whose corners merge (a sliver the modeler
// leaves where a cut passes a hair from a corner) is no face, and a quadrilateral with two merged corners is
// kept as the triangle it is, with the visibility bytes of its remaining edges.
TEST(BodyTriangleCallback, PolygonsWithMergedCornersKeepTheirDistinctOnes)
{
    AcArray<AcGeLineSeg3d> references;
    references.append(AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    BodyTriangleCallback callback(nullptr, nullptr, nullptr, &references, BodyTriangleCallback::kNoFilter);
    Output(callback, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    for (const std::vector<AcGePoint3d>& sliver :
         {std::vector<AcGePoint3d>{{1, 0, 0}, {1, 0, 0}, {0, 1, 0}},
          std::vector<AcGePoint3d>{{0, 1, 0}, {1, 0, 0}, {1 + 5e-9, 0, 0}},
          std::vector<AcGePoint3d>{{0, 1, 0}, {0, 1, 5e-9}, {1, 0, 0}, {1, 0, 0}}})
        Output(callback, sliver);
    Output(callback, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1e-9}});
    const std::vector<int> expected = {3, 0, 1, 2, 3, 1, 3, 2};
    EXPECT_EQ(std::vector<int>(callback.FaceList().begin(), callback.FaceList().end()), expected);
    EXPECT_EQ(callback.EdgeVisibility().length(), 6);
    EXPECT_EQ(callback.EdgeVisibility()[0], 1);
    EXPECT_EQ(callback.EdgeVisibility()[3], 0);
}

// Corners are merged through cells of their coordinates: a huge, infinite or NaN corner has a cell too, and
// the ordinary corners around it still merge.
TEST(BodyTriangleCallback, CornersOfAnyCoordinateAreCollected)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    BodyTriangleCallback callback = Unfiltered();
    for (const double odd : {1e300, -1.7976931348623157e308, inf, -inf, nan, 4.9e-324})
    {
        Output(callback, {{odd, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        Output(callback, {{0, odd, 2}, {1, 0, 0}, {0, 0, odd}});
    }
    Output(callback, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const AcGePoint3dArray& vertices = callback.Vertices();
    const auto count = [&](const AcGePoint3d& point) {
        return std::count_if(vertices.begin(), vertices.end(),
                             [&](const AcGePoint3d& v) { return v == point; });
    };
    EXPECT_EQ(count(AcGePoint3d(1, 0, 0)), 1);
    EXPECT_EQ(count(AcGePoint3d(0, 1, 0)), 1);
    for (const int index : callback.FaceList())
        EXPECT_LE(index, vertices.length());
}

// With no planes, no boundary body and no reference edges every edge is invisible: the edge query appends
// nothing (and answers true), and drawing draws a shell with every edge hidden.
TEST(BodyTriangleCallback, EdgesWithoutReferencesAreInvisible)
{
    BodyTriangleCallback callback = Unfiltered();
    Output(callback, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    AcArray<AcGeLineSeg3d> edges;
    EXPECT_TRUE(callback.GetVisibleEdges(edges, nullptr, false));
    EXPECT_TRUE(edges.isEmpty());
    EXPECT_FALSE(Unfiltered().GetVisibleEdges(edges, nullptr, false)) << "nothing was kept";

    GiDisplayList list;
    GiRecordingDraw recorder(list);
    callback.Draw(&recorder.viewportDraw(), false, nullptr, nullptr);
    ASSERT_EQ(list.count(GiPrimitive::kShell), 1u);
    EXPECT_EQ(list[0].edgeVisibility, std::vector<Adesk::UInt8>(4, 0));
}

// An edge along a reference segment is visible; planes drop the polygons lying in them.
TEST(BodyTriangleCallback, ReferenceEdgesAndPlanes)
{
    AcArray<AcGeLineSeg3d> references;
    references.append(AcGeLineSeg3d(AcGePoint3d(-1, 0, 0), AcGePoint3d(2, 0, 0)));
    BodyTriangleCallback callback(nullptr, nullptr, nullptr, &references, BodyTriangleCallback::kNoFilter);
    Output(callback, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    AcArray<AcGeLineSeg3d> edges;
    ASSERT_TRUE(callback.GetVisibleEdges(edges, nullptr, false));
    ASSERT_EQ(edges.length(), 1);
    EXPECT_TRUE(edges[0].endPoint().isEqualTo(AcGePoint3d(1, 0, 0)));

    AcArray<AcGePlane> planes;
    planes.append(AcGePlane(AcGePoint3d(0, 0, 3), AcGeVector3d::kZAxis));
    BodyTriangleCallback cut(nullptr, &planes, nullptr, nullptr, BodyTriangleCallback::kNoFilter);
    Output(cut, {{0, 0, 3}, {1, 0, 3}, {0, 1, 3}});
    Output(cut, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    Output(cut, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(cut.FaceList().length(), 8)
        << "the polygon in the plane is dropped; a flat one is not taken for it";
}

// An edge is drawn along the other body's surface, not across it: a diagonal of a flat wall between two
// corners on a faceted cylinder passes through the cylinder, an edge along one of its facets does not.
TEST(BodyTriangleCallback, EdgesAlongTheOtherBodyAreVisibleChordsAcrossItAreNot)
{
    AModeler::Body cylinder = AModeler::Body::cylinder(
        AModeler::Line3d(AModeler::Point3d(0, -10, 0), AModeler::Vector3d(0, 20, 0)), 2.0, 8);
    // The corners of its section halfway along: corners 0 and 1 bound one facet, 1 and 3 do not.
    std::vector<AcGePoint3d> corners;
    for (const AModeler::Point3d& p : cylinder.face(0)->points())
        corners.push_back(p.toAcGe() + AcGeVector3d(0, 10, 0));
    ASSERT_EQ(corners.size(), 8u);
    BodyTriangleCallback callback(nullptr, nullptr, &cylinder, nullptr, BodyTriangleCallback::kNoFilter);
    const AcGePoint3d outside = corners[1] + (corners[1] - corners[5]);
    Output(callback, {corners[0], corners[1], corners[3]});
    Output(callback, {corners[1], outside, corners[3]});
    const std::vector<Adesk::UInt8> expected = {1, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<Adesk::UInt8>(callback.EdgeVisibility().begin(), callback.EdgeVisibility().end()),
              expected);
}

TEST(BodyTriangleCallback, AreasOfTrianglesAndQuadrilaterals)
{
    EXPECT_DOUBLE_EQ(BodyTriangleCallback::CalculateTriangleArea({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 0.5);
    // Heron's product of a flat triangle can round below zero: the area is 0, never NaN.
    const double flat =
        BodyTriangleCallback::CalculateTriangleArea({0, 0, 0}, {0.1, 0.1, 0.1}, {0.3, 0.3, 0.3});
    EXPECT_EQ(flat, 0.0);
    EXPECT_EQ(BodyTriangleCallback::CalculateTriangleArea({0, 0, 0}, {0, 0, 0}, {1, 0, 0}), 0.0);

    BodyTriangleCallback callback = Unfiltered();
    EXPECT_EQ(callback.CalculateArea(), 0.0);
    Output(callback, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    EXPECT_DOUBLE_EQ(callback.CalculateArea(), 1.0);
}

TEST(BodyTriangleCallback, PointOnAndClosestToATriangle)
{
    const AcGePoint3d a(0, 0, 0), b(3, 0, 0), c(0, 3, 0);
    EXPECT_TRUE(BodyTriangleCallback::PointIsOnTriangle(AcGePoint3d(1, 1, 0), a, b, c));
    EXPECT_FALSE(BodyTriangleCallback::PointIsOnTriangle(AcGePoint3d(3, 3, 0), a, b, c));
    EXPECT_FALSE(BodyTriangleCallback::PointIsOnTriangle(a, a, a, c))
        << "a degenerate triangle holds nothing";
    EXPECT_TRUE(BodyTriangleCallback::ClosestPointOnTriangle(AcGePoint3d(1, 1, 5), a, b, c)
                    .isEqualTo(AcGePoint3d(1, 1, 0)));
    EXPECT_TRUE(BodyTriangleCallback::ClosestPointOnTriangle(AcGePoint3d(1, -2, 0), a, b, c)
                    .isEqualTo(AcGePoint3d(1, 0, 0)));
}

// A horizontal square seen from above: the location is under the pick, at the height difference (0 when
// measured in the view plane); methods 3 and 4 take only faces pointing down or up, 5 takes none.
TEST(BodyTriangleCallback, NearestLocationOnAHorizontalFace)
{
    CapturePartPtr part = NewPartWith({});
    BodyTriangleCallback up = Unfiltered();
    Output(up, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    const AcGePoint3d pick(1, 2, 3);
    const AcGeVector3d down(0, 0, -1);
    AcGeMatrix3d placement;
    double distance = 0.0;
    ASSERT_TRUE(up.FindNearestTapLocation(part.get(), pick, down, false, placement, distance,
                                          TKVREntity::kCircumferenceAtStation));
    EXPECT_NEAR(distance, 3.0, 1e-9);
    EXPECT_TRUE((placement * AcGePoint3d::kOrigin).isEqualTo(AcGePoint3d(1, 2, 0)));
    AcGeVector3d x = AcGeVector3d::kXAxis;
    EXPECT_TRUE(x.transformBy(placement).isParallelTo(AcGeVector3d::kZAxis));
    ASSERT_TRUE(up.FindNearestTapLocation(part.get(), pick, down, true, placement, distance,
                                          TKVREntity::kCircumferenceAtStation));
    EXPECT_NEAR(distance, 0.0, 1e-9);

    // The face's normal n runs against its outward side; method 4 wants n up, 3 wants it down.
    EXPECT_TRUE(up.FindNearestTapLocation(part.get(), pick, down, false, placement, distance,
                                          TKVREntity::kUpperSide));
    EXPECT_FALSE(up.FindNearestTapLocation(part.get(), pick, down, false, placement, distance,
                                           TKVREntity::kLowerSide));
    EXPECT_FALSE(up.FindNearestTapLocation(part.get(), pick, down, false, placement, distance,
                                           static_cast<TKVREntity::NearestTapMethod>(5)));
    EXPECT_FALSE(up.FindNearestTapLocation(nullptr, pick, down, false, placement, distance,
                                           TKVREntity::kCircumferenceAtStation));
}

// Seen along -X, the pick lies over a vertical face that method 4 refuses (a hit) while the only face it
// accepts is seen edge-on: the frame comes from that face, never from the empty face-on record, at the part's
// own depth along the view (its origin's x = 0).
TEST(BodyTriangleCallback, RefusedFaceUnderThePickLeavesTheAcceptedOne)
{
    CapturePartPtr part = NewPartWith({});
    BodyTriangleCallback callback = Unfiltered();
    Output(callback, {{6, 0, -1}, {6, 0, 1}, {6, 4, 1}, {6, 4, -1}});
    Output(callback, {{0, 0, -1}, {0, 4, -1}, {4, 4, -1}, {4, 0, -1}});
    AcGeMatrix3d placement;
    double distance = 0.0;
    ASSERT_TRUE(callback.FindNearestTapLocation(part.get(), AcGePoint3d(10, 2, 0.5), AcGeVector3d(-1, 0, 0),
                                                false, placement, distance, TKVREntity::kLowerSide));
    AcGeVector3d x = AcGeVector3d::kXAxis;
    x.transformBy(placement);
    EXPECT_TRUE(x.isParallelTo(AcGeVector3d::kZAxis)) << "the accepted face's frame, not a zero axis";
    EXPECT_TRUE((placement * AcGePoint3d::kOrigin).isEqualTo(AcGePoint3d(0, 2, -1)));
}

// A sliver of three distinct corners on one line, or a needle 1e-8 wide (the gap a crotch leaves between two
// heels), has no area to speak of and no normal of its own: it takes no part in the search, however near the
// pick, and the frame comes from the face under the pick, never from a zero or rounding-made axis.
TEST(BodyTriangleCallback, SliverAndNeedleTrianglesTakeNoPart)
{
    CapturePartPtr part = NewPartWith({});
    const AcGeVector3d down(0, 0, -1);
    const std::vector<AcGePoint3d> slivers[] = {
        {{0, 2, 2}, {1, 2, 2}, {3, 2, 2}},
        {{0, 2, 2}, {4, 2, 2}, {2, 2 + 1e-8, 2}},
    };
    for (const std::vector<AcGePoint3d>& sliver : slivers)
        for (const bool project : {false, true})
        {
            BodyTriangleCallback callback = Unfiltered();
            Output(callback, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
            Output(callback, sliver);
            AcGeMatrix3d placement;
            double distance = 0.0;
            ASSERT_TRUE(callback.FindNearestTapLocation(part.get(), AcGePoint3d(1, 2, 3), down, project,
                                                        placement, distance,
                                                        TKVREntity::kCircumferenceAtStation));
            AcGeVector3d x = AcGeVector3d::kXAxis;
            x.transformBy(placement);
            EXPECT_TRUE(x.isParallelTo(AcGeVector3d::kZAxis)) << "the square's frame, not a zero axis";
            EXPECT_TRUE((placement * AcGePoint3d::kOrigin).isEqualTo(AcGePoint3d(1, 2, 0)))
                << "the square under the pick, not the sliver above it";
            EXPECT_NEAR(distance, project ? 0.0 : 3.0, 1e-9);
        }
}
