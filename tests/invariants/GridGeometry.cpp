// Distances, body triangles and plan polygons for the invariant checks.
#include "GridGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace
{
// Points bucketed on a grid of cells as large as the set's spread allows, for nearest-point look-ups.
class PointGrid
{
public:
    // The grid keeps a reference to the caller's vector, so the points must outlive it and stay
    // unchanged; m_cells holds indices into that vector.
    explicit PointGrid(const std::vector<AcGePoint3d>& points) : m_points(points)
    {
        if (points.empty())
            return;
        AcGePoint3d low = points.front();
        AcGePoint3d high = points.front();
        for (const AcGePoint3d& p : points)
        {
            low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
        m_origin = low;
        // The floor of 1e-9 keeps the cell size above zero when all the points coincide, since
        // CellOf divides by it.
        const double spread = std::max({high.x - low.x, high.y - low.y, high.z - low.z, 1e-9});
        // Aims at about one point per cell if the points filled the box evenly: 1000 points over a
        // spread of 50 give cells of 5, ten along each axis.
        m_cell = spread / std::cbrt(std::max<double>(1.0, static_cast<double>(points.size())));
        for (std::size_t i = 0; i < points.size(); ++i)
            m_cells[Key(CellOf(points[i]))].push_back(i);
    }

    // The distance to the nearest point: rings of cells outward until a ring lies farther than the best
    // found; past a few rings every point is tried.
    double Nearest(const AcGePoint3d& p) const
    {
        // Infinity is the answer for an empty set, and it also marks that no ring has found a
        // point yet.
        double best = std::numeric_limits<double>::infinity();
        if (m_points.empty())
            return best;
        const Cell c = CellOf(p);
        constexpr long kRings = 3;
        for (long ring = 0; ring <= kRings; ++ring)
        {
            // The query may sit right at its own cell's border, so a point in ring r is only known
            // to be at least r - 1 cells away. Ring 3, for instance, can be skipped once best is
            // within two cells.
            if (best <= (static_cast<double>(ring) - 1.0) * m_cell)
                return best;
            for (long i = -ring; i <= ring; ++i)
                for (long j = -ring; j <= ring; ++j)
                    for (long k = -ring; k <= ring; ++k)
                    {
                        // Visits the shell of the cube alone, as the inner cells were searched by
                        // earlier rings: ring 1 reads 26 of its 27 cells, ring 2 reads 98 of 125.
                        if (std::max({std::labs(i), std::labs(j), std::labs(k)}) != ring)
                            continue;
                        const auto it = m_cells.find(Key({c.i + i, c.j + j, c.k + k}));
                        if (it == m_cells.end())
                            continue;
                        for (const std::size_t index : it->second)
                            best = std::min(best, p.distanceTo(m_points[index]));
                    }
        }
        // Points not yet seen lie in ring 4 or beyond, at least three cells away, so a best within
        // that distance is final. Otherwise, as for a query far outside the set, the scan below
        // settles it.
        if (best <= static_cast<double>(kRings) * m_cell)
            return best;
        for (const AcGePoint3d& q : m_points)
            best = std::min(best, p.distanceTo(q));
        return best;
    }

private:
    struct Cell
    {
        long i, j, k;
    };

    // Cell indices packed into one key; a collision only merges two cells' lists.
    static long long Key(const Cell& c)
    {
        return (static_cast<long long>(c.i) * 73856093LL) ^ (static_cast<long long>(c.j) * 19349663LL) ^
               (static_cast<long long>(c.k) * 83492791LL);
    }

    // A far point's coordinates are clamped before they are cut into cells.
    Cell CellOf(const AcGePoint3d& p) const
    {
        const auto cut = [&](double v)
        { return static_cast<long>(std::floor(std::clamp(v / m_cell, -1e12, 1e12))); };
        return {cut(p.x - m_origin.x), cut(p.y - m_origin.y), cut(p.z - m_origin.z)};
    }

    const std::vector<AcGePoint3d>& m_points;
    AcGePoint3d m_origin;
    double m_cell = 1.0;
    std::unordered_map<long long, std::vector<std::size_t>> m_cells;
};

// The one-way distance: the largest of the nearest distances from each point of from to the set
// to. The comparison is strict, so the first of equally far points is kept, and worst is left
// untouched when every distance is zero.
double Directed(const std::vector<AcGePoint3d>& from, const std::vector<AcGePoint3d>& to, AcGePoint3d* worst)
{
    const PointGrid grid(to);
    double largest = 0.0;
    for (const AcGePoint3d& p : from)
    {
        const double d = grid.Nearest(p);
        if (d > largest)
        {
            largest = d;
            if (worst != nullptr)
                *worst = p;
        }
    }
    return largest;
}

// Receives polygons from the modeler's triangulation and appends them to the caller's vector as
// triangles. The corners are copied, but the face pointer still refers into the body and must not
// be used once the body is gone.
class TriangleCollector : public AModeler::OutputTriangleCallback
{
public:
    explicit TriangleCollector(std::vector<Triangle>& triangles) : m_triangles(triangles) {}
    void outputTriangle(AModeler::Edge* edges[], int count) override
    {
        std::vector<AcGePoint3d> corners;
        for (int i = 0; i < count; ++i)
        {
            const AModeler::Point3d& p = edges[i]->startPoint();
            corners.emplace_back(p.x, p.y, p.z);
        }
        const AModeler::Face* face = count > 0 ? edges[0]->face() : nullptr;
        // A fan from the first corner, which suits convex polygons: five edges give the triangles
        // 0-1-2, 0-2-3 and 0-3-4, and fewer than three edges give none.
        for (int i = 1; i + 1 < count; ++i)
            m_triangles.push_back({corners[0], corners[static_cast<std::size_t>(i)],
                                   corners[static_cast<std::size_t>(i + 1)], face});
    }

private:
    std::vector<Triangle>& m_triangles;
};

// Positive when b lies left of the line from o to a. Its size is the length of oa times b's
// distance from that line, which IsSimplePolygon2 relies on for its tolerance.
double Cross2(const Point2& o, const Point2& a, const Point2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
} // namespace

// The smallest height stands on the longest side, so twice the area is divided by that side. Sides
// 3, 4 and 5 have area 6 and give 12 / 5 = 2.4; three coincident corners give 0.
double Triangle::MinHeight() const
{
    const double longest = std::max({a.distanceTo(b), b.distanceTo(c), c.distanceTo(a)});
    return longest > 0.0 ? 2.0 * Area() / longest : 0.0;
}

// Both directions are needed, as one alone misses extra points in the other set. With a holding x
// = 0 and b holding x = 0 and x = 5, forward is 0 and backward is 5, so the answer is 5 and worst
// is the point at 5.
double SetDistance(const std::vector<AcGePoint3d>& a, const std::vector<AcGePoint3d>& b, AcGePoint3d* worst)
{
    if (a.empty() && b.empty())
        return 0.0;
    // Nothing can be matched against an empty set, so the distance is infinite and worst gets the
    // first point of the set that has some.
    if (a.empty() || b.empty())
    {
        if (worst != nullptr)
            *worst = a.empty() ? b.front() : a.front();
        return std::numeric_limits<double>::infinity();
    }
    AcGePoint3d first, second;
    const double forward = Directed(a, b, &first);
    const double backward = Directed(b, a, &second);
    if (worst != nullptr)
        *worst = forward >= backward ? first : second;
    return std::max(forward, backward);
}

std::vector<Triangle> BodyTriangles(const AModeler::Body& body)
{
    std::vector<Triangle> triangles;
    TriangleCollector collector(triangles);
    try
    {
        body.triangulate(&collector);
    }
    catch (...)
    {
        // What was reported before the failure is kept; a check then sees the missing faces.
    }
    return triangles;
}

// Flattens the face and the point onto two axes in the face's plane, then works in 2D. The point's
// height above the plane drops out and is not part of the answer.
double DistanceOutsideFace(const AcGePoint3d& p, const AModeler::Face& face)
{
    const AModeler::Vector3d n = face.areaNormal();
    AcGeVector3d normal(n.x, n.y, n.z);
    // Without a usable normal or at least three corners there is no plane polygon to measure
    // against, and the answer is 0.
    if (normal.isZeroLength() || face.vertexCount() < 3)
        return 0.0;
    normal.normalize();
    // u and v are perpendicular unit vectors in the plane, so lengths measured in the flattened
    // coordinates are true lengths.
    const AcGeVector3d u = normal.perpVector().normal();
    const AcGeVector3d v = normal.crossProduct(u);
    const auto flat = [&](double x, double y, double z)
    {
        const AcGeVector3d d(x, y, z);
        return Point2{d.dotProduct(u), d.dotProduct(v)};
    };
    std::vector<Point2> polygon;
    for (const AModeler::Point3d& q : face.points())
        polygon.push_back(flat(q.x, q.y, q.z));
    const Point2 q = flat(p.x, p.y, p.z);
    // With zero tolerance only a point exactly on a side counts as on it; one a rounding error
    // outside gets its tiny distance from the loop below.
    if (InsideOrOnPolygon2(q, polygon, 0.0))
        return 0.0;
    double best = 1e300;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        best = std::min(best, DistanceToSegment2(q, polygon[i], polygon[(i + 1) % polygon.size()]));
    return best;
}

// Tests the corners and sides in turn, and each early return relies on the regions before it
// having been ruled out, so the order matters. What remains projects inside the triangle.
AcGePoint3d ClosestPointOnTriangle(const AcGePoint3d& p, const Triangle& t)
{
    // Ericson's region test.
    const AcGeVector3d ab = t.b - t.a, ac = t.c - t.a, ap = p - t.a;
    const double d1 = ab.dotProduct(ap), d2 = ac.dotProduct(ap);
    if (d1 <= 0 && d2 <= 0)
        return t.a;
    const AcGeVector3d bp = p - t.b;
    const double d3 = ab.dotProduct(bp), d4 = ac.dotProduct(bp);
    if (d3 >= 0 && d4 <= d3)
        return t.b;
    // A vc of zero or less puts the point beyond side ab. For a (0,0,0), b (4,0,0), c (0,4,0) and
    // p (2,-1,3), d1 is 8, d3 is -8 and vc is -64, so the answer lies 8 / 16 of the way along ab,
    // at (2,0,0).
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return t.a + ab * (d1 / (d1 - d3));
    const AcGeVector3d cp = p - t.c;
    const double d5 = ab.dotProduct(cp), d6 = ac.dotProduct(cp);
    if (d6 >= 0 && d5 <= d6)
        return t.c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return t.a + ac * (d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // The sum equals the squared length of the cross product of ab and ac, so it vanishes for a
    // triangle without area and must not be divided by. In the triangle above, p (1,1,5) gives va
    // 128, vb 64 and vc 64, hence v = w = 0.25 and the point (1,1,0).
    const double denominator = va + vb + vc;
    if (std::fabs(denominator) < 1e-300)
        return t.a;
    const double v = vb / denominator, w = vc / denominator;
    return t.a + ab * v + ac * w;
}

Surface::Surface(std::vector<Triangle> triangles) : m_triangles(std::move(triangles))
{
    // The box starts inside out, so the first triangle sets every bound.
    AcGePoint3d low(1e300, 1e300, 1e300), high(-1e300, -1e300, -1e300);
    for (const Triangle& t : m_triangles)
    {
        // m_low and m_high run parallel to m_triangles: the same index gives a triangle and its
        // box, both here and in Distance.
        m_low.emplace_back(std::min({t.a.x, t.b.x, t.c.x}), std::min({t.a.y, t.b.y, t.c.y}),
                           std::min({t.a.z, t.b.z, t.c.z}));
        m_high.emplace_back(std::max({t.a.x, t.b.x, t.c.x}), std::max({t.a.y, t.b.y, t.c.y}),
                            std::max({t.a.z, t.b.z, t.c.z}));
        low.set(std::min(low.x, m_low.back().x), std::min(low.y, m_low.back().y),
                std::min(low.z, m_low.back().z));
        high.set(std::max(high.x, m_high.back().x), std::max(high.y, m_high.back().y),
                 std::max(high.z, m_high.back().z));
    }
    // An empty surface keeps the default origin and cell size, and Distance then answers its
    // limit.
    if (m_triangles.empty())
        return;
    // About 32 cells along the longest side; a triangle is listed in every cell its box touches.
    m_origin = low;
    m_cell = std::max({high.x - low.x, high.y - low.y, high.z - low.z, 1e-9}) / 32.0;
    for (std::size_t n = 0; n < m_triangles.size(); ++n)
    {
        const Cell a = CellOf(m_low[n]);
        const Cell b = CellOf(m_high[n]);
        for (long i = a.i; i <= b.i; ++i)
            for (long j = a.j; j <= b.j; ++j)
                for (long k = a.k; k <= b.k; ++k)
                    m_cells[Key(i, j, k)].push_back(n);
    }
}

Surface::Cell Surface::CellOf(const AcGePoint3d& p) const
{
    // The clamp to 1e9 keeps the indices, and the difference of two of them plus one (at most
    // 2,000,000,001), within a 32-bit long even for a limit such as 1e300.
    const auto cut = [&](double v)
    { return static_cast<long>(std::floor(std::clamp(v / m_cell, -1e9, 1e9))); };
    return {cut(p.x - m_origin.x), cut(p.y - m_origin.y), cut(p.z - m_origin.z)};
}

// Different cells may share a key. Distance then merely considers extra triangles, each measured
// by its real geometry, so the result stays the same.
long long Surface::Key(long i, long j, long k)
{
    return (static_cast<long long>(i) * 73856093LL) ^ (static_cast<long long>(j) * 19349663LL) ^
           (static_cast<long long>(k) * 83492791LL);
}

double Surface::Distance(const AcGePoint3d& p, double limit) const
{
    double best = limit;
    // Skips a triangle whose box lies farther than the best so far. As best shrinks with each
    // nearer hit, later triangles are rejected sooner.
    const auto consider = [&](std::size_t i)
    {
        const AcGePoint3d& lo = m_low[i];
        const AcGePoint3d& hi = m_high[i];
        if (p.x < lo.x - best || p.x > hi.x + best || p.y < lo.y - best || p.y > hi.y + best ||
            p.z < lo.z - best || p.z > hi.z + best)
            return;
        best = std::min(best, p.distanceTo(ClosestPointOnTriangle(p, m_triangles[i])));
    };
    const AcGeVector3d reach(limit, limit, limit);
    const Cell a = CellOf(p - reach);
    const Cell b = CellOf(p + reach);
    // Counted in double, as the product can exceed any integer type. When the reach covers more
    // cells than there are triangles, walking the triangles is cheaper; a limit of 1e300 always
    // ends up there.
    const double cells = static_cast<double>(b.i - a.i + 1) * static_cast<double>(b.j - a.j + 1) *
                         static_cast<double>(b.k - a.k + 1);
    if (cells > static_cast<double>(m_triangles.size()))
    {
        for (std::size_t i = 0; i < m_triangles.size(); ++i)
            consider(i);
        return best;
    }
    // A triangle within the limit has a box that meets the cube around p, so it is listed in at
    // least one of these cells. One listed in several is considered again, which cannot change the
    // minimum.
    for (long i = a.i; i <= b.i; ++i)
        for (long j = a.j; j <= b.j; ++j)
            for (long k = a.k; k <= b.k; ++k)
            {
                const auto it = m_cells.find(Key(i, j, k));
                if (it != m_cells.end())
                    for (const std::size_t n : it->second)
                        consider(n);
            }
    return best;
}

double DistanceToSegment2(const Point2& p, const Point2& a, const Point2& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // t is the projection's place along the segment, clamped so that points past an end measure to
    // that end. From (0,0) to (10,0), the point (13,4) gives t = 1.3, cut to 1, and distance 5. A
    // segment of no length measures to a.
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool NearTriangle2(const Point2& p, const Point2& a, const Point2& b, const Point2& c, double tolerance)
{
    // The point is inside when it lies on the same side of all three edges, whichever way round
    // the corners run. Mixed signs mean outside, and then the distance to the nearest edge
    // decides.
    const double d1 = Cross2(a, b, p), d2 = Cross2(b, c, p), d3 = Cross2(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(negative && positive))
        return true;
    return std::min({DistanceToSegment2(p, a, b), DistanceToSegment2(p, b, c),
                     DistanceToSegment2(p, c, a)}) <= tolerance;
}

bool InsideOrOnPolygon2(const Point2& p, const std::vector<Point2>& polygon, double tolerance)
{
    bool inside = false;
    const std::size_t n = polygon.size();
    // j trails i by one and starts at the last corner, so the closing side is tested too. An empty
    // polygon never enters the loop and answers false.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const Point2& a = polygon[i];
        const Point2& b = polygon[j];
        if (DistanceToSegment2(p, a, b) <= tolerance)
            return true;
        // Counts the sides crossed by a ray towards larger x. A corner level with p belongs to one
        // side of the comparison only, so it is not counted twice, and a horizontal side fails the
        // first test before its zero height could divide.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Looks for pairs of sides that clearly cross; sides that merely touch or overlap along one line
// are not reported. where receives the start corner of the first side of the pair, not the
// crossing point.
bool IsSimplePolygon2(const std::vector<Point2>& polygon, double tolerance, Point2* where)
{
    const std::size_t n = polygon.size();
    const auto properCross = [&](const Point2& a, const Point2& b, const Point2& c, const Point2& d)
    {
        const double d1 = Cross2(c, d, a), d2 = Cross2(c, d, b), d3 = Cross2(a, b, c), d4 = Cross2(a, b, d);
        // Cross2 carries the segment's length as a factor, so the tolerance is multiplied by that
        // length to compare true distances without a division. A side of no length yields zeros
        // and never crosses.
        const double lcd = std::hypot(d.x - c.x, d.y - c.y), lab = std::hypot(b.x - a.x, b.y - a.y);
        // Crossing clearly: each segment's ends lie on opposite sides of the other by more than tolerance.
        return ((d1 > tolerance * lcd && d2 < -tolerance * lcd) ||
                (d1 < -tolerance * lcd && d2 > tolerance * lcd)) &&
               ((d3 > tolerance * lab && d4 < -tolerance * lab) ||
                (d3 < -tolerance * lab && d4 > tolerance * lab));
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j)
        {
            // The first and last sides share corner 0 and are neighbours, like those skipped by
            // starting at i + 2. In a quadrilateral only the pairs 0-2 and 1-3 are tested; a
            // triangle has none and passes.
            if (i == 0 && j == n - 1)
                continue;
            const Point2& a = polygon[i];
            const Point2& b = polygon[(i + 1) % n];
            const Point2& c = polygon[j];
            const Point2& d = polygon[(j + 1) % n];
            if (properCross(a, b, c, d))
            {
                if (where != nullptr)
                    *where = a;
                return false;
            }
        }
    return true;
}
