// FaceMesh: a body's faces as one indexed triangle mesh (coincident corners welded, each triangle knowing
// its source face), and the ear-clipping triangulation of one planar polygon. Internal to the modeler and
// the hidden-line code; the module never sees it.
#pragma once

#include "modeler/AModelerGeometry.h"

#include <array>
#include <vector>

namespace AModeler
{
class Body;

// Newell normal of a polygon: its length is twice the polygon's area; null for a degenerate polygon.
Vector3d newellNormal(const std::vector<Point3d>& points);

// Triangles of a planar polygon (indices into points), by ear clipping in the polygon's own plane; a
// degenerate polygon gives a fan. Orientation follows the points' order.
void triangulatePolygon(const std::vector<Point3d>& points, std::vector<std::array<int, 3>>& triangles);

// True when the four points form a convex quadrilateral in one plane (within tol).
bool isConvexPlanarQuad(const std::vector<Point3d>& points, double tol);

struct FaceMesh
{
    std::vector<Point3d> vertices;
    std::vector<std::array<int, 3>> triangles;
    std::vector<int> triangleFace; // index of the body face each triangle came from

    // Welds corners closer than weldTolerance; drops triangles that collapse when welded.
    static FaceMesh fromBody(const Body& body, double weldTolerance);
};

// Merges points within a tolerance (grid hashing; 0 merges equal points only): index of the first point
// kept near each one.
class PointWelder
{
public:
    explicit PointWelder(double tolerance);
    ~PointWelder();
    PointWelder(const PointWelder&) = delete;
    PointWelder& operator=(const PointWelder&) = delete;
    int add(const Point3d& p, std::vector<Point3d>& points);

private:
    struct Impl;
    Impl* m_impl;
};
} // namespace AModeler
