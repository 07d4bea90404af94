// The modeler's hidden-line display on larger scenes, pinned by the total length of what it shows visible
// and hidden. The totals were measured with a search that tried every triangle against every edge; the
// search that skips what cannot matter (hidden parts, triangles seen edge-on, edges inside flat or smooth
// patches) must classify the same.
#include "modeler/AModeler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace AModeler;

namespace
{
// count fittings along X, 700 apart: tees (a main of radius 100, a branch of radius 75) and elbows (two arms
// of radius 100), their side arms turned a quarter further every other fitting; 24-sided prisms.
Body Fittings(int count)
{
    const Vector3d dirs[4] = {Vector3d::kYDir, Vector3d::kZDir, -Vector3d::kYDir, -Vector3d::kZDir};
    constexpr int kSides = 24;
    Body all;
    for (int i = 0; i < count; ++i)
    {
        const double x0 = 700.0 * i;
        const Vector3d dir = dirs[(i / 2) % 4];
        if (i % 2 == 0)
            all += Body::cylinder(Line3d({x0, 0, 0}, Vector3d(600, 0, 0)), 100.0, kSides) +
                   Body::cylinder(Line3d({x0 + 300, 0, 0}, dir * 250.0), 75.0, kSides);
        else
            all += Body::cylinder(Line3d({x0, 0, 0}, Vector3d(500, 0, 0)), 100.0, kSides) +
                   Body::cylinder(Line3d({x0 + 380, 0, 0}, dir * 300.0), 100.0, kSides);
    }
    return all;
}

// A plate over a field of 36 boxes.
Body Field()
{
    Body field = Body::box({-1, -1, 3}, {6.5, 13, 0.5});
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            field += Body::box({2.0 * i, 2.0 * j, 0}, {1, 1, 1});
    return field;
}

struct Totals : OutputPolylineCallback
{
    double visible = 0.0;
    double hidden = 0.0;
    void outputPolyline(Edge**, const Point3d points[], const double*, int count, bool,
                        bool isVisible) override
    {
        for (int i = 0; i + 1 < count; ++i)
            (isVisible ? visible : hidden) += points[i].distanceTo(points[i + 1]);
    }
};
} // namespace

TEST(HideDisplayTotals, ScenesKeepTheirVisibleAndHiddenLengths)
{
    const Body four = Fittings(4);
    const Body field = Field();
    struct Case
    {
        const char* what;
        const Body& body;
        Vector3d towardsViewer, up;
        double visible, hidden;
    } cases[] = {
        {"four fittings along their axis", four, {1, 0, 0}, {0, 0, 1}, 7263.688328404, 68170.819578313},
        {"four fittings, isometric", four, {1, 1, 1}, {0, 0, 1}, 39147.233523051, 36287.274383666},
        {"four fittings from above", four, {0, 0, 1}, {0, 1, 0}, 34100.310860262, 41334.197046455},
        {"four fittings from behind", four, {-1, 0.3, 0.2}, {0, 0, 1}, 34081.242749284, 41353.265157432},
        {"plate over boxes, oblique", field, {0.2, -0.3, 1}, {0, 0, 1}, 234.6, 277.4},
    };
    for (const Case& c : cases)
    {
        Totals totals;
        const Point3d eye(c.towardsViewer.x, c.towardsViewer.y, c.towardsViewer.z);
        c.body.hideDisplay(Transf3d(Transf3d::kParallel, eye, {0, 0, 0}, c.up), &totals, true,
                           kConnectDrawingImprove);
        EXPECT_NEAR(totals.visible, c.visible, 1e-6) << c.what;
        EXPECT_NEAR(totals.hidden, c.hidden, 1e-6) << c.what;
    }
}
