// PolyhedralHider: hidden-line removal on a triangle mesh for a parallel projection. It picks the edges
// worth drawing for the view (borders, creases and silhouettes) and cuts any segment into pieces that are
// visible or hidden behind the mesh's triangles. Used by the modeler's hideDisplay and the hidden-line
// service. The projected triangles are binned in a uniform grid of the view plane, so that a segment or a
// point meets only the triangles whose projected boxes share its cells.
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
    bool isHidden(const Point3d& p) const;
    void buildGrid();
    // Cells overlapped by the view-plane box, clamped to the grid: columns i0..i1, rows j0..j1.
    void cellRange(double minU, double minV, double maxU, double maxV, int& i0, int& j0, int& i1,
                   int& j1) const;
    // Indices of the triangles binned in the cells the box overlaps, each once.
    void candidates(double minU, double minV, double maxU, double maxV, std::vector<int>& out) const;

    const std::vector<Point3d>& m_vertices;
    const std::vector<std::array<int, 3>>& m_triangles;
    Vector3d m_view; // unit, towards the viewer
    Vector3d m_ex, m_ey;
    std::vector<std::array<double, 4>>
        m_boxes;                   // projected bounding box of each triangle: min u, min v, max u, max v
    std::vector<double> m_nearest; // each triangle's greatest depth towards the viewer (its nearest corner)
    double m_eps = 1e-9;

    // The grid: m_columns x m_rows cells of m_cellU x m_cellV from (m_u0, m_v0); the triangles of cell
    // (i, j) are m_cellTriangles[m_cellStart[c] .. m_cellStart[c + 1]) with c = j * m_columns + i. Each
    // triangle is binned by its projected box grown by m_eps.
    double m_u0 = 0.0, m_v0 = 0.0, m_cellU = 1.0, m_cellV = 1.0;
    int m_columns = 1, m_rows = 1;
    std::vector<int> m_cellStart;
    std::vector<int> m_cellTriangles;
    std::vector<std::array<int, 2>> m_firstCell; // each triangle's lowest column and row
};
} // namespace AModeler
