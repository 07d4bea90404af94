// The triangulation of one polygon face (see FaceMesh.h): ear clipping in the polygon's own plane, and a
// constrained triangulation of the outline where ear clipping finds no ear. A file of its own so
// that only it, besides AModelerBodyCgal.cpp, compiles the library's triangulation headers.
#include "modeler/FaceMesh.h"

#include <CGAL/Constrained_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace AModeler
{
namespace
{
// Twice a triangle's area below this share of the polygon's squared size counts as none: such a corner turns
// neither way and such an outline encloses nothing.
constexpr double kNoArea = 1e-12;

struct Point2
{
    double u = 0.0, v = 0.0;
};

double turn(const Point2& a, const Point2& b, const Point2& c)
{
    return (b.u - a.u) * (c.v - b.v) - (b.v - a.v) * (c.u - b.u);
}

// Positive where q lies left of the line from a to b.
double side(const Point2& a, const Point2& b, const Point2& q)
{
    return (b.u - a.u) * (q.v - a.v) - (b.v - a.v) * (q.u - a.u);
}

// A polygon's corners in a plane, and the frame that carries a point of the plane back into space.
struct PlanarOutline
{
    std::vector<Point2> at;
    double noArea = 0.0; // twice an area that counts as none
    Point3d origin;
    Vector3d u, v;

    Point3d lift(const Point2& p) const { return origin + u * p.u + v * p.v; }
};

// The polygon in its own plane, in a frame of its own: its first corner as origin, its first side of some
// length as the first axis, the Newell normal as the third, so that a corner turns left where the outline
// runs counter-clockwise about that normal. Coordinates are rounded to a grid of about a trillionth of the
// polygon's size, coarser far from the origin, where moving and turning round coordinates more: the same
// polygon moved or turned then gives the same picture (corners that were collinear stay so), and so the same
// triangles. The grid stays far finer than any feature a part has. False for a polygon without extent or
// with a coordinate that is not a number.
bool projectOutline(const std::vector<Point3d>& points, const Vector3d& normal, PlanarOutline& outline)
{
    const Vector3d w = normal.normalize();
    const Point3d& origin = points.front();
    double size = 0.0;
    double reach = 0.0; // of the coordinates, whose rounding a move brings
    for (const Point3d& p : points)
    {
        size = std::max(size, (p - origin).length());
        reach = std::max({reach, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    }
    if (!std::isfinite(size) || !(size > 0.0) || !std::isfinite(reach))
        return false;
    Vector3d u;
    for (const Point3d& p : points)
    {
        const Vector3d along = (p - origin) - w * ((p - origin) % w);
        if (along.length() > 1e-6 * size)
        {
            u = along.normalize();
            break;
        }
    }
    if (u.isNull(0.0))
        return false;
    const Vector3d v = w * u;
    outline.origin = origin;
    outline.u = u;
    outline.v = v;
    const double grid = std::ldexp(1.0, std::max(std::ilogb(size) - 40, std::ilogb(reach) - 44));
    outline.at.clear();
    outline.at.reserve(points.size());
    for (const Point3d& p : points)
    {
        const Vector3d d = p - origin;
        outline.at.push_back({std::round((d % u) / grid) * grid, std::round((d % v) / grid) * grid});
    }
    outline.noArea = kNoArea * size * size;
    return true;
}

// The polygon as its corners stand, seen along the axis its normal leans on most, without rounding and with
// no tolerance: where a corner turns by rounding alone, so be it.
void projectAsStanding(const std::vector<Point3d>& points, const Vector3d& normal, PlanarOutline& outline)
{
    int axis = 2;
    if (std::fabs(normal.x) >= std::fabs(normal.y) && std::fabs(normal.x) >= std::fabs(normal.z))
        axis = 0;
    else if (std::fabs(normal.y) >= std::fabs(normal.z))
        axis = 1;
    const double sign = (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) >= 0.0 ? 1.0 : -1.0;
    outline.at.clear();
    for (const Point3d& p : points)
    {
        const double c[3] = {p.x, p.y, p.z};
        outline.at.push_back({c[(axis + 1) % 3], c[(axis + 2) % 3] * sign});
    }
    outline.noArea = 0.0;
}

// Drops corners that add nothing to the region: a corner equal to the one before it, and the tip of a spike
// (an outline that runs out along a line and back, as a wall that doubles back around an opening does).
void dropSpikes(const PlanarOutline& outline, std::vector<int>& ring)
{
    auto same = [&](int a, int b)
    {
        const Point2& p = outline.at[static_cast<size_t>(a)];
        const Point2& q = outline.at[static_cast<size_t>(b)];
        return p.u == q.u && p.v == q.v;
    };
    bool changed = true;
    while (changed && ring.size() >= 3)
    {
        changed = false;
        for (size_t k = 0; k < ring.size() && ring.size() >= 3; ++k)
        {
            const size_t m = ring.size();
            const int a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
            bool drop = same(a, b);
            if (!drop)
            {
                const Point2& pa = outline.at[static_cast<size_t>(a)];
                const Point2& pb = outline.at[static_cast<size_t>(b)];
                const Point2& pc = outline.at[static_cast<size_t>(c)];
                const double back = (pa.u - pb.u) * (pc.u - pb.u) + (pa.v - pb.v) * (pc.v - pb.v);
                drop = std::fabs(turn(pa, pb, pc)) <= outline.noArea && back > 0.0;
            }
            if (drop)
            {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
                changed = true;
            }
        }
    }
}

double ringDoubleArea(const PlanarOutline& outline, const std::vector<int>& ring)
{
    double area = 0.0;
    for (size_t k = 0; k < ring.size(); ++k)
    {
        const Point2& p = outline.at[static_cast<size_t>(ring[k])];
        const Point2& q = outline.at[static_cast<size_t>(ring[(k + 1) % ring.size()])];
        area += p.u * q.v - q.u * p.v;
    }
    return area;
}

// Clips ears (corners turning left with no other corner in or on their triangle) until three corners are
// left; false when no corner is an ear, the ring then holding what is left. Turns within rounding of none
// count as none, so that the same polygon moved or turned clips the same ears.
bool clipEars(const PlanarOutline& outline, std::vector<int>& ring,
              std::vector<std::array<int, 3>>& triangles)
{
    auto p = [&](int i) -> const Point2& { return outline.at[static_cast<size_t>(i)]; };
    while (ring.size() > 3)
    {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k)
        {
            const int a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
            if (turn(p(a), p(b), p(c)) <= outline.noArea)
                continue;
            bool empty = true;
            for (size_t j = 0; j < m && empty; ++j)
            {
                const int q = ring[j];
                if (q == a || q == b || q == c)
                    continue;
                // A corner on the ear's sides (within rounding) counts as in it.
                empty =
                    !(side(p(a), p(b), p(q)) >= -outline.noArea &&
                      side(p(b), p(c), p(q)) >= -outline.noArea && side(p(c), p(a), p(q)) >= -outline.noArea);
            }
            if (!empty)
                continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (!clipped)
            return false;
    }
    // The last three corners close the ring even where they lie on one line: the triangle covers nothing but
    // keeps the sides of the face joined to its neighbours'.
    triangles.push_back({ring[0], ring[1], ring[2]});
    return true;
}

// How often the ring winds about the point (counter-clockwise positive).
int windingAbout(const PlanarOutline& outline, const std::vector<int>& ring, const Point2& q)
{
    int winding = 0;
    for (size_t k = 0; k < ring.size(); ++k)
    {
        const Point2& a = outline.at[static_cast<size_t>(ring[k])];
        const Point2& b = outline.at[static_cast<size_t>(ring[(k + 1) % ring.size()])];
        if (a.v <= q.v)
        {
            if (b.v > q.v && side(a, b, q) > 0.0)
                ++winding;
        }
        else if (b.v <= q.v && side(a, b, q) < 0.0)
            --winding;
    }
    return winding;
}

// The outline's sides as constraints of a triangulation of its corners; the triangles the outline
// winds about are the region. An outline that touches itself (at a corner, or along a side it runs twice)
// triangulates so; one whose sides cross has no triangulation on its own corners: false.
bool triangulateConstrained(const PlanarOutline& outline, const std::vector<int>& ring,
                            std::vector<std::array<int, 3>>& triangles)
{
    using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
    using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<int, Kernel>;
    using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel>;
    using Structure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
    // Not a Delaunay triangulation: which diagonal of four corners on one circle it takes would turn on the
    // rounding of the picture; a plain constrained triangulation asks only which side of a line a corner is.
    using Triangulation =
        CGAL::Constrained_triangulation_2<Kernel, Structure,
                                          CGAL::No_constraint_intersection_requiring_constructions_tag>;
    try
    {
        Triangulation triangulation;
        std::vector<Triangulation::Vertex_handle> handles;
        handles.reserve(ring.size());
        for (const int i : ring)
        {
            const Point2& p = outline.at[static_cast<size_t>(i)];
            const std::size_t before = triangulation.number_of_vertices();
            const Triangulation::Vertex_handle h = triangulation.insert(Kernel::Point_2(p.u, p.v));
            // A corner met again keeps the index it was first met with.
            if (triangulation.number_of_vertices() > before)
                h->info() = i;
            handles.push_back(h);
        }
        for (size_t k = 0; k < handles.size(); ++k)
            if (handles[k] != handles[(k + 1) % handles.size()])
                triangulation.insert_constraint(handles[k], handles[(k + 1) % handles.size()]);
        const size_t firstOut = triangles.size();
        for (const Triangulation::Face_handle f : triangulation.finite_face_handles())
        {
            const int a = f->vertex(0)->info(), b = f->vertex(1)->info(), c = f->vertex(2)->info();
            const Point2& pa = outline.at[static_cast<size_t>(a)];
            const Point2& pb = outline.at[static_cast<size_t>(b)];
            const Point2& pc = outline.at[static_cast<size_t>(c)];
            const Point2 centre{(pa.u + pb.u + pc.u) / 3.0, (pa.v + pb.v + pc.v) / 3.0};
            if (turn(pa, pb, pc) > outline.noArea && windingAbout(outline, ring, centre) != 0)
                triangles.push_back({a, b, c});
        }
        return triangles.size() > firstOut;
    }
    catch (...)
    {
        return false;
    }
}
// Triangles of a ring that does not cross itself, turning as it runs. The whole outline runs
// counter-clockwise in its own picture; a loop cut from it (loop true) may run the other way.
void triangulateRing(const PlanarOutline& outline, std::vector<int> ring,
                     std::vector<std::array<int, 3>>& triangles, bool loop)
{
    dropSpikes(outline, ring);
    if (ring.size() < 3)
        return;
    // A loop that runs clockwise is cut as the counter-clockwise ring it reverses; its triangles are turned
    // back to run its way.
    const bool clockwise = loop && ringDoubleArea(outline, ring) < -outline.noArea;
    if (clockwise)
        std::reverse(ring.begin(), ring.end());
    const std::size_t first = triangles.size();
    const auto turnBack = [&]
    {
        if (clockwise)
            for (std::size_t k = first; k < triangles.size(); ++k)
                std::swap(triangles[k][1], triangles[k][2]);
    };
    if (clipEars(outline, ring, triangles) || std::fabs(ringDoubleArea(outline, ring)) <= outline.noArea)
        return turnBack();
    // No ear left in a ring that still encloses something: it touches itself. What was clipped stays; the
    // rest is triangulated with its sides as constraints.
    if (!triangulateConstrained(outline, ring, triangles))
    {
        // Sides that cross: what is left is not a polygon on these corners. A fan over it keeps its corners
        // in the mesh.
        for (size_t k = 1; k + 1 < ring.size(); ++k)
            triangles.push_back({ring[0], ring[k], ring[k + 1]});
    }
    turnBack();
}

// Where the sides from ring[k] and from ring[l] cross (strictly inside both, beyond rounding), false when
// they do not.
bool sidesCross(const PlanarOutline& outline, const std::vector<int>& ring, size_t k, size_t l, Point2& at)
{
    const size_t m = ring.size();
    const Point2& a = outline.at[static_cast<size_t>(ring[k])];
    const Point2& b = outline.at[static_cast<size_t>(ring[(k + 1) % m])];
    const Point2& c = outline.at[static_cast<size_t>(ring[l])];
    const Point2& d = outline.at[static_cast<size_t>(ring[(l + 1) % m])];
    const double sc = side(a, b, c), sd = side(a, b, d), sa = side(c, d, a), sb = side(c, d, b);
    const double beyond = outline.noArea;
    const bool apartOnAb = (sc > beyond && sd < -beyond) || (sc < -beyond && sd > beyond);
    const bool apartOnCd = (sa > beyond && sb < -beyond) || (sa < -beyond && sb > beyond);
    if (!apartOnAb || !apartOnCd)
        return false;
    const double t = sa / (sa - sb);
    at = {a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
    return true;
}

// Whether the ring turns one way all round, once: then no two of its sides can cross.
bool turnsOnceOneWay(const PlanarOutline& outline, const std::vector<int>& ring)
{
    const size_t m = ring.size();
    double total = 0.0;
    int sign = 0;
    for (size_t k = 0; k < m; ++k)
    {
        const Point2& a = outline.at[static_cast<size_t>(ring[(k + m - 1) % m])];
        const Point2& b = outline.at[static_cast<size_t>(ring[k])];
        const Point2& c = outline.at[static_cast<size_t>(ring[(k + 1) % m])];
        const double t = turn(a, b, c);
        const int here = t > 0.0 ? 1 : t < 0.0 ? -1 : 0;
        if (here != 0 && sign != 0 && here != sign)
            return false;
        sign = here != 0 ? here : sign;
        const double dot = (b.u - a.u) * (c.u - b.u) + (b.v - a.v) * (c.v - b.v);
        total += std::atan2(t, dot);
    }
    return std::fabs(std::fabs(total) - 2.0 * std::numbers::pi) < 1e-6;
}
} // namespace

void triangulatePolygon(const std::vector<Point3d>& points, std::vector<std::array<int, 3>>& triangles,
                        std::vector<Point3d>* crossings)
{
    if (crossings != nullptr)
        crossings->clear();
    const int n = static_cast<int>(points.size());
    if (n < 3)
        return;
    const Vector3d normal = newellNormal(points);
    PlanarOutline outline;
    if (n == 3 || !(normal.length() > 0.0) || !projectOutline(points, normal, outline))
    {
        // A triangle as it is; a polygon with no plane to see it in as a fan that keeps its corners together.
        for (int i = 1; i + 1 < n; ++i)
            triangles.push_back({0, i, i + 1});
        return;
    }
    std::vector<int> ring(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        ring[static_cast<size_t>(i)] = i;
    dropSpikes(outline, ring);
    if (crossings == nullptr || ring.size() < 4 || turnsOnceOneWay(outline, ring))
        return triangulateRing(outline, ring, triangles, false);
    // An outline whose sides cross is cut at each crossing into the two loops it closes there, until no loop
    // crosses itself; the crossing points are new corners (numbered after the polygon's own).
    std::vector<std::vector<int>> loops = {ring};
    const size_t mostCuts = ring.size() * ring.size();
    while (!loops.empty())
    {
        std::vector<int> loop = std::move(loops.back());
        loops.pop_back();
        bool cut = false;
        for (size_t k = 0; k < loop.size() && !cut && crossings->size() < mostCuts; ++k)
            for (size_t l = k + 2; l < loop.size() && !cut; ++l)
            {
                Point2 at;
                if ((l + 1) % loop.size() == k || !sidesCross(outline, loop, k, l, at))
                    continue;
                const int corner = static_cast<int>(outline.at.size());
                outline.at.push_back(at);
                crossings->push_back(outline.lift(at));
                std::vector<int> inner = {corner};
                inner.insert(inner.end(), loop.begin() + static_cast<std::ptrdiff_t>(k + 1),
                             loop.begin() + static_cast<std::ptrdiff_t>(l + 1));
                std::vector<int> outer = {corner};
                outer.insert(outer.end(), loop.begin() + static_cast<std::ptrdiff_t>(l + 1), loop.end());
                outer.insert(outer.end(), loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(k + 1));
                loops.push_back(std::move(inner));
                loops.push_back(std::move(outer));
                cut = true;
            }
        if (!cut)
            triangulateRing(outline, loop, triangles, true);
    }
}

bool clipEarsStrictly(const std::vector<Point3d>& points, std::vector<std::array<int, 3>>& triangles)
{
    const Vector3d normal = newellNormal(points);
    if (points.size() < 3 || !(normal.length() > 0.0))
        return false;
    PlanarOutline outline;
    projectAsStanding(points, normal, outline);
    std::vector<int> ring(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        ring[i] = static_cast<int>(i);
    return clipEars(outline, ring, triangles);
}
} // namespace AModeler
