// Tests of the hidden-line solver on hand-made meshes: triangles that project onto each other hide only
// where they lie in front, whichever comes first, and a segment is hidden exactly where some triangle lies
// in front of it, however the triangles in front share the work.
#include "hlr/PolyhedralHider.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace AModeler;

namespace
{
// The hidden length of the segment a-b, and how many pieces it comes back in.
struct Hidden
{
    double length = 0.0;
    std::size_t pieces = 0;
};

Hidden hiddenOf(const PolyhedralHider& hider, const Point3d& a, const Point3d& b)
{
    Hidden out;
    const std::vector<PolyhedralHider::Piece> pieces = hider.classify(a, b);
    out.pieces = pieces.size();
    for (const PolyhedralHider::Piece& p : pieces)
        if (!p.visible)
            out.length += (p.t1 - p.t0) * a.distanceTo(b);
    return out;
}

// A triangle over (0,0), (4,0), (0,4) in the plan, its corners at the given heights.
void addTriangle(std::vector<Point3d>& vertices, std::vector<std::array<int, 3>>& triangles, double z0,
                 double z1, double z2)
{
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{0, 0, z0}, {4, 0, z1}, {0, 4, z2}});
    triangles.push_back({first, first + 1, first + 2});
}
} // namespace

// Seen from above, two triangles over the same plan whose planes cross at y = 2: the first is in front of
// the segment below y = 2, the second above. Either may come first in the mesh; a third copy lying below
// both hides nothing more and a fourth above both hides everything.
TEST(PolyhedralHider, TrianglesOverTheSamePlanHideWhereEachLiesInFront)
{
    const Point3d a(0.5, 0.2, 0.0), b(0.5, 3.0, 0.0);
    struct Case
    {
        std::string what;
        std::vector<std::array<double, 3>> heights; // corner heights of each triangle, in mesh order
        double hidden;
    } cases[] = {
        {"rising first", {{1, 1, -1}, {-1, -1, 1}}, 2.8},
        {"falling first", {{-1, -1, 1}, {1, 1, -1}}, 2.8},
        {"rising alone", {{1, 1, -1}}, 1.8},
        {"falling alone", {{-1, -1, 1}}, 1.0},
        {"a copy below both", {{1, 1, -1}, {-2, -2, -2}}, 1.8},
        {"a copy below, listed first", {{-2, -2, -2}, {-1, -1, 1}}, 1.0},
        {"a copy above both", {{1, 1, -1}, {-1, -1, 1}, {3, 3, 3}}, 2.8},
        {"the same triangle twice", {{-1, -1, 1}, {-1, -1, 1}}, 1.0},
    };
    for (const Case& c : cases)
    {
        std::vector<Point3d> vertices;
        std::vector<std::array<int, 3>> triangles;
        for (const auto& h : c.heights)
            addTriangle(vertices, triangles, h[0], h[1], h[2]);
        const PolyhedralHider hider(vertices, triangles, Vector3d::kZDir);
        EXPECT_NEAR(hiddenOf(hider, a, b).length, c.hidden, 1e-9) << c.what;
    }
}

// A segment under a floor of many small triangles in front of it, and behind that a stack of copies of the
// floor: hidden whole, in one piece; moved out past the floor's edge it shows where it leaves the floor.
TEST(PolyhedralHider, SegmentUnderAFloorOfTrianglesIsHiddenWholeAndShowsPastItsEdge)
{
    std::vector<Point3d> vertices;
    std::vector<std::array<int, 3>> triangles;
    constexpr int kCells = 20;
    for (int layer = 0; layer < 6; ++layer)
    {
        const double z = 1.0 - layer; // the first layer in front of the segment, the others behind it
        for (int i = 0; i < kCells; ++i)
            for (int j = 0; j < kCells; ++j)
            {
                const int first = static_cast<int>(vertices.size());
                vertices.insert(vertices.end(), {{double(i), double(j), z},
                                                 {double(i + 1), double(j), z},
                                                 {double(i + 1), double(j + 1), z},
                                                 {double(i), double(j + 1), z}});
                triangles.push_back({first, first + 1, first + 2});
                triangles.push_back({first, first + 2, first + 3});
            }
    }
    const PolyhedralHider hider(vertices, triangles, Vector3d(0.1, -0.2, 1.0));
    const Hidden under = hiddenOf(hider, {0.5, 0.7, 0.5}, {19.3, 18.1, 0.4});
    EXPECT_EQ(under.pieces, 1u);
    EXPECT_NEAR(under.length, Point3d(0.5, 0.7, 0.5).distanceTo({19.3, 18.1, 0.4}), 1e-9);

    // Seen straight from above, from x = 10 to x = 30 at depth 0.5: under the floor up to x = 20.
    const PolyhedralHider above(vertices, triangles, Vector3d::kZDir);
    const Hidden out = hiddenOf(above, {10.0, 5.5, 0.5}, {30.0, 5.5, 0.5});
    EXPECT_EQ(out.pieces, 2u);
    EXPECT_NEAR(out.length, 10.0, 1e-9);
}
