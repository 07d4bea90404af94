// The parts of AModeler::Body that need exact predicates: stitching (consistent orientation), booleans by
// corefinement, sections by a plane and convex hulls. The only translation unit of the modeler that
// includes the library: it is slow to compile.
#include "modeler/AModelerBody.h"

#include "modeler/FaceMesh.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/orient_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Polygon_mesh_processing/polygon_soup_to_polygon_mesh.h>
#include <CGAL/Polygon_mesh_processing/repair_polygon_soup.h>
#include <CGAL/Polygon_mesh_processing/self_intersections.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/convex_hull_3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

namespace PMP = CGAL::Polygon_mesh_processing;

namespace AModeler
{
namespace
{
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using KPoint = Kernel::Point_3;
using Mesh = CGAL::Surface_mesh<KPoint>;

enum BooleanOp
{
    kUnion = 0,
    kSubtract = 1,
    kIntersect = 2,
};

// A closed, outward, self-intersection-free triangle mesh of the body with corners welded within the
// tolerance, or false. convex: the body is known to be a convex solid, so the self-intersection check (a
// good part of a boolean's time) is skipped.
bool toVolumeMeshWithin(const Body& body, Mesh& mesh, double tolerance, bool convex)
{
    const FaceMesh fm = FaceMesh::fromBody(body, tolerance, false);
    std::vector<KPoint> points;
    points.reserve(fm.vertices.size());
    for (const Point3d& p : fm.vertices)
        points.emplace_back(p.x, p.y, p.z);
    std::vector<std::vector<std::size_t>> polygons;
    polygons.reserve(fm.triangles.size());
    for (const auto& t : fm.triangles)
        polygons.push_back(
            {static_cast<std::size_t>(t[0]), static_cast<std::size_t>(t[1]), static_cast<std::size_t>(t[2])});
    PMP::repair_polygon_soup(points, polygons);
    if (polygons.empty() || !PMP::orient_polygon_soup(points, polygons))
        return false;
    PMP::polygon_soup_to_polygon_mesh(points, polygons, mesh);
    if (!CGAL::is_closed(mesh) || !CGAL::is_triangle_mesh(mesh) ||
        (!convex && PMP::does_self_intersect(mesh)))
        return false;
    PMP::orient_to_bound_a_volume(mesh);
    return true;
}

// Corners exactly shared first (results of earlier booleans); faces that only meet within the stitching
// tolerance second.
bool toVolumeMesh(const Body& body, Mesh& mesh, bool convex = false)
{
    if (toVolumeMeshWithin(body, mesh, Body::kSamePointTolerance, convex))
        return true;
    mesh.clear();
    return toVolumeMeshWithin(body, mesh, Body::kStitchTolerance, false);
}

Point3d toPoint(const KPoint& p)
{
    return {p.x(), p.y(), p.z()};
}

// The outline of a region of faces, or false when it is not one simple loop (a hole, or a corner the
// outline passes twice) or is very long. The boundary halfedges keep the faces' turn, so the loop does too.
bool regionOutline(const Mesh& mesh, const std::vector<Mesh::Face_index>& faces,
                   const std::vector<int>& region, int id, std::vector<Point3d>& outline)
{
    std::map<Mesh::Vertex_index, Mesh::Halfedge_index> leaving;
    for (Mesh::Face_index f : faces)
        for (Mesh::Halfedge_index h : CGAL::halfedges_around_face(mesh.halfedge(f), mesh))
        {
            const Mesh::Face_index other = mesh.face(mesh.opposite(h));
            if (other != Mesh::null_face() && region[other.idx()] == id)
                continue;
            if (!leaving.emplace(mesh.source(h), h).second)
                return false;
        }
    // Ear clipping takes time cubic in the corners at worst: a longer outline stays in triangles.
    constexpr size_t kMaxOutlineCorners = 512;
    if (leaving.size() < 3 || leaving.size() > kMaxOutlineCorners)
        return false;
    outline.clear();
    const Mesh::Halfedge_index start = leaving.begin()->second;
    Mesh::Halfedge_index h = start;
    for (size_t i = 0; i < leaving.size(); ++i)
    {
        if (i > 0 && h == start) // closed before taking every boundary edge: more than one loop
            return false;
        outline.push_back(toPoint(mesh.point(mesh.source(h))));
        const auto next = leaving.find(mesh.target(h));
        if (next == leaving.end())
            return false;
        h = next->second;
    }
    return h == start;
}

// True when the outline triangulates by strict ear clipping (no tolerance, corners as they stand) into
// triangles that all turn the outline's way, none a sliver, and together cover the region's area: the merged
// face then stands for the same surface. Strict clipping makes a sliver wherever a corner lies on its
// neighbours' line but for rounding; such a region, which corefinement leaves along its cuts, stays in the
// triangles it came as rather than leave later triangulations to decide how to cut it.
bool triangulatesCleanly(const std::vector<Point3d>& outline, double regionArea)
{
    const Vector3d normal = newellNormal(outline).normalize();
    if (normal.isNull())
        return false;
    std::vector<std::array<int, 3>> triangles;
    if (!clipEarsStrictly(outline, triangles) || triangles.size() + 2 != outline.size())
        return false;
    Point3d lo = outline.front(), hi = outline.front();
    for (const Point3d& p : outline)
    {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const double minDoubleArea = 1e-12 * (hi - lo).lengthSqrd();
    double area = 0.0;
    for (const auto& t : triangles)
    {
        const Point3d& a = outline[static_cast<size_t>(t[0])];
        const double doubleArea =
            ((outline[static_cast<size_t>(t[1])] - a) * (outline[static_cast<size_t>(t[2])] - a)) % normal;
        if (doubleArea <= minDoubleArea)
            return false;
        area += 0.5 * doubleArea;
    }
    return std::fabs(area - regionArea) <= 1e-9 * regionArea;
}

// The body of a triangle mesh. Neighbouring triangles in one plane (within a tolerance relative to the
// mesh's size: corefinement rounds the corners it makes) become one face when their outline is a single
// simple loop that triangulates cleanly; otherwise they stay triangles. Every corner of the outline is
// kept, also where it lies on a straight side, so that neighbouring faces still share their corners.
Body fromMesh(const Mesh& mesh)
{
    Body body;
    double size = 1.0;
    for (Mesh::Vertex_index v : mesh.vertices())
    {
        const KPoint& p = mesh.point(v);
        size = std::max({size, std::fabs(p.x()), std::fabs(p.y()), std::fabs(p.z())});
    }
    const double planeTolerance = 1e-10 * size;
    auto corners = [&mesh](Mesh::Face_index f)
    {
        std::vector<Point3d> pts;
        for (Mesh::Vertex_index v : CGAL::vertices_around_face(mesh.halfedge(f), mesh))
            pts.push_back(toPoint(mesh.point(v)));
        return pts;
    };

    std::vector<int> region(mesh.num_faces(), -1);
    std::vector<Mesh::Face_index> members;
    std::vector<Point3d> outline;
    int regions = 0;
    for (Mesh::Face_index seed : mesh.faces())
    {
        if (region[seed.idx()] >= 0)
            continue;
        const int id = regions++;
        region[seed.idx()] = id;
        members.assign(1, seed);
        const std::vector<Point3d> seedPts = corners(seed);
        const Vector3d normal = newellNormal(seedPts).normalize();
        double area = 0.5 * newellNormal(seedPts).length();
        // Grow across edges while the neighbour's corners lie in the seed's plane and it faces the same way.
        for (size_t k = 0; k < members.size() && !normal.isNull(); ++k)
            for (Mesh::Halfedge_index h : CGAL::halfedges_around_face(mesh.halfedge(members[k]), mesh))
            {
                const Mesh::Face_index g = mesh.face(mesh.opposite(h));
                if (g == Mesh::null_face() || region[g.idx()] >= 0)
                    continue;
                const std::vector<Point3d> pts = corners(g);
                const Vector3d n = newellNormal(pts);
                if (n % normal < 0.0)
                    continue;
                bool inPlane = true;
                for (const Point3d& p : pts)
                    inPlane = inPlane && std::fabs((p - seedPts[0]) % normal) <= planeTolerance;
                if (!inPlane)
                    continue;
                region[g.idx()] = id;
                members.push_back(g);
                area += 0.5 * n.length();
            }
        if (members.size() > 1 && regionOutline(mesh, members, region, id, outline) &&
            triangulatesCleanly(outline, area))
        {
            new Face(outline.data(), static_cast<int>(outline.size()), 0, true, body);
            continue;
        }
        for (Mesh::Face_index f : members)
        {
            const std::vector<Point3d> pts = corners(f);
            new Face(pts.data(), static_cast<int>(pts.size()), 0, true, body);
        }
    }
    return body;
}

// The body's faces, each starting at its least corner (by x, then y, then z), sorted by their corners. The
// library's hull comes out in an order that depends on where its memory happens to lie; faces split into
// triangles later, and so booleans with the hull, then depend on where each face starts.
Body inCanonicalOrder(const Body& body)
{
    const auto less = [](const Point3d& a, const Point3d& b)
    { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); };
    std::vector<std::vector<Point3d>> faces;
    faces.reserve(static_cast<size_t>(body.faceCount()));
    for (int i = 0; i < body.faceCount(); ++i)
    {
        std::vector<Point3d> points = body.face(i)->points();
        std::rotate(points.begin(), std::min_element(points.begin(), points.end(), less), points.end());
        faces.push_back(std::move(points));
    }
    std::sort(faces.begin(), faces.end(),
              [&](const std::vector<Point3d>& a, const std::vector<Point3d>& b)
              { return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less); });
    Body ordered;
    for (const std::vector<Point3d>& points : faces)
        new Face(points.data(), static_cast<int>(points.size()), 0, true, ordered);
    return ordered;
}

// The boolean of two bodies; false when it cannot be computed. aConvex, bConvex: see toVolumeMeshWithin.
bool computeBoolean(const Body& a, const Body& b, int op, Body& result, bool aConvex, bool bConvex)
{
    if (b.isNull())
    {
        result = op == kIntersect ? Body() : a;
        return true;
    }
    if (a.isNull())
    {
        result = op == kUnion ? b : Body();
        return true;
    }
    Mesh ma, mb, out;
    if (!toVolumeMesh(a, ma, aConvex) || !toVolumeMesh(b, mb, bConvex))
        return false;
    bool ok = false;
    if (op == kUnion)
        ok = PMP::corefine_and_compute_union(ma, mb, out);
    else if (op == kSubtract)
        ok = PMP::corefine_and_compute_difference(ma, mb, out);
    else
        ok = PMP::corefine_and_compute_intersection(ma, mb, out);
    if (!ok)
        return false;
    result = fromMesh(out);
    return true;
}
} // namespace

void Body::boolean(const Body& other, int op)
{
    Body result;
    bool ok = false;
    try
    {
        // Operating with itself: work on a copy so that corefinement sees two meshes.
        ok = computeBoolean(*this, &other == this ? Body(other) : other, op, result, m_convexSolid,
                            other.m_convexSolid);
    }
    catch (...)
    {
        ok = false;
    }
    if (!ok)
    {
        if (!keepInputBodiesWhenBooleanOperationsFail())
            init();
        throw Exception(kErrorBooleanFailed, "boolean operation failed");
    }
    *this = std::move(result);
}

Body& Body::operator+=(const Body& other)
{
    boolean(other, kUnion);
    return *this;
}

Body& Body::operator-=(const Body& other)
{
    boolean(other, kSubtract);
    return *this;
}

Body& Body::operator*=(const Body& other)
{
    boolean(other, kIntersect);
    return *this;
}

Body& Body::section(const Plane& plane, bool keepInputOnFailure)
{
    if (isNull())
        return *this;
    bool ok = false;
    Body result;
    try
    {
        Mesh mesh;
        if (plane.isValid() && toVolumeMesh(*this, mesh, m_convexSolid))
        {
            const Kernel::Plane_3 cut(plane.normal.x, plane.normal.y, plane.normal.z, plane.d);
            ok = PMP::clip(mesh, cut, PMP::parameters::clip_volume(true));
            if (ok)
                result = fromMesh(mesh);
        }
    }
    catch (...)
    {
        ok = false;
    }
    if (!ok)
    {
        if (!keepInputOnFailure)
            init();
        throw Exception(kErrorBooleanFailed, "section failed");
    }
    *this = std::move(result);
    return *this;
}

Body Body::convexHull(const Point3d points[], int count)
{
    if (points == nullptr || count < 4)
        throw Exception(kErrorInvalidInput, "convex hull of fewer than 4 points");
    std::vector<KPoint> pts;
    pts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        pts.emplace_back(points[i].x, points[i].y, points[i].z);
    Mesh hull;
    try
    {
        CGAL::convex_hull_3(pts.begin(), pts.end(), hull);
    }
    catch (...)
    {
        throw Exception(kErrorInvalidInput, "convex hull failed");
    }
    // A flat or collinear point set gives no volume.
    if (hull.number_of_faces() < 4 || !CGAL::is_closed(hull))
        throw Exception(kErrorInvalidInput, "convex hull of flat points");
    Body body = inCanonicalOrder(fromMesh(hull));
    body.m_convexSolid = true;
    return body;
}

bool Body::stitchFaces(bool dropDegenerate, bool orientFaces, bool outward)
{
    // Weld corners and rebuild each face on the welded points, without repeated corners.
    std::vector<Point3d> vertices;
    PointWelder welder(kStitchTolerance);
    std::vector<std::vector<std::size_t>> polygons;
    std::vector<Face*> kept;
    for (Face* f : m_faces)
    {
        std::vector<std::size_t> ids;
        for (const Point3d& p : f->m_points)
        {
            const auto id = static_cast<std::size_t>(welder.add(p, vertices));
            if (ids.empty() || ids.back() != id)
                ids.push_back(id);
        }
        while (ids.size() > 1 && ids.front() == ids.back())
            ids.pop_back();
        if (ids.size() < 3 || (dropDegenerate && f->areaNormal().length() <= 1e-20))
        {
            delete f;
            continue;
        }
        polygons.push_back(std::move(ids));
        kept.push_back(f);
    }
    m_faces = kept;
    invalidateCache();
    m_convexSolid = false;

    if (orientFaces && !polygons.empty())
    {
        std::vector<KPoint> points;
        points.reserve(vertices.size());
        for (const Point3d& p : vertices)
            points.emplace_back(p.x, p.y, p.z);
        // The orienter never ends on a polygon that passes one corner twice (a pinched outline): such a
        // polygon keeps the order it was given and the others are oriented among themselves.
        std::vector<std::size_t> soupIndex;
        std::vector<std::vector<std::size_t>> oriented;
        for (size_t i = 0; i < polygons.size(); ++i)
        {
            std::vector<std::size_t> corners = polygons[i];
            std::sort(corners.begin(), corners.end());
            if (std::adjacent_find(corners.begin(), corners.end()) != corners.end())
                continue;
            soupIndex.push_back(i);
            oriented.push_back(polygons[i]);
        }
        const std::vector<std::vector<std::size_t>> soup = oriented;
        try
        {
            PMP::orient_polygon_soup(points, oriented);
        }
        catch (...)
        {
            oriented = soup;
        }
        // orient_polygon_soup keeps the polygon order; it may duplicate points at non-manifold vertices,
        // so a polygon counts as reversed when its first two corners come in the other order.
        if (oriented.size() == soup.size())
            for (size_t n = 0; n < soup.size(); ++n)
            {
                const size_t i = soupIndex[n];
                const std::vector<std::size_t>& o = oriented[n];
                const std::vector<std::size_t>& p = polygons[i];
                if (o.size() != p.size())
                    continue;
                auto pos = [&](std::size_t id)
                {
                    const KPoint& k = points[id];
                    return Point3d(k.x(), k.y(), k.z());
                };
                const Point3d o0 = pos(o[0]), o1 = pos(o[1]);
                for (size_t j = 0; j < p.size(); ++j)
                    if (vertices[p[j]].isEqual(o1, 0.0) && vertices[p[(j + 1) % p.size()]].isEqual(o0, 0.0))
                    {
                        std::reverse(polygons[i].begin(), polygons[i].end());
                        break;
                    }
            }
    }

    // Components by shared corners; with outward, a component enclosing negative volume is turned over.
    std::vector<size_t> parent(polygons.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](size_t i)
    {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    std::map<std::size_t, size_t> firstUse;
    for (size_t i = 0; i < polygons.size(); ++i)
        for (std::size_t v : polygons[i])
        {
            auto [it, inserted] = firstUse.emplace(v, i);
            if (!inserted)
                parent[find(i)] = find(it->second);
        }
    // The volume is measured from the centroid of the component's corners. A closed shell encloses the same
    // volume seen from anywhere; an open one (a duct without its ends) does not, and measured from the
    // world's origin its outward side would depend on where it stands. From a point of its own it does not.
    std::map<size_t, std::pair<Vector3d, std::size_t>> cornerSum;
    std::vector<bool> counted(vertices.size(), false);
    for (size_t i = 0; i < polygons.size(); ++i)
        for (std::size_t v : polygons[i])
            if (!counted[v])
            {
                counted[v] = true;
                auto& [sum, count] = cornerSum[find(i)];
                sum += vertices[v].asVector();
                ++count;
            }
    std::map<size_t, double> volume;
    for (size_t i = 0; i < polygons.size(); ++i)
    {
        const auto& [sum, count] = cornerSum[find(i)];
        const Point3d centre = Point3d::kOrigin + sum / static_cast<double>(count);
        const std::vector<std::size_t>& p = polygons[i];
        for (size_t j = 1; j + 1 < p.size(); ++j)
            volume[find(i)] +=
                (vertices[p[0]] - centre) % ((vertices[p[j]] - centre) * (vertices[p[j + 1]] - centre));
    }
    for (size_t i = 0; i < polygons.size(); ++i)
    {
        if (outward && volume[find(i)] < 0.0)
            std::reverse(polygons[i].begin(), polygons[i].end());
        Face* f = m_faces[i];
        f->m_points.clear();
        for (std::size_t v : polygons[i])
            f->m_points.push_back(vertices[v]);
        f->rebuildEdges();
    }
    return isClosed();
}
} // namespace AModeler
