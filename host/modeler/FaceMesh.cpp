// The Newell normal, the convex-quad test, the point welder and the welded triangle mesh of a body (see
// FaceMesh.h); the triangulation of a polygon is in PolygonTriangulation.cpp.
#include "modeler/FaceMesh.h"

#include "modeler/AModelerBody.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace AModeler
{
Vector3d newellNormal(const std::vector<Point3d>& pts)
{
    // Summed about the first corner: the same for the polygon wherever it stands, and without the rounding
    // of large coordinates' sums.
    Vector3d n;
    const size_t count = pts.size();
    if (count == 0)
        return n;
    const Point3d& o = pts.front();
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3d a = pts[i] - o;
        const Vector3d b = pts[(i + 1) % count] - o;
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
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

// With a tolerance, points are binned in cells of a few tolerances; the cells live in an open-addressing
// table (a cell key and the first and last point binned there) and each cell's points are chained through
// next in the order they were kept. Without one, only equal points merge: an open-addressing table of the
// kept points' indices, hashed on their coordinates, finds them.
struct PointWelder::Impl
{
    // --- equal points --------------------------------------------------------------------------------------
    std::vector<int> equal; // a power of two long, at most half full; -1: free
    std::size_t kept = 0;
    // The points found last, by their hash: a body's faces share most corners with faces shortly before
    // them, so most corners are found here without reaching into the large table.
    struct Recent
    {
        Point3d point;
        int index = -1;
    };
    static constexpr std::size_t kRecent = 4096;
    std::vector<Recent> recent;

    static std::uint64_t bitsOf(double c)
    {
        if (c == 0.0)
            c = 0.0; // -0 equals 0
        std::uint64_t b = 0;
        std::memcpy(&b, &c, sizeof b);
        return b;
    }
    static std::size_t hashOf(const Point3d& p)
    {
        std::uint64_t h = bitsOf(p.x) * 0x9E3779B97F4A7C15ULL;
        h = (h ^ bitsOf(p.y)) * 0xC2B2AE3D27D4EB4FULL;
        h = (h ^ bitsOf(p.z)) * 0x165667B19E3779F9ULL;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
    std::size_t equalSlot(const Point3d& p) const { return hashOf(p) & (equal.size() - 1); }
    int addEqual(const Point3d& p, std::vector<Point3d>& points)
    {
        if (recent.empty())
            recent.resize(kRecent);
        Recent& r = recent[hashOf(p) & (kRecent - 1)];
        if (r.index >= 0 && r.point.x == p.x && r.point.y == p.y && r.point.z == p.z)
            return r.index;
        r.point = p;
        r.index = findOrAddEqual(p, points);
        return r.index;
    }
    int findOrAddEqual(const Point3d& p, std::vector<Point3d>& points)
    {
        if (2 * (kept + 1) > equal.size())
        {
            std::vector<int> old(std::max<std::size_t>(64, 2 * equal.size()), -1);
            old.swap(equal);
            for (const int idx : old)
                if (idx >= 0)
                {
                    std::size_t i = equalSlot(points[static_cast<std::size_t>(idx)]);
                    while (equal[i] >= 0)
                        i = (i + 1) & (equal.size() - 1);
                    equal[i] = idx;
                }
        }
        std::size_t i = equalSlot(p);
        for (; equal[i] >= 0; i = (i + 1) & (equal.size() - 1))
            if (const Point3d& q = points[static_cast<std::size_t>(equal[i])];
                q.x == p.x && q.y == p.y && q.z == p.z)
                return equal[i];
        const int idx = static_cast<int>(points.size());
        points.push_back(p);
        equal[i] = idx;
        ++kept;
        return idx;
    }

    // --- points within the tolerance -----------------------------------------------------------------------
    // A cell's key is kept folded to 32 bits: cells whose keys fold alike share a chain, as cells whose
    // keys are alike do, and every point found is still compared.
    struct Slot
    {
        std::uint32_t key = 0;
        int first = -1; // -1: free
        int last = -1;
    };

    double tol;
    double cellSize;
    std::vector<Slot> slots; // a power of two long, at most half full
    std::size_t used = 0;
    std::vector<int> next; // by point index: the next point of its cell, -1 at the end

    std::uint32_t key(long long ix, long long iy, long long iz) const
    {
        const std::uint64_t k = static_cast<std::uint64_t>(ix) * 73856093ULL ^
                                static_cast<std::uint64_t>(iy) * 19349663ULL ^
                                static_cast<std::uint64_t>(iz) * 83492791ULL;
        return static_cast<std::uint32_t>(k ^ (k >> 32));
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
    // The slot of the key: its own, or the free one where it would go.
    Slot& slotOf(std::uint32_t k)
    {
        const std::size_t mask = slots.size() - 1;
        std::size_t i = static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ULL) >> 17) & mask;
        while (slots[i].first >= 0 && slots[i].key != k)
            i = (i + 1) & mask;
        return slots[i];
    }
    // The first point of the cell, -1 when it has none.
    int firstIn(std::uint32_t k) { return slots.empty() ? -1 : slotOf(k).first; }
    void insert(std::uint32_t k, int idx)
    {
        if (2 * (used + 1) > slots.size())
        {
            std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots.size()));
            old.swap(slots);
            for (const Slot& s : old)
                if (s.first >= 0)
                    slotOf(s.key) = s;
        }
        if (next.size() <= static_cast<std::size_t>(idx))
            next.resize(static_cast<std::size_t>(idx) + 1, -1);
        Slot& s = slotOf(k);
        if (s.first < 0)
        {
            s = {k, idx, idx};
            ++used;
            return;
        }
        next[static_cast<std::size_t>(s.last)] = idx;
        s.last = idx;
    }
};

PointWelder::PointWelder(double tolerance)
    : m_impl(new Impl{{}, 0, {}, std::max(tolerance, 0.0), std::max(tolerance * 4.0, 1e-9), {}, 0, {}})
{
}

PointWelder::~PointWelder()
{
    delete m_impl;
}

int PointWelder::add(const Point3d& p, std::vector<Point3d>& points)
{
    Impl& w = *m_impl;
    if (!(w.tol > 0.0))
        return w.addEqual(p, points);
    const long long cx = w.cell(p.x), cy = w.cell(p.y), cz = w.cell(p.z);
    const std::uint32_t own = w.key(cx, cy, cz);
    // Kept points lie more than the tolerance apart, so a kept copy of p is the only point near it: most
    // corners are shared and found in their own cell without looking at the others.
    for (int idx = w.firstIn(own); idx >= 0; idx = w.next[static_cast<size_t>(idx)])
        if (const Point3d& q = points[static_cast<size_t>(idx)]; q.x == p.x && q.y == p.y && q.z == p.z)
            return idx;
    for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy)
            for (long long dz = -1; dz <= 1; ++dz)
                for (int idx = w.firstIn(w.key(cx + dx, cy + dy, cz + dz)); idx >= 0;
                     idx = w.next[static_cast<size_t>(idx)])
                    if (points[static_cast<size_t>(idx)].distanceTo(p) <= w.tol)
                        return idx;
    const int idx = static_cast<int>(points.size());
    points.push_back(p);
    w.insert(own, idx);
    return idx;
}

FaceMesh FaceMesh::fromBody(const Body& body, double weldTolerance, bool cutCrossings)
{
    FaceMesh mesh;
    // Room for every corner and triangle at once, so that a large body's mesh is not copied as it grows.
    std::size_t corners = 0, triangles = 0;
    for (int f = 0; f < body.faceCount(); ++f)
        if (const std::size_t n = body.face(f)->points().size(); n >= 3)
        {
            corners += n;
            triangles += n - 2;
        }
    mesh.vertices.reserve(corners);
    mesh.triangles.reserve(triangles);
    mesh.triangleFace.reserve(triangles);
    PointWelder welder(weldTolerance);
    std::vector<std::array<int, 3>> local;
    std::vector<int> ids;
    std::vector<Point3d> pts;
    for (int f = 0; f < body.faceCount(); ++f)
    {
        if (body.face(f)->points().size() < 3)
            continue;
        local.clear();
        if (cutCrossings)
            triangulateFace(*body.face(f), local, pts);
        else
        {
            pts = body.face(f)->points();
            triangulatePolygon(pts, local);
        }
        ids.clear();
        for (const Point3d& p : pts)
            ids.push_back(welder.add(p, mesh.vertices));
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

void triangulateFace(const Face& face, std::vector<std::array<int, 3>>& triangles,
                     std::vector<Point3d>& points)
{
    std::vector<Point3d> crossings;
    triangulatePolygon(face.points(), triangles, &crossings);
    points = face.points();
    points.insert(points.end(), crossings.begin(), crossings.end());
}
} // namespace AModeler
