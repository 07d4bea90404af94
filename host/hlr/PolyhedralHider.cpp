// Hidden-line removal on a triangle mesh (see PolyhedralHider.h). Every segment is cut where its projection
// crosses a projected triangle edge or where it pierces a triangle; each piece is then visible or hidden
// as its midpoint is.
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
    for (const auto& t : m_triangles)
    {
        std::array<double, 4> box = {1e300, 1e300, -1e300, -1e300};
        for (int i : t)
        {
            const Vector3d p = m_vertices[static_cast<size_t>(i)].asVector();
            const double u = p % m_ex, v = p % m_ey;
            box = {std::min(box[0], u), std::min(box[1], v), std::max(box[2], u), std::max(box[3], v)};
        }
        m_boxes.push_back(box);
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
    const double pu = p.asVector() % m_ex, pv = p.asVector() % m_ey;
    for (size_t t = 0; t < m_triangles.size(); ++t)
    {
        const auto& box = m_boxes[t];
        if (pu < box[0] - m_eps || pu > box[2] + m_eps || pv < box[1] - m_eps || pv > box[3] + m_eps)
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
    std::vector<double> cuts = {0.0, 1.0};
    for (size_t t = 0; t < m_triangles.size(); ++t)
    {
        const auto& box = m_boxes[t];
        if (box[2] < minU - m_eps || box[0] > maxU + m_eps || box[3] < minV - m_eps || box[1] > maxV + m_eps)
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
