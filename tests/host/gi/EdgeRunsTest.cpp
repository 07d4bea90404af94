// The curves of a hidden-line result kept as runs of world points: what the tessellator draws of each item,
// in order, with the traits it was drawn with.
#include "gi/GiEdgeRuns.h"

#include "ge/AcGeMatrix3d.h"
#include "gi/GiTessellator.h"

#include <gtest/gtest.h>

#include <numbers>

TEST(EdgeRuns, KeepEachItemsTessellatedCurvesWithItsTraits)
{
    GiDisplayItem line;
    line.points = {{0, 0, 0}, {1, 0, 0}};
    line.modelToWorld = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5));
    GiDisplayItem arc;
    arc.primitive = GiPrimitive::kArc;
    arc.points = {{0, 0, 0}};
    arc.radius = 2.0;
    arc.normal = AcGeVector3d::kZAxis;
    arc.direction = AcGeVector3d::kXAxis;
    arc.sweepAngle = std::numbers::pi / 2;
    GiDisplayItem text; // no curves: nothing kept
    text.primitive = GiPrimitive::kText;
    text.points = {{0, 0, 0}};
    text.text = L"A";
    text.height = 1.0;
    GiDisplayItem red = line;
    red.traits.color = 1;

    GiEdgeRuns edges;
    for (const GiDisplayItem* item : {&line, &arc, &text, &red})
        edges.append(*item);

    ASSERT_EQ(edges.runs().size(), 3u);
    GiShape arcShape;
    GiTessellate(arc, arcShape);
    const std::size_t counts[] = {2, arcShape.lines[0].size(), 2};
    std::size_t points = 0;
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(edges.runs()[i].first, points);
        EXPECT_EQ(edges.runs()[i].count, counts[i]);
        points += counts[i];
    }
    EXPECT_EQ(edges.allPoints().size(), points);
    EXPECT_TRUE(edges.points(edges.runs()[0])[1].isEqualTo({1, 0, 5}));
    EXPECT_TRUE(edges.points(edges.runs()[1])[counts[1] - 1].isEqualTo(arcShape.lines[0].back()));
    // The line and the arc share their traits; the red line has its own.
    EXPECT_EQ(edges.runs()[0].traits, edges.runs()[1].traits);
    EXPECT_NE(edges.runs()[2].traits, edges.runs()[0].traits);
    EXPECT_EQ(edges.traits(edges.runs()[2]).color, 1);
}
