// Hidden-line removal on a triangle mesh (see PolyhedralHider.h). A point is hidden when a ray from it
// towards the viewer meets a triangle (its border included) in front of it; a segment is cut where its
// visibility can change and each piece is visible or hidden as its midpoint is.
#include "hlr/PolyhedralHider.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <tuple>

namespace AModeler
{
namespace
{
// A point this far outside a triangle's barycentric range (a fraction of its edges) still counts as on it.
constexpr double kInside = -1e-9;
// A triangle whose normal is this near to square with the view (relative to its edges) is seen edge-on.
constexpr double kEdgeOn = 1e-12;
// A segment is tested whole against single triangles only when a piece of this fraction of it would still
// be kept: a segment whose pieces could all be too short to report keeps the piecewise answer.
constexpr double kWholeSegmentPiece = 1e-6;
// The grid aims at one cell per this many items, at most kMaxSide cells a side, and halves its side while
// binning would take more than kEntriesPerItem entries per item (a mesh seen along its axis stacks every cap
// over the same cells).
constexpr double kItemsPerCell = 4.0;
constexpr double kMaxSide = 256.0;
constexpr std::size_t kEntriesPerItem = 64;
constexpr std::size_t kSpareEntries = 4096;

double cross2(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}
} // namespace

// --- grid --------------------------------------------------------------------------------------------------

template <class BoxOf, class RankOf>
void PolyhedralHider::Grid::build(std::size_t count, BoxOf boxOf, RankOf rankOf, double margin)
{
    double minU = 1e300, minV = 1e300, maxU = -1e300, maxV = -1e300;
    for (std::size_t item = 0; item < count; ++item)
    {
        const Box& box = boxOf(item);
        minU = std::min(minU, box[0]);
        minV = std::min(minV, box[1]);
        maxU = std::max(maxU, box[2]);
        maxV = std::max(maxV, box[3]);
    }
    int side =
        static_cast<int>(std::clamp(std::sqrt(static_cast<double>(count) / kItemsPerCell), 1.0, kMaxSide));
    if (count == 0 || !(maxU >= minU) || !(maxV >= minV))
        side = 1;
    const std::size_t budget = kEntriesPerItem * count + kSpareEntries;
    auto grown = [margin](const Box& box) {
        return Box{box[0] - margin, box[1] - margin, box[2] + margin, box[3] + margin};
    };
    for (;;)
    {
        m_columns = m_rows = side;
        m_u0 = minU - margin;
        m_v0 = minV - margin;
        m_cellU = std::max((maxU - minU + 2.0 * margin) / side, 1e-300);
        m_cellV = std::max((maxV - minV + 2.0 * margin) / side, 1e-300);
        std::size_t entries = 0;
        for (std::size_t item = 0; item < count; ++item)
        {
            int i0, j0, i1, j1;
            cellRange(grown(boxOf(item)), i0, j0, i1, j1);
            entries += static_cast<std::size_t>(i1 - i0 + 1) * static_cast<std::size_t>(j1 - j0 + 1);
        }
        if (entries <= budget || side == 1)
            break;
        side = std::max(1, side / 2);
    }
    const auto cells = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
    m_cellStart.assign(cells + 1, 0);
    m_firstCell.resize(count);
    auto forEachCell = [&](std::size_t item, auto&& fn)
    {
        int i0, j0, i1, j1;
        cellRange(grown(boxOf(item)), i0, j0, i1, j1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                fn(static_cast<std::size_t>(j) * static_cast<std::size_t>(m_columns) +
                   static_cast<std::size_t>(i));
    };
    for (std::size_t item = 0; item < count; ++item)
    {
        int i1, j1;
        cellRange(grown(boxOf(item)), m_firstCell[item][0], m_firstCell[item][1], i1, j1);
        forEachCell(item, [&](std::size_t c) { ++m_cellStart[c + 1]; });
    }
    for (std::size_t c = 0; c < cells; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
    m_items.resize(static_cast<std::size_t>(m_cellStart[cells]));
    // Items go in by falling rank (ties by index), so that every cell's list comes out in that order.
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&rankOf](int x, int y)
              {
                  const double rx = rankOf(static_cast<std::size_t>(x)),
                               ry = rankOf(static_cast<std::size_t>(y));
                  return rx > ry || (!(rx < ry) && x < y);
              });
    std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (const int item : order)
        forEachCell(static_cast<std::size_t>(item),
                    [&](std::size_t c) { m_items[static_cast<std::size_t>(fill[c]++)] = item; });
}

void PolyhedralHider::Grid::cellRange(const Box& box, int& i0, int& j0, int& i1, int& j1) const
{
    // Clamped in floating point first, so that far or non-finite coordinates cannot overflow the conversion.
    auto index = [](double x, double origin, double cell, int n)
    {
        const double q = std::floor((x - origin) / cell);
        if (!(q > 0.0))
            return 0;
        return q >= n - 1 ? n - 1 : static_cast<int>(q);
    };
    i0 = index(box[0], m_u0, m_cellU, m_columns);
    i1 = index(box[2], m_u0, m_cellU, m_columns);
    j0 = index(box[1], m_v0, m_cellV, m_rows);
    j1 = index(box[3], m_v0, m_cellV, m_rows);
}

void PolyhedralHider::Grid::cellAt(double u, double v, const int*& begin, const int*& end) const
{
    int i, j, i1, j1;
    cellRange({u, v, u, v}, i, j, i1, j1);
    const std::size_t c =
        static_cast<std::size_t>(j) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(i);
    begin = m_items.data() + m_cellStart[c];
    end = m_items.data() + m_cellStart[c + 1];
}

template <class Visit> void PolyhedralHider::Grid::forEachInBox(const Box& box, Visit visit) const
{
    int i0, j0, i1, j1;
    cellRange(box, i0, j0, i1, j1);
    // An item binned in several of these cells is taken in the first of them only: the cell where its own
    // range and the query's begin to overlap.
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
        {
            const std::size_t c = static_cast<std::size_t>(j) * static_cast<std::size_t>(m_columns) +
                                  static_cast<std::size_t>(i);
            for (int k = m_cellStart[c]; k < m_cellStart[c + 1]; ++k)
            {
                const int item = m_items[static_cast<std::size_t>(k)];
                const std::array<int, 2>& first = m_firstCell[static_cast<std::size_t>(item)];
                if (std::max(i0, first[0]) != i || std::max(j0, first[1]) != j)
                    continue;
                if (!visit(item))
                    break;
            }
        }
}

// --- the mesh seen from the view ---------------------------------------------------------------------------

template <class Visit> void PolyhedralHider::forEachEdge(Visit visit) const
{
    for (std::size_t first = 0; first < m_edgeUses.size();)
    {
        std::size_t last = first;
        while (last < m_edgeUses.size() && m_edgeUses[last].v0 == m_edgeUses[first].v0 &&
               m_edgeUses[last].v1 == m_edgeUses[first].v1)
            ++last;
        visit(first, last);
        first = last;
    }
}

int PolyhedralHider::oppositeCorner(int t, int a, int b) const
{
    for (int i : m_triangles[static_cast<std::size_t>(t)])
        if (i != a && i != b)
            return i;
    return a;
}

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

    // Each corner projected once: u, v and depth towards the viewer.
    std::vector<std::array<double, 3>> projected(m_vertices.size());
    for (std::size_t i = 0; i < m_vertices.size(); ++i)
    {
        const Vector3d p = m_vertices[i].asVector();
        projected[i] = {p % m_ex, p % m_ey, p % m_view};
    }
    auto at = [](int i) { return static_cast<std::size_t>(i); };

    m_occluders.reserve(m_triangles.size());
    m_edgeUses.reserve(3 * m_triangles.size());
    std::vector<int> occluderOf(m_triangles.size(), -1);
    for (std::size_t t = 0; t < m_triangles.size(); ++t)
    {
        const auto& tri = m_triangles[t];
        Box box = {1e300, 1e300, -1e300, -1e300};
        double nearest = -1e300;
        double farthest = 1e300;
        for (int i : tri)
        {
            const auto& [u, v, depth] = projected[at(i)];
            box = {std::min(box[0], u), std::min(box[1], v), std::max(box[2], u), std::max(box[3], v)};
            nearest = std::max(nearest, depth);
            farthest = std::min(farthest, depth);
        }

        const Point3d& a = m_vertices[at(tri[0])];
        const Vector3d e1 = m_vertices[at(tri[1])] - a, e2 = m_vertices[at(tri[2])] - a;
        const Vector3d h = m_view * e2;
        const double det = e1 % h;
        if (std::fabs(det) <= kEdgeOn * e1.length() * e2.length())
            continue; // seen edge-on: hides nothing
        occluderOf[t] = static_cast<int>(m_occluders.size());
        m_occluders.push_back({box, a, e1, e2, h, det, nearest, farthest});
    }
    m_occluderGrid.build(
        m_occluders.size(), [this](std::size_t i) -> const Box& { return m_occluders[i].box; },
        [this](std::size_t i) { return m_occluders[i].nearest; }, m_eps);

    for (std::size_t t = 0; t < m_triangles.size(); ++t)
        for (int k = 0; k < 3; ++k)
        {
            const int a = m_triangles[t][at(k)], b = m_triangles[t][at((k + 1) % 3)];
            m_edgeUses.push_back({std::min(a, b), std::max(a, b), static_cast<int>(t)});
        }
    std::sort(m_edgeUses.begin(), m_edgeUses.end(),
              [](const EdgeUse& x, const EdgeUse& y)
              { return std::tie(x.v0, x.v1, x.triangle) < std::tie(y.v0, y.v1, y.triangle); });

    // Outlines: edges of hiding triangles, except an edge between two of them lying on its two sides in
    // the view, across which the hiding surface goes on.
    forEachEdge(
        [&](std::size_t first, std::size_t last)
        {
            const int a = m_edgeUses[first].v0, b = m_edgeUses[first].v1;
            double nearest = -1e300;
            int hiding = 0;
            for (std::size_t k = first; k < last; ++k)
                if (occluderOf[at(m_edgeUses[k].triangle)] >= 0)
                {
                    ++hiding;
                    nearest =
                        std::max(nearest, m_occluders[at(occluderOf[at(m_edgeUses[k].triangle)])].nearest);
                }
            bool inside = false;
            // Plain names rather than structured bindings: the side test below captures them.
            const double ua = projected[at(a)][0], va = projected[at(a)][1];
            const double ub = projected[at(b)][0], vb = projected[at(b)][1];
            if (hiding == 2 && last - first == 2 &&
                m_edgeUses[first].triangle != m_edgeUses[first + 1].triangle)
            {
                auto side = [&](int t)
                {
                    const auto& [uc, vc, dc] = projected[at(oppositeCorner(t, a, b))];
                    return cross2(ub - ua, vb - va, uc - ua, vc - va);
                };
                inside = side(m_edgeUses[first].triangle) * side(m_edgeUses[first + 1].triangle) < 0.0;
            }
            if (hiding > 0 && !inside)
                m_outlines.push_back({ua, va, ub, vb, nearest});
        });
    m_outlineGrid.build(
        m_outlines.size(),
        [this](std::size_t i)
        {
            const Outline& o = m_outlines[i];
            return Box{std::min(o.u0, o.u1), std::min(o.v0, o.v1), std::max(o.u0, o.u1),
                       std::max(o.v0, o.v1)};
        },
        [this](std::size_t i) { return m_outlines[i].nearest; }, m_eps);
}

std::vector<PolyhedralHider::DrawnEdge> PolyhedralHider::drawnEdges(bool silhouettesOnly) const
{
    const double cosSmooth = std::cos(kSmoothEdgeAngle * std::numbers::pi / 180.0);
    auto vertex = [&](int i) { return m_vertices[static_cast<size_t>(i)]; };
    auto normal = [&](int t)
    {
        const auto& tri = m_triangles[static_cast<size_t>(t)];
        return ((vertex(tri[1]) - vertex(tri[0])) * (vertex(tri[2]) - vertex(tri[0]))).normalize();
    };
    auto opposite = [&](int t, int a, int b) { return vertex(oppositeCorner(t, a, b)); };
    std::vector<DrawnEdge> drawn;
    forEachEdge(
        [&](std::size_t first, std::size_t last)
        {
            const int a = m_edgeUses[first].v0, b = m_edgeUses[first].v1;
            const int t0 = m_edgeUses[first].triangle;
            if (last - first != 2)
            {
                if (!silhouettesOnly)
                    drawn.push_back({a, b, t0});
                return;
            }
            const int t1 = m_edgeUses[last - 1].triangle;
            // Crease: the facets' planes meet at more than the smooth angle (orientation-free).
            const bool crease = std::fabs(normal(t0) % normal(t1)) < cosSmooth;
            // Silhouette: both facets lie on the same side of the plane through the edge and the view.
            const Vector3d side = (vertex(b) - vertex(a)) * m_view;
            const double s0 = side % (opposite(t0, a, b) - vertex(a));
            const double s1 = side % (opposite(t1, a, b) - vertex(a));
            const double scale = (vertex(b) - vertex(a)).lengthSqrd();
            const bool silhouette = s0 * s1 > 1e-12 * scale * scale;
            const bool draw = silhouettesOnly ? silhouette : crease || silhouette;
            if (draw)
                drawn.push_back({a, b, t0});
        });
    return drawn;
}

// --- visibility --------------------------------------------------------------------------------------------

bool PolyhedralHider::hides(const Occluder& o, const Point3d& p, double pu, double pv, double depth) const
{
    const Box& box = o.box;
    if (pu < box[0] - m_eps || pu > box[2] + m_eps || pv < box[1] - m_eps || pv > box[3] + m_eps)
        return false;
    if (o.nearest < depth) // wholly behind p
        return false;
    const Vector3d s = p - o.a;
    const double u = (s % o.h) / o.det;
    const Vector3d q = s * o.e1;
    const double v = (m_view % q) / o.det;
    const double w = (o.e2 % q) / o.det; // distance along the ray
    if (u < kInside || v < kInside || u + v > 1.0 - kInside)
        return false;
    return w > m_eps;
}

template <class Test> bool PolyhedralHider::anyInFront(double u, double v, double depth, Test test) const
{
    // The cell of (u, v) holds every hiding triangle whose box comes within m_eps of it, nearest first.
    const int* begin = nullptr;
    const int* end = nullptr;
    m_occluderGrid.cellAt(u, v, begin, end);
    for (const int* k = begin; k != end; ++k)
    {
        const Occluder& o = m_occluders[static_cast<std::size_t>(*k)];
        if (o.nearest < depth)
            break; // this one and the rest lie wholly behind
        if (test(o))
            return true;
    }
    return false;
}

bool PolyhedralHider::isHidden(const Point3d& p) const
{
    // A ray from p towards the viewer that meets a triangle (its border included) in front of p.
    const double pu = p.asVector() % m_ex, pv = p.asVector() % m_ey, depth = p.asVector() % m_view;
    return anyInFront(pu, pv, depth, [&](const Occluder& o) { return hides(o, p, pu, pv, depth); });
}

bool PolyhedralHider::oneTriangleHides(const Point3d& a, const Point3d& b) const
{
    // A triangle that hides a lies in a's cell; one that also hides b hides every point between: it is
    // convex, and the barycentric coordinates and the distance along the ray change linearly along the
    // segment.
    const double au = a.asVector() % m_ex, av = a.asVector() % m_ey, ad = a.asVector() % m_view;
    const double bu = b.asVector() % m_ex, bv = b.asVector() % m_ey, bd = b.asVector() % m_view;
    return anyInFront(au, av, std::max(ad, bd),
                      [&](const Occluder& o) { return hides(o, a, au, av, ad) && hides(o, b, bu, bv, bd); });
}

std::vector<PolyhedralHider::Piece> PolyhedralHider::classify(const Point3d& a, const Point3d& b) const
{
    const Vector3d ab = b - a;
    const double len = ab.length();
    const double minPiece = len > 0.0 ? m_eps / len : 1.0;
    if (minPiece < kWholeSegmentPiece && oneTriangleHides(a, b))
        return {{0.0, 1.0, false}};

    const double au = a.asVector() % m_ex, av = a.asVector() % m_ey;
    const double du = ab % m_ex, dv = ab % m_ey;
    const double minU = std::min(au, au + du), maxU = std::max(au, au + du);
    const double minV = std::min(av, av + dv), maxV = std::max(av, av + dv);
    // Nothing wholly behind the segment hides any of it: its crossings cannot change visibility.
    const double farthest = std::min(a.asVector() % m_view, b.asVector() % m_view);
    const double nearest = std::max(a.asVector() % m_view, b.asVector() % m_view);
    const Box query = {minU - m_eps, minV - m_eps, maxU + m_eps, maxV + m_eps};
    auto apart = [&](const Box& box) {
        return box[2] < minU - m_eps || box[0] > maxU + m_eps || box[3] < minV - m_eps ||
               box[1] > maxV + m_eps;
    };

    std::vector<double> cuts = {0.0, 1.0};
    // Where the segment's projection crosses an outline's.
    m_outlineGrid.forEachInBox(query,
                               [&](int i)
                               {
                                   const Outline& o = m_outlines[static_cast<std::size_t>(i)];
                                   if (o.nearest < farthest)
                                       return false;
                                   const double eu = o.u1 - o.u0, ev = o.v1 - o.v0;
                                   const double denom = du * ev - dv * eu;
                                   if (std::fabs(denom) < 1e-300)
                                       return true;
                                   const double s = ((o.u0 - au) * ev - (o.v0 - av) * eu) / denom;
                                   const double r = ((o.u0 - au) * dv - (o.v0 - av) * du) / denom;
                                   if (s > 0.0 && s < 1.0 && r >= -1e-12 && r <= 1.0 + 1e-12)
                                       cuts.push_back(s);
                                   return true;
                               });
    // Where the segment passes through a hiding triangle's plane at a depth the triangle reaches.
    m_occluderGrid.forEachInBox(query,
                                [&](int i)
                                {
                                    const Occluder& o = m_occluders[static_cast<std::size_t>(i)];
                                    if (o.nearest < farthest)
                                        return false;
                                    if (o.farthest > nearest || apart(o.box))
                                        return true;
                                    const Vector3d normal = o.e1 * o.e2;
                                    const double da = (a - o.a) % normal, db = (b - o.a) % normal;
                                    if ((da > 0.0 && db < 0.0) || (da < 0.0 && db > 0.0))
                                        cuts.push_back(da / (da - db));
                                    return true;
                                });
    std::sort(cuts.begin(), cuts.end());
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
