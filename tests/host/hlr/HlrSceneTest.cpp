// Tests of the hidden-line computation behind the hidden-line service: graphics of several sources hide
// one another; lines, circles and face edges come back as visible and hidden pieces with their source and
// selection marker.
#include "hlr/HlrScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
// A closed box drawn as one shell of six quads.
GiDisplayItem boxShell(const AcGePoint3d& lo, const AcGePoint3d& hi, Adesk::LongPtr marker)
{
    GiDisplayItem item;
    item.primitive = GiPrimitive::kShell;
    item.points = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                   {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    item.faceList = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4,
                     4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};
    item.traits.selectionMarker = marker;
    return item;
}

GiDisplayItem line(const AcGePoint3d& a, const AcGePoint3d& b, Adesk::LongPtr marker)
{
    GiDisplayItem item;
    item.primitive = GiPrimitive::kPolyline;
    item.points = {a, b};
    item.traits.selectionMarker = marker;
    return item;
}

GiDisplayItem circle(const AcGePoint3d& c, double r, Adesk::LongPtr marker)
{
    GiDisplayItem item;
    item.primitive = GiPrimitive::kCircle;
    item.points = {c};
    item.radius = r;
    item.normal = AcGeVector3d(0, 0, 1);
    item.hasNormal = true;
    item.traits.selectionMarker = marker;
    return item;
}
} // namespace

TEST(HlrScene, PlateHidesTheMiddleOfALineOfAnotherSource)
{
    GiDisplayList plate, wire;
    plate.append(boxShell({0, 0, 1}, {2, 2, 1.5}, 5));
    wire.append(line({-1, 1, 0}, {3, 1, 0}, 9));
    HlrScene scene;
    EXPECT_EQ(scene.addSource(plate), 0);
    EXPECT_EQ(scene.addSource(wire), 1);
    double visible = 0, hidden = 0, plateVisible = 0;
    for (const HlrCurvePiece& p : scene.run(AcGeVector3d(0, 0, 1)))
    {
        ASSERT_EQ(p.kind, HlrCurvePiece::kLine);
        const double len = p.start.distanceTo(p.end);
        if (p.source == 1)
        {
            EXPECT_EQ(p.marker, 9);
            (p.visible ? visible : hidden) += len;
            const double mid = (p.start.x + p.end.x) / 2;
            EXPECT_EQ(p.visible, mid < 0 || mid > 2) << mid;
            continue;
        }
        EXPECT_EQ(p.marker, 5);
        if (p.visible)
            plateVisible += len;
    }
    EXPECT_NEAR(visible, 2.0, 1e-9);
    EXPECT_NEAR(hidden, 2.0, 1e-9);
    EXPECT_NEAR(plateVisible, 8.0, 1e-9); // the top square
}

TEST(HlrScene, CirclesComeBackWholeOrAsArcs)
{
    GiDisplayList plate, rings;
    plate.append(boxShell({0, -5, 1}, {5, 5, 2}, 1));
    rings.append(circle({0, 0, 0}, 1.0, 2));  // half under the plate
    rings.append(circle({-5, 0, 0}, 1.0, 3)); // clear of it
    HlrScene scene;
    scene.addSource(plate);
    scene.addSource(rings);
    double visibleSweep = 0, hiddenSweep = 0;
    int wholeCircles = 0;
    for (const HlrCurvePiece& p : scene.run(AcGeVector3d(0, 0, 1)))
    {
        if (p.source != 1)
            continue;
        if (p.marker == 3)
        {
            EXPECT_EQ(p.kind, HlrCurvePiece::kCircle);
            EXPECT_TRUE(p.visible);
            EXPECT_NEAR(p.radius, 1.0, 1e-12);
            ++wholeCircles;
            continue;
        }
        ASSERT_EQ(p.kind, HlrCurvePiece::kArc);
        (p.visible ? visibleSweep : hiddenSweep) += p.sweepAngle;
        // Visible arcs lie at x <= 0, where the plate does not reach.
        AcGeVector3d toMid = p.startVector;
        toMid.rotateBy(p.sweepAngle / 2, p.normal);
        const AcGePoint3d mid = p.center + toMid * p.radius;
        EXPECT_EQ(p.visible, mid.x < 0) << mid.x;
    }
    EXPECT_EQ(wholeCircles, 1);
    EXPECT_NEAR(visibleSweep, std::numbers::pi, 1e-9);
    EXPECT_NEAR(hiddenSweep, std::numbers::pi, 1e-9);
}

TEST(HlrScene, ShellWithHiddenEdgesShowsItsSilhouettes)
{
    // A 36-sided tube along X drawn as a shell whose edges are all flagged invisible.
    GiDisplayItem tube;
    tube.primitive = GiPrimitive::kShell;
    const int n = 36;
    for (int end = 0; end < 2; ++end)
        for (int i = 0; i < n; ++i)
        {
            const double a = 2 * std::numbers::pi * i / n;
            tube.points.emplace_back(end * 10.0, std::cos(a), std::sin(a));
        }
    for (int i = 0; i < n; ++i)
    {
        const int j = (i + 1) % n;
        tube.faceList.insert(tube.faceList.end(), {4, i, j, n + j, n + i});
    }
    tube.edgeVisibility.assign(static_cast<size_t>(4 * n), 0);
    tube.traits.selectionMarker = 4;
    GiDisplayList list;
    list.append(tube);
    HlrScene scene;
    scene.addSource(list);
    int lengthwise = 0;
    for (const HlrCurvePiece& p : scene.run(AcGeVector3d(0.2, 0.1, 1)))
    {
        EXPECT_EQ(p.marker, 4);
        if (p.visible && std::fabs(p.end.x - p.start.x) > 9.99)
            ++lengthwise;
    }
    EXPECT_EQ(lengthwise, 2);
}

// An open box (its top face missing, as a duct with an opening cut into it) drawn with its edges: seen
// obliquely from above, the edges between two walls that both turn away from the viewer lie behind the box's
// own walls and are hidden, also where the opening lays them bare; the edges of walls facing the viewer and
// the opening's rim stay visible. A single face's outline seen from behind is not hidden by its face.
TEST(HlrScene, EdgesBehindTheirOwnFacesStayHiddenThroughAnOpening)
{
    const AcGePoint3d lo(0, 0, 0), hi(10, 4, 2);
    GiDisplayItem open = boxShell(lo, hi, 1);
    open.faceList = {4, 0, 3, 2, 1, 4, 0, 1, 5, 4, 4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};
    GiDisplayList box;
    box.append(open);
    GiDisplayList sheet;
    GiDisplayItem quad = boxShell({20, 0, 0}, {24, 4, 0}, 3);
    quad.faceList = {4, 0, 3, 2, 1}; // facing down
    sheet.append(quad);

    HlrScene scene;
    scene.addSource(box);
    scene.addSource(sheet);
    // From above, in front (-Y) and to the right (+X): the bottom, the back wall (+Y) and the left wall (-X)
    // turn away, and so does the sheet's one face.
    double hiddenBehindWalls = 0.0, visibleBehindWalls = 0.0, visibleFront = 0.0, sheetVisible = 0.0;
    for (const HlrCurvePiece& p : scene.run(AcGeVector3d(1, -1, 2)))
    {
        if (p.kind != HlrCurvePiece::kLine)
            continue;
        const double length = p.start.distanceTo(p.end);
        if (p.marker == 3)
            sheetVisible += p.visible ? length : 0.0;
        if (p.marker != 1)
            continue;
        // Between two walls turned away: back-bottom, left-bottom and back-left.
        const auto on = [&p](double AcGePoint3d::*a, double va, double AcGePoint3d::*b, double vb)
        { return p.start.*a == va && p.end.*a == va && p.start.*b == vb && p.end.*b == vb; };
        if (on(&AcGePoint3d::y, hi.y, &AcGePoint3d::z, lo.z) ||
            on(&AcGePoint3d::x, lo.x, &AcGePoint3d::z, lo.z) ||
            on(&AcGePoint3d::x, lo.x, &AcGePoint3d::y, hi.y))
            (p.visible ? visibleBehindWalls : hiddenBehindWalls) += length;
        else if (on(&AcGePoint3d::y, lo.y, &AcGePoint3d::z, hi.z) && p.visible)
            visibleFront += length;
    }
    EXPECT_NEAR(hiddenBehindWalls, 10 + 4 + 2, 1e-9);
    EXPECT_EQ(visibleBehindWalls, 0.0);
    EXPECT_NEAR(visibleFront, 10.0, 1e-9); // the front wall's top edge, the opening's near rim
    EXPECT_NEAR(sheetVisible, 16.0, 1e-9); // its four sides
}
