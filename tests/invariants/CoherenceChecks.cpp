// Coherence of one part: the plan outline is a simple polygon that agrees with the body's projection onto the
// plan; the walls close on each other everywhere but at the part's openings; every visible edge and snap
// point lies on the body; no edge between coplanar faces of one flat wall is drawn visible; the extents hold
// every drawn point and no more; every captured triangle has width and lies on the face it was cut from; a
// fitting's open ends are its connectors' sections.
#include "Answers.h"
#include "Checks.h"
#include "GridGeometry.h"

#include "capture/Outliner.h"
#include "connectivity/Connector.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "gi/GiTessellator.h"
#include "part/TKVREntity.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <map>
#include <tuple>
#include <sstream>

namespace
{
// The plan and the body are compared within 1% of the part's size: the outline is traced from drawn lines and
// the body is faceted, and either may cut a curve's chord differently.
constexpr double kPlanTolerance = 0.01;
// Edges, snaps and drawn lines lie on the faceted body within the height of a facet's chord.
constexpr double kSurfaceTolerance = 0.01;
// Closure of the walls and the flatness of faces are exact constructions: rounding only.
constexpr double kExactTolerance = 1e-6;
// A face whose unit normal is this nearly across the view is seen edge-on.
constexpr double kEdgeOn = 1e-6;
// A triangle narrower than this (relative to the part) is a needle that rounding made, not a face.
constexpr double kNeedleWidth = 1e-7;
// An end face matches its connector's section within 2% of the section: a round end is faceted.
constexpr double kSectionTolerance = 0.02;

Point2 Flat(const AcGePoint3d& p)
{
    return {p.x, p.y};
}

// An edge of a shell face, and the face it belongs to.
struct ShellEdge
{
    AcGePoint3d a, b;
    int face;
};

struct PartFacts
{
    double size = 1.0;
    GiDisplayList plan;
    // The 3D draw, along the view.
    GiDisplayList model;
    AcGeVector3d view = AcGeVector3d::kZAxis;
    AModeler::Body shell;
    std::vector<Triangle> triangles;
    std::vector<std::vector<ShellEdge>> borders;
};

std::vector<std::vector<AcGePoint3d>> Lines(const GiDisplayList& list)
{
    std::vector<std::vector<AcGePoint3d>> lines;
    for (const GiDisplayItem& item : list)
    {
        if (item.primitive == GiPrimitive::kText)
            continue;
        GiShape shape;
        GiTessellate(item, shape);
        lines.insert(lines.end(), shape.lines.begin(), shape.lines.end());
    }
    return lines;
}

std::string PlanFault(const TKVREntity& part, const PartFacts& facts, bool insulated)
{
    const double tolerance = kPlanTolerance * facts.size;
    Outliner::PointLists loops;
    if (!Outliner::GetPartOutlines(nullptr, &part, loops, true, true, false) || loops.isEmpty())
        return "no plan outline";
    std::vector<std::vector<Point2>> polygons;
    for (const Outliner::PointList& loop : loops)
    {
        std::vector<Point2> polygon;
        for (const AcGePoint3d& p : loop)
            polygon.push_back(Flat(p));
        // A loop ends on its first point.
        if (polygon.size() > 1 && DistanceToSegment2(polygon.front(), polygon.back(), polygon.back()) < 1e-12)
            polygon.pop_back();
        Point2 where;
        if (!IsSimplePolygon2(polygon, kExactTolerance * facts.size, &where))
            return "outline crosses itself near (" + NumberText(where.x) + ", " + NumberText(where.y) + ")";
        polygons.push_back(std::move(polygon));
    }
    const auto insideOutline = [&](const Point2& p)
    {
        return std::any_of(polygons.begin(), polygons.end(),
                           [&](const std::vector<Point2>& polygon)
                           { return InsideOrOnPolygon2(p, polygon, tolerance); });
    };
    for (const Triangle& t : facts.triangles)
        for (const AcGePoint3d& corner : {t.a, t.b, t.c})
            if (!insideOutline(Flat(corner)))
                return "body point " + PointText(corner) + " outside the plan outline";
    const auto onBody = [&](const Point2& p)
    {
        return std::any_of(facts.triangles.begin(), facts.triangles.end(),
                           [&](const Triangle& t)
                           { return NearTriangle2(p, Flat(t.a), Flat(t.b), Flat(t.c), tolerance); });
    };
    for (const std::vector<Point2>& polygon : polygons)
        for (const Point2& corner : polygon)
            if (!onBody(corner))
                return "outline corner (" + NumberText(corner.x) + ", " + NumberText(corner.y) +
                       ") off the body's plan";
    // Wrap lines stand outside the body by their thickness: an insulated part's plan lines are left alone.
    if (insulated)
        return {};
    for (const std::vector<AcGePoint3d>& line : Lines(facts.plan))
        for (const AcGePoint3d& p : line)
            if (!onBody(Flat(p)))
                return "plan drawing point " + PointText(p) + " off the body's plan";
    return {};
}

// The open borders of the shell: the stretches of face edges that no other face runs along, grouped into
// runs joined end to end. Edges are split at every corner lying on them first, so that an edge met by a
// neighbour's longer edge at a T, or overlapping it in part, is compared stretch by stretch; a face that runs
// along a stretch there and back (a slit in its outline, where an opening is cut into it up to its own edge)
// closes nothing there.
std::vector<std::vector<ShellEdge>> OpenBorders(const AModeler::Body& shell, double tolerance)
{
    std::vector<ShellEdge> edges;
    std::vector<AcGePoint3d> corners;
    for (int f = 0; f < shell.faceCount(); ++f)
    {
        const std::vector<AModeler::Point3d>& points = shell.face(f)->points();
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const AModeler::Point3d& p = points[i];
            const AModeler::Point3d& q = points[(i + 1) % points.size()];
            corners.emplace_back(p.x, p.y, p.z);
            if (AcGePoint3d(p.x, p.y, p.z).distanceTo(AcGePoint3d(q.x, q.y, q.z)) > tolerance)
                edges.push_back({AcGePoint3d(p.x, p.y, p.z), AcGePoint3d(q.x, q.y, q.z), f});
        }
    }
    std::sort(corners.begin(), corners.end(),
              [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x < b.x; });
    std::vector<ShellEdge> pieces;
    for (const ShellEdge& edge : edges)
    {
        const AcGeVector3d along = edge.b - edge.a;
        const double length = along.length();
        std::vector<double> cuts = {0.0, 1.0};
        const auto first =
            std::lower_bound(corners.begin(), corners.end(), std::min(edge.a.x, edge.b.x) - tolerance,
                             [](const AcGePoint3d& p, double x) { return p.x < x; });
        for (auto it = first; it != corners.end() && it->x <= std::max(edge.a.x, edge.b.x) + tolerance; ++it)
        {
            const double t = (*it - edge.a).dotProduct(along) / (length * length);
            if (t * length > tolerance && (1 - t) * length > tolerance &&
                it->distanceTo(edge.a + along * t) <= tolerance)
                cuts.push_back(t);
        }
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
            if ((cuts[i + 1] - cuts[i]) * length > tolerance)
                pieces.push_back({edge.a + along * cuts[i], edge.a + along * cuts[i + 1], edge.face});
    }
    const auto key = [&](const AcGePoint3d& p)
    {
        const auto cut = [&](double v) { return static_cast<long long>(std::llround(v / tolerance)); };
        return std::array<long long, 3>{cut(p.x), cut(p.y), cut(p.z)};
    };
    // The faces running along each stretch, a slit's two runs dropped.
    std::map<std::pair<std::array<long long, 3>, std::array<long long, 3>>, std::vector<std::pair<int, bool>>>
        uses;
    for (const ShellEdge& piece : pieces)
    {
        const auto a = key(piece.a), b = key(piece.b);
        auto& list = uses[std::minmax(a, b)];
        const bool forward = a < b;
        const auto back = std::find(list.begin(), list.end(), std::pair{piece.face, !forward});
        if (back != list.end())
            list.erase(back);
        else
            list.emplace_back(piece.face, forward);
    }
    std::vector<ShellEdge> borders;
    for (const ShellEdge& piece : pieces)
    {
        const auto& list = uses[std::minmax(key(piece.a), key(piece.b))];
        if (list.size() == 1 && list.front().first == piece.face)
            borders.push_back(piece);
    }
    std::vector<std::vector<ShellEdge>> runs;
    std::vector<bool> taken(borders.size(), false);
    for (std::size_t i = 0; i < borders.size(); ++i)
    {
        if (taken[i])
            continue;
        std::vector<ShellEdge> run;
        std::vector<std::size_t> stack = {i};
        taken[i] = true;
        while (!stack.empty())
        {
            const ShellEdge edge = borders[stack.back()];
            stack.pop_back();
            run.push_back(edge);
            for (std::size_t j = 0; j < borders.size(); ++j)
                if (!taken[j] && (borders[j].a.distanceTo(edge.a) <= tolerance ||
                                  borders[j].a.distanceTo(edge.b) <= tolerance ||
                                  borders[j].b.distanceTo(edge.a) <= tolerance ||
                                  borders[j].b.distanceTo(edge.b) <= tolerance))
                {
                    taken[j] = true;
                    stack.push_back(j);
                }
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

// The walls close on each other: the open borders form closed plane loops (the part's open ends). A gap in
// a wall leaves a border that does not close or does not lie in one plane.
std::string WallsFault(const PartFacts& facts)
{
    const double tolerance = kExactTolerance * facts.size;
    for (const std::vector<ShellEdge>& run : facts.borders)
        for (const ShellEdge& edge : run)
            for (const AcGePoint3d& end : {edge.a, edge.b})
            {
                const auto meets = [&](const ShellEdge& other) {
                    return &other != &edge &&
                           (other.a.distanceTo(end) <= tolerance || other.b.distanceTo(end) <= tolerance);
                };
                if (std::none_of(run.begin(), run.end(), meets))
                    return "wall border ends open at " + PointText(end);
            }
    for (const std::vector<ShellEdge>& run : facts.borders)
    {
        // The plane through the loop's centre across its Newell normal (the border's edges taken in order
        // of their faces give the normal up to sign).
        AcGeVector3d normal;
        AcGePoint3d centre;
        for (const ShellEdge& edge : run)
        {
            const AcGePoint3d& p = edge.a;
            const AcGePoint3d& q = edge.b;
            normal +=
                AcGeVector3d((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
            centre += (p.asVector() + q.asVector()) / static_cast<double>(2 * run.size());
        }
        if (normal.isZeroLength())
            return "wall border around " + PointText(centre) + " encloses nothing";
        normal.normalize();
        for (const ShellEdge& edge : run)
            for (const AcGePoint3d& p : {edge.a, edge.b})
                if (std::fabs((p - centre).dotProduct(normal)) > 1e-4 * facts.size)
                    return "wall border through " + PointText(p) + " is no plane opening";
    }
    return {};
}

std::string OnBodyFault(const TKVREntity& part, const PartFacts& facts, const Surface& surface,
                        bool insulated)
{
    const double tolerance = kSurfaceTolerance * facts.size;
    // Wrap and lining lines stand off the body by their thickness: an insulated part's drawn lines are left
    // alone (the unit and motion checks hold them to the body's own answers).
    if (insulated)
        return {};
    for (const std::vector<AcGePoint3d>& line : Lines(facts.model))
        for (const AcGePoint3d& p : line)
            if (surface.Distance(p, 2 * tolerance) > tolerance)
                return "drawn 3D point " + PointText(p) + " " + NumberText(surface.Distance(p, 1e300)) +
                       " off the body";
    // Middles of drawn segments are left out: on a curved wall a segment's middle lies off the wall by its
    // chord's height, whatever the drawing; its ends are checked with the drawn lines.
    for (const auto mode : {AcDb::kOsModeEnd, AcDb::kOsModeQuad})
    {
        AcGePoint3dArray points;
        AcDbIntArray ids;
        part.getOsnapPoints(mode, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                            ViewTransform(facts.view, facts.view.perpVector()), points, ids);
        for (const AcGePoint3d& p : points)
            if (surface.Distance(p, 2 * tolerance) > tolerance)
                return "snap point (mode " + std::to_string(int(mode)) + ") " + PointText(p) + " " +
                       NumberText(surface.Distance(p, 1e300)) + " off the body";
    }
    AcArray<AcGeLineSeg3d> edges;
    if (part.GetVisibleEdges(edges, nullptr, true))
        for (const AcGeLineSeg3d& edge : edges)
            for (const AcGePoint3d& p : {edge.startPoint(), edge.endPoint()})
                if (surface.Distance(p, 2 * tolerance) > tolerance)
                    return "visible edge point " + PointText(p) + " " +
                           NumberText(surface.Distance(p, 1e300)) + " off the body";
    return {};
}

// A visible shell edge between two faces of one plane, but for faces seen edge-on.
std::string CoplanarFault(const PartFacts& facts)
{
    for (const GiDisplayItem& item : facts.model)
    {
        if (item.primitive != GiPrimitive::kShell || item.edgeVisibility.empty())
            continue;
        const std::vector<AcGePoint3d> vertices = item.worldPoints();
        struct Side
        {
            std::size_t face;
            bool visible;
        };
        const AcGeVector3d view = facts.view.normal();
        std::map<std::pair<Adesk::Int32, Adesk::Int32>, std::vector<Side>> sides;
        std::vector<AcGeVector3d> normals;
        std::vector<AcGePoint3d> anchors;
        std::size_t edge = 0;
        for (std::size_t i = 0; i < item.faceList.size();)
        {
            const Adesk::Int32 count = std::abs(item.faceList[i]);
            if (i + 1 + static_cast<std::size_t>(count) > item.faceList.size())
                break;
            std::vector<AcGePoint3d> loop;
            bool valid = true;
            for (Adesk::Int32 k = 0; k < count; ++k)
            {
                const Adesk::Int32 index = item.faceList[i + 1 + static_cast<std::size_t>(k)];
                if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
                    valid = false;
                else
                    loop.push_back(vertices[static_cast<std::size_t>(index)]);
            }
            if (!valid)
                break;
            const std::size_t face = normals.size();
            normals.push_back(GiLoopNormal(loop));
            anchors.push_back(loop.empty() ? AcGePoint3d() : loop.front());
            for (Adesk::Int32 k = 0; k < count; ++k)
            {
                Adesk::Int32 a = item.faceList[i + 1 + static_cast<std::size_t>(k)];
                Adesk::Int32 b = item.faceList[i + 1 + static_cast<std::size_t>((k + 1) % count)];
                if (a > b)
                    std::swap(a, b);
                const bool visible = edge < item.edgeVisibility.size() && item.edgeVisibility[edge] != 0;
                sides[{a, b}].push_back({face, visible});
                ++edge;
            }
            i += 1 + static_cast<std::size_t>(count);
        }
        for (const auto& [key, list] : sides)
        {
            if (list.size() != 2 || !(list[0].visible || list[1].visible))
                continue;
            const AcGeVector3d& n1 = normals[list[0].face];
            const AcGeVector3d& n2 = normals[list[1].face];
            if (n1.isZeroLength() || n2.isZeroLength())
                continue;
            // Faces seen edge-on lie in one plane with the view: the drawing library's silhouette rule draws
            // the edges between them (a face with a corner in the plane through the edge along the view
            // makes its edge visible), which shows nothing the wall's own outline does not.
            const AcGeVector3d u1 = n1.normal(), u2 = n2.normal();
            if (std::fabs(u1.dotProduct(view)) < kEdgeOn && std::fabs(u2.dotProduct(view)) < kEdgeOn)
                continue;
            const double apart = std::fabs((anchors[list[1].face] - anchors[list[0].face]).dotProduct(n1));
            if (n1.crossProduct(n2).length() < 1e-9 && n1.dotProduct(n2) > 0 &&
                apart <= kExactTolerance * facts.size)
                return "visible edge between coplanar faces at " +
                       PointText(vertices[static_cast<std::size_t>(key.first)]) + " - " +
                       PointText(vertices[static_cast<std::size_t>(key.second)]);
        }
    }
    return {};
}

// Whether the line through the point along the direction passes through the box grown by the margin.
bool SightMeetsBox(const AcGePoint3d& p, const AcGeVector3d& direction, const AcGePoint3d& low,
                   const AcGePoint3d& high, double margin)
{
    double from = -1e300, to = 1e300;
    for (int i = 0; i < 3; ++i)
    {
        const double lo = low[i] - margin, hi = high[i] + margin;
        if (std::fabs(direction[i]) < 1e-12)
        {
            if (p[i] < lo || p[i] > hi)
                return false;
            continue;
        }
        const double a = (lo - p[i]) / direction[i], b = (hi - p[i]) / direction[i];
        from = std::max(from, std::min(a, b));
        to = std::min(to, std::max(a, b));
    }
    return from <= to;
}

std::string ExtentsFault(const TKVREntity& part, const PartFacts& facts, bool insulated)
{
    AcDbExtents extents;
    if (part.getGeomExtents(extents) != Acad::eOk)
        return "no extents";
    AcGePoint3d low(1e300, 1e300, 1e300), high(-1e300, -1e300, -1e300);
    for (const GiDisplayList* list : {&facts.plan, &facts.model})
    {
        AcGePoint3d l, h;
        if (!list->worldExtents(l, h))
            continue;
        low.set(std::min(low.x, l.x), std::min(low.y, l.y), std::min(low.z, l.z));
        high.set(std::max(high.x, h.x), std::max(high.y, h.y), std::max(high.z, h.z));
    }
    if (low.x > high.x)
        return {};
    const AcGePoint3d& eLow = extents.minPoint();
    const AcGePoint3d& eHigh = extents.maxPoint();
    // Extents are measured on the part's own tessellation of its curves, the drawing on the recording's
    // (5-degree chords from a start of its own): they agree within a chord's height, under 1% of the part's
    // size.
    const double inside = kSurfaceTolerance * facts.size;
    // Lining lines seen other than from above lie on a plane through the part's centre facing the viewer,
    // inside its outline as seen: along the view they may stand before or behind the body, which no view
    // shows. An insulated part's model drawing is held to the extents as seen along its view.
    AcGePoint3d planLow = low, planHigh = high;
    if (insulated && facts.plan.worldExtents(planLow, planHigh))
    {
        for (const std::vector<AcGePoint3d>& line : Lines(facts.model))
            for (const AcGePoint3d& p : line)
                if (!SightMeetsBox(p, facts.view, eLow, eHigh, inside))
                    return "drawn point " + PointText(p) + " outside the extents " + PointText(eLow) + ".." +
                           PointText(eHigh) + " as seen";
        for (int i = 0; i < 3; ++i)
            if (planLow[i] < eLow[i] - inside || planHigh[i] > eHigh[i] + inside)
                return "plan drawing " + PointText(planLow) + ".." + PointText(planHigh) +
                       " outside the extents " + PointText(eLow) + ".." + PointText(eHigh);
    }
    else
        for (int i = 0; i < 3; ++i)
            if (low[i] < eLow[i] - inside || high[i] > eHigh[i] + inside)
                return "drawn geometry " + PointText(low) + ".." + PointText(high) + " outside the extents " +
                       PointText(eLow) + ".." + PointText(eHigh);
    const double loose = kSurfaceTolerance * facts.size;
    for (int i = 0; i < 3; ++i)
        if (eLow[i] < low[i] - loose || eHigh[i] > high[i] + loose)
            return "extents " + PointText(eLow) + ".." + PointText(eHigh) +
                   " larger than the drawn geometry " + PointText(low) + ".." + PointText(high);
    return {};
}

// What the part answers does not depend on what was asked of it before: its extents (measured on the end
// points it offers when elevations are measured) and its end snaps in plan are the same whichever is asked
// first.
std::string SnapOrderFault(GridDrawing& drawing, const Kind& kind, const Case& parameters, int partUnits,
                           const AcGeMatrix3d& placement, double size)
{
    struct Asked
    {
        AcDbExtents extents;
        AcGePoint3dArray planSnaps;
    };
    const auto ask = [&](bool extentsFirst)
    {
        const GridPart part = drawing.Build(kind, parameters, partUnits, placement);
        Asked asked;
        AcDbIntArray ids;
        if (extentsFirst)
            part->getGeomExtents(asked.extents);
        part->getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                             AcGeMatrix3d::kIdentity, asked.planSnaps, ids);
        if (!extentsFirst)
            part->getGeomExtents(asked.extents);
        return asked;
    };
    const Asked first = ask(true), second = ask(false);
    const double tolerance = kExactTolerance * size;
    if (first.extents.minPoint().distanceTo(second.extents.minPoint()) > tolerance ||
        first.extents.maxPoint().distanceTo(second.extents.maxPoint()) > tolerance)
        return "extents " + PointText(second.extents.minPoint()) + ".." +
               PointText(second.extents.maxPoint()) + " after an end snap in plan, " +
               PointText(first.extents.minPoint()) + ".." + PointText(first.extents.maxPoint()) +
               " before it";
    AcGePoint3d worst;
    const std::vector<AcGePoint3d> a(first.planSnaps.begin(), first.planSnaps.end());
    const std::vector<AcGePoint3d> b(second.planSnaps.begin(), second.planSnaps.end());
    if (a.size() != b.size() || SetDistance(a, b, &worst) > tolerance)
        return "end snaps in plan after the extents (" + std::to_string(a.size()) +
               " points) differ from those before it (" + std::to_string(b.size()) + ") at " +
               PointText(worst);
    return {};
}

std::string TrianglesFault(const PartFacts& facts)
{
    for (const Triangle& t : facts.triangles)
    {
        if (t.MinHeight() <= kNeedleWidth * facts.size)
            return "needle triangle " + PointText(t.a) + " " + PointText(t.b) + " " + PointText(t.c) +
                   " (width " + NumberText(t.MinHeight()) + ")";
        const AcGePoint3d centroid = t.a + ((t.b - t.a) + (t.c - t.a)) / 3.0;
        if (t.face != nullptr)
        {
            const double off = DistanceOutsideFace(centroid, *t.face);
            if (off > kExactTolerance * facts.size)
                return "triangle centred " + PointText(centroid) + " " + NumberText(off) +
                       " outside its face";
        }
    }
    return {};
}

// The end face of the shell at a connector: the open border in the connector's plane nearest its location
// (an open end), else the face lying whole in that plane nearest it (a capped end); empty when there is
// neither within reach.
std::vector<AcGePoint3d> EndFaceAt(const PartFacts& facts, const AcGePoint3d& location,
                                   const AcGeVector3d& out, double reach)
{
    const double flat = 1e-4 * facts.size;
    const auto inPlane = [&](const AcGePoint3d& p)
    { return std::fabs((p - location).dotProduct(out)) <= flat; };
    const auto nearest = [&](const std::vector<std::vector<AcGePoint3d>>& candidates)
    {
        std::vector<AcGePoint3d> best;
        double bestDistance = reach;
        for (const std::vector<AcGePoint3d>& points : candidates)
        {
            if (points.empty() || !std::all_of(points.begin(), points.end(), inPlane))
                continue;
            AcGeVector3d sum;
            for (const AcGePoint3d& p : points)
                sum += p.asVector();
            const double distance = (AcGePoint3d::kOrigin + sum / double(points.size())).distanceTo(location);
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = points;
            }
        }
        return best;
    };
    std::vector<std::vector<AcGePoint3d>> borders;
    for (const std::vector<ShellEdge>& run : facts.borders)
    {
        borders.emplace_back();
        for (const ShellEdge& edge : run)
            borders.back().insert(borders.back().end(), {edge.a, edge.b});
    }
    std::vector<AcGePoint3d> face = nearest(borders);
    if (!face.empty())
        return face;
    // A cap may be captured in several faces: all faces in the plane about the location.
    for (int f = 0; f < facts.shell.faceCount(); ++f)
    {
        std::vector<AcGePoint3d> points;
        AcGeVector3d sum;
        for (const AModeler::Point3d& q : facts.shell.face(f)->points())
        {
            points.emplace_back(q.x, q.y, q.z);
            sum += points.back().asVector();
        }
        if (!points.empty() && std::all_of(points.begin(), points.end(), inPlane) &&
            (AcGePoint3d::kOrigin + sum / double(points.size())).distanceTo(location) < reach / 2)
            face.insert(face.end(), points.begin(), points.end());
    }
    return face;
}

// Each end face of the body is its connector's section: as wide and as high as the connector's sizes (a round
// end as its diameter), centred on its location, in the plane across its out vector.
std::string EndsFault(const TKVREntity& part, const PartFacts& facts)
{
    for (const Connector* connector : part.Connectors())
    {
        if (!IsDuctEnd(connector->m_strType))
            continue;
        const WorldConnector end = ConnectorInWorld(*connector);
        const AcGeVector3d up = end.up.orthoProject(end.out).normal();
        const AcGeVector3d side = up.crossProduct(end.out);
        const std::string name = "connector " + Narrow(connector->m_strName);
        const std::vector<AcGePoint3d> face =
            EndFaceAt(facts, end.location, end.out, 1.5 * std::max(end.size1, end.size2));
        if (face.empty())
            return "no end face at " + name;
        double minSide = 1e300, maxSide = -1e300, minUp = 1e300, maxUp = -1e300;
        for (const AcGePoint3d& p : face)
        {
            const AcGeVector3d d = p - end.location;
            minSide = std::min(minSide, d.dotProduct(side));
            maxSide = std::max(maxSide, d.dotProduct(side));
            minUp = std::min(minUp, d.dotProduct(up));
            maxUp = std::max(maxUp, d.dotProduct(up));
        }
        const double across = maxSide - minSide, high = maxUp - minUp;
        const bool round = connector->m_strType == L"Round" || connector->m_strType == L"Piping";
        const double wanted1 = end.size1, wanted2 = round ? end.size1 : end.size2;
        const double tolerance = kSectionTolerance * std::max(wanted1, wanted2);
        const double offCentre = std::max(std::fabs(maxSide + minSide) / 2, std::fabs(maxUp + minUp) / 2);
        if (std::fabs(std::max(across, high) - std::max(wanted1, wanted2)) > tolerance ||
            std::fabs(std::min(across, high) - std::min(wanted1, wanted2)) > tolerance ||
            offCentre > tolerance)
            return "end face at " + name + " is " + NumberText(across) + " x " + NumberText(high) +
                   " off centre by " + NumberText(offCentre) + ", the connector " + NumberText(wanted1) +
                   " x " + NumberText(wanted2);
    }
    return {};
}

void RunCoherence(GridDrawing& drawing, const Kind& kind, const GridPlan& plan, Tally& tally)
{
    // A coupled part also draws its coupling members beside its body while it is being placed: its own
    // coherence is that of its kind without the coupling.
    if (kind.coupling)
        return;
    for (const UnitPairing& pairing : plan.coherencePairings)
    {
        drawing.SetDrawingUnits(pairing.drawingUnits);
        for (const auto& [parameters, placement] : SweepCases(plan))
        {
            const GridPart part = drawing.Build(kind, parameters, pairing.partUnits, placement.matrix);
            PartFacts facts;
            facts.size = PartSize(*part);
            facts.plan = DrawPlan(*part);
            facts.view = (placement.matrix * AcGeVector3d(1, 1, 1)).normal();
            facts.model = Draw3d(*part, facts.view);
            part->GetShellBody(&facts.shell);
            facts.triangles = BodyTriangles(facts.shell);
            facts.borders = OpenBorders(facts.shell, kExactTolerance * facts.size);
            const Surface surface(facts.triangles);
            if (std::getenv("DVX_GEOMETRY_DEBUG") != nullptr)
            {
                std::printf("%s | %s: %d faces\n", kind.name.c_str(),
                            Where(parameters, placement, pairing).c_str(), facts.shell.faceCount());
                for (int f = 0; f < facts.shell.faceCount(); ++f)
                {
                    std::printf("  face %d:", f);
                    for (const AModeler::Point3d& q : facts.shell.face(f)->points())
                        std::printf(" (%.4g %.4g %.4g)", q.x, q.y, q.z);
                    std::printf("\n");
                }
            }
            const std::string where = Where(parameters, placement, pairing);
            const bool body = kind.traits.hasBody && !facts.triangles.empty();
            if (kind.traits.hasBody)
                tally.Record(kind.name, "plan", where,
                             body ? PlanFault(*part, facts, kind.traits.insulated) : "no body");
            if (body)
            {
                tally.Record(kind.name, "walls", where, WallsFault(facts));
                tally.Record(kind.name, "on body", where,
                             OnBodyFault(*part, facts, surface, kind.traits.insulated));
                tally.Record(kind.name, "triangles", where, TrianglesFault(facts));
                if (!part->Connectors().isEmpty())
                    tally.Record(kind.name, "ends", where, EndsFault(*part, facts));
            }
            tally.Record(kind.name, "coplanar", where, CoplanarFault(facts));
            tally.Record(kind.name, "extents", where, ExtentsFault(*part, facts, kind.traits.insulated));
            tally.Record(
                kind.name, "snap order", where,
                SnapOrderFault(drawing, kind, parameters, pairing.partUnits, placement.matrix, facts.size));
        }
    }
}

const CheckRegistration
    kCoherence({"coherence",
                {"plan", "walls", "on body", "coplanar", "extents", "snap order", "triangles", "ends"},
                RunCoherence});
} // namespace
