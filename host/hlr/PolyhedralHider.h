// PolyhedralHider: hidden-line removal on a triangle mesh for a parallel projection. It picks the edges
// worth drawing for the view (borders, creases and silhouettes) and cuts any segment into pieces that are
// visible or hidden behind the mesh's triangles. Used by the modeler's hideDisplay and the hidden-line
// service.
//
// How it stays fast when much of the mesh lies behind the rest (a run of fittings seen along its axis):
// - only triangles that can hide anything take part (a triangle seen edge-on hides nothing), binned by
//   their projected boxes in a grid of the view plane, each cell's list nearest first, so that a point
//   looks only at triangles in front of it and stops at the first that hides it;
// - a segment that one triangle hides at both its ends is hidden whole (the triangle is convex and its
//   plane's depth along the segment is linear), which settles most edges of a hidden part at once;
// - any other segment is cut only where its visibility can change: where it crosses the projection of an
//   outline edge (an edge where the hiding surface ends or folds, not one inside a smooth or flat patch)
//   and where it passes through a hiding triangle's plane within that triangle's depth; each piece is
//   then visible or hidden as its midpoint is.
#pragma once

#include "modeler/AModelerGeometry.h"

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

    // towardsViewer: the direction from the scene to the viewer (need not be unit).
    PolyhedralHider(const std::vector<Point3d>& vertices, const std::vector<std::array<int, 3>>& triangles,
                    const Vector3d& towardsViewer);

    // Border edges (one triangle), edges of more than two triangles, creases and silhouettes for the view;
    // with silhouettesOnly, the silhouettes alone.
    std::vector<DrawnEdge> drawnEdges(bool silhouettesOnly = false) const;

    // The segment's pieces in order along it, neighbours of equal visibility merged.
    std::vector<Piece> classify(const Point3d& a, const Point3d& b) const;

private:
    using Box = std::array<double, 4>; // projected box: min u, min v, max u, max v

    // A uniform grid over the view plane: items binned in every cell their box (grown by a margin)
    // overlaps, each cell's items ordered by a rank, highest first.
    class Grid
    {
    public:
        // count items; boxOf(i) and rankOf(i) give item i's box and rank.
        template <class BoxOf, class RankOf>
        void build(std::size_t count, BoxOf boxOf, RankOf rankOf, double margin);
        // The items of the cell holding the point: [begin, end) of the cell's list.
        void cellAt(double u, double v, const int*& begin, const int*& end) const;
        // Calls visit(item) for every item binned in a cell the box overlaps, each once, cell by cell and
        // in each cell by falling rank; visit returns false to leave the rest of that cell.
        template <class Visit> void forEachInBox(const Box& box, Visit visit) const;

    private:
        // Cells overlapped by the box, clamped to the grid: columns i0..i1, rows j0..j1.
        void cellRange(const Box& box, int& i0, int& j0, int& i1, int& j1) const;

        double m_u0 = 0.0, m_v0 = 0.0, m_cellU = 1.0, m_cellV = 1.0;
        int m_columns = 1, m_rows = 1;
        std::vector<int> m_cellStart; // cell c's items: m_items[m_cellStart[c] .. m_cellStart[c + 1])
        std::vector<int> m_items;
        std::vector<std::array<int, 2>> m_firstCell; // each item's lowest column and row
    };

    // What the ray test of a triangle needs, computed once as that test computes it.
    struct Occluder
    {
        Box box;
        Point3d a;
        Vector3d e1, e2, h; // edges from a, and the view crossed with e2
        double det;
        double nearest, farthest; // greatest and least depth of its corners towards the viewer
    };

    // An edge where a hiding surface ends or folds, projected, with the nearest depth of its triangles.
    struct Outline
    {
        double u0, v0, u1, v1;
        double nearest;
    };

    // Calls visit(first, last) for each mesh edge: m_edgeUses[first, last) are its uses.
    template <class Visit> void forEachEdge(Visit visit) const;
    // The corner of triangle t that is neither a nor b (a when there is none).
    int oppositeCorner(int t, int a, int b) const;
    // Whether the triangle hides the point p (projected at pu, pv, at the given depth).
    bool hides(const Occluder& o, const Point3d& p, double pu, double pv, double depth) const;
    // Whether test(o) holds for a hiding triangle o binned at (u, v) whose nearest corner lies in front of
    // depth, trying them nearest first.
    template <class Test> bool anyInFront(double u, double v, double depth, Test test) const;
    bool isHidden(const Point3d& p) const;
    // Whether one triangle hides both ends of a segment, and so all of it.
    bool oneTriangleHides(const Point3d& a, const Point3d& b) const;

    const std::vector<Point3d>& m_vertices;
    const std::vector<std::array<int, 3>>& m_triangles;
    Vector3d m_view; // unit, towards the viewer
    Vector3d m_ex, m_ey;
    double m_eps = 1e-9;
    // The mesh's edges (lower vertex index first) with the triangles on them, sorted by edge.
    struct EdgeUse
    {
        int v0, v1, triangle;
    };
    std::vector<EdgeUse> m_edgeUses;

    std::vector<Occluder> m_occluders; // the triangles that can hide anything
    Grid m_occluderGrid;
    std::vector<Outline> m_outlines;
    Grid m_outlineGrid;
};
} // namespace AModeler
