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
// A triangle narrower than this (relative to the part) is a needle that rounding made, not a face.
constexpr double kNeedleWidth = 1e-7;
// An end face matches its connector's section within 2% of the section: a round end is faceted.
constexpr double kSectionTolerance = 0.02;

double DistanceToSegment(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b)
{
    const AcGeVector3d ab = b - a;
    const double lengthSquared = ab.dotProduct(ab);
    const double t = lengthSquared > 0 ? std::clamp((p - a).dotProduct(ab) / lengthSquared, 0.0, 1.0) : 0.0;
    return p.distanceTo(a + ab * t);
}

Point2 Flat(const AcGePoint3d& p)
{
    return {p.x, p.y};
}

struct PartFacts
{
    double size = 1.0;
    GiDisplayList plan;
    GiDisplayList model;
    // The direction the model was drawn along.
    AcGeVector3d modelView = AcGeVector3d::kZAxis;
    AModeler::Body shell;
    std::vector<Triangle> triangles;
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

// The walls close on each other: an edge of a face that no other face's edge meets is a border, and the
// borders form closed plane loops (the part's open ends). A gap in a wall leaves a border that does not
// close or does not lie in one plane.
std::string WallsFault(const PartFacts& facts)
{
    const double tolerance = kExactTolerance * facts.size;
    struct Edge
    {
        AcGePoint3d a, b;
        int face;
    };
    std::vector<Edge> edges;
    for (int f = 0; f < facts.shell.faceCount(); ++f)
    {
        const std::vector<AModeler::Point3d>& points = facts.shell.face(f)->points();
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const AModeler::Point3d& p = points[i];
            const AModeler::Point3d& q = points[(i + 1) % points.size()];
            if (AcGePoint3d(p.x, p.y, p.z).distanceTo(AcGePoint3d(q.x, q.y, q.z)) > tolerance)
                edges.push_back({AcGePoint3d(p.x, p.y, p.z), AcGePoint3d(q.x, q.y, q.z), f});
        }
    }
    // An edge another face shares corner for corner is met at once; the rest are looked for along other
    // faces' edges (a longer edge of a neighbour meets it at a T).
    const auto key = [&](const AcGePoint3d& p)
    {
        const auto cut = [&](double v) { return static_cast<long long>(std::llround(v / tolerance)); };
        return std::array<long long, 3>{cut(p.x), cut(p.y), cut(p.z)};
    };
    std::map<std::pair<std::array<long long, 3>, std::array<long long, 3>>, std::vector<int>> shared;
    for (const Edge& edge : edges)
        shared[std::minmax(key(edge.a), key(edge.b))].push_back(edge.face);
    std::vector<Edge> borders;
    for (const Edge& edge : edges)
    {
        const std::vector<int>& faces = shared[std::minmax(key(edge.a), key(edge.b))];
        if (std::any_of(faces.begin(), faces.end(), [&](int face) { return face != edge.face; }))
            continue;
        const AcGePoint3d middle = edge.a + (edge.b - edge.a) / 2.0;
        const bool met = std::any_of(edges.begin(), edges.end(),
                                     [&](const Edge& other) {
                                         return other.face != edge.face &&
                                                DistanceToSegment(middle, other.a, other.b) <= tolerance;
                                     });
        if (!met)
            borders.push_back(edge);
    }
    // Group the borders into runs joined end to end; each end must meet another border's end.
    std::vector<int> group(borders.size(), -1);
    int groups = 0;
    for (std::size_t i = 0; i < borders.size(); ++i)
    {
        if (group[i] >= 0)
            continue;
        std::vector<std::size_t> stack = {i};
        group[i] = groups;
        while (!stack.empty())
        {
            const Edge& edge = borders[stack.back()];
            stack.pop_back();
            for (std::size_t j = 0; j < borders.size(); ++j)
                if (group[j] < 0 && (borders[j].a.distanceTo(edge.a) <= tolerance ||
                                     borders[j].a.distanceTo(edge.b) <= tolerance ||
                                     borders[j].b.distanceTo(edge.a) <= tolerance ||
                                     borders[j].b.distanceTo(edge.b) <= tolerance))
                {
                    group[j] = groups;
                    stack.push_back(j);
                }
        }
        ++groups;
    }
    for (std::size_t i = 0; i < borders.size(); ++i)
        for (const AcGePoint3d& end : {borders[i].a, borders[i].b})
        {
            int meeting = 0;
            for (std::size_t j = 0; j < borders.size(); ++j)
                if (j != i &&
                    (borders[j].a.distanceTo(end) <= tolerance || borders[j].b.distanceTo(end) <= tolerance))
                    ++meeting;
            if (meeting == 0)
                return "wall border ends open at " + PointText(end);
        }
    for (int g = 0; g < groups; ++g)
    {
        std::vector<AcGePoint3d> loop;
        for (std::size_t i = 0; i < borders.size(); ++i)
            if (group[i] == g)
            {
                loop.push_back(borders[i].a);
                loop.push_back(borders[i].b);
            }
        // The plane through the loop's centre across its Newell normal (the border's edges taken in order
        // of their faces give the normal up to sign).
        AcGeVector3d normal;
        AcGePoint3d centre;
        for (std::size_t i = 0; i + 1 < loop.size(); i += 2)
        {
            const AcGePoint3d& p = loop[i];
            const AcGePoint3d& q = loop[i + 1];
            normal +=
                AcGeVector3d((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
            centre += p.asVector() / static_cast<double>(loop.size() / 2);
        }
        if (normal.isZeroLength())
            return "wall border around " + PointText(centre) + " encloses nothing";
        normal.normalize();
        for (const AcGePoint3d& p : loop)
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
        part.getOsnapPoints(mode, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity,
                            points, ids);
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

// A visible shell edge between two faces of one plane.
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
                if (!SightMeetsBox(p, facts.modelView, eLow, eHigh, inside))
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

bool IsDuctEnd(const CString& type)
{
    return type == L"Rectangular" || type == L"Round" || type == L"FlatOval";
}

std::string EndsFault(const TKVREntity& part, const PartFacts& facts)
{
    for (const Connector* connector : part.Connectors())
    {
        if (!IsDuctEnd(connector->m_strType))
            continue;
        const WorldConnector end = ConnectorInWorld(*connector);
        const AcGePoint3d& location = end.location;
        const AcGeVector3d& out = end.out;
        const AcGeVector3d up = end.up.orthoProject(out).normal();
        const double size1 = end.size1, size2 = end.size2;
        const AcGeVector3d side = up.crossProduct(out);
        const double reach = 1.5 * std::max(size1, size2);
        double minSide = 1e300, maxSide = -1e300, minUp = 1e300, maxUp = -1e300;
        for (int f = 0; f < facts.shell.faceCount(); ++f)
            for (const AModeler::Point3d& q : facts.shell.face(f)->points())
            {
                const AcGeVector3d d = AcGePoint3d(q.x, q.y, q.z) - location;
                if (std::fabs(d.dotProduct(out)) > 1e-4 * facts.size || d.length() > reach)
                    continue;
                minSide = std::min(minSide, d.dotProduct(side));
                maxSide = std::max(maxSide, d.dotProduct(side));
                minUp = std::min(minUp, d.dotProduct(up));
                maxUp = std::max(maxUp, d.dotProduct(up));
            }
        std::string name = "connector ";
        for (const wchar_t c : std::wstring(connector->m_strName.GetString()))
            name += static_cast<char>(c);
        if (minSide > maxSide)
            return "no end face at " + name;
        const double across = maxSide - minSide, high = maxUp - minUp;
        const double wanted1 = size1, wanted2 = connector->m_strType == L"Round" ? size1 : size2;
        const double tolerance = kSectionTolerance * std::max(size1, size2);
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
    for (const UnitPairing& pairing : plan.coherencePairings)
    {
        drawing.SetDrawingUnits(pairing.drawingUnits);
        for (const auto& [parameters, placement] : SweepCases(plan))
        {
            const GridPart part = drawing.Build(kind, parameters, pairing.partUnits, placement.matrix);
            PartFacts facts;
            facts.size = PartSize(*part);
            facts.plan = DrawPlan(*part);
            facts.modelView = placement.matrix * AcGeVector3d(1, 1, 1).normal();
            facts.model = Draw3d(*part, facts.modelView);
            part->GetShellBody(&facts.shell);
            facts.triangles = BodyTriangles(facts.shell);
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
        }
    }
}

const CheckRegistration kCoherence({"coherence",
                                    {"plan", "walls", "on body", "coplanar", "extents", "triangles", "ends"},
                                    RunCoherence});
} // namespace
