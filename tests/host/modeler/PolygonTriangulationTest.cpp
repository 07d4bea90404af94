// The triangulation of one polygon face, which containment, mass properties, booleans and hidden lines all
// read faces through: triangles that turn with the outline and cover the region it encloses and nothing else,
// for simple outlines and for outlines that double back or touch themselves, the same however the polygon is
// placed.
#include "modeler/AModeler.h"
#include "modeler/FaceMesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace AModeler;

namespace
{
struct Outline
{
    const char* name;
    std::vector<std::array<double, 2>> corners;
    double area; // of the region the outline encloses
};

const std::vector<Outline>& Outlines()
{
    static const std::vector<Outline> outlines = {
        {"rectangle", {{0, 0}, {4, 0}, {4, 2}, {0, 2}}, 8},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"comb",
         {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
         15 - 2 * 2},
        {"rectangle with corners along its sides",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 0.5}, {3, 1}, {2, 1}, {1, 1}, {0, 1}, {0, 0.5}},
         3},
        // A wall running around an opening: out along the opening's top edge and back, down, out along its
        // bottom edge and back; the opening (x 1 to 2) is not part of it.
        {"wall doubling back around an opening",
         {{0, 0.5}, {1, 0.5}, {2, 0.5}, {1, 0.5}, {1, -0.5}, {2, -0.5}, {1, -0.5}, {0, -0.5}},
         1},
        // A wall running out along a line and back part of the way.
        {"wall with a partial spike", {{0, 0}, {3, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        // A square with a square hole, reached along a bridge taken both ways.
        {"square with a bridged hole",
         {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}, {1, 2}, {1, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 2}, {0, 2}},
         12},
        // Two squares meeting at one corner, the outline passing that corner twice.
        {"squares touching at a corner", {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}, 2},
        // Two heels meeting at a crotch with a gap of 1e-8 between their corners.
        {"crotch with a tiny gap",
         {{0, -5},
          {2, -5},
          {6.35889894, 0},
          {7.6, -9},
          {11.9, -4.75},
          {6.35889894, 1e-8},
          {11.9, 4.75},
          {7.6, 9},
          {6.35889894, 2e-8},
          {2, 5},
          {0, 5}},
         0.0}, // area filled in below
    };
    return outlines;
}

double ShoelaceArea(const std::vector<std::array<double, 2>>& c)
{
    double twice = 0.0;
    for (size_t i = 0; i < c.size(); ++i)
        twice += c[i][0] * c[(i + 1) % c.size()][1] - c[(i + 1) % c.size()][0] * c[i][1];
    return std::fabs(twice) / 2.0;
}

// Winding number of the outline about a point of its plane.
int WindingAbout(const std::vector<std::array<double, 2>>& c, double x, double y)
{
    int winding = 0;
    for (size_t i = 0; i < c.size(); ++i)
    {
        const auto& a = c[i];
        const auto& b = c[(i + 1) % c.size()];
        const double side = (b[0] - a[0]) * (y - a[1]) - (x - a[0]) * (b[1] - a[1]);
        if (a[1] <= y && b[1] > y && side > 0)
            ++winding;
        else if (a[1] > y && b[1] <= y && side < 0)
            --winding;
    }
    return winding;
}

// Where the outline is put: in its own plane, turned about several axes, far away, in millimetres.
std::vector<Transf3d> Placements()
{
    const double pi = std::numbers::pi;
    const Point3d far(31000, -47000, 2500);
    return {Transf3d(),
            Transf3d::rotation(pi / 6, Vector3d::kXDir, Point3d::kOrigin),
            Transf3d::rotation(pi / 4, Vector3d::kYDir, Point3d(3, 1, 0)),
            Transf3d::rotation(pi / 3, Vector3d::kZDir, Point3d::kOrigin),
            Transf3d::rotation(pi, Vector3d::kXDir, Point3d::kOrigin),
            Transf3d::rotation(0.7, Vector3d(1, 2, 3), Point3d::kOrigin),
            Transf3d::translation(far.asVector()) * Transf3d::rotation(2.1, Vector3d(-1, 0.5, 2), far),
            Transf3d::scaling(25.4, Point3d::kOrigin)};
}
} // namespace

// Over every placement: the triangles turn the outline's way, each lies in the region, together they cover
// its area exactly, and they are the same triangles wherever the outline is put.
TEST(PolygonTriangulation, TrianglesCoverTheRegionAndNothingElse)
{
    for (const Outline& outline : Outlines())
    {
        const double area = outline.area > 0.0 ? outline.area : ShoelaceArea(outline.corners);
        std::vector<std::array<int, 3>> unplaced;
        int index = 0;
        for (const Transf3d& placement : Placements())
        {
            SCOPED_TRACE(std::string(outline.name) + ", placement " + std::to_string(index++));
            std::vector<Point3d> points;
            for (const auto& c : outline.corners)
                points.push_back(placement * Point3d(c[0], c[1], 0));
            const double scale = (placement * Vector3d::kXDir).length();
            const Vector3d normal = newellNormal(points).normalize();
            std::vector<std::array<int, 3>> triangles;
            triangulatePolygon(points, triangles);
            double covered = 0.0;
            for (const auto& t : triangles)
            {
                const Point3d& a = points[static_cast<size_t>(t[0])];
                const double twice =
                    ((points[static_cast<size_t>(t[1])] - a) * (points[static_cast<size_t>(t[2])] - a)) %
                    normal;
                EXPECT_GE(twice, -1e-9 * scale * scale) << "a triangle turns against the outline";
                covered += twice / 2.0;
                if (twice <= 1e-12 * scale * scale)
                    continue;
                double x = 0.0, y = 0.0;
                for (const int i : t)
                {
                    x += outline.corners[static_cast<size_t>(i)][0] / 3.0;
                    y += outline.corners[static_cast<size_t>(i)][1] / 3.0;
                }
                EXPECT_NE(WindingAbout(outline.corners, x, y), 0)
                    << "a triangle outside the region at " << x << ", " << y;
            }
            EXPECT_NEAR(covered, area * scale * scale, 1e-9 * area * scale * scale);
            if (unplaced.empty())
                unplaced = triangles;
            else
                EXPECT_EQ(triangles, unplaced) << "the triangles depend on where the outline stands";
        }
    }
}

// A face that doubles back around an opening: a point of the opening is off the body, a point of the wall
// on it. (A fan over the whole outline covered the opening.)
TEST(PolygonTriangulation, OpeningOfADoubledBackWallIsOffTheFace)
{
    Body wall;
    const Point3d corners[8] = {{0, 0.5, 0.5},  {1, 0.5, 0.5},  {2, 0.5, 0.5},  {1, 0.5, 0.5},
                                {1, 0.5, -0.5}, {2, 0.5, -0.5}, {1, 0.5, -0.5}, {0, 0.5, -0.5}};
    new Face(corners, 8, 0, true, wall);
    EXPECT_EQ(wall.contains({1.5, 0.5, 0}), kPointOutside);
    EXPECT_EQ(wall.contains({0.5, 0.5, 0}), kPointOnFace);
    double area = 0.0, volume = 0.0;
    Point3d centroid, moments, products;
    wall.massProperties(area, volume, centroid, moments, products);
    EXPECT_NEAR(area, 1.0, 1e-12);
}
