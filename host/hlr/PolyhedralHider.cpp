// Hidden-line removal on a triangle mesh (see PolyhedralHider.h). Every segment is cut where its projection
// crosses a projected triangle edge or where it pierces a triangle; each piece is then visible or hidden
// as its midpoint is. Only the triangles binned in the grid cells under the segment or point are tried.
#include "hlr/PolyhedralHider.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace AModeler
{
PolyhedralHider::PolyhedralHider(const std::vector<Point3d>& vertices,
                                 const std::vector<std::array<int, 3>>& triangles,
                                 const Vector3d& towardsViewer)
    : m_vertices(vertices), m_triangles(triangles), m_view(towardsViewer.normalize())
{
    if (m_view.isNull())
        m_view = Vector3d::kZDir;
    m_ex = m_view.perpVector();
    m_ey = m_view * m_ex;
    double size = 1.0;
    for (const Point3d& p : m_vertices)
        size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    m_eps = 1e-9 * size;
    m_boxes.reserve(m_triangles.size());
    m_nearest.reserve(m_triangles.size());
    for (const auto& t : m_triangles)
    {
        std::array<double, 4> box = {1e300, 1e300, -1e300, -1e300};
        double nearest = -1e300;
        for (int i : t)
        {
            const Vector3d p = m_vertices[static_cast<size_t>(i)].asVector();
            const double u = p % m_ex, v = p % m_ey;
            box = {std::min(box[0], u), std::min(box[1], v), std::max(box[2], u), std::max(box[3], v)};
            nearest = std::max(nearest, p % m_view);
        }
        m_boxes.push_back(box);
        m_nearest.push_back(nearest);
    }
    buildGrid();
}

void PolyhedralHider::buildGrid()
{
    double minU = 1e300, minV = 1e300, maxU = -1e300, maxV = -1e300;
    for (const auto& box : m_boxes)
    {
        minU = std::min(minU, box[0]);
        minV = std::min(minV, box[1]);
        maxU = std::max(maxU, box[2]);
        maxV = std::max(maxV, box[3]);
    }
    const size_t count = m_boxes.size();
    // About one cell per four triangles, at most 256 x 256; fewer when the triangles' boxes are so large
    // that binning them would take more than a fixed number of entries per triangle (a mesh seen along
    // its axis stacks every cap over the same cells).
    int side = static_cast<int>(std::clamp(std::sqrt(static_cast<double>(count) / 4.0), 1.0, 256.0));
    if (count == 0 || !(maxU >= minU) || !(maxV >= minV))
        side = 1;
    constexpr size_t kEntriesPerTriangle = 64;
    const size_t budget = kEntriesPerTriangle * count + 4096;
    std::vector<int> cellCount;
    for (;;)
    {
        m_columns = m_rows = side;
        m_u0 = minU - m_eps;
        m_v0 = minV - m_eps;
        m_cellU = std::max((maxU - minU + 2.0 * m_eps) / side, 1e-300);
        m_cellV = std::max((maxV - minV + 2.0 * m_eps) / side, 1e-300);
        size_t entries = 0;
        for (const auto& box : m_boxes)
        {
            int i0, j0, i1, j1;
            cellRange(box[0] - m_eps, box[1] - m_eps, box[2] + m_eps, box[3] + m_eps, i0, j0, i1, j1);
            entries += static_cast<size_t>(i1 - i0 + 1) * static_cast<size_t>(j1 - j0 + 1);
        }
        if (entries <= budget || side == 1)
            break;
        side = std::max(1, side / 2);
    }
    const auto cells = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
    m_cellStart.assign(cells + 1, 0);
    auto forEachCell = [&](size_t t, auto&& fn)
    {
        const auto& box = m_boxes[t];
        int i0, j0, i1, j1;
        cellRange(box[0] - m_eps, box[1] - m_eps, box[2] + m_eps, box[3] + m_eps, i0, j0, i1, j1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                fn(static_cast<size_t>(j) * static_cast<size_t>(m_columns) + static_cast<size_t>(i));
    };
    m_firstCell.resize(count);
    for (size_t t = 0; t < count; ++t)
    {
        const auto& box = m_boxes[t];
        int i1, j1;
        cellRange(box[0] - m_eps, box[1] - m_eps, box[2] + m_eps, box[3] + m_eps, m_firstCell[t][0],
                  m_firstCell[t][1], i1, j1);
        forEachCell(t, [&](size_t c) { ++m_cellStart[c + 1]; });
    }
    for (size_t c = 0; c < cells; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
    m_cellTriangles.resize(static_cast<size_t>(m_cellStart[cells]));
    std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (size_t t = 0; t < count; ++t)
        forEachCell(t,
                    [&](size_t c) { m_cellTriangles[static_cast<size_t>(fill[c]++)] = static_cast<int>(t); });
}

void PolyhedralHider::cellRange(double minU, double minV, double maxU, double maxV, int& i0, int& j0, int& i1,
                                int& j1) const
{
    // Clamped in floating point first, so that far or non-finite coordinates cannot overflow the conversion.
    auto index = [](double x, double origin, double cell, int n)
    {
        const double q = std::floor((x - origin) / cell);
        if (!(q > 0.0))
            return 0;
        return q >= n - 1 ? n - 1 : static_cast<int>(q);
    };
    i0 = index(minU, m_u0, m_cellU, m_columns);
    i1 = index(maxU, m_u0, m_cellU, m_columns);
    j0 = index(minV, m_v0, m_cellV, m_rows);
    j1 = index(maxV, m_v0, m_cellV, m_rows);
}

void PolyhedralHider::candidates(double minU, double minV, double maxU, double maxV,
                                 std::vector<int>& out) const
{
    out.clear();
    int i0, j0, i1, j1;
    cellRange(minU, minV, maxU, maxV, i0, j0, i1, j1);
    // A triangle binned in several of these cells is taken in the first of them only: the cell where its
    // own range and the query's begin to overlap.
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
        {
            const size_t c = static_cast<size_t>(j) * static_cast<size_t>(m_columns) + static_cast<size_t>(i);
            for (int k = m_cellStart[c]; k < m_cellStart[c + 1]; ++k)
            {
                const int t = m_cellTriangles[static_cast<size_t>(k)];
                const std::array<int, 2>& first = m_firstCell[static_cast<size_t>(t)];
                if (std::max(i0, first[0]) == i && std::max(j0, first[1]) == j)
                    out.push_back(t);
            }
        }
}

std::vector<PolyhedralHider::DrawnEdge> PolyhedralHider::drawnEdges(bool silhouettesOnly) const
{
    std::map<std::pair<int, int>, std::vector<int>> edgeTriangles;
    for (size_t t = 0; t < m_triangles.size(); ++t)
        for (int k = 0; k < 3; ++k)
        {
            const int a = m_triangles[t][static_cast<size_t>(k)],
                      b = m_triangles[t][static_cast<size_t>((k + 1) % 3)];
            edgeTriangles[{std::min(a, b), std::max(a, b)}].push_back(static_cast<int>(t));
        }
    const double cosSmooth = std::cos(kSmoothEdgeAngle * std::numbers::pi / 180.0);
    auto vertex = [&](int i) { return m_vertices[static_cast<size_t>(i)]; };
    auto normal = [&](int t)
    {
        const auto& tri = m_triangles[static_cast<size_t>(t)];
        return ((vertex(tri[1]) - vertex(tri[0])) * (vertex(tri[2]) - vertex(tri[0]))).normalize();
    };
    auto opposite = [&](int t, int a, int b)
    {
        for (int i : m_triangles[static_cast<size_t>(t)])
            if (i != a && i != b)
                return vertex(i);
        return vertex(a);
    };
    std::vector<DrawnEdge> drawn;
    for (const auto& [edge, tris] : edgeTriangles)
    {
        const auto [a, b] = edge;
        if (tris.size() != 2)
        {
            if (!silhouettesOnly)
                drawn.push_back({a, b, tris.front()});
            continue;
        }
        // Crease: the facets' planes meet at more than the smooth angle (orientation-free).
        const bool crease = std::fabs(normal(tris[0]) % normal(tris[1])) < cosSmooth;
        // Silhouette: both facets lie on the same side of the plane through the edge and the view.
        const Vector3d side = (vertex(b) - vertex(a)) * m_view;
        const double s0 = side % (opposite(tris[0], a, b) - vertex(a));
        const double s1 = side % (opposite(tris[1], a, b) - vertex(a));
        const double scale = (vertex(b) - vertex(a)).lengthSqrd();
        const bool silhouette = s0 * s1 > 1e-12 * scale * scale;
        const bool draw = silhouettesOnly ? silhouette : crease || silhouette;
        if (draw)
            drawn.push_back({a, b, tris.front()});
    }
    return drawn;
}

bool PolyhedralHider::isHidden(const Point3d& p) const
{
    // A ray from p towards the viewer that meets a triangle (its border included) in front of p.
    const double pu = p.asVector() % m_ex, pv = p.asVector() % m_ey, depth = p.asVector() % m_view;
    // The cell of p holds every triangle whose box comes within m_eps of it.
    int i, j, i1, j1;
    cellRange(pu, pv, pu, pv, i, j, i1, j1);
    const size_t c = static_cast<size_t>(j) * static_cast<size_t>(m_columns) + static_cast<size_t>(i);
    for (int k = m_cellStart[c]; k < m_cellStart[c + 1]; ++k)
    {
        const auto t = static_cast<size_t>(m_cellTriangles[static_cast<size_t>(k)]);
        const auto& box = m_boxes[t];
        if (pu < box[0] - m_eps || pu > box[2] + m_eps || pv < box[1] - m_eps || pv > box[3] + m_eps)
            continue;
        if (m_nearest[t] < depth) // wholly behind p
            continue;
        const auto& tri = m_triangles[t];
        const Point3d& a = m_vertices[static_cast<size_t>(tri[0])];
        const Point3d& b = m_vertices[static_cast<size_t>(tri[1])];
        const Point3d& c = m_vertices[static_cast<size_t>(tri[2])];
        const Vector3d e1 = b - a, e2 = c - a;
        const Vector3d h = m_view * e2;
        const double det = e1 % h;
        const double scale = e1.length() * e2.length();
        if (std::fabs(det) <= 1e-12 * scale) // triangle seen edge-on
            continue;
        const Vector3d s = p - a;
        const double u = (s % h) / det;
        const Vector3d q = s * e1;
        const double v = (m_view % q) / det;
        const double w = (e2 % q) / det; // distance along the ray
        constexpr double kInside = -1e-9;
        if (u < kInside || v < kInside || u + v > 1.0 - kInside)
            continue;
        if (w > m_eps)
            return true;
    }
    return false;
}

std::vector<PolyhedralHider::Piece> PolyhedralHider::classify(const Point3d& a, const Point3d& b) const
{
    const Vector3d ab = b - a;
    const double au = a.asVector() % m_ex, av = a.asVector() % m_ey;
    const double du = ab % m_ex, dv = ab % m_ey;
    const double minU = std::min(au, au + du), maxU = std::max(au, au + du);
    const double minV = std::min(av, av + dv), maxV = std::max(av, av + dv);
    // A triangle wholly behind the segment hides none of it: its crossings cannot change visibility.
    const double farthest = std::min(a.asVector() % m_view, b.asVector() % m_view);
    std::vector<double> cuts = {0.0, 1.0};
    std::vector<int> near;
    candidates(minU - m_eps, minV - m_eps, maxU + m_eps, maxV + m_eps, near);
    for (const int ti : near)
    {
        const auto t = static_cast<size_t>(ti);
        const auto& box = m_boxes[t];
        if (box[2] < minU - m_eps || box[0] > maxU + m_eps || box[3] < minV - m_eps ||
            box[1] > maxV + m_eps || m_nearest[t] < farthest)
            continue;
        const auto& tri = m_triangles[t];
        for (int k = 0; k < 3; ++k)
        {
            const Vector3d p = m_vertices[static_cast<size_t>(tri[static_cast<size_t>(k)])].asVector();
            const Vector3d q =
                m_vertices[static_cast<size_t>(tri[static_cast<size_t>((k + 1) % 3)])].asVector();
            const double pu = p % m_ex, pv = p % m_ey;
            const double eu = (q % m_ex) - pu, ev = (q % m_ey) - pv;
            const double denom = du * ev - dv * eu;
            if (std::fabs(denom) < 1e-300)
                continue;
            const double s = ((pu - au) * ev - (pv - av) * eu) / denom;
            const double r = ((pu - au) * dv - (pv - av) * du) / denom;
            if (s > 0.0 && s < 1.0 && r >= -1e-12 && r <= 1.0 + 1e-12)
                cuts.push_back(s);
        }
        // Where the segment pierces the triangle's plane.
        const Point3d& p0 = m_vertices[static_cast<size_t>(tri[0])];
        const Vector3d n =
            (m_vertices[static_cast<size_t>(tri[1])] - p0) * (m_vertices[static_cast<size_t>(tri[2])] - p0);
        const double da = (a - p0) % n, db = (b - p0) % n;
        if ((da > 0.0 && db < 0.0) || (da < 0.0 && db > 0.0))
            cuts.push_back(da / (da - db));
    }
    std::sort(cuts.begin(), cuts.end());
    const double len = ab.length();
    const double minPiece = len > 0.0 ? m_eps / len : 1.0;
    std::vector<Piece> pieces;
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
    {
        const double t0 = cuts[i], t1 = cuts[i + 1];
        if (t1 - t0 <= minPiece)
            continue;
        const bool visible = !isHidden(a + ab * ((t0 + t1) * 0.5));
        if (!pieces.empty() && pieces.back().visible == visible)
            pieces.back().t1 = t1;
        else
            pieces.push_back({pieces.empty() ? 0.0 : pieces.back().t1, t1, visible});
    }
    if (!pieces.empty())
        pieces.back().t1 = 1.0;
    return pieces;
}
} // namespace AModeler
