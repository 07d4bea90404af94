// Geometry the invariant checks measure with: distances between point sets, the triangles of a modeler body
// and distances to them, and plan polygons.
#pragma once

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "modeler/AModeler.h"

#include <unordered_map>
#include <vector>

struct Triangle
{
    AcGePoint3d a, b, c;
    // The body face it was cut from; null when not known.
    const AModeler::Face* face = nullptr;
    double Area() const { return (b - a).crossProduct(c - a).length() / 2.0; }
    // The smallest of its three heights: a needle has area but next to no width.
    double MinHeight() const;
};

// The larger of the two directed distances: how far the farthest point of either set lies from the other set.
// worst receives that point.
double SetDistance(const std::vector<AcGePoint3d>& a, const std::vector<AcGePoint3d>& b, AcGePoint3d* worst);

std::vector<Triangle> BodyTriangles(const AModeler::Body& body);
// How far a point lies outside a planar face's polygon, measured in the face's plane (0 inside or on it).
double DistanceOutsideFace(const AcGePoint3d& p, const AModeler::Face& face);
AcGePoint3d ClosestPointOnTriangle(const AcGePoint3d& p, const Triangle& t);

// Distances to the surface of a set of triangles, bucketed by their boxes.
class Surface
{
public:
    explicit Surface(std::vector<Triangle> triangles);
    bool Empty() const { return m_triangles.empty(); }
    // The distance to the nearest triangle; limit: nothing farther is looked for (answers limit then).
    double Distance(const AcGePoint3d& p, double limit) const;
    const std::vector<Triangle>& Triangles() const { return m_triangles; }

private:
    struct Cell
    {
        long i, j, k;
    };
    Cell CellOf(const AcGePoint3d& p) const;
    static long long Key(long i, long j, long k);

    std::vector<Triangle> m_triangles;
    std::vector<AcGePoint3d> m_low, m_high;
    AcGePoint3d m_origin;
    double m_cell = 1.0;
    std::unordered_map<long long, std::vector<std::size_t>> m_cells;
};

// Plan (XY) geometry.
struct Point2
{
    double x = 0.0, y = 0.0;
};
double DistanceToSegment2(const Point2& p, const Point2& a, const Point2& b);
// Inside or within tolerance of the triangle.
bool NearTriangle2(const Point2& p, const Point2& a, const Point2& b, const Point2& c, double tolerance);
// Even-odd inside test; on the boundary within tolerance counts as inside.
bool InsideOrOnPolygon2(const Point2& p, const std::vector<Point2>& polygon, double tolerance);
// No two non-neighbouring sides of the closed polygon meet (tolerance: how near counts as meeting).
bool IsSimplePolygon2(const std::vector<Point2>& polygon, double tolerance, Point2* where);
