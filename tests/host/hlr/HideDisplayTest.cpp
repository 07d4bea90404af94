// Tests of the modeler's hidden-line display: which edges are drawn for a view (creases, borders,
// silhouettes, not the facets of curved surfaces) and how they split into visible and hidden pieces.
#include "modeler/AModeler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace AModeler;

namespace
{
struct Segment
{
    Point3d a, b;
    bool visible;
};

struct CollectPolylines : OutputPolylineCallback
{
    std::vector<Segment> segments;
    void outputPolyline(Edge* edges[], const Point3d points[], const double bulges[], int count, bool closed,
                        bool visible) override
    {
        ASSERT_NE(edges, nullptr);
        ASSERT_NE(bulges, nullptr);
        EXPECT_FALSE(closed);
        for (int i = 0; i + 1 < count; ++i)
            segments.push_back({points[i], points[i + 1], visible});
    }
    int count(bool visible) const
    {
        int n = 0;
        for (const Segment& s : segments)
            n += s.visible == visible;
        return n;
    }
    double length(bool visible) const
    {
        double len = 0;
        for (const Segment& s : segments)
            if (s.visible == visible)
                len += s.a.distanceTo(s.b);
        return len;
    }
};

std::vector<Segment> run(const Body& body, const Transf3d& view, bool hidden)
{
    CollectPolylines out;
    body.hideDisplay(view, &out, hidden, kConnectDrawingImprove);
    return out.segments;
}
} // namespace

TEST(HideDisplay, BoxInPlanShowsItsTopOutline)
{
    const Body box = Body::box({0, 0, 0}, {4, 2, 1});
    CollectPolylines out;
    box.hideDisplay(Transf3d(), &out, false, kConnectDrawingImprove);
    EXPECT_EQ(out.count(false), 0);
    EXPECT_NEAR(out.length(true), 12.0, 1e-9);
    for (const Segment& s : out.segments)
    {
        EXPECT_NEAR(s.a.z, 1.0, 1e-12);
        EXPECT_NEAR(s.b.z, 1.0, 1e-12);
    }

    CollectPolylines withHidden;
    box.hideDisplay(Transf3d(), &withHidden, true, kConnectDrawingImprove);
    EXPECT_NEAR(withHidden.length(true), 12.0, 1e-9);
    // The bottom outline lies right under the top one, and the vertical edges point at the viewer.
    EXPECT_NEAR(withHidden.length(false), 12.0 + 4.0, 1e-9);
}

TEST(HideDisplay, BoxInIsometricViewHasNineVisibleAndThreeHiddenEdges)
{
    const Body box = Body::box({0, 0, 0}, {1, 1, 1});
    const Transf3d iso(Transf3d::kParallel, {1, 1, 1}, {0, 0, 0}, {0, 0, 1});
    CollectPolylines out;
    box.hideDisplay(iso, &out, true, kConnectDrawingImprove);
    EXPECT_EQ(out.count(true), 9);
    EXPECT_EQ(out.count(false), 3);
    // The hidden edges all meet at the corner facing away.
    for (const Segment& s : out.segments)
    {
        if (!s.visible)
        {
            EXPECT_TRUE(s.a.isEqual({0, 0, 0}) || s.b.isEqual({0, 0, 0}));
        }
    }
    // Seen from the other side, the same edges swap.
    const Transf3d back(Transf3d::kParallel, {-1, -1, -1}, {0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(run(box, back, false).size(), 9u);
}

TEST(HideDisplay, FacetsOfACylinderShowOnlyAsSilhouettes)
{
    const Body cyl = Body::cylinder(Line3d({0, 0, 0}, Vector3d(10, 0, 0)), 2.0, 36);
    const Transf3d side(Transf3d::kParallel, {0.3, -1, 0.45}, {0, 0, 0}, {0, 0, 1});
    int lengthwise = 0;
    for (const Segment& s : run(cyl, side, false))
        lengthwise += std::abs(s.a.x - s.b.x) > 9.99;
    EXPECT_EQ(lengthwise, 2);
}

TEST(HideDisplay, PlateHidesTheMiddleOfABarBelowIt)
{
    Body scene = Body::box({0, 0, 2}, {4, 4, 1});
    scene += Body::box({-2, 1.5, 0}, {8, 1, 1});
    CollectPolylines out;
    scene.hideDisplay(Transf3d(), &out, true, kConnectDrawingImprove);
    // The bar's top edge at y = 1.5 runs from x = -2 to 6; the plate covers x = 0 to 4.
    std::vector<Segment> onEdge;
    for (const Segment& s : out.segments)
        if (std::abs(s.a.y - 1.5) < 1e-12 && std::abs(s.b.y - 1.5) < 1e-12 && s.a.z == 1.0 && s.b.z == 1.0)
            onEdge.push_back(s);
    double visible = 0, hidden = 0;
    for (const Segment& s : onEdge)
    {
        (s.visible ? visible : hidden) += s.a.distanceTo(s.b);
        const double mid = (s.a.x + s.b.x) / 2;
        EXPECT_EQ(s.visible, mid < 0 || mid > 4) << mid;
    }
    EXPECT_NEAR(visible, 4.0, 1e-9);
    EXPECT_NEAR(hidden, 4.0, 1e-9);
}

TEST(HideDisplay, RunOfCylindersSeenAlongItsAxisShowsOnlyTheNearestEnd)
{
    // Every outline lies on the same circle in the view: only the cap nearest the viewer is visible; the
    // others, the lengthwise edges (seen end-on) and the far caps are hidden.
    Body run3;
    for (int i = 0; i < 3; ++i)
        run3 += Body::cylinder(Line3d({20.0 * i, 0, 0}, Vector3d(10, 0, 0)), 2.0, 24);
    CollectPolylines out;
    run3.hideDisplay(Transf3d(Transf3d::kParallel, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}), &out, true);
    const double capPerimeter = 24 * 2 * 2.0 * std::sin(std::numbers::pi / 24);
    EXPECT_NEAR(out.length(true), capPerimeter, 1e-9);
    for (const Segment& s : out.segments)
        EXPECT_TRUE(!s.visible || (s.a.x == 50.0 && s.b.x == 50.0));
    EXPECT_NEAR(out.length(false), 5 * capPerimeter + 3 * 24 * 10.0, 1e-6);
}

TEST(HideDisplay, PlateOverAFieldOfBoxesSeenFromAbove)
{
    // Enough triangles for the view plane to be binned in many cells. The plate covers the three columns
    // of boxes at x < 5.5; the other boxes' tops and the plate's outline are all that is visible.
    Body scene = Body::box({-1, -1, 3}, {6.5, 13, 0.5});
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            scene += Body::box({2.0 * i, 2.0 * j, 0}, {1, 1, 1});
    CollectPolylines out;
    scene.hideDisplay(Transf3d(), &out, true);
    EXPECT_NEAR(out.length(true), 18 * 4 + 2 * (6.5 + 13), 1e-9);
    for (const Segment& s : out.segments)
        EXPECT_TRUE(!s.visible || s.a.z == 3.5 || (s.a.z == 1.0 && s.a.x > 5.5)) << s.a.x << " " << s.a.z;
}

TEST(HideDisplay, OutputTransformAndEmptyBody)
{
    const Body box = Body::box({0, 0, 0}, {1, 1, 1});
    const Transf3d shift = Transf3d::translation({100, 0, 0});
    CollectPolylines out;
    box.hideDisplay(Transf3d(), &out, false, kNoDrawingImprove, &shift);
    ASSERT_FALSE(out.segments.empty());
    for (const Segment& s : out.segments)
        EXPECT_GE(s.a.x, 100.0);
    CollectPolylines none;
    Body().hideDisplay(Transf3d(), &none);
    box.hideDisplay(Transf3d(), nullptr);
    EXPECT_TRUE(none.segments.empty());
}

TEST(ViewTransform, MapsTargetToOriginAndLooksFromTheViewPoint)
{
    const Transf3d v(Transf3d::kParallel, {10, 0, 0}, {1, 2, 3}, {0, 0, 1});
    EXPECT_TRUE((v * Point3d(1, 2, 3)).isEqual(Point3d::kOrigin, 1e-12));
    EXPECT_TRUE(v.viewDirection().isEqual((Point3d(10, 0, 0) - Point3d(1, 2, 3)).normalize(), 1e-12));
    // Eye y follows the up vector made perpendicular to the view.
    const Vector3d up = v * Vector3d(0, 0, 1);
    EXPECT_NEAR(up.x, 0.0, 1e-12);
    EXPECT_GT(up.y, 0.0);
    EXPECT_TRUE(Transf3d().viewDirection().isEqual(Vector3d::kZDir));
    EXPECT_TRUE((v.inverse() * v).isIdentity(1e-12));
}

TEST(HideDisplay, SectionedBodySeenAlongThePlaneNormalShowsItsCut)
{
    // The section view of a part: cut at z = 1, seen from the side the plane's normal points to.
    Body body = Body::box({0, 0, 0}, {2, 2, 2});
    body -= Body::cylinder(Line3d({1, 1, -1}, Vector3d(0, 0, 4)), 0.5, 36);
    body.section(Plane({0, 0, 1}, {0, 0, 1}));
    CollectPolylines out;
    body.hideDisplay(Transf3d(Transf3d::kParallel, {0, 0, 1}, {0, 0, 0}, {0, 1, 0}), &out, false,
                     kConnectDrawingImprove);
    ASSERT_FALSE(out.segments.empty());
    for (const Segment& s : out.segments)
    {
        EXPECT_NEAR(s.a.z, 1.0, 1e-9);
        EXPECT_NEAR(s.b.z, 1.0, 1e-9);
    }
    // The square outline and the 36-sided hole.
    const double hole = 36 * 2 * 0.5 * std::sin(3.141592653589793 / 36);
    EXPECT_NEAR(out.length(true), 8.0 + hole, 1e-9);
}
