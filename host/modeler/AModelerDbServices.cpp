// The modeler behind the host's regions and 3D solids: ModelerDbBody keeps an AModeler::Body for an
// AcDbRegion or AcDb3dSolid, and the services (loading filed bodies, regions from curves, extrusion,
// booleans) are filled in when the host library is loaded. A region is a set of planar faces, one per
// closed loop; a solid is a closed faceted body.
#include "db/AcDbCircle.h"
#include "db/AcDbCurve.h"
#include "db/AcDbLine.h"
#include "db/AcDbModelerBody.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiEdgeData.h"
#include "gi/AcGiGeometry.h"
#include "hlr/PolyhedralHider.h"
#include "modeler/AModelerBody.h"
#include "modeler/FaceMesh.h"

#include <cmath>
#include <cstring>
#include <map>
#include <numbers>

namespace
{
using AModeler::Body;
using AModeler::Point3d;
using AModeler::Vector3d;

// Filed form: the tag, a 32-bit face count, then per face a 32-bit point count and its points as three
// little-endian doubles each.
constexpr char kBodyTag[4] = {'A', 'M', 'B', '1'};

// Low byte first by shifting, so the bytes are the same on any host: 0x01020304 goes out as 04 03
// 02 01.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Files the exact bit pattern, so a coordinate saved and loaded again is identical; 1.0 goes out
// as six zero bytes, then F0 and 3F.
void putDouble(std::vector<std::uint8_t>& out, double d)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Reads the filed form front to back and checks the bytes left before each read, so m_pos never
// passes the end and left() cannot wrap round. The vector is held by reference and must outlive
// the reader.
class ByteReader
{
public:
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
    size_t left() const { return m_bytes.size() - m_pos; }
    bool u32(std::uint32_t& v)
    {
        if (left() < 4)
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(m_bytes[m_pos++]) << (8 * i);
        return true;
    }
    // Fails on an infinity or NaN as well as on too few bytes, so loadBody refuses a body with
    // such a coordinate.
    bool real(double& d)
    {
        if (left() < 8)
            return false;
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>(m_bytes[m_pos++]) << (8 * i);
        std::memcpy(&d, &bits, sizeof d);
        return std::isfinite(d);
    }
    bool skip(size_t n)
    {
        if (left() < n)
            return false;
        m_pos += n;
        return true;
    }

private:
    const std::vector<std::uint8_t>& m_bytes;
    size_t m_pos = 0;
};

// Answers the host's queries from the faces of one Body held by value. Regions and solids share
// the class and nothing in it records which one it holds; only the faces differ.
class ModelerDbBody : public AcDbModelerBody
{
public:
    explicit ModelerDbBody(Body body) : m_body(std::move(body)) {}

    Body& body() { return m_body; }
    const Body& body() const { return m_body; }

    AcDbModelerBody* copy() const override { return new ModelerDbBody(m_body); }

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override
    {
        m_body.transform(AModeler::Transf3d(xform));
        return Acad::eOk;
    }

    // Returns the sides used by one face alone. Two square faces with a common side give six of
    // their eight sides; a closed cube gives none, since each of its edges has two faces.
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> boundaryEdges() const override
    {
        // Sides are matched by their welded corners, in either direction.
        std::vector<Point3d> vertices;
        AModeler::PointWelder welder(0.0);
        std::map<std::pair<int, int>, int> uses;
        // Kept beside the counts so that the result follows the order of the faces and each side's
        // own direction, which the sorted map key loses.
        std::vector<std::pair<int, int>> sides;
        for (int f = 0; f < m_body.faceCount(); ++f)
        {
            const std::vector<Point3d>& pts = m_body.face(f)->points();
            std::vector<int> ids;
            for (const Point3d& p : pts)
                ids.push_back(welder.add(p, vertices));
            for (size_t i = 0; i < ids.size() && ids.size() >= 3; ++i)
            {
                const int a = ids[i], b = ids[(i + 1) % ids.size()];
                // Smaller index first, so 3 to 7 in one face and 7 to 3 in its neighbour count as
                // two uses of one edge.
                ++uses[{std::min(a, b), std::max(a, b)}];
                sides.emplace_back(a, b);
            }
        }
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> edges;
        for (const auto& [a, b] : sides)
        {
            if (uses[{std::min(a, b), std::max(a, b)}] == 1)
                edges.emplace_back(vertices[static_cast<size_t>(a)].toAcGe(),
                                   vertices[static_cast<size_t>(b)].toAcGe());
        }
        return edges;
    }

    Acad::ErrorStatus getExtents(AcDbExtents& extents) const override
    {
        if (m_body.isNull())
            return Acad::eInvalidExtents;
        Point3d lo, hi;
        m_body.boundingBox(lo, hi);
        extents.set(lo.toAcGe(), hi.toAcGe());
        return Acad::eOk;
    }

    // One shell of the faces; edges between facets of one curved surface or one plane are invisible.
    void draw(AcGiWorldDraw* wd) const override
    {
        std::vector<Point3d> vertices;
        AModeler::PointWelder welder(0.0);
        std::vector<Adesk::Int32> faceList;
        std::vector<std::vector<int>> faces;
        // Filled for all faces before any edge is judged, because visibility depends on every face
        // that meets there.
        std::map<std::pair<int, int>, std::vector<size_t>> edgeFaces;
        for (int f = 0; f < m_body.faceCount(); ++f)
        {
            const std::vector<Point3d>& pts = m_body.face(f)->points();
            if (pts.size() < 3)
                continue;
            std::vector<int> ids;
            for (const Point3d& p : pts)
                ids.push_back(welder.add(p, vertices));
            for (size_t i = 0; i < ids.size(); ++i)
            {
                const int a = ids[i], b = ids[(i + 1) % ids.size()];
                // The index in the body, not the position in faces: the two differ after a skipped
                // face, and the normals are fetched from the body.
                edgeFaces[{std::min(a, b), std::max(a, b)}].push_back(static_cast<size_t>(f));
            }
            // A shell lists each face as its corner count and then its vertex indices: a triangle
            // on 0, 1, 2 is 3 0 1 2.
            faceList.push_back(static_cast<Adesk::Int32>(ids.size()));
            faceList.insert(faceList.end(), ids.begin(), ids.end());
            faces.push_back(std::move(ids));
        }
        if (faces.empty())
            return;
        const double cosSmooth =
            std::cos(AModeler::PolyhedralHider::kSmoothEdgeAngle * std::numbers::pi / 180.0);
        // One flag per side per face in the order of faceList. The shell matches flags to edges by
        // position, so both loops must walk the faces and sides alike; a shared edge gets its flag
        // twice.
        std::vector<Adesk::UInt8> visibility;
        for (const std::vector<int>& ids : faces)
            for (size_t i = 0; i < ids.size(); ++i)
            {
                const int a = ids[i], b = ids[(i + 1) % ids.size()];
                const std::vector<size_t>& users = edgeFaces[{std::min(a, b), std::max(a, b)}];
                // An edge with one face, or with three or more, is drawn whatever the angle. With
                // two faces the normals decide: coplanar facets have a dot product near 1 and hide
                // the edge, while a sharper bend than the smooth angle brings it below cosSmooth.
                bool visible = users.size() != 2;
                if (!visible)
                {
                    const Vector3d n0 = m_body.face(static_cast<int>(users[0]))->normal();
                    const Vector3d n1 = m_body.face(static_cast<int>(users[1]))->normal();
                    visible = (n0 % n1) < cosSmooth;
                }
                visibility.push_back(visible ? 1 : 0);
            }
        std::vector<AcGePoint3d> points;
        points.reserve(vertices.size());
        for (const Point3d& p : vertices)
            points.push_back(p.toAcGe());
        AcGiEdgeData edges;
        edges.setVisibility(visibility.data());
        wd->geometry().shell(static_cast<Adesk::UInt32>(points.size()), points.data(),
                             static_cast<Adesk::UInt32>(faceList.size()), faceList.data(), &edges);
    }

    // Files corners only; loadBody gives its faces flags of 0 and Face derives the edges again. A
    // cornerless face is written as a count of 0, which keeps the face count true. One triangle
    // takes 4 + 4 + 4 + 72 = 84 bytes.
    std::vector<std::uint8_t> save() const override
    {
        std::vector<std::uint8_t> out(kBodyTag, kBodyTag + 4);
        putU32(out, static_cast<std::uint32_t>(m_body.faceCount()));
        for (int f = 0; f < m_body.faceCount(); ++f)
        {
            const std::vector<Point3d>& pts = m_body.face(f)->points();
            putU32(out, static_cast<std::uint32_t>(pts.size()));
            for (const Point3d& p : pts)
            {
                putDouble(out, p.x);
                putDouble(out, p.y);
                putDouble(out, p.z);
            }
        }
        return out;
    }

    double area() const override
    {
        double area = 0, volume = 0;
        Point3d c, m, p;
        m_body.massProperties(area, volume, c, m, p);
        return area;
    }

    double volume() const override
    {
        double area = 0, volume = 0;
        Point3d c, m, p;
        m_body.massProperties(area, volume, c, m, p);
        return volume;
    }

private:
    Body m_body;
};

AcDbModelerBody* loadBody(const std::vector<std::uint8_t>& bytes)
{
    ByteReader in(bytes);
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kBodyTag, 4) != 0 || !in.skip(4))
        return nullptr;
    std::uint32_t faceCount = 0;
    // Every face takes at least its 4-byte count: a larger count cannot be honest.
    if (!in.u32(faceCount) || faceCount > in.left() / 4)
        return nullptr;
    Body body;
    std::vector<Point3d> pts;
    for (std::uint32_t f = 0; f < faceCount; ++f)
    {
        std::uint32_t n = 0;
        // A point takes 24 bytes, so a count too large for the bytes left is refused before pts is
        // sized to it.
        if (!in.u32(n) || n > in.left() / 24)
            return nullptr;
        pts.assign(n, Point3d());
        for (Point3d& p : pts)
            if (!in.real(p.x) || !in.real(p.y) || !in.real(p.z))
                return nullptr;
        // With addToBody true the face joins body, which owns it from here. Face copies the
        // points, so pts can be refilled for the next one.
        new AModeler::Face(pts.data(), static_cast<int>(n), 0, true, body);
    }
    return new ModelerDbBody(std::move(body));
}

// The curve as points along it: lines by their ends, circular curves in steps of at most 5 degrees,
// lightweight polylines by their vertices (bulged segments stepped), other curves in 64 steps.
std::vector<Point3d> curvePoints(const AcDbCurve* curve)
{
    std::vector<Point3d> pts;
    AcGePoint3d p;
    double start = 0.0, end = 0.0;
    // Written as a negated >= so that a NaN parameter is rejected too. The empty result makes
    // regionsFromCurves pass the curve over.
    if (curve->getStartParam(start) != Acad::eOk || curve->getEndParam(end) != Acad::eOk || !(end >= start))
        return pts;
    // Equal steps of the parameter, giving one point more than steps. An arc of 1 radian takes
    // ceil(11.46) = 12 steps; a lightweight polyline with parameters 0 to 4 takes 32, eight per
    // segment, and simplifyLoop later drops the extra points on its straight segments.
    int steps = 64;
    if (AcDbLine::cast(curve) != nullptr)
        steps = 1;
    else if (AcDbCircle::cast(curve) != nullptr || AcDbArc::cast(curve) != nullptr)
        steps = std::max(1, static_cast<int>(std::ceil((end - start) / (std::numbers::pi / 36.0))));
    else if (AcDbPolyline::cast(curve) != nullptr)
        steps = std::max(1, static_cast<int>(std::ceil(end - start))) * 8;
    else if (const AcDb3dPolyline* polyline = AcDb3dPolyline::cast(curve);
             polyline != nullptr && polyline->polyType() == AcDb::k3dSimplePoly)
        steps = std::max(1, static_cast<int>(std::ceil(end - start))); // one step per straight side
    // Both ends are sampled, which the joining of pieces relies on; steps is at least 1, so the
    // division holds even when end equals start.
    for (int i = 0; i <= steps; ++i)
        if (curve->getPointAtParam(start + (end - start) * i / steps, p) == Acad::eOk)
            pts.push_back(Point3d(p));
    return pts;
}

// Drops repeated and collinear points of a closed loop.
void simplifyLoop(std::vector<Point3d>& loop)
{
    // A length for repeated points, but the sine of the turn for collinear ones, so that test does
    // not depend on how long the sides are. A corner that doubles straight back has sine 0 and
    // goes too.
    constexpr double kTol = 1e-9;
    bool changed = true;
    // Each removal gives the neighbours new sides, so the scan starts again. From (0,0) (1,0)
    // (2,0) (2,2) (0,2) only (1,0) goes. A loop can end with two points, which the caller has to
    // test for.
    while (changed && loop.size() >= 3)
    {
        changed = false;
        for (size_t i = 0; i < loop.size() && loop.size() >= 3; ++i)
        {
            const Point3d& prev = loop[(i + loop.size() - 1) % loop.size()];
            const Point3d& next = loop[(i + 1) % loop.size()];
            const Vector3d a = loop[i] - prev, b = next - loop[i];
            if (a.length() <= kTol || (a * b).length() <= kTol * a.length() * b.length())
            {
                loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
}

// Sorts the sampled curves into closed loops and open pieces, chains the pieces, then builds one
// single-face body per planar loop; the caller owns these bodies. Loops inside one another are not
// combined. A loop that is not planar or a chain that stays open is dropped without an error of
// its own.
Acad::ErrorStatus regionsFromCurves(const AcDbVoidPtrArray& curves, std::vector<AcDbModelerBody*>& regions)
{
    constexpr double kJoinTol = 1e-8;
    std::vector<std::vector<Point3d>> open, loops;
    for (int i = 0; i < curves.length(); ++i)
    {
        const auto* curve = AcDbCurve::cast(static_cast<AcRxObject*>(curves[i]));
        if (curve == nullptr)
            return Acad::eInvalidInput;
        std::vector<Point3d> pts = curvePoints(curve);
        if (pts.size() < 2)
            continue;
        if (pts.front().isEqual(pts.back(), kJoinTol))
        {
            // Face joins its last corner to the first by itself, so the repeated end point must
            // go.
            pts.pop_back();
            loops.push_back(std::move(pts));
        }
        else
            open.push_back(std::move(pts));
    }
    // Chain open pieces end to end (either direction) until each chain closes.
    while (!open.empty())
    {
        // The chain grows at its tail only. From the pieces A-B, C-B and C-A it starts as A B,
        // takes C-B reversed to give A B C, then C-A to give A B C A, which closes and is stored
        // as A B C.
        std::vector<Point3d> chain = std::move(open.front());
        open.erase(open.begin());
        bool grown = true;
        while (grown && !chain.front().isEqual(chain.back(), kJoinTol))
        {
            grown = false;
            for (size_t k = 0; k < open.size(); ++k)
            {
                std::vector<Point3d>& piece = open[k];
                if (piece.back().isEqual(chain.back(), kJoinTol))
                    std::reverse(piece.begin(), piece.end());
                if (!piece.front().isEqual(chain.back(), kJoinTol))
                    continue;
                chain.insert(chain.end(), piece.begin() + 1, piece.end());
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
                grown = true;
                break;
            }
        }
        if (chain.size() > 2 && chain.front().isEqual(chain.back(), kJoinTol))
        {
            chain.pop_back();
            loops.push_back(std::move(chain));
        }
    }
    for (std::vector<Point3d>& loop : loops)
    {
        simplifyLoop(loop);
        if (loop.size() < 3)
            continue;
        // A region is planar: every point within a small distance of the loop's plane.
        const Vector3d n = AModeler::newellNormal(loop).normalize();
        // A null normal means no net area, as for a path that returns along itself.
        if (n.isNull())
            continue;
        bool planar = true;
        for (const Point3d& p : loop)
            planar = planar && std::fabs((p - loop[0]) % n) <= 1e-6;
        if (!planar)
            continue;
        Body body;
        new AModeler::Face(loop.data(), static_cast<int>(loop.size()), 0, true, body);
        regions.push_back(new ModelerDbBody(std::move(body)));
    }
    return regions.empty() ? Acad::eInvalidInput : Acad::eOk;
}

// Builds a prism on each face of the region and unites them into one new solid, which the caller
// owns. The taper is in radians and below a quarter turn either way, where the tangent is finite;
// a negative one widens the top.
Acad::ErrorStatus extrude(const AcDbModelerBody& region, double height, double taperAngle,
                          AcDbModelerBody*& solid)
{
    solid = nullptr;
    const auto* source = dynamic_cast<const ModelerDbBody*>(&region);
    if (source == nullptr || source->body().isNull() || std::fabs(height) < 1e-12 ||
        std::fabs(taperAngle) >= std::numbers::pi / 2)
        return Acad::eInvalidInput;
    Body result;
    for (int f = 0; f < source->body().faceCount(); ++f)
    {
        std::vector<Point3d> bottom = source->body().face(f)->points();
        const Vector3d n = AModeler::newellNormal(bottom).normalize();
        if (bottom.size() < 3 || n.isNull())
            continue;
        // The top loop: moved along the normal and, with a taper, each side moved inwards by
        // height * tan(taper) (corners on the bisectors of their sides).
        const Vector3d up = n * height;
        // The absolute height makes a positive taper narrow the top in both directions: height 10
        // or -10 with a tangent of 0.1 gives 1.
        const double inset = std::fabs(height) * std::tan(taperAngle);
        std::vector<Point3d> top(bottom.size());
        const size_t m = bottom.size();
        for (size_t i = 0; i < m; ++i)
        {
            const Vector3d e0 = (bottom[i] - bottom[(i + m - 1) % m]).normalize();
            const Vector3d e1 = (bottom[(i + 1) % m] - bottom[i]).normalize();
            // Inward normals of the two sides (the loop runs counter-clockwise about n).
            const Vector3d in0 = n * e0, in1 = n * e1;
            Vector3d bis = (in0 + in1).normalize();
            // The cosine between the bisector and a side's normal. Dividing by it moves the corner
            // far enough for both sides to shift by the full inset: with inset 1, corner (4,0) of
            // a 4 by 4 square has c = 0.707, moves by 1.414 and lands on (3,1). Where the sides
            // fold back c nears 0, and the corner gets no shift instead of a huge one.
            const double c = bis % in0;
            const Vector3d shift = c > 1e-6 ? bis * (inset / c) : Vector3d();
            top[i] = bottom[i] + up + shift;
        }
        Body prism;
        // Faces of a prism pointing out for a positive height along n; stitching turns them all for a
        // negative height.
        std::vector<Point3d> base(bottom.rbegin(), bottom.rend());
        new AModeler::Face(base.data(), static_cast<int>(m), 0, true, prism);
        new AModeler::Face(top.data(), static_cast<int>(m), 0, true, prism);
        for (size_t i = 0; i < m; ++i)
        {
            // Walks the bottom side forwards and the top side backwards, opposite to base and top,
            // so that the two faces at each edge run along it in opposite directions.
            const Point3d side[4] = {bottom[i], bottom[(i + 1) % m], top[(i + 1) % m], top[i]};
            new AModeler::Face(side, 4, 0, true, prism);
        }
        prism.stitchFaces(true, true, true);
        try
        {
            result += prism;
        }
        catch (const AModeler::Exception&)
        {
            return Acad::eGeneralModelingFailure;
        }
    }
    // Reached when each face was skipped as degenerate.
    if (result.isNull())
        return Acad::eInvalidInput;
    solid = new ModelerDbBody(std::move(result));
    return Acad::eOk;
}

// Changes target in place and leaves tool alone. Modeler exceptions end here as a status code, and
// target is replaced only after the operator has succeeded.
Acad::ErrorStatus boolean(AcDb::BoolOperType op, AcDbModelerBody& target, const AcDbModelerBody& tool)
{
    auto* t = dynamic_cast<ModelerDbBody*>(&target);
    const auto* other = dynamic_cast<const ModelerDbBody*>(&tool);
    if (t == nullptr || other == nullptr)
        return Acad::eInvalidInput;
    // Worked on a copy, so that a failure leaves both bodies as they were.
    Body result = t->body();
    try
    {
        if (op == AcDb::kBoolUnite)
            result += other->body();
        else if (op == AcDb::kBoolIntersect)
            result *= other->body();
        else if (op == AcDb::kBoolSubtract)
            result -= other->body();
        else
            return Acad::eInvalidInput;
    }
    catch (const AModeler::Exception&)
    {
        return Acad::eGeneralModelingFailure;
    }
    t->body() = std::move(result);
    return Acad::eOk;
}

// Fills the host's modeler services when the library is loaded.
struct ServicesRegistration
{
    // Runs in the static initialisation of the library through g_servicesRegistration. The four
    // functions have internal linkage, so these assignments are what makes them reachable from the
    // host.
    ServicesRegistration()
    {
        AcDbModelerServices& services = acdbModelerServices();
        services.load = loadBody;
        services.regionsFromCurves = regionsFromCurves;
        services.extrude = extrude;
        services.boolean = boolean;
    }
} g_servicesRegistration;
} // namespace
