// The hidden-line computation of the hidden-line service (see HlrScene.h). Faces of all sources hide one
// another; each source contributes the edges its own faces show for the view and its own curves. Holes of
// faces are not cut out of the occluders.
#include "hlr/HlrScene.h"

#include "gi/GiTessellator.h"
#include "hlr/PolyhedralHider.h"
#include "modeler/FaceMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
AModeler::Point3d toModeler(const AcGePoint3d& p)
{
    return {p.x, p.y, p.z};
}
AcGePoint3d toGe(const AModeler::Point3d& p)
{
    return {p.x, p.y, p.z};
}

bool isArcItem(GiPrimitive p)
{
    return p == GiPrimitive::kCircle || p == GiPrimitive::kCircle3P || p == GiPrimitive::kArc ||
           p == GiPrimitive::kArc3P;
}

// Centre, normal, start vector, radius and sweep of a circle or arc item, in world coordinates.
bool arcOf(const GiDisplayItem& item, AcGePoint3d& center, AcGeVector3d& normal, AcGeVector3d& startVector,
           double& radius, double& sweep)
{
    const double twoPi = 2.0 * std::numbers::pi;
    switch (item.primitive)
    {
    case GiPrimitive::kCircle:
    case GiPrimitive::kArc:
    {
        if (item.points.empty() || item.radius <= 0.0)
            return false;
        center = item.worldPoint(0);
        const AcGeVector3d wn = item.modelToWorld * item.normal;
        const AModeler::Vector3d n = AModeler::Vector3d(wn.x, wn.y, wn.z).normalize();
        if (n.isNull())
            return false;
        // The model start vector (a circle starts on the arbitrary-axis x of its normal), carried to world;
        // its image's length scales the radius.
        AModeler::Vector3d s(item.direction.x, item.direction.y, item.direction.z);
        if (item.primitive == GiPrimitive::kCircle || s.isNull())
            s = AModeler::Vector3d(item.normal.x, item.normal.y, item.normal.z).perpVector();
        const AcGeVector3d ws =
            item.modelToWorld * AcGeVector3d(s.normalize().x, s.normalize().y, s.normalize().z);
        const AModeler::Vector3d wsv(ws.x, ws.y, ws.z);
        if (wsv.isNull())
            return false;
        radius = item.radius * wsv.length();
        sweep = item.primitive == GiPrimitive::kCircle ? twoPi : item.sweepAngle;
        normal = AcGeVector3d(n.x, n.y, n.z);
        const AModeler::Vector3d su = wsv.normalize();
        startVector = AcGeVector3d(su.x, su.y, su.z);
        return true;
    }
    case GiPrimitive::kCircle3P:
    case GiPrimitive::kArc3P:
    {
        if (item.points.size() < 3)
            return false;
        const AcGePoint3d a = item.worldPoint(0), b = item.worldPoint(1), c = item.worldPoint(2);
        if (!GiCircleThrough(a, b, c, center, normal, radius))
            return false;
        const AModeler::Vector3d n = AModeler::Vector3d(normal.x, normal.y, normal.z).normalize();
        normal = AcGeVector3d(n.x, n.y, n.z);
        const AModeler::Vector3d s = (toModeler(a) - toModeler(center)).normalize();
        startVector = AcGeVector3d(s.x, s.y, s.z);
        if (item.primitive == GiPrimitive::kCircle3P)
        {
            sweep = twoPi;
            return true;
        }
        // The sweep from a to c about the normal (GiCircleThrough orients the normal so that a, b, c run
        // counter-clockwise).
        const AModeler::Vector3d e = (toModeler(c) - toModeler(center)).normalize();
        double angle = std::atan2((s * e) % n, s % e);
        if (angle <= 0.0)
            angle += twoPi;
        sweep = angle;
        return true;
    }
    default:
        return false;
    }
}
// Whether the segment a-b lies along the edge p-q (both ends on its line, its middle within the edge).
bool alongEdge(const AModeler::Point3d& a, const AModeler::Point3d& b, const AModeler::Point3d& p,
               const AModeler::Point3d& q, double tol)
{
    const AModeler::Vector3d edge = q - p;
    const double length = edge.length();
    if (length <= tol)
        return false;
    const AModeler::Vector3d unit = edge * (1.0 / length);
    const auto offLine = [&](const AModeler::Point3d& x)
    {
        const AModeler::Vector3d w = x - p;
        return (w - unit * (w % unit)).length() > tol;
    };
    if (offLine(a) || offLine(b))
        return false;
    const double along = ((a + (b - a) * 0.5) - p) % unit;
    return along >= -tol && along <= length + tol;
}
} // namespace

// A crease of a solid's surface both of whose faces are turned away from the viewer lies on the far side of
// the solid: its material hides it, also where an opening cut into the near side lays the far side bare (a
// duct whose tap is not drawn shows its inside there, not its far edges). Faces seen edge-on decide nothing,
// and an edge of one face only (a rim, the outline of a sheet) keeps what the occluders say.
bool HlrScene::behindOwnFaces(const Mesh& mesh, const AModeler::Point3d& a, const AModeler::Point3d& b,
                              const AModeler::Vector3d& towardsViewer, double tol)
{
    int turnedAway = 0;
    for (const auto& t : mesh.triangles)
    {
        const AModeler::Point3d& p0 = mesh.vertices[static_cast<size_t>(t[0])];
        const AModeler::Point3d& p1 = mesh.vertices[static_cast<size_t>(t[1])];
        const AModeler::Point3d& p2 = mesh.vertices[static_cast<size_t>(t[2])];
        if (!alongEdge(a, b, p0, p1, tol) && !alongEdge(a, b, p1, p2, tol) && !alongEdge(a, b, p2, p0, tol))
            continue;
        const AModeler::Vector3d normal = (p1 - p0) * (p2 - p0);
        const double facing = normal % towardsViewer;
        const double edgeOn = 1e-9 * normal.length();
        if (facing > edgeOn)
            return false;
        if (facing < -edgeOn)
            ++turnedAway;
    }
    return turnedAway >= 2;
}

HlrScene::SegmentKey HlrScene::makeKey(int source, const AcGePoint3d& a, const AcGePoint3d& b)
{
    std::array<double, 3> pa = {a.x, a.y, a.z}, pb = {b.x, b.y, b.z};
    if (pb < pa)
        std::swap(pa, pb);
    return {static_cast<double>(source), pa[0], pa[1], pa[2], pb[0], pb[1], pb[2]};
}

int HlrScene::addSource(const GiDisplayList& graphics)
{
    const int source = m_sourceCount++;
    Mesh& mesh = m_meshes.emplace_back();
    AModeler::PointWelder welder(0.0);
    std::vector<std::array<int, 3>> tris;
    std::vector<AModeler::Point3d> crossings;
    for (const GiDisplayItem& item : graphics)
    {
        const Adesk::LongPtr marker = item.traits.selectionMarker;
        if (isArcItem(item.primitive))
        {
            Curve curve;
            curve.source = source;
            curve.marker = marker;
            curve.isArc = true;
            if (!arcOf(item, curve.center, curve.normal, curve.startVector, curve.radius, curve.sweepAngle))
                continue;
            curve.points =
                GiArcPoints(curve.center, curve.normal, curve.startVector * curve.radius, curve.sweepAngle);
            m_curves.push_back(std::move(curve));
            continue;
        }
        GiShape shape;
        GiTessellate(item, shape);
        for (std::vector<AcGePoint3d>& run : shape.lines)
        {
            if (run.size() < 2)
                continue;
            // A shell's edge shared by two faces comes once from each: keep the first.
            if (run.size() == 2)
            {
                const SegmentKey key = makeKey(source, run[0], run[1]);
                if (!m_segments.insert(key).second)
                    continue;
            }
            Curve curve;
            curve.source = source;
            curve.marker = marker;
            curve.points = std::move(run);
            m_curves.push_back(std::move(curve));
        }
        for (const GiFace& face : shape.faces)
        {
            if (face.loops.empty() || face.loops.front().size() < 3)
                continue;
            std::vector<AModeler::Point3d> outer;
            for (const AcGePoint3d& p : face.loops.front())
                outer.push_back(toModeler(p));
            tris.clear();
            AModeler::triangulatePolygon(outer, tris, &crossings);
            outer.insert(outer.end(), crossings.begin(), crossings.end());
            std::vector<int> ids;
            for (const AModeler::Point3d& p : outer)
                ids.push_back(welder.add(p, mesh.vertices));
            for (const auto& t : tris)
            {
                const int a = ids[static_cast<size_t>(t[0])], b = ids[static_cast<size_t>(t[1])],
                          c = ids[static_cast<size_t>(t[2])];
                if (a == b || b == c || a == c)
                    continue;
                mesh.triangles.push_back({a, b, c});
                mesh.triangleMarker.push_back(marker);
            }
        }
    }
    return source;
}

std::vector<HlrCurvePiece> HlrScene::run(const AcGeVector3d& towardsViewer) const
{
    const AModeler::Vector3d view(towardsViewer.x, towardsViewer.y, towardsViewer.z);
    // All faces of all sources as one occluding mesh.
    std::vector<AModeler::Point3d> vertices;
    std::vector<std::array<int, 3>> triangles;
    for (const Mesh& mesh : m_meshes)
    {
        const int offset = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        for (const auto& t : mesh.triangles)
            triangles.push_back({t[0] + offset, t[1] + offset, t[2] + offset});
    }
    const AModeler::PolyhedralHider hider(vertices, triangles, view);
    std::vector<HlrCurvePiece> out;

    // Distances below this (a millionth of the scene's size) count as none.
    double size = 0.0;
    if (!vertices.empty())
    {
        AModeler::Point3d lo = vertices.front(), hi = vertices.front();
        for (const AModeler::Point3d& v : vertices)
        {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        size = hi.distanceTo(lo);
    }
    const double tol = 1e-6 * std::max(size, 1e-6);

    auto addLine = [&](int source, Adesk::LongPtr marker, const AModeler::Point3d& a,
                       const AModeler::Point3d& b, bool ownFacesHide)
    {
        for (const AModeler::PolyhedralHider::Piece& piece : hider.classify(a, b))
        {
            HlrCurvePiece p;
            p.kind = HlrCurvePiece::kLine;
            p.source = source;
            p.marker = marker;
            p.visible = piece.visible;
            if (p.visible && ownFacesHide)
                p.visible = !behindOwnFaces(m_meshes[static_cast<size_t>(source)], a + (b - a) * piece.t0,
                                            a + (b - a) * piece.t1, view, tol);
            p.start = toGe(a + (b - a) * piece.t0);
            p.end = toGe(a + (b - a) * piece.t1);
            out.push_back(p);
        }
    };

    // Edges the faces show for this view, source by source.
    for (size_t s = 0; s < m_meshes.size(); ++s)
    {
        const Mesh& mesh = m_meshes[s];
        if (mesh.triangles.empty())
            continue;
        for (const AModeler::PolyhedralHider::DrawnEdge& e :
             AModeler::PolyhedralHider::drawnEdges(mesh.vertices, mesh.triangles, view, true))
        {
            const AcGePoint3d a = toGe(mesh.vertices[static_cast<size_t>(e.v0)]);
            const AcGePoint3d b = toGe(mesh.vertices[static_cast<size_t>(e.v1)]);
            if (m_segments.count(makeKey(static_cast<int>(s), a, b)) != 0)
                continue; // drawn as a line of the graphics already
            addLine(static_cast<int>(s), mesh.triangleMarker[static_cast<size_t>(e.triangle)],
                    mesh.vertices[static_cast<size_t>(e.v0)], mesh.vertices[static_cast<size_t>(e.v1)],
                    false);
        }
    }

    for (const Curve& curve : m_curves)
    {
        if (!curve.isArc)
        {
            for (size_t i = 0; i + 1 < curve.points.size(); ++i)
                if (!curve.points[i].isEqualTo(curve.points[i + 1]))
                    addLine(curve.source, curve.marker, toModeler(curve.points[i]),
                            toModeler(curve.points[i + 1]), true);
            continue;
        }
        // An arc: its chords are classified and the runs of equal visibility become arcs again (angles in
        // proportion along each chord).
        struct Run
        {
            double a0, a1;
            bool visible;
        };
        std::vector<Run> runs;
        const size_t chords = curve.points.size() - 1;
        for (size_t i = 0; i < chords; ++i)
        {
            const double c0 = curve.sweepAngle * static_cast<double>(i) / static_cast<double>(chords);
            const double c1 = curve.sweepAngle * static_cast<double>(i + 1) / static_cast<double>(chords);
            for (const auto& piece :
                 hider.classify(toModeler(curve.points[i]), toModeler(curve.points[i + 1])))
            {
                const double a0 = c0 + (c1 - c0) * piece.t0, a1 = c0 + (c1 - c0) * piece.t1;
                if (!runs.empty() && runs.back().visible == piece.visible)
                    runs.back().a1 = a1;
                else
                    runs.push_back({a0, a1, piece.visible});
            }
        }
        const bool fullCircle = std::fabs(curve.sweepAngle - 2.0 * std::numbers::pi) < 1e-12;
        // A full circle whose first and last runs agree starts at the last run's start.
        if (fullCircle && runs.size() > 1 && runs.front().visible == runs.back().visible)
        {
            runs.front().a0 = runs.back().a0 - 2.0 * std::numbers::pi;
            runs.pop_back();
        }
        const AModeler::Vector3d n(curve.normal.x, curve.normal.y, curve.normal.z);
        const AModeler::Vector3d s0(curve.startVector.x, curve.startVector.y, curve.startVector.z);
        for (const Run& run : runs)
        {
            HlrCurvePiece p;
            p.source = curve.source;
            p.marker = curve.marker;
            p.visible = run.visible;
            p.center = curve.center;
            p.normal = curve.normal;
            p.radius = curve.radius;
            const bool whole = fullCircle && runs.size() == 1;
            p.kind = whole ? HlrCurvePiece::kCircle : HlrCurvePiece::kArc;
            const AModeler::Vector3d sv = AModeler::Transf3d::rotation(whole ? 0.0 : run.a0, n) * s0;
            p.startVector = AcGeVector3d(sv.x, sv.y, sv.z);
            p.sweepAngle = whole ? 2.0 * std::numbers::pi : run.a1 - run.a0;
            out.push_back(p);
        }
    }
    return out;
}
