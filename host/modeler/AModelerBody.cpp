// AModeler::Body without the exact-arithmetic library: ownership of faces, primitives, transforms,
// containment, mass properties, triangulation and DXF output. Booleans, sections, hulls and stitching live
// in AModelerBodyCgal.cpp; the hidden-line display in host/hlr.
#include "modeler/AModelerBody.h"

#include "modeler/FaceMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <numbers>

namespace AModeler
{
// Triangles of a body with their bounding boxes, kept so that repeated point queries needn't
// triangulate again. queryCache() builds it on first use, contains() reads it, and the methods
// here that add, move or drop faces reset it. Triangles are stored in face order, so those of one
// face lie next to each other; contains() relies on that.
struct Body::QueryCache
{
    struct Triangle
    {
        Point3d a, b, c;
        Point3d lo, hi; // bounding box
        // Index into Body::m_faces, valid as long as the face list is unchanged.
        int face;
    };
    std::vector<Triangle> triangles;
    // Box of the whole body, for rejecting a point before the triangles are scanned.
    Point3d lo, hi;
};

Body::Body() = default;

// The body owns its faces through plain pointers, so they must be deleted here.
Body::~Body()
{
    freeFaces();
}

// Fills m_cache although the method is const. The returned reference holds until the next reset of
// the cache, so don't keep it across a change to the body.
const Body::QueryCache& Body::queryCache() const
{
    if (m_cache)
        return *m_cache;
    auto cache = std::make_unique<QueryCache>();
    boundingBox(cache->lo, cache->hi);
    std::vector<std::array<int, 3>> tris;
    for (size_t f = 0; f < m_faces.size(); ++f)
    {
        const std::vector<Point3d>& pts = m_faces[f]->m_points;
        // A skipped face still counts in f, which keeps tri.face a true index into m_faces.
        if (pts.size() < 3)
            continue;
        tris.clear();
        triangulatePolygon(pts, tris);
        for (const auto& t : tris)
        {
            QueryCache::Triangle tri;
            tri.a = pts[static_cast<size_t>(t[0])];
            tri.b = pts[static_cast<size_t>(t[1])];
            tri.c = pts[static_cast<size_t>(t[2])];
            tri.lo = {std::min({tri.a.x, tri.b.x, tri.c.x}), std::min({tri.a.y, tri.b.y, tri.c.y}),
                      std::min({tri.a.z, tri.b.z, tri.c.z})};
            tri.hi = {std::max({tri.a.x, tri.b.x, tri.c.x}), std::max({tri.a.y, tri.b.y, tri.c.y}),
                      std::max({tri.a.z, tri.b.z, tri.c.z})};
            tri.face = static_cast<int>(f);
            cache->triangles.push_back(tri);
        }
    }
    // Stored once complete: if triangulation throws, m_cache stays empty and the next query starts
    // afresh.
    m_cache = std::move(cache);
    return *m_cache;
}

// Makes a deep copy: every face is newly allocated with this body as its owner. The cache isn't
// copied and is built again on demand.
Body::Body(const Body& other) : m_convexSolid(other.m_convexSolid)
{
    m_faces.reserve(other.m_faces.size());
    for (const Face* f : other.m_faces)
    {
        Face* copy = new Face(f->m_points, this);
        // The Face constructor gets just points and owner here, so the flags are carried over
        // separately.
        copy->m_flags = f->m_flags;
        m_faces.push_back(copy);
    }
}

Body& Body::operator=(const Body& other)
{
    if (this != &other)
    {
        // Copying into a temporary first means that a failed allocation leaves this body as it
        // was. The move then frees the old faces.
        Body tmp(other);
        *this = std::move(tmp);
    }
    return *this;
}

// Takes over the face pointers instead of copying the faces. The source must end up with an empty
// list, or its destructor would delete faces that now belong here.
Body::Body(Body&& other) noexcept : m_faces(std::move(other.m_faces)), m_convexSolid(other.m_convexSolid)
{
    other.m_faces.clear();
    other.m_cache.reset();
    other.m_convexSolid = false;
    // Each face points back to its body, which is now at another address.
    for (Face* f : m_faces)
        f->m_body = this;
}

Body& Body::operator=(Body&& other) noexcept
{
    // Without this test a self-move would delete the very faces it is about to take.
    if (this != &other)
    {
        // Must run before the members are taken: it clears m_convexSolid and deletes whatever
        // m_faces holds.
        freeFaces();
        m_faces = std::move(other.m_faces);
        m_convexSolid = other.m_convexSolid;
        other.m_faces.clear();
        other.m_cache.reset();
        other.m_convexSolid = false;
        for (Face* f : m_faces)
            f->m_body = this;
    }
    return *this;
}

void Body::freeFaces()
{
    m_cache.reset();
    m_convexSolid = false;
    for (Face* f : m_faces)
        delete f;
    m_faces.clear();
}

// With true the faces are deleted. With false they are let go alive: their back pointers become
// null and whoever holds them must delete them, as this body no longer will.
void Body::init(bool freeFacesToo)
{
    if (freeFacesToo)
    {
        freeFaces();
        return;
    }
    for (Face* f : m_faces)
        f->m_body = nullptr;
    m_faces.clear();
    m_cache.reset();
    m_convexSolid = false;
}

// Drops the cache but leaves m_convexSolid as it is, unlike addFace, which clears both.
void Body::invalidateCache()
{
    m_cache.reset();
}

// The body takes ownership: freeFaces() will delete the face, so it must come from new and belong
// to no other body.
void Body::addFace(Face* face)
{
    m_faces.push_back(face);
    m_cache.reset();
    m_convexSolid = false;
}

void Body::addFace(std::vector<Point3d> points)
{
    // Fewer than three corners make no polygon; such input is dropped silently.
    if (points.size() < 3)
        return;
    m_faces.push_back(new Face(std::move(points), this));
    m_cache.reset();
    m_convexSolid = false;
}

// A negative size extends the box to the other side of the corner: corner x 5 with size -2 spans 3
// to 5. A side shorter than 1e-12 throws.
Body Body::box(const Point3d& corner, const Vector3d& size)
{
    if (std::fabs(size.x) < 1e-12 || std::fabs(size.y) < 1e-12 || std::fabs(size.z) < 1e-12)
        throw Exception(kErrorInvalidInput, "box of zero size");
    const double x0 = std::min(corner.x, corner.x + size.x), x1 = std::max(corner.x, corner.x + size.x);
    const double y0 = std::min(corner.y, corner.y + size.y), y1 = std::max(corner.y, corner.y + size.y);
    const double z0 = std::min(corner.z, corner.z + size.z), z1 = std::max(corner.z, corner.z + size.z);
    // Corners 0 to 3 go round the lower face and corner i + 4 lies straight above corner i; the
    // index table below depends on this order.
    const Point3d p[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                          {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    // Counter-clockwise seen from outside.
    static const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                    {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    Body b;
    for (const auto& q : quads)
        b.addFace({p[q[0]], p[q[1]], p[q[2]], p[q[3]]});
    // Must come after the faces are added, because each addFace clears the flag.
    b.m_convexSolid = true;
    return b;
}

// Equal radii make the cone's sides rectangles. The input limits are those of cone().
Body Body::cylinder(const Line3d& axis, double radius, int approx)
{
    return cone(axis, radius, radius, approx);
}

// Builds a ring of approx points round each end of the axis and joins them by side faces. A radius
// of 0 turns that end into an apex: it gets no cap, and the sides become triangles.
Body Body::cone(const Line3d& axis, double radius1, double radius2, int approx)
{
    const double height = axis.vector.length();
    // More sides than any drawing needs would only exhaust memory.
    constexpr int kMaxSides = 1 << 16;
    // One radius may be 0, but not both, since nothing but the axis would remain.
    if (height < 1e-12 || approx < 3 || approx > kMaxSides || radius1 < 0.0 || radius2 < 0.0 ||
        (radius1 <= 0.0 && radius2 <= 0.0))
        throw Exception(kErrorInvalidInput, "degenerate cylinder or cone");
    const Vector3d w = axis.vector / height;
    const Vector3d u = w.perpVector();
    // The operator * is the cross product here and % the dot product. The frame u, v, w is
    // right-handed, so the ring angle grows counter-clockwise seen from the top looking down on
    // the base.
    const Vector3d v = w * u;
    const Point3d base = axis.point;
    const Point3d top = axis.point + axis.vector;
    const auto n = static_cast<size_t>(approx);
    std::vector<Point3d> ring1(n), ring2(n);
    for (size_t i = 0; i < n; ++i)
    {
        const double a = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(approx);
        const Vector3d dir = u * std::cos(a) + v * std::sin(a);
        ring1[i] = base + dir * radius1;
        ring2[i] = top + dir * radius2;
    }
    Body b;
    // Bottom cap faces -w, top cap +w; sides counter-clockwise seen from outside.
    if (radius1 > 0.0)
        b.addFace(std::vector<Point3d>(ring1.rbegin(), ring1.rend()));
    if (radius2 > 0.0)
        b.addFace(ring2);
    for (size_t i = 0; i < n; ++i)
    {
        // Wraps round so that the last side joins the first: with four sides, i = 3 gives j = 0.
        const size_t j = (i + 1) % n;
        // The apex cases are the general quad with its two coinciding corners merged into one, so
        // the orientation stays the same.
        if (radius1 <= 0.0)
            b.addFace({base, ring2[j], ring2[i]});
        else if (radius2 <= 0.0)
            b.addFace({ring1[i], ring1[j], top});
        else
            b.addFace({ring1[i], ring1[j], ring2[j], ring2[i]});
    }
    b.m_convexSolid = true;
    return b;
}

Body& Body::transform(const Transf3d& t)
{
    // The cached triangles hold copies of the old coordinates.
    m_cache.reset();
    // An invertible affine map keeps a convex solid convex (corners shared before stay shared: equal points
    // map to equal points); a singular one flattens it.
    const double det = t.determinant3x3();
    if (det == 0.0)
        m_convexSolid = false;
    const bool mirrored = det < 0.0;
    for (Face* f : m_faces)
    {
        for (Point3d& p : f->m_points)
            p = t * p;
        // A mirroring map turns counter-clockwise into clockwise. Scaling x by -1 has determinant
        // -1, so the corner order is reversed to keep the faces pointing outwards.
        if (mirrored)
            std::reverse(f->m_points.begin(), f->m_points.end());
        // Has to wait until both the coordinates and the order of the corners are final.
        f->rebuildEdges();
    }
    return *this;
}

Body& Body::translate(const Vector3d& v)
{
    return transform(Transf3d::translation(v));
}

// One tolerance may not suit every body: a tight one can leave matching corners apart, a wide one
// can merge distinct corners. Passing with either is enough.
bool Body::isClosed() const
{
    return isClosedWithin(kSamePointTolerance) || isClosedWithin(kStitchTolerance);
}

// Welds corners that lie within the tolerance to shared ids, then counts how often each edge is
// used. In a box, six faces with four edges give 24 uses of 12 edges, two each.
bool Body::isClosedWithin(double tolerance) const
{
    if (m_faces.empty())
        return false;
    std::vector<Point3d> vertices;
    PointWelder welder(tolerance);
    std::map<std::pair<int, int>, int> edgeUse;
    for (const Face* f : m_faces)
    {
        const size_t n = f->m_points.size();
        if (n < 3)
            continue;
        std::vector<int> ids;
        for (const Point3d& p : f->m_points)
            ids.push_back(welder.add(p, vertices));
        for (size_t i = 0; i < n; ++i)
        {
            const int a = ids[i], b = ids[(i + 1) % n];
            // An edge whose ends were welded together has no length left and is not counted.
            // Ordering the pair makes both directions the same key, so face orientation plays no
            // part.
            if (a != b)
                ++edgeUse[{std::min(a, b), std::max(a, b)}];
        }
    }
    // A count of 1 is an open rim; 3 or more means that several sheets meet at the edge, which
    // isn't accepted as closed either.
    return std::all_of(edgeUse.begin(), edgeUse.end(), [](const auto& e) { return e.second == 2; });
}

// Without any points the result stays inverted, with minimum +infinity and maximum -infinity, so
// callers must expect that for an empty body.
void Body::boundingBox(Point3d& minPoint, Point3d& maxPoint) const
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    minPoint = {inf, inf, inf};
    maxPoint = {-inf, -inf, -inf};
    for (const Face* f : m_faces)
        for (const Point3d& p : f->m_points)
        {
            minPoint = {std::min(minPoint.x, p.x), std::min(minPoint.y, p.y), std::min(minPoint.z, p.z)};
            maxPoint = {std::max(maxPoint.x, p.x), std::max(maxPoint.y, p.y), std::max(maxPoint.z, p.z)};
        }
}

namespace
{
// Closest point of triangle abc to p (Ericson's region test).
Point3d closestOnTriangle(const Point3d& p, const Point3d& a, const Point3d& b, const Point3d& c)
{
    const Vector3d ab = b - a, ac = c - a, ap = p - a;
    const double d1 = ab % ap, d2 = ac % ap;
    // The corner and edge regions are tested one after another, and each return relies on the
    // earlier ones having failed.
    if (d1 <= 0.0 && d2 <= 0.0)
        return a;
    const Vector3d bp = p - b;
    const double d3 = ab % bp, d4 = ac % bp;
    if (d3 >= 0.0 && d4 <= d3)
        return b;
    const double vc = d1 * d4 - d3 * d2;
    // Beyond edge ab. With a (0,0), b (4,0), c (0,4) and p (2,-1): d1 = 8, d3 = -8 and vc = -64,
    // so the answer is a + ab * 8/16 = (2,0).
    if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0)
        return a + ab * (d1 / (d1 - d3));
    const Vector3d cp = p - c;
    const double d5 = ab % cp, d6 = ac % cp;
    if (d6 >= 0.0 && d5 <= d6)
        return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0)
        return a + ac * (d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // The projection falls inside, and va, vb, vc are proportional to the weights of the corners.
    // For p (1,1) in the triangle above they are 128, 64 and 64, which gives back (1,1).
    const double denom = 1.0 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

double distanceToSegment(const Point3d& p, const Point3d& a, const Point3d& b)
{
    const Vector3d ab = b - a;
    const double len2 = ab.lengthSqrd();
    // A segment of zero length would divide by zero; t = 0 measures to its single point instead.
    double t = len2 > 0.0 ? ((p - a) % ab) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return p.distanceTo(a + ab * t);
}

// Signed solid angle of triangle abc seen from p (Van Oosterom and Strackee).
double solidAngle(const Point3d& p, const Point3d& a, const Point3d& b, const Point3d& c)
{
    const Vector3d ra = a - p, rb = b - p, rc = c - p;
    const double la = ra.length(), lb = rb.length(), lc = rc.length();
    const double numer = ra % (rb * rc);
    const double denom = la * lb * lc + (ra % rb) * lc + (rb % rc) * la + (rc % ra) * lb;
    // atan2 rather than a plain quotient, since the denominator may be zero or negative for wide
    // angles. The sign follows the orientation of the triangle.
    return 2.0 * std::atan2(numer, denom);
}
} // namespace

// A single scan over the triangles does two jobs: it looks for a face, edge or corner within the
// tolerance and sums the solid angles. The sum decides when no boundary was hit. From the centre
// of a cube, its 12 triangles give pi/3 each, together 4 pi.
PointInBodyLocation Body::contains(const Point3d& p) const
{
    if (m_faces.empty())
        return kPointOutside;
    const QueryCache& cache = queryCache();
    const double tol = kBoundaryTolerance;
    auto outsideBox = [&](const Point3d& lo, const Point3d& hi)
    {
        return p.x < lo.x - tol || p.y < lo.y - tol || p.z < lo.z - tol || p.x > hi.x + tol ||
               p.y > hi.y + tol || p.z > hi.z + tol;
    };
    if (outsideBox(cache.lo, cache.hi))
        return kPointOutside;

    // During the scan kPointInside means that no boundary has been found yet.
    PointInBodyLocation boundary = kPointInside;
    double winding = 0.0;
    int lastFace = -1;
    for (const QueryCache::Triangle& t : cache.triangles)
    {
        // The winding number only counts for a point off the boundary: once on it, the rest of the scan only
        // looks for a lower location, and a vertex is the lowest.
        if (boundary == kPointInside)
            winding += solidAngle(p, t.a, t.b, t.c);
        else if (boundary == kPointAtVertex)
            break;
        // A face that was already classified needs no second look, because the classification
        // below uses its whole polygon and not the single triangle.
        if (t.face == lastFace || outsideBox(t.lo, t.hi) ||
            closestOnTriangle(p, t.a, t.b, t.c).distanceTo(p) > tol)
            continue;
        lastFace = t.face;
        // Measured against the polygon's own edges, so a point on a diagonal added by the
        // triangulation is still on the face.
        const std::vector<Point3d>& pts = m_faces[static_cast<size_t>(t.face)]->m_points;
        PointInBodyLocation here = kPointOnFace;
        for (size_t i = 0; i < pts.size(); ++i)
        {
            // A corner ends the search. An edge hit doesn't, as a later corner may also lie within
            // the tolerance.
            if (pts[i].distanceTo(p) <= tol)
            {
                here = kPointAtVertex;
                break;
            }
            if (distanceToSegment(p, pts[i], pts[(i + 1) % pts.size()]) <= tol)
                here = kPointOnEdge;
        }
        if (boundary == kPointInside || here < boundary)
            boundary = here;
    }
    if (boundary != kPointInside)
        return boundary;
    // Generalised winding number: about 1 inside a closed shell, 0 outside, whatever the face orientation.
    return std::fabs(winding) / (4.0 * std::numbers::pi) > 0.5 ? kPointInside : kPointOutside;
}

// Sums signed tetrahedra between the origin and each triangle; parts outside the body cancel out.
// For a unit cube with a corner at the origin, the three faces through the origin add 0 and the
// other three add 2 each, so v6 = 6 and the volume is 1. Moments and products are for density 1,
// about the centroid.
void Body::massProperties(double& area, double& volume, Point3d& centroid, Point3d& moments,
                          Point3d& products) const
{
    area = 0.0;
    double v6 = 0.0; // six times the signed volume
    Vector3d firstMoment;
    double xx = 0, yy = 0, zz = 0, xy = 0, yz = 0, zx = 0; // second moments times 60 (see below)
    std::vector<std::array<int, 3>> tris;
    for (const Face* f : m_faces)
    {
        const std::vector<Point3d>& pts = f->m_points;
        if (pts.size() < 3)
            continue;
        area += f->area();
        tris.clear();
        triangulatePolygon(pts, tris);
        for (const auto& t : tris)
        {
            // Tetrahedron from the origin to the triangle; integrals of the standard simplex formulas.
            const Vector3d a = pts[static_cast<size_t>(t[0])].asVector();
            const Vector3d b = pts[static_cast<size_t>(t[1])].asVector();
            const Vector3d c = pts[static_cast<size_t>(t[2])].asVector();
            const double d = a % (b * c);
            v6 += d;
            // A tetrahedron has its centroid at (a + b + c) / 4 and its volume is d / 6, hence the
            // division by 24 further down.
            firstMoment += (a + b + c) * d;
            xx += d * (a.x * a.x + b.x * b.x + c.x * c.x + a.x * b.x + a.x * c.x + b.x * c.x);
            yy += d * (a.y * a.y + b.y * b.y + c.y * c.y + a.y * b.y + a.y * c.y + b.y * c.y);
            zz += d * (a.z * a.z + b.z * b.z + c.z * c.z + a.z * b.z + a.z * c.z + b.z * c.z);
            // The mixed sums are kept doubled to avoid halves, so they are divided by 120 later
            // where the squares are divided by 60.
            xy += d * (2 * (a.x * a.y + b.x * b.y + c.x * c.y) + a.x * b.y + a.y * b.x + a.x * c.y +
                       a.y * c.x + b.x * c.y + b.y * c.x);
            yz += d * (2 * (a.y * a.z + b.y * b.z + c.y * c.z) + a.y * b.z + a.z * b.y + a.y * c.z +
                       a.z * c.y + b.y * c.z + b.z * c.y);
            zx += d * (2 * (a.z * a.x + b.z * b.x + c.z * c.x) + a.z * b.x + a.x * b.z + a.z * c.x +
                       a.x * c.z + b.z * c.x + b.x * c.z);
        }
    }
    // A body whose faces point inwards has a negative signed volume: the material is the same.
    const double s = v6 < 0.0 ? -1.0 : 1.0;
    volume = s * v6 / 6.0;
    // An empty or flat body has no centroid; leaving here avoids dividing by zero. The area
    // already summed stays valid.
    if (volume <= 0.0)
    {
        volume = 0.0;
        centroid = Point3d::kOrigin;
        moments = products = Point3d::kOrigin;
        return;
    }
    const Vector3d cen = firstMoment * (s / 24.0) / volume;
    centroid = Point3d::kOrigin + cen;
    // Integral of x^2 over a tetrahedron at the origin = d/60 (sum of squares + pairwise products).
    const double ixx = s * xx / 60.0, iyy = s * yy / 60.0, izz = s * zz / 60.0;
    const double ixy = s * xy / 120.0, iyz = s * yz / 120.0, izx = s * zx / 120.0;
    // Moves the integrals from the origin to the centroid. For the unit cube at the origin, 1/3 -
    // 1/4 = 1/12 on each axis, so each moment below is 1/6.
    const double cxx = ixx - volume * cen.x * cen.x, cyy = iyy - volume * cen.y * cen.y,
                 czz = izz - volume * cen.z * cen.z;
    moments = {cyy + czz, cxx + czz, cxx + cyy};
    // These are the plain integrals of xy, yz and zx; an inertia tensor would carry them negated.
    products = {ixy - volume * cen.x * cen.y, iyz - volume * cen.y * cen.z, izx - volume * cen.z * cen.x};
}

namespace
{
// Common source of polygons for the callback and the DXF output. emit gets three or four corners,
// and the buffer for cut triangles is reused, so emit must not keep a reference to it.
template <typename Emit>
void forEachOutputPolygon(const std::vector<Face*>& faces, TriangulationType type, Emit emit)
{
    std::vector<std::array<int, 3>> tris;
    std::vector<Point3d> poly;
    std::vector<Point3d> pts;
    for (const Face* f : faces)
    {
        const std::vector<Point3d>& own = f->points();
        if (own.size() < 3)
            continue;
        // Triangles pass unchanged. Quads do so just when the caller asked for them and they are
        // convex and flat.
        if (own.size() == 3 || (type == kGenerateTrianglesAndQuads && isConvexPlanarQuad(own, 1e-9)))
        {
            emit(own, f);
            continue;
        }
        tris.clear();
        // The indices in tris refer to pts, which this call fills, and not to own.
        triangulateFace(*f, tris, pts);
        for (const auto& t : tris)
        {
            poly = {pts[static_cast<size_t>(t[0])], pts[static_cast<size_t>(t[1])],
                    pts[static_cast<size_t>(t[2])]};
            emit(poly, f);
        }
    }
}
} // namespace

void Body::triangulate(OutputTriangleCallback* callback, TriangulationType type, bool strips) const
{
    if (callback == nullptr)
        return;
    forEachOutputPolygon(m_faces, type,
                         [&](const std::vector<Point3d>& pts, const Face* f)
                         {
                             if (strips)
                             {
                                 // A quad p0 p1 p2 p3 as a strip runs p0 p1 p3 p2.
                                 if (pts.size() == 4)
                                 {
                                     // A strip forms its triangles from consecutive points, here
                                     // p0 p1 p3 and p1 p3 p2, which together cover the quad.
                                     const Point3d strip[4] = {pts[0], pts[1], pts[3], pts[2]};
                                     callback->outputTriStrip(strip, 4);
                                 }
                                 else
                                     callback->outputTriStrip(pts.data(), static_cast<int>(pts.size()));
                                 return;
                             }
                             // Four are enough, as forEachOutputPolygon emits no larger polygon.
                             // The edges are locals, so the callback must copy what it wants to
                             // keep.
                             Edge edges[4];
                             Edge* ptrs[4];
                             const size_t n = pts.size();
                             for (size_t i = 0; i < n; ++i)
                             {
                                 // Edge i runs to the next corner, and the last one closes the
                                 // loop back to corner 0.
                                 edges[i] = Edge(pts[i], pts[(i + 1) % n], const_cast<Face*>(f));
                                 ptrs[i] = &edges[i];
                             }
                             callback->outputTriangle(ptrs, static_cast<int>(n));
                         });
}

bool Body::triangulateDxf(const wchar_t* fileName, TriangulationType type, bool overwrite) const
{
    if (fileName == nullptr)
        return false;
    return triangulateDxf(std::filesystem::path(fileName).string().c_str(), type, overwrite);
}

// False means a null name, an existing file that may not be overwritten, a file that can't be
// opened, or a failed close.
bool Body::triangulateDxf(const char* fileName, TriangulationType type, bool overwrite) const
{
    if (fileName == nullptr || (!overwrite && std::filesystem::exists(fileName)))
        return false;
    std::FILE* out = std::fopen(fileName, "w");
    if (out == nullptr)
        return false;
    // DXF is a sequence of pairs, a group code on one line and its value on the next. An ENTITIES
    // section alone is written, without a header or tables.
    std::fputs("  0\nSECTION\n  2\nENTITIES\n", out);
    forEachOutputPolygon(m_faces, type,
                         [&](const std::vector<Point3d>& pts, const Face*)
                         {
                             // Group code 8 names the layer, so the faces go on layer 0.
                             std::fputs("  0\n3DFACE\n  8\n0\n", out);
                             for (size_t i = 0; i < 4; ++i)
                             {
                                 // A triangle repeats its third corner as the fourth.
                                 const Point3d& p = pts[std::min(i, pts.size() - 1)];
                                 // The corner number is the last digit of the group code: corner 2
                                 // is written under 12, 22 and 32 for x, y and z.
                                 std::fprintf(out, " 1%zu\n%.12g\n 2%zu\n%.12g\n 3%zu\n%.12g\n", i, p.x, i,
                                              p.y, i, p.z);
                             }
                         });
    std::fputs("  0\nENDSEC\n  0\nEOF\n", out);
    // Closing flushes the buffered output, so a write that fails at this point is reported too.
    return std::fclose(out) == 0;
}
} // namespace AModeler
