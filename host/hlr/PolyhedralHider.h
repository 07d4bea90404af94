// PolyhedralHider: hidden-line removal on a triangle mesh for a parallel projection. It picks the edges
// worth drawing for the view (borders, creases and silhouettes) and cuts any segment into pieces that are
// visible or hidden behind the mesh's triangles. Used by the modeler's hideDisplay and the hidden-line
// service.
//
// Design note. A point is hidden when a triangle (its border included) lies in front of it along the view.
// Seen from one side, a triangle hides one stretch of a segment at most: the triangle is convex, and its
// barycentric coordinates and its plane's distance along the view change linearly along the segment. The
// solver works on those stretches:
// - only triangles that can hide anything take part: not one seen edge-on, nor one whose projection is
//   exactly that of a triangle lying nowhere behind it (a run of equal parts seen along its axis stacks
//   such copies); they are binned by their projected boxes in a grid of the view plane whose cells are
//   about as large as a typical triangle, each cell's list nearest first;
// - a segment is followed through the cells its projection crosses; in each cell the triangles in front of
//   the segment's part there are taken nearest first, each giving the stretch it hides (a triangle the part
//   lies clearly outside of is passed over before its stretch is worked out). Once the stretches found
//   cover the part, nothing further back can change it and the cell is left: a segment deep inside a stack
//   of parts is settled by the few triangles in front, however many lie between;
// - a segment not covered whole is cut where a triangle's stretch begins or ends (where the segment crosses
//   the triangle's border or passes through its plane) and each piece is visible or hidden as its midpoint
//   is.
// The stretch that covers uses the point test's tolerances (a border within a small fraction of the
// triangle, a plane more than the scene's tolerance in front); the cuts are the exact crossings, so that a
// piece's ends do not move with the tolerances.
//
// Why not the earlier search: it cut every segment at each crossing with an outline edge in front of it and
// tried every triangle in front for plane crossings. Seen along a run of fittings every fitting's outline
// projects onto the others', so a segment far back met the outlines and triangles of every fitting in front
// of it, and the cost of a scene grew with the square of its parts (a hundred fittings cost sixty times
// ten). Its grid also grew finer with the count of triangles alone, so that triangles stacked over the same
// cells were binned in ever more of them.
#pragma once

#include "modeler/AModelerGeometry.h"

#include <algorithm>
#include <array>
#include <vector>

namespace AModeler
{
class PolyhedralHider
{
public:
    // Facets meeting at less than this angle (degrees) approximate one curved surface: the edge between
    // them is drawn only where it is a silhouette. Cylinders of 36 and 72 sides meet at 10 and 5 degrees.
    static constexpr double kSmoothEdgeAngle = 13.0;

    struct Piece
    {
        double t0, t1; // parameters along the segment, 0 at its start and 1 at its end
        bool visible;
    };

    struct DrawnEdge
    {
        int v0, v1;   // mesh vertex indices
        int triangle; // one triangle the edge belongs to
    };

    // towardsViewer: the direction from the scene to the viewer (need not be unit). The hider reads the mesh
    // while it lives: both must outlive it.
    PolyhedralHider(const std::vector<Point3d>& vertices, const std::vector<std::array<int, 3>>& triangles,
                    const Vector3d& towardsViewer);

    // The mesh's border edges (one triangle), edges of more than two triangles, creases and silhouettes for
    // the view; with silhouettesOnly, the silhouettes alone.
    static std::vector<DrawnEdge> drawnEdges(const std::vector<Point3d>& vertices,
                                             const std::vector<std::array<int, 3>>& triangles,
                                             const Vector3d& towardsViewer, bool silhouettesOnly = false);

    // The segment's pieces in order along it, neighbours of equal visibility merged.
    std::vector<Piece> classify(const Point3d& a, const Point3d& b) const;

private:
    using Box = std::array<double, 4>; // projected box: min u, min v, max u, max v

    // A uniform grid over the view plane: items binned in every cell their box (grown by a margin)
    // overlaps, each cell's list in item order.
    class Grid
    {
    public:
        // count items; boxOf(i) gives item i's box.
        template <class BoxOf> void build(std::size_t count, BoxOf boxOf, double margin);
        // The items of the cell holding the point: [begin, end) of the cell's list.
        void cellAt(double u, double v, const int*& begin, const int*& end) const;
        // Calls visit(begin, end, t0, t1) for each cell the segment (u, v) + t (du, dv), 0 <= t <= 1, passes
        // through, with the cell's items and the segment's parameters inside the cell (the outer cells
        // reaching to infinity), column by column.
        template <class Visit>
        void forEachCellAlong(double u, double v, double du, double dv, Visit visit) const;

    private:
        // Cells overlapped by the box, clamped to the grid: columns i0..i1, rows j0..j1.
        void cellRange(const Box& box, int& i0, int& j0, int& i1, int& j1) const;
        void cellItems(int i, int j, const int*& begin, const int*& end) const;

        double m_u0 = 0.0, m_v0 = 0.0, m_cellU = 1.0, m_cellV = 1.0;
        int m_columns = 1, m_rows = 1;
        std::vector<int> m_cellStart; // cell c's items: m_items[m_cellStart[c] .. m_cellStart[c + 1])
        std::vector<int> m_items;
    };

    // A triangle that can hide anything: its projected box and its nearest depth, what the walks sort and
    // skip by. What the point test needs is worked out from the mesh when a walk reaches the triangle: most
    // triangles of a deep scene are never reached, and the scene's memory stays that of its mesh.
    struct Occluder
    {
        std::array<double, 3> u, v; // projected corners
        double nearest;             // greatest depth of its corners towards the viewer
        int triangle;
        // Not nearly seen edge-on, so that a part of a segment clearly outside one of its projected sides
        // can be passed over before the point test is worked out (that test's own rounding is then far
        // smaller than the distance taken as clear).
        bool wellShaped;

        Box box() const
        {
            return {std::min({u[0], u[1], u[2]}), std::min({v[0], v[1], v[2]}), std::max({u[0], u[1], u[2]}),
                    std::max({v[0], v[1], v[2]})};
        }
    };
    // Whether the segment (u0, v0)-(u1, v1) lies clearly outside one side of the occluder's projection.
    bool clearlyOutside(const Occluder& o, double u0, double v0, double u1, double v1) const;

    // The triangle's corner a, its edges from a, the view crossed with e2, and e1 . h, as the point test
    // uses them.
    struct Frame
    {
        Point3d a;
        Vector3d e1, e2, h;
        double det;
    };
    Frame frameOf(const Occluder& o) const;

    // A point's barycentric coordinates in a triangle and its distance to the triangle's plane along the
    // view (positive when the plane is in front), as the point test computes them.
    struct Barycentric
    {
        double u, v, w;
    };
    Barycentric barycentric(const Frame& f, const Point3d& p) const;
    // Whether the triangle hides the point p (projected at pu, pv, at the given depth).
    bool hides(const Occluder& o, const Point3d& p, double pu, double pv, double depth) const;
    bool isHidden(const Point3d& p) const;

    const std::vector<Point3d>& m_vertices;
    const std::vector<std::array<int, 3>>& m_triangles;
    Vector3d m_view; // unit, towards the viewer
    Vector3d m_ex, m_ey;
    double m_eps = 1e-9;
    std::vector<Occluder> m_occluders; // the triangles that can hide anything
    Grid m_grid;
};
} // namespace AModeler
