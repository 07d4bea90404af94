// FaceMesh: a body's faces as one indexed triangle mesh (coincident corners welded, each triangle knowing
// its source face), and the triangulation of one planar polygon. Internal to the modeler and the hidden-line
// code; the module never sees it.
// Implemented in FaceMesh.cpp (normal, quad test, welder, mesh) and PolygonTriangulation.cpp (triangulation).
#pragma once

#include "modeler/AModelerGeometry.h"

#include <array>
#include <vector>

namespace AModeler
{
class Body;
class Face;

// Newell normal of a polygon: its length is twice the polygon's area; null for a degenerate polygon.
Vector3d newellNormal(const std::vector<Point3d>& points);

// Triangles of a planar polygon (indices into points) that cover the region the outline encloses and nothing
// else, turning as the points run; the same for the polygon wherever it stands and however it is turned (but
// for a corner whose rounding a move carries across the grid the picture is rounded to).
// Corners repeated in a row and spikes (an outline running out along a line and back, as a wall doubling
// back around an opening does) enclose nothing and take no triangle; an outline that touches itself is cut
// along its own sides. An outline whose sides cross is cut at its crossings into the loops it closes there,
// each covered as it runs (a loop running against the outline's normal takes triangles turning back), when
// crossings is given: the crossing points are put there, and index points.size() + k names crossing k.
// Without it such an outline, as a polygon without area, gives a fan.
void triangulatePolygon(const std::vector<Point3d>& points, std::vector<std::array<int, 3>>& triangles,
                        std::vector<Point3d>* crossings = nullptr);

// The triangles of a face, cut at its crossings (see triangulatePolygon); points is the face's corners and
// then the crossing points, which the triangles index.
void triangulateFace(const Face& face, std::vector<std::array<int, 3>>& triangles,
                     std::vector<Point3d>& points);

// Ear clipping of the polygon as its corners stand, with no tolerance and no fallback: each ear turns left
// however little and holds no other corner, not even on its sides. False when it finds no ear. Stricter than
// triangulatePolygon; for callers that must know a polygon has no corner that only rounding decides.
bool clipEarsStrictly(const std::vector<Point3d>& points, std::vector<std::array<int, 3>>& triangles);

// True when the four points form a convex quadrilateral in one plane (within tol).
bool isConvexPlanarQuad(const std::vector<Point3d>& points, double tol);

struct FaceMesh
{
    std::vector<Point3d> vertices;
    std::vector<std::array<int, 3>> triangles;
    std::vector<int> triangleFace; // index of the body face each triangle came from

    // Welds corners closer than weldTolerance; drops triangles that collapse when welded. cutCrossings: a
    // face whose outline crosses itself is cut into its loops (triangulateFace), else fanned (a boolean
    // refuses it either way, as a mesh that intersects itself).
    static FaceMesh fromBody(const Body& body, double weldTolerance, bool cutCrossings);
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
