// Polygon triangulation and the welded triangle mesh of a body (see FaceMesh.h).
#include "modeler/FaceMesh.h"

#include "modeler/AModelerBody.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace AModeler
{
namespace
{
double cross2(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}
} // namespace

Vector3d newellNormal(const std::vector<Point3d>& pts)
{
    Vector3d n;
    const size_t count = pts.size();
    for (size_t i = 0; i < count; ++i)
    {
        const Point3d& a = pts[i];
        const Point3d& b = pts[(i + 1) % count];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

void triangulatePolygon(const std::vector<Point3d>& points, std::vector<std::array<int, 3>>& triangles)
{
    const int n = static_cast<int>(points.size());
    if (n < 3)
        return;
    if (n == 3)
    {
        triangles.push_back({0, 1, 2});
        return;
    }
    const Vector3d normal = newellNormal(points);
    // Drop the dominant axis of the normal; keep the 2D orientation counter-clockwise for the normal.
    int axis = 2;
    if (std::fabs(normal.x) >= std::fabs(normal.y) && std::fabs(normal.x) >= std::fabs(normal.z))
        axis = 0;
    else if (std::fabs(normal.y) >= std::fabs(normal.z))
        axis = 1;
    const double sign = (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) >= 0.0 ? 1.0 : -1.0;
    std::vector<double> u(static_cast<size_t>(n)), v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        const Point3d& p = points[static_cast<size_t>(i)];
        const double c[3] = {p.x, p.y, p.z};
        u[static_cast<size_t>(i)] = c[(axis + 1) % 3];
        v[static_cast<size_t>(i)] = c[(axis + 2) % 3] * sign;
    }
    std::vector<int> ring(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        ring[static_cast<size_t>(i)] = i;
    const size_t firstOut = triangles.size();
    auto at = [&](int i) { return static_cast<size_t>(i); };
    while (ring.size() > 3)
    {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k)
        {
            const int a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
            const double turn =
                cross2(u[at(b)] - u[at(a)], v[at(b)] - v[at(a)], u[at(c)] - u[at(b)], v[at(c)] - v[at(b)]);
            if (turn <= 0.0)
                continue;
            bool empty = true;
            for (size_t j = 0; j < m && empty; ++j)
            {
                const int p = ring[j];
                if (p == a || p == b || p == c)
                    continue;
                const double d1 = cross2(u[at(b)] - u[at(a)], v[at(b)] - v[at(a)], u[at(p)] - u[at(a)],
                                         v[at(p)] - v[at(a)]);
                const double d2 = cross2(u[at(c)] - u[at(b)], v[at(c)] - v[at(b)], u[at(p)] - u[at(b)],
                                         v[at(p)] - v[at(b)]);
                const double d3 = cross2(u[at(a)] - u[at(c)], v[at(a)] - v[at(c)], u[at(p)] - u[at(c)],
                                         v[at(p)] - v[at(c)]);
                if (d1 >= 0.0 && d2 >= 0.0 && d3 >= 0.0)
                    empty = false;
            }
            if (!empty)
                continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (!clipped)
        {
            // Self-touching or degenerate outline: fall back to a fan over what is left.
            triangles.resize(firstOut);
            for (int i = 1; i + 1 < n; ++i)
                triangles.push_back({0, i, i + 1});
            return;
        }
    }
    triangles.push_back({ring[0], ring[1], ring[2]});
}

bool isConvexPlanarQuad(const std::vector<Point3d>& pts, double tol)
{
    if (pts.size() != 4)
        return false;
    const Vector3d n = newellNormal(pts).normalize();
    if (n.isNull())
        return false;
    for (size_t i = 0; i < 4; ++i)
    {
        if (std::fabs((pts[i] - pts[0]) % n) > tol)
            return false;
        const Vector3d e1 = pts[(i + 1) % 4] - pts[i];
        const Vector3d e2 = pts[(i + 2) % 4] - pts[(i + 1) % 4];
        if ((e1 * e2) % n <= 0.0)
            return false;
    }
    return true;
}

struct PointWelder::Impl
{
    double tol;
    double cellSize;
    std::unordered_map<std::uint64_t, std::vector<int>> cells;

    std::uint64_t key(long long ix, long long iy, long long iz) const
    {
        return static_cast<std::uint64_t>(ix) * 73856093ULL ^ static_cast<std::uint64_t>(iy) * 19349663ULL ^
               static_cast<std::uint64_t>(iz) * 83492791ULL;
    }
    long long cell(double c) const
    {
        // Clamped so that far or non-finite coordinates cannot overflow the conversion.
        const double q = std::floor(c / cellSize);
        constexpr double kLimit = 4e18;
        if (!(q > -kLimit))
            return static_cast<long long>(-kLimit);
        if (q > kLimit)
            return static_cast<long long>(kLimit);
        return static_cast<long long>(q);
    }
};

PointWelder::PointWelder(double tolerance)
    : m_impl(new Impl{std::max(tolerance, 0.0), std::max(tolerance * 4.0, 1e-9), {}})
{
}

PointWelder::~PointWelder()
{
    delete m_impl;
}

int PointWelder::add(const Point3d& p, std::vector<Point3d>& points)
{
    const long long cx = m_impl->cell(p.x), cy = m_impl->cell(p.y), cz = m_impl->cell(p.z);
    // Kept points lie more than the tolerance apart, so a kept copy of p is the only point near it: most
    // corners are shared and found in their own cell without looking at the others.
    if (auto own = m_impl->cells.find(m_impl->key(cx, cy, cz)); own != m_impl->cells.end())
        for (int idx : own->second)
            if (const Point3d& q = points[static_cast<size_t>(idx)]; q.x == p.x && q.y == p.y && q.z == p.z)
                return idx;
    for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy)
            for (long long dz = -1; dz <= 1; ++dz)
            {
                auto it = m_impl->cells.find(m_impl->key(cx + dx, cy + dy, cz + dz));
                if (it == m_impl->cells.end())
                    continue;
                for (int idx : it->second)
                    if (points[static_cast<size_t>(idx)].distanceTo(p) <= m_impl->tol)
                        return idx;
            }
    const int idx = static_cast<int>(points.size());
    points.push_back(p);
    m_impl->cells[m_impl->key(cx, cy, cz)].push_back(idx);
    return idx;
}

FaceMesh FaceMesh::fromBody(const Body& body, double weldTolerance)
{
    FaceMesh mesh;
    PointWelder welder(weldTolerance);
    std::vector<std::array<int, 3>> local;
    for (int f = 0; f < body.faceCount(); ++f)
    {
        const std::vector<Point3d>& pts = body.face(f)->points();
        if (pts.size() < 3)
            continue;
        std::vector<int> ids;
        ids.reserve(pts.size());
        for (const Point3d& p : pts)
            ids.push_back(welder.add(p, mesh.vertices));
        local.clear();
        triangulatePolygon(pts, local);
        for (const auto& t : local)
        {
            const int a = ids[static_cast<size_t>(t[0])], b = ids[static_cast<size_t>(t[1])],
                      c = ids[static_cast<size_t>(t[2])];
            if (a == b || b == c || a == c)
                continue;
            mesh.triangles.push_back({a, b, c});
            mesh.triangleFace.push_back(f);
        }
    }
    return mesh;
}
} // namespace AModeler
