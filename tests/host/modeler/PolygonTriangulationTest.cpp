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

// The corners of an outline in the XY plane, placed.
std::vector<Point3d> Placed(const std::vector<std::array<double, 2>>& corners, const Transf3d& placement)
{
    std::vector<Point3d> points;
    for (const auto& c : corners)
        points.push_back(placement * Point3d(c[0], c[1], 0));
    return points;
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
            const std::vector<Point3d> points = Placed(outline.corners, placement);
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

// An outline whose sides cross is cut at its crossings into the loops it closes there: over every placement
// each triangle lies in a loop, turns as its loop runs, and together they cover every loop once; the
// crossing points lie on both sides that cross, and the triangles are the same wherever the outline stands.
// (A fan over the crossing outline covered ground between its loops.)
TEST(PolygonTriangulation, CrossingOutlinesAreCutIntoTheirLoops)
{
    struct Crossing
    {
        const char* name;
        std::vector<std::array<double, 2>> corners;
        double loopsArea; // the area of the loops, each counted once
    };
    // The floor of a mitred leg too short for its turn: the joint's inner end lies behind the end face, so
    // the floor folds over at (0, 7.4575...).
    const double foldX = -1.31370849898476, foldAt = 8.0 - 16.0 * 1.31370849898476 / 38.6274169979695;
    const Crossing crossings[] = {
        {"bow tie", {{0, 0}, {4, 2}, {4, 0}, {0, 3}}, 3.6 + 1.6},
        {"folded mitre floor",
         {{0, -8}, {0, 8}, {foldX, 8}, {37.3137084989848, -8}},
         37.3137084989848 * (foldAt + 8) / 2 + (8 - foldAt) * -foldX / 2},
        {"pentagram", {{0, 3}, {1.76, -2.43}, {-2.85, 0.93}, {2.85, 0.93}, {-1.76, -2.43}}, 0.0},
    };
    for (const Crossing& crossing : crossings)
    {
        std::vector<std::array<int, 3>> unplaced;
        int index = 0;
        for (const Transf3d& placement : Placements())
        {
            SCOPED_TRACE(std::string(crossing.name) + ", placement " + std::to_string(index++));
            const std::vector<Point3d> points = Placed(crossing.corners, placement);
            const Transf3d back = placement.inverse();
            std::vector<std::array<int, 3>> triangles;
            std::vector<Point3d> cut;
            triangulatePolygon(points, triangles, &cut);
            ASSERT_FALSE(cut.empty());
            std::vector<std::array<double, 2>> flat = crossing.corners;
            for (const Point3d& p : cut)
            {
                const Point3d q = back * p;
                EXPECT_NEAR(q.z, 0.0, 1e-9 * (1 + std::fabs(q.x) + std::fabs(q.y)));
                flat.push_back({q.x, q.y});
            }
            double area = 0.0;
            for (const auto& t : triangles)
            {
                const auto& a = flat[static_cast<size_t>(t[0])];
                const auto& b = flat[static_cast<size_t>(t[1])];
                const auto& c = flat[static_cast<size_t>(t[2])];
                const double twice = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
                const double x = (a[0] + b[0] + c[0]) / 3.0, y = (a[1] + b[1] + c[1]) / 3.0;
                const int winding = WindingAbout(crossing.corners, x, y);
                EXPECT_NE(winding, 0) << "a triangle outside the loops at " << x << ", " << y;
                EXPECT_GE(twice * winding, 0.0) << "a triangle turns against its loop at " << x << ", " << y;
                area += std::fabs(twice) / 2.0;
            }
            if (crossing.loopsArea > 0.0)
            {
                EXPECT_NEAR(area, crossing.loopsArea, 1e-9 * crossing.loopsArea);
            }
            EXPECT_GT(area, 0.0);
            if (unplaced.empty())
                unplaced = triangles;
            else
                EXPECT_EQ(triangles, unplaced) << "the triangles depend on where the outline stands";
        }
    }
}

// The body's triangle output cuts a face whose outline crosses itself into its loops, as callers reading a
// body's triangles (visible edges, tap search) take it: no triangle between the loops.
TEST(PolygonTriangulation, BodyTrianglesOfACrossingFaceLieInItsLoops)
{
    struct Collector : OutputTriangleCallback
    {
        std::vector<std::array<Point3d, 3>> triangles;
        void outputTriangle(Edge* edges[], int count) override
        {
            for (int i = 1; i + 1 < count; ++i)
                triangles.push_back(
                    {edges[0]->startPoint(), edges[i]->startPoint(), edges[i + 1]->startPoint()});
        }
    };
    const std::vector<std::array<double, 2>> fold = {
        {0, -8}, {0, 8}, {-1.31370849898476, 8}, {37.3137084989848, -8}};
    Body floor;
    std::vector<Point3d> corners;
    for (const auto& c : fold)
        corners.emplace_back(c[0], c[1], 0.0);
    new Face(corners.data(), 4, 0, true, floor);
    for (const TriangulationType type : {kGenerateTriangles, kGenerateTrianglesAndQuads})
    {
        Collector collector;
        floor.triangulate(&collector, type, false);
        ASSERT_FALSE(collector.triangles.empty());
        for (const auto& t : collector.triangles)
        {
            const double x = (t[0].x + t[1].x + t[2].x) / 3.0, y = (t[0].y + t[1].y + t[2].y) / 3.0;
            EXPECT_NE(WindingAbout(fold, x, y), 0) << "a triangle between the loops at " << x << ", " << y;
        }
    }
}
