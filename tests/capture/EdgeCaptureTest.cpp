// Edge capture: segments of polylines, polygons and visible shell edges, the shell-seen flag, nested
// drawables and the part's visible edges through GeomHelper.
#include "capture/EdgeViewportDraw.h"
#include "geometry/GeomPolyline.h"
#include "gi/AcGiEdgeData.h"

#include "CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
const AcGePoint3d kQuad[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

void ExpectSegment(const AcGeLineSeg3d& segment, const AcGePoint3d& start, const AcGePoint3d& end)
{
    EXPECT_TRUE(segment.startPoint().isEqualTo(start))
        << segment.startPoint().x << "," << segment.startPoint().y;
    EXPECT_TRUE(segment.endPoint().isEqualTo(end)) << segment.endPoint().x << "," << segment.endPoint().y;
}
} // namespace

TEST(EdgeCapture, PolylinesAndPolygonsGiveTheirSides)
{
    struct Case
    {
        bool polygon;
        std::vector<AcGePoint3d> points;
        int segments;
    };
    const Case cases[] = {
        {false, {kQuad[0], kQuad[1], kQuad[2], kQuad[3]}, 3},
        {true, {kQuad[0], kQuad[1], kQuad[2], kQuad[3]}, 4},
        {true, {kQuad[0], kQuad[1]}, 1},
        {true, {kQuad[0], kQuad[1], kQuad[2], kQuad[3], kQuad[0]}, 5},
        {false, {kQuad[0]}, 0},
    };
    for (const Case& c : cases)
    {
        EdgeViewportDraw draw(AcGeVector3d::kZAxis);
        const auto count = static_cast<Adesk::UInt32>(c.points.size());
        if (c.polygon)
            draw.geometry().polygon(count, c.points.data());
        else
            draw.geometry().polyline(count, c.points.data());
        const AcArray<AcGeLineSeg3d>& edges = draw.GetEdgeViewportGeometry()->GetEdges();
        ASSERT_EQ(edges.length(), c.segments) << (c.polygon ? "polygon of " : "polyline of ") << count;
        if (c.segments == 5)
        {
            EXPECT_DOUBLE_EQ(edges[4].length(), 0.0) << "the closing side of a closed polygon has no length";
        }
    }
}

// Only edges whose visibility byte is 1 are kept: 0 (invisible) and 2 (silhouette) are not.
TEST(EdgeCapture, ShellKeepsVisibleEdgesOnly)
{
    const Adesk::Int32 faceList[] = {4, 0, 1, 2, 3};
    const Adesk::UInt8 visibility[] = {1, 0, 1, 2};
    AcGiEdgeData edgeData;
    edgeData.setVisibility(visibility);
    EdgeViewportDraw draw(AcGeVector3d::kZAxis);
    draw.geometry().shell(4, kQuad, 5, faceList, &edgeData, nullptr, nullptr, nullptr, true);
    const AcArray<AcGeLineSeg3d>& edges = draw.GetEdgeViewportGeometry()->GetEdges();
    ASSERT_EQ(edges.length(), 2);
    ExpectSegment(edges[0], kQuad[0], kQuad[1]);
    ExpectSegment(edges[1], kQuad[2], kQuad[3]);
}

// Without edge data every loop edge is kept, hole loops included; a bad index in a later face keeps the
// edges before it and still counts as a shell.
TEST(EdgeCapture, ShellWithoutEdgeDataAndWithABadFace)
{
    const AcGePoint3d vertices[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0},
                                    {1, 1, 0}, {2, 1, 0}, {2, 2, 0}};
    const Adesk::Int32 withHole[] = {4, 0, 1, 2, 3, -3, 4, 5, 6};
    EdgeViewportDraw all(AcGeVector3d::kZAxis);
    all.geometry().shell(7, vertices, 9, withHole, nullptr, nullptr, nullptr, nullptr, true);
    EXPECT_EQ(all.GetEdgeViewportGeometry()->GetEdges().length(), 7);

    const Adesk::Int32 badSecond[] = {3, 0, 1, 2, 3, 0, 2, 70};
    EdgeViewportDraw bad(AcGeVector3d::kZAxis);
    EXPECT_FALSE(bad.GetEdgeViewportGeometry()->HasShell());
    bad.geometry().shell(7, vertices, 8, badSecond, nullptr, nullptr, nullptr, nullptr, true);
    EXPECT_EQ(bad.GetEdgeViewportGeometry()->GetEdges().length(), 3);
    EXPECT_TRUE(bad.GetEdgeViewportGeometry()->HasShell());
}

// After pushes A then B a point is stored as A·B·p, also for what a nested drawable draws through its
// world draw; an exception of a nested drawable is dropped and what it drew stays.
TEST(EdgeCapture, TransformsReachNestedDrawables)
{
    const AcGeMatrix3d A = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 7));
    const AcGeMatrix3d B = AcGeMatrix3d::scaling(2.0);
    TestDrawable nested;
    nested.world = [&](AcGiWorldDraw* wd)
    {
        wd->geometry().polyline(2, kQuad);
        throw std::runtime_error("drawable fails part-way");
        return true;
    };
    EdgeViewportDraw draw(AcGeVector3d(0, 0, 2));
    EXPECT_TRUE(draw.viewport().viewDir().isEqualTo(AcGeVector3d(0, 0, 2))) << "given, not normalised";
    EXPECT_EQ(draw.regenType(), kAcGiStandardDisplay);
    EXPECT_EQ(draw.subEntityTraits().color(), 0);
    draw.geometry().pushModelTransform(A);
    draw.geometry().pushModelTransform(B);
    EXPECT_TRUE(draw.geometry().draw(&nested));
    const AcArray<AcGeLineSeg3d>& edges = draw.GetEdgeViewportGeometry()->GetEdges();
    ASSERT_EQ(edges.length(), 1);
    ExpectSegment(edges[0], A * (B * kQuad[0]), A * (B * kQuad[1]));
}

// A part that draws only polylines shows no shell, so its visible edges are empty unless forced.
TEST(EdgeCapture, PartVisibleEdgesNeedAShell)
{
    auto* outline = new GeomPolyline();
    CapturePartPtr lines = NewPartWith({outline});
    AcArray<AcGeLineSeg3d> edges;
    edges.append(AcGeLineSeg3d());
    GeomHelper::GetVisibleEdges(lines.get(), edges, AcGeVector3d::kZAxis, false);
    EXPECT_TRUE(edges.isEmpty());
    GeomHelper::GetVisibleEdges(lines.get(), edges, AcGeVector3d::kZAxis, true);
    EXPECT_FALSE(edges.isEmpty());

    CapturePartPtr box = NewPartWith({NewBoxFaceSet(AcGePoint3d(0, 0, 0), AcGeVector3d(2, 1, 1))});
    box->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0));
    GeomHelper::GetVisibleEdges(box.get(), edges, AcGeVector3d(1, 1, 1), false);
    ASSERT_EQ(edges.length(), 24) << "six quadrilaterals, every edge listed by both of its faces";
    for (const AcGeLineSeg3d& edge : edges)
        EXPECT_GE(edge.startPoint().x, 5.0 - 1e-9) << "the part's placement applies";
}

// The edges of a shell end on its corners as the body capture merges them: an edge from a corner a hair
// from another ends on that other, so that the edges lie on the body's own sides. Every edge is kept.
TEST(EdgeCapture, ShellEdgesEndOnMergedCorners)
{
    const AcGePoint3d split(3, 1e-8, 0);
    const ProfileShell shell = ExtrudedProfile({{0, 0, 0}, {3, 0, 0}, split, {3, 2, 0}, {0, 2, 0}});
    for (const AcGeMatrix3d& placement : CapturePlacements())
    {
        EdgeViewportDraw draw(AcGeVector3d::kZAxis);
        draw.geometry().pushModelTransform(placement);
        draw.geometry().shell(static_cast<Adesk::UInt32>(shell.vertices.size()), shell.vertices.data(),
                              static_cast<Adesk::UInt32>(shell.faceList.size()), shell.faceList.data(),
                              nullptr, nullptr, nullptr, nullptr, true);
        const AcArray<AcGeLineSeg3d>& edges = draw.GetEdgeViewportGeometry()->GetEdges();
        ASSERT_EQ(edges.length(), 5 * 4 + 2 * 5);
        const AcGePoint3d splitLow = placement * split;
        const AcGePoint3d splitHigh = placement * (split + AcGeVector3d(0, 0, 2));
        for (const AcGeLineSeg3d& edge : edges)
            for (const AcGePoint3d& end : {edge.startPoint(), edge.endPoint()})
            {
                EXPECT_FALSE(end.isEqualTo(splitLow, AcGeTol())) << "an edge ends on the split corner";
                EXPECT_FALSE(end.isEqualTo(splitHigh, AcGeTol()));
            }
    }
}
