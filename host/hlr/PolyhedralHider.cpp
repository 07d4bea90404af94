// Hidden-line removal on a triangle mesh (see PolyhedralHider.h). A point is hidden when a ray from it
// towards the viewer meets a triangle (its border included) in front of it; a segment is settled by the
// stretches the triangles in front of it hide, nearest first.
#include "hlr/PolyhedralHider.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

namespace AModeler
{
namespace
{
// A point this far outside a triangle's barycentric range (a fraction of its edges) still counts as on it.
constexpr double kInside = -1e-9;
// A triangle whose normal is this near to square with the view (relative to its edges) is seen edge-on.
constexpr double kEdgeOn = 1e-12;
// The grid aims at cells a typical item spans kCellsPerItem of, at most one cell per kItemsPerCell items and
// kMaxSide cells a side, and halves its side while binning would take more than kEntriesPerItem entries per
// item (a few items much larger than the rest).
constexpr double kCellsPerItem = 2.0;
constexpr double kItemsPerCell = 4.0;
constexpr double kMaxSide = 256.0;
constexpr std::size_t kEntriesPerItem = 64;
constexpr std::size_t kSpareEntries = 4096;
// A triangle is well shaped when twice its projected area is at least this fraction of the product of its
// sides from its first corner (kEdgeOn is the bound for seen edge-on); a segment part is clearly outside its
// side when both ends lie farther out than kClearOutside times the scene's tolerance (a thousand times what
// the point test allows at its border).
constexpr double kWellShaped = 1e-6;
constexpr double kClearOutside = 1e3;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Narrows [lo, hi] to where f0 + t (f1 - f0) >= c (> c when strict); an empty stretch ends with hi < lo.
// A value that is not a number keeps nothing.
void keepAtLeast(double f0, double f1, double c, double& lo, double& hi, bool strict = false)
{
    const bool at0 = strict ? f0 > c : f0 >= c;
    const bool at1 = strict ? f1 > c : f1 >= c;
    if (at0 && at1)
        return;
    if (!at0 && !at1)
    {
        hi = -kInfinity;
        return;
    }
    const double root = (c - f0) / (f1 - f0);
    if (at1)
        lo = std::max(lo, root);
    else
        hi = std::min(hi, root);
}

// Narrows [lo, hi] to where x0 + t dx lies in [low, high] (either bound may be infinite).
void keepInSlab(double x0, double dx, double low, double high, double& lo, double& hi)
{
    if (dx == 0.0)
    {
        if (!(x0 >= low && x0 <= high))
            hi = -kInfinity;
        return;
    }
    double t0 = (low - x0) / dx, t1 = (high - x0) / dx;
    if (t0 > t1)
        std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
}

// Stretches of [0, 1], kept sorted and merged (touching ones too), in a buffer the caller lends.
class Cover
{
public:
    explicit Cover(std::vector<std::array<double, 2>>& spans) : m_spans(spans) { m_spans.clear(); }
    void add(double lo, double hi)
    {
        auto it = std::lower_bound(m_spans.begin(), m_spans.end(), lo,
                                   [](const std::array<double, 2>& s, double x) { return s[1] < x; });
        auto last = it;
        while (last != m_spans.end() && (*last)[0] <= hi)
        {
            lo = std::min(lo, (*last)[0]);
            hi = std::max(hi, (*last)[1]);
            ++last;
        }
        it = m_spans.erase(it, last);
        m_spans.insert(it, {lo, hi});
    }
    bool covers(double lo, double hi) const
    {
        auto it = std::lower_bound(m_spans.begin(), m_spans.end(), lo,
                                   [](const std::array<double, 2>& s, double x) { return s[1] < x; });
        return it != m_spans.end() && (*it)[0] <= lo && (*it)[1] >= hi;
    }

private:
    std::vector<std::array<double, 2>>& m_spans;
};

// The cuts and the cover of the segment being classified, kept from call to call on each thread so that
// a call allocates nothing once they have grown.
thread_local std::vector<double> t_cuts;
thread_local std::vector<std::array<double, 2>> t_spans;
} // namespace

// --- grid --------------------------------------------------------------------------------------------------

template <class BoxOf> void PolyhedralHider::Grid::build(std::size_t count, BoxOf boxOf, double margin)
{
    double minU = 1e300, minV = 1e300, maxU = -1e300, maxV = -1e300;
    for (std::size_t item = 0; item < count; ++item)
    {
        const Box box = boxOf(item);
        minU = std::min(minU, box[0]);
        minV = std::min(minV, box[1]);
        maxU = std::max(maxU, box[2]);
        maxV = std::max(maxV, box[3]);
    }
    // Cells about as large as a typical item (the median of the boxes' larger sides), so that most items
    // fall in a few cells however densely they stack, and no more cells than the items fill.
    double typical = 0.0;
    if (count > 0)
    {
        std::vector<double> sides(count);
        for (std::size_t item = 0; item < count; ++item)
        {
            const Box box = boxOf(item);
            const double larger = std::max(box[2] - box[0], box[3] - box[1]) + 2.0 * margin;
            sides[item] = larger >= 0.0 ? larger : 0.0; // not a number sorts as nothing
        }
        std::nth_element(sides.begin(), sides.begin() + static_cast<std::ptrdiff_t>(count / 2), sides.end());
        typical = sides[count / 2];
    }
    const double across = std::max(maxU - minU, maxV - minV) + 2.0 * margin;
    const double fit = typical > 0.0 ? kCellsPerItem * across / typical : kMaxSide;
    int side = static_cast<int>(
        std::clamp(std::min(std::sqrt(static_cast<double>(count) / kItemsPerCell), fit), 1.0, kMaxSide));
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
        forEachCell(item, [&](std::size_t c) { ++m_cellStart[c + 1]; });
    for (std::size_t c = 0; c < cells; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
    m_items.resize(static_cast<std::size_t>(m_cellStart[cells]));
    std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t item = 0; item < count; ++item)
        forEachCell(item, [&](std::size_t c)
                    { m_items[static_cast<std::size_t>(fill[c]++)] = static_cast<int>(item); });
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

void PolyhedralHider::Grid::cellItems(int i, int j, const int*& begin, const int*& end) const
{
    const std::size_t c =
        static_cast<std::size_t>(j) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(i);
    begin = m_items.data() + m_cellStart[c];
    end = m_items.data() + m_cellStart[c + 1];
}

void PolyhedralHider::Grid::cellAt(double u, double v, const int*& begin, const int*& end) const
{
    int i, j, i1, j1;
    cellRange({u, v, u, v}, i, j, i1, j1);
    cellItems(i, j, begin, end);
}

template <class Visit>
void PolyhedralHider::Grid::forEachCellAlong(double u, double v, double du, double dv, Visit visit) const
{
    // Column and row bounds come from one formula, so that neighbouring cells share them exactly; the cells
    // found from the segment's box are widened by one each way against rounding, and cells the segment
    // misses are skipped.
    auto columnBounds = [this](int i, double& low, double& high)
    {
        low = i == 0 ? -kInfinity : m_u0 + m_cellU * i;
        high = i == m_columns - 1 ? kInfinity : m_u0 + m_cellU * (i + 1);
    };
    auto rowBounds = [this](int j, double& low, double& high)
    {
        low = j == 0 ? -kInfinity : m_v0 + m_cellV * j;
        high = j == m_rows - 1 ? kInfinity : m_v0 + m_cellV * (j + 1);
    };
    int i0, j0, i1, j1;
    cellRange({std::min(u, u + du), std::min(v, v + dv), std::max(u, u + du), std::max(v, v + dv)}, i0, j0,
              i1, j1);
    i0 = std::max(0, i0 - 1);
    i1 = std::min(m_columns - 1, i1 + 1);
    for (int i = i0; i <= i1; ++i)
    {
        double low, high, lo = 0.0, hi = 1.0;
        columnBounds(i, low, high);
        keepInSlab(u, du, low, high, lo, hi);
        if (!(lo <= hi))
            continue;
        int r0, r1, c0, c1;
        const double va = v + dv * lo, vb = v + dv * hi;
        cellRange({0.0, std::min(va, vb), 0.0, std::max(va, vb)}, c0, r0, c1, r1);
        r0 = std::max(0, r0 - 1);
        r1 = std::min(m_rows - 1, r1 + 1);
        for (int j = r0; j <= r1; ++j)
        {
            double rowLo = lo, rowHi = hi;
            rowBounds(j, low, high);
            keepInSlab(v, dv, low, high, rowLo, rowHi);
            if (!(rowLo <= rowHi))
                continue;
            const int* begin = nullptr;
            const int* end = nullptr;
            cellItems(i, j, begin, end);
            visit(begin, end, rowLo, rowHi);
        }
    }
}

// --- the mesh seen from the view ---------------------------------------------------------------------------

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
    for (const Point3d& p : vertices)
        size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    m_eps = 1e-9 * size;

    auto at = [](int i) { return static_cast<std::size_t>(i); };
    // The triangles that can hide anything, nearest first (ties in mesh order): every cell's list, filled
    // in this order, comes out nearest first, and the walks, which mostly look at what lies in front, read
    // the start of the array.
    std::vector<std::pair<double, int>> ranked;
    ranked.reserve(triangles.size());
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        const auto& tri = triangles[t];
        const Point3d& a = vertices[at(tri[0])];
        const Vector3d e1 = vertices[at(tri[1])] - a, e2 = vertices[at(tri[2])] - a;
        if (std::fabs(e1 % (m_view * e2)) <= kEdgeOn * e1.length() * e2.length())
            continue; // seen edge-on: hides nothing
        double nearest = -1e300;
        for (int i : tri)
            nearest = std::max(nearest, vertices[at(i)].asVector() % m_view);
        ranked.emplace_back(-nearest, static_cast<int>(t));
    }
    std::sort(ranked.begin(), ranked.end());

    // A triangle whose projection is exactly that of a triangle taken before it, and which lies nowhere in
    // front of that one, hides nothing the other does not: a run of equal parts seen along its axis stacks
    // such copies, and leaving them out keeps the walks as short as for the front part alone. Triangles
    // are matched by their corners in the view, ordered by u then v, each with its depth.
    using Corner = std::array<double, 3>; // u, v, depth
    auto cornersOf = [&](int t)
    {
        std::array<Corner, 3> c;
        for (std::size_t k = 0; k < 3; ++k)
        {
            const Vector3d p = vertices[at(triangles[at(t)][k])].asVector();
            c[k] = {p % m_ex, p % m_ey, p % m_view};
        }
        std::sort(c.begin(), c.end(),
                  [](const Corner& x, const Corner& y)
                  { return x[0] < y[0] || (x[0] == y[0] && x[1] < y[1]); });
        return c;
    };
    auto hashOf = [](const std::array<Corner, 3>& c)
    {
        std::uint64_t h = 0;
        for (const Corner& corner : c)
            for (std::size_t k = 0; k < 2; ++k)
            {
                const double x = corner[k] == 0.0 ? 0.0 : corner[k]; // -0 is 0
                std::uint64_t bits = 0;
                std::memcpy(&bits, &x, sizeof bits);
                h = (h ^ bits) * 0x9E3779B97F4A7C15ULL;
            }
        return static_cast<std::size_t>(h ^ (h >> 29));
    };
    const std::size_t buckets = std::bit_ceil(std::max<std::size_t>(ranked.size(), 1));
    std::vector<int> bucketHead(buckets, -1); // the last occluder taken into each bucket
    std::vector<int> sameBucket;              // by occluder: the one taken into its bucket before it

    m_occluders.reserve(ranked.size());
    for (const auto& [minusNearest, t] : ranked)
    {
        const std::array<Corner, 3> corners = cornersOf(t);
        int& head = bucketHead[hashOf(corners) & (buckets - 1)];
        bool repeated = false;
        for (int kept = head; kept >= 0 && !repeated; kept = sameBucket[at(kept)])
        {
            const std::array<Corner, 3> other = cornersOf(m_occluders[at(kept)].triangle);
            repeated = true;
            for (std::size_t k = 0; k < 3; ++k)
                repeated = repeated && other[k][0] == corners[k][0] && other[k][1] == corners[k][1] &&
                           other[k][2] >= corners[k][2];
        }
        if (repeated)
            continue;
        Occluder o{{}, {}, -minusNearest, t, false};
        for (std::size_t k = 0; k < 3; ++k)
        {
            const Vector3d p = vertices[at(triangles[at(t)][k])].asVector();
            o.u[k] = p % m_ex;
            o.v[k] = p % m_ey;
        }
        const auto& tri = triangles[at(t)];
        const Point3d& a = vertices[at(tri[0])];
        const double area2 = (o.u[1] - o.u[0]) * (o.v[2] - o.v[0]) - (o.v[1] - o.v[0]) * (o.u[2] - o.u[0]);
        o.wellShaped = std::fabs(area2) >= kWellShaped * (vertices[at(tri[1])] - a).length() *
                                               (vertices[at(tri[2])] - a).length();
        sameBucket.push_back(head);
        head = static_cast<int>(m_occluders.size());
        m_occluders.push_back(o);
    }
    m_grid.build(
        m_occluders.size(), [this](std::size_t i) { return m_occluders[i].box(); }, m_eps);
}

std::vector<PolyhedralHider::DrawnEdge>
PolyhedralHider::drawnEdges(const std::vector<Point3d>& vertices,
                            const std::vector<std::array<int, 3>>& triangles, const Vector3d& towardsViewer,
                            bool silhouettesOnly)
{
    Vector3d view = towardsViewer.normalize();
    if (view.isNull())
        view = Vector3d::kZDir;
    const double cosSmooth = std::cos(kSmoothEdgeAngle * std::numbers::pi / 180.0);
    auto at = [](int i) { return static_cast<std::size_t>(i); };
    auto vertex = [&](int i) { return vertices[at(i)]; };
    auto normal = [&](int t)
    {
        const auto& tri = triangles[at(t)];
        return ((vertex(tri[1]) - vertex(tri[0])) * (vertex(tri[2]) - vertex(tri[0]))).normalize();
    };
    // The corner of triangle t that is neither a nor b (a when there is none).
    auto opposite = [&](int t, int a, int b)
    {
        for (int i : triangles[at(t)])
            if (i != a && i != b)
                return vertex(i);
        return vertex(a);
    };

    // The triangles around each vertex (each once, in mesh order): the edges are taken vertex by vertex,
    // from their lower end, each with the triangles on it, without sorting every edge of the mesh.
    const std::size_t count = vertices.size();
    std::vector<int> aroundStart(count + 1, 0);
    auto forEachCorner = [&](std::size_t t, auto&& visit)
    {
        const auto& tri = triangles[t];
        visit(tri[0]);
        if (tri[1] != tri[0])
            visit(tri[1]);
        if (tri[2] != tri[0] && tri[2] != tri[1])
            visit(tri[2]);
    };
    for (std::size_t t = 0; t < triangles.size(); ++t)
        forEachCorner(t, [&](int v) { ++aroundStart[at(v) + 1]; });
    for (std::size_t v = 0; v < count; ++v)
        aroundStart[v + 1] += aroundStart[v];
    std::vector<int> around(at(aroundStart[count]));
    {
        std::vector<int> fill(aroundStart.begin(), aroundStart.end() - 1);
        for (std::size_t t = 0; t < triangles.size(); ++t)
            forEachCorner(t, [&](int v) { around[at(fill[at(v)]++)] = static_cast<int>(t); });
    }

    std::vector<DrawnEdge> drawn;
    std::vector<std::array<int, 2>> uses; // the other end and the triangle, of the edges from one vertex
    for (std::size_t v = 0; v < count; ++v)
    {
        const int a = static_cast<int>(v);
        uses.clear();
        for (int k = aroundStart[v]; k < aroundStart[v + 1]; ++k)
        {
            const int t = around[at(k)];
            const auto& tri = triangles[at(t)];
            for (std::size_t c = 0; c < 3; ++c)
            {
                const int p = tri[c], q = tri[(c + 1) % 3];
                if (std::min(p, q) == a)
                    uses.push_back({std::max(p, q), t});
            }
        }
        std::sort(uses.begin(), uses.end());
        for (std::size_t first = 0; first < uses.size();)
        {
            std::size_t last = first;
            while (last < uses.size() && uses[last][0] == uses[first][0])
                ++last;
            const int b = uses[first][0];
            const int t0 = uses[first][1];
            const std::size_t edgeUses = last - first;
            const int t1 = uses[last - 1][1];
            first = last;
            if (edgeUses != 2)
            {
                if (!silhouettesOnly)
                    drawn.push_back({a, b, t0});
                continue;
            }
            // Crease: the facets' planes meet at more than the smooth angle (orientation-free).
            const bool crease = std::fabs(normal(t0) % normal(t1)) < cosSmooth;
            // Silhouette: both facets lie on the same side of the plane through the edge and the view.
            const Vector3d side = (vertex(b) - vertex(a)) * view;
            const double s0 = side % (opposite(t0, a, b) - vertex(a));
            const double s1 = side % (opposite(t1, a, b) - vertex(a));
            const double scale = (vertex(b) - vertex(a)).lengthSqrd();
            const bool silhouette = s0 * s1 > 1e-12 * scale * scale;
            if (silhouettesOnly ? silhouette : crease || silhouette)
                drawn.push_back({a, b, t0});
        }
    }
    return drawn;
}

// --- visibility --------------------------------------------------------------------------------------------

PolyhedralHider::Frame PolyhedralHider::frameOf(const Occluder& o) const
{
    const auto& tri = m_triangles[static_cast<std::size_t>(o.triangle)];
    const Point3d& a = m_vertices[static_cast<std::size_t>(tri[0])];
    const Vector3d e1 = m_vertices[static_cast<std::size_t>(tri[1])] - a;
    const Vector3d e2 = m_vertices[static_cast<std::size_t>(tri[2])] - a;
    const Vector3d h = m_view * e2;
    return {a, e1, e2, h, e1 % h};
}

PolyhedralHider::Barycentric PolyhedralHider::barycentric(const Frame& f, const Point3d& p) const
{
    const Vector3d s = p - f.a;
    const Vector3d q = s * f.e1;
    return {(s % f.h) / f.det, (m_view % q) / f.det, (f.e2 % q) / f.det};
}

bool PolyhedralHider::clearlyOutside(const Occluder& o, double u0, double v0, double u1, double v1) const
{
    if (!o.wellShaped)
        return false;
    const double area2 = (o.u[1] - o.u[0]) * (o.v[2] - o.v[0]) - (o.v[1] - o.v[0]) * (o.u[2] - o.u[0]);
    const double clear = kClearOutside * m_eps;
    for (std::size_t k = 0; k < 3; ++k)
    {
        const std::size_t n = (k + 1) % 3;
        const double eu = o.u[n] - o.u[k], ev = o.v[n] - o.v[k];
        // Twice the area the side and each end span, turned as the triangle is: negative outside.
        const double s0 = (eu * (v0 - o.v[k]) - ev * (u0 - o.u[k])) * area2;
        const double s1 = (eu * (v1 - o.v[k]) - ev * (u1 - o.u[k])) * area2;
        // Compared squared (a side's length needs no root); an overflow keeps the triangle.
        const double limit2 = clear * clear * (eu * eu + ev * ev) * area2 * area2;
        if (s0 < 0.0 && s1 < 0.0 && s0 * s0 > limit2 && s1 * s1 > limit2)
            return true;
    }
    return false;
}

bool PolyhedralHider::hides(const Occluder& o, const Point3d& p, double pu, double pv, double depth) const
{
    const Box box = o.box();
    if (pu < box[0] - m_eps || pu > box[2] + m_eps || pv < box[1] - m_eps || pv > box[3] + m_eps)
        return false;
    if (o.nearest < depth) // wholly behind p
        return false;
    const Barycentric b = barycentric(frameOf(o), p);
    if (b.u < kInside || b.v < kInside || b.u + b.v > 1.0 - kInside)
        return false;
    return b.w > m_eps;
}

bool PolyhedralHider::isHidden(const Point3d& p) const
{
    // The cell of p holds every hiding triangle whose box comes within m_eps of it, nearest first.
    const double pu = p.asVector() % m_ex, pv = p.asVector() % m_ey, depth = p.asVector() % m_view;
    const int* begin = nullptr;
    const int* end = nullptr;
    m_grid.cellAt(pu, pv, begin, end);
    for (const int* k = begin; k != end; ++k)
    {
        const Occluder& o = m_occluders[static_cast<std::size_t>(*k)];
        if (o.nearest < depth)
            break; // this one and the rest lie wholly behind
        if (hides(o, p, pu, pv, depth))
            return true;
    }
    return false;
}

std::vector<PolyhedralHider::Piece> PolyhedralHider::classify(const Point3d& a, const Point3d& b) const
{
    const Vector3d ab = b - a;
    const double len = ab.length();
    const double minPiece = len > 0.0 ? m_eps / len : 1.0;
    if (!(minPiece < 1.0))
        return {}; // every piece would be too short to report

    // Projected ends: u, v and depth towards the viewer; along the segment each changes linearly.
    const double au = a.asVector() % m_ex, av = a.asVector() % m_ey, ad = a.asVector() % m_view;
    const double bu = b.asVector() % m_ex, bv = b.asVector() % m_ey, bd = b.asVector() % m_view;
    const double du = bu - au, dv = bv - av;

    std::vector<double>& cuts = t_cuts;
    cuts.assign({0.0, 1.0});
    Cover hidden(t_spans); // stretches hidden as the point test finds them
    m_grid.forEachCellAlong(
        au, av, du, dv,
        [&](const int* begin, const int* end, double t0, double t1)
        {
            if (hidden.covers(t0, t1))
                return;
            // The part in this cell: its projected box and its farthest depth.
            const double u0 = au + du * t0, u1 = au + du * t1, v0 = av + dv * t0, v1 = av + dv * t1;
            const Box part = {std::min(u0, u1) - m_eps, std::min(v0, v1) - m_eps, std::max(u0, u1) + m_eps,
                              std::max(v0, v1) + m_eps};
            const double farthest = std::min(ad + (bd - ad) * t0, ad + (bd - ad) * t1);
            for (const int* k = begin; k != end; ++k)
            {
                const Occluder& o = m_occluders[static_cast<std::size_t>(*k)];
                if (o.nearest < farthest)
                    return; // this one and the rest lie wholly behind the part
                const Box box = o.box();
                if (box[2] < part[0] || box[0] > part[2] || box[3] < part[1] || box[1] > part[3])
                    continue;
                if (clearlyOutside(o, u0, v0, u1, v1))
                    continue;
                const Frame frame = frameOf(o);
                const Barycentric ba = barycentric(frame, a), bb = barycentric(frame, b);
                // Where the segment crosses the triangle's border or plane, within the triangle in front.
                double lo = 0.0, hi = 1.0;
                keepAtLeast(ba.u, bb.u, 0.0, lo, hi);
                keepAtLeast(ba.v, bb.v, 0.0, lo, hi);
                keepAtLeast(1.0 - ba.u - ba.v, 1.0 - bb.u - bb.v, 0.0, lo, hi);
                keepAtLeast(ba.w, bb.w, 0.0, lo, hi);
                if (lo <= hi)
                {
                    if (lo > 0.0)
                        cuts.push_back(lo);
                    if (hi < 1.0)
                        cuts.push_back(hi);
                }
                // What the point test counts as hidden by this triangle.
                lo = 0.0;
                hi = 1.0;
                keepAtLeast(au, bu, box[0] - m_eps, lo, hi);
                keepAtLeast(-au, -bu, -(box[2] + m_eps), lo, hi);
                keepAtLeast(av, bv, box[1] - m_eps, lo, hi);
                keepAtLeast(-av, -bv, -(box[3] + m_eps), lo, hi);
                keepAtLeast(-ad, -bd, -o.nearest, lo, hi);
                keepAtLeast(ba.u, bb.u, kInside, lo, hi);
                keepAtLeast(ba.v, bb.v, kInside, lo, hi);
                keepAtLeast(1.0 - ba.u - ba.v, 1.0 - bb.u - bb.v, kInside, lo, hi);
                keepAtLeast(ba.w, bb.w, m_eps, lo, hi, true);
                if (!(lo <= hi))
                    continue;
                hidden.add(lo, hi);
                if (hidden.covers(t0, t1))
                    return; // nothing further back can change this part
            }
        });
    if (hidden.covers(0.0, 1.0))
        return {{0.0, 1.0, false}};

    std::sort(cuts.begin(), cuts.end());
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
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
