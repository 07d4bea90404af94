// GeomRoundTee: evaluation of the round tee and its drawing from modeler bodies: the main and the branch as
// cones, the branch trimmed where it would run on beyond the main's ends, and what the modeler reports back
// of the main outside the branch and the branch outside the main: a hidden-line plan outline of their lower
// halves, or their triangles with the edges that show.
#include "capture/BodyPolylineCallback.h"
#include "capture/BodyTriangleCallback.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/round/GeomRoundTee.h"
#include "modeler/AModeler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
constexpr int kFacets = 36;
// The trimming cylinders start this fraction of the main inside its ends and reach this far beyond them.
constexpr double kTrimOverlap = 1e-5;
constexpr double kTrimReach = 1000.0;
// A branch angle whose sine is smaller than this (0 or 180 degrees) has no branch: the construction divides
// by it.
constexpr double kMinimumBranchSine = 1e-9;
// A narrowing branch whose root ring would come nearer the main's wall than this share of the main's radius
// starts inside the main instead (see Branch::start); the depth it starts at is sought in this many steps.
constexpr double kRootClearance = 0.01;
constexpr int kStartSteps = 64;
// A polygon lies on the main's prolongation when its corners are this share of the radius off it at most.
constexpr double kWallTolerance = 1e-6;
// Points taken round a ring when its clearance inside the main is measured.
constexpr int kClearanceSamples = 144;

// The branch and where it meets the main, all in local coordinates.
struct Branch
{
    double rootRadius = 0.0; // G, at the crossing with the main's axis line
    double crossing = 0.0;   // X0
    AcGePoint3d root;        // B0
    AcGePoint3d end;         // B1
    AcGeVector3d along;      // v, from root to end
    AcGeVector3d direction;  // n, v normalised
    AcGeVector3d side;       // w, v turned a quarter clockwise about Z
    // A narrowing branch carried back to the main's axis at its taper may reach the main's wall with its root
    // ring: a branch of 0.4 to 0.3 on a main of 0.5, square to it, touches the wall at the root, and the
    // modeler's booleans fail on bodies that touch so. Such a branch starts this far along its axis from the
    // root instead, with its taper's radius there, where that ring lies well inside the main: outside the
    // main it is the same branch, and inside nothing of it shows. 0: the branch starts at its root.
    double start = 0.0;
    double startRadius = 0.0;
    bool StartsInside() const { return start > 0.0; }
};

// The least clearance of a ring about the branch axis, at a depth along it from the root, inside the main:
// the main's radius where each ring point stands less the point's distance from the main's axis (below 0
// where the ring leaves the main).
double RingClearance(const GeomRoundTee::Evaluation& e, double length, const Branch& b, double depth,
                     double radius)
{
    const AcGePoint3d centre = b.root + b.direction * depth;
    double least = std::numeric_limits<double>::infinity();
    for (int k = 0; k < kClearanceSamples; ++k)
    {
        const double around = 2.0 * std::numbers::pi * k / kClearanceSamples;
        const AcGePoint3d p = centre + b.side * (radius * std::cos(around)) +
                              AcGeVector3d::kZAxis * (radius * std::sin(around));
        const double wall = (e.mainRadius1 * (length - p.x) + e.mainRadius2 * p.x) / length;
        least = std::min(least, wall - std::hypot(p.y, p.z));
    }
    return least;
}

// Sets where the branch starts (see Branch::start) when its root ring comes too near the main's wall: the
// depth, short of the main's surface (D), whose taper ring keeps the most clearance inside the main. A taper
// that leaves the main on the way (no depth clear enough) starts at its root all the same.
void FindStart(const GeomRoundTee::Evaluation& e, double length, double toSurface, Branch& b)
{
    const double clear = kRootClearance * std::max(e.mainRadius1, e.mainRadius2);
    if (!(toSurface > 0.0) || RingClearance(e, length, b, 0.0, b.rootRadius) >= clear)
        return;
    double best = clear;
    for (int step = 1; step < kStartSteps; ++step)
    {
        const double depth = toSurface * step / kStartSteps;
        const double radius = b.rootRadius + (e.branchRadius1 - b.rootRadius) * depth / toSurface;
        const double clearance = RingClearance(e, length, b, depth, radius);
        if (clearance > best)
        {
            best = clearance;
            b.start = depth;
            b.startRadius = radius;
        }
    }
}

bool BranchOf(const GeomRoundTee::Evaluation& e, double length, Branch& b)
{
    const double theta = e.branchAngle;
    if (!(std::fabs(std::sin(theta)) >= kMinimumBranchSine))
        return false;
    const double meet = e.branchPosition + e.branchRadius1 / std::sin(theta);
    const double mainRadius = (e.mainRadius1 * (length - meet) + e.mainRadius2 * meet) / length;
    b.crossing = meet - mainRadius / std::tan(theta);
    const double toSurface = std::hypot(mainRadius / std::tan(theta), mainRadius);
    b.rootRadius = e.branchRadius1 + (e.branchRadius1 - e.branchRadius2) * toSurface / e.branchLength;
    AcGeVector3d towards = AcGeVector3d::kXAxis;
    towards.rotateBy(theta, AcGeVector3d::kZAxis);
    b.along = towards * (toSurface + e.branchLength);
    b.root.set(b.crossing, 0, e.branchHeight);
    b.end = b.root + b.along;
    b.direction = b.along.normal(AcGeContext::gTol);
    b.side = AcGeVector3d(b.along)
                 .rotateBy(-std::numbers::pi / 2.0, AcGeVector3d::kZAxis)
                 .normal(AcGeContext::gTol);
    if (!FittingFrame::AllFinite({b.rootRadius, b.crossing, b.end.x, b.end.y, b.end.z, b.direction.x,
                                  b.direction.y, b.side.x, b.side.y, e.mainRadius1, e.mainRadius2,
                                  e.branchRadius2, e.branchCollar}))
        return false;
    FindStart(e, length, toSurface, b);
    return true;
}

AModeler::Body Cone(const AcGePoint3d& base, const AcGeVector3d& vector, double radius1, double radius2)
{
    return AModeler::Body::cone(AModeler::Line3d(AModeler::Point3d(base), AModeler::Vector3d(vector)),
                                radius1, radius2, kFacets);
}

// The evaluation with every length taken by the factor (the angle and the placement kept).
GeomRoundTee::Evaluation InDrawingUnits(GeomRoundTee::Evaluation e, double factor)
{
    e.axis *= factor;
    for (double* size : {&e.mainRadius1, &e.mainRadius2, &e.branchPosition, &e.branchHeight, &e.branchLength,
                         &e.branchCollar, &e.branchRadius1, &e.branchRadius2})
        *size *= factor;
    return e;
}

AcGeLineSeg3d Segment(const AcGePoint3d& from, const AcGePoint3d& to)
{
    return AcGeLineSeg3d(from, to);
}

// The silhouette arguments of the triangle passes: the view direction and the world placement, or none.
struct Silhouettes
{
    const AcGeVector3d* viewDir = nullptr;
    const AcGeMatrix3d* world = nullptr;
    bool on() const { return viewDir != nullptr; }
};

} // namespace

// What one evaluation builds: the main as a cone, the branch trimmed at the main's ends, the main with the
// whole branch cut out (MK) and, made when a draw first asks for them, the trimmed branch with the main cut
// out and the lower halves of both that the plan outline shows. The evaluation they were built for decides
// whether a later draw may use them.
struct GeomRoundTee::Bodies
{
    Evaluation evaluation;
    AModeler::Body main;
    AModeler::Body branch;
    AModeler::Body mainOutside;
    std::unique_ptr<AModeler::Body> branchOutside;
    std::unique_ptr<AModeler::Body> mainOutsideBelow;
    std::unique_ptr<AModeler::Body> branchOutsideBelow;
};

namespace
{
using Bodies = GeomRoundTee::Bodies;

// Whether two evaluations give the same bodies: everything but the placement, which only moves them.
bool SameShape(const GeomRoundTee::Evaluation& a, const GeomRoundTee::Evaluation& b)
{
    return a.axis.x == b.axis.x && a.axis.y == b.axis.y && a.axis.z == b.axis.z &&
           a.mainRadius1 == b.mainRadius1 && a.mainRadius2 == b.mainRadius2 &&
           a.branchPosition == b.branchPosition && a.branchHeight == b.branchHeight &&
           a.branchLength == b.branchLength && a.branchCollar == b.branchCollar &&
           a.branchAngle == b.branchAngle && a.branchRadius1 == b.branchRadius1 &&
           a.branchRadius2 == b.branchRadius2;
}

// The branch built along +Z: from its start (Branch::start), with the collar. Every piece is built along +Z
// from the origin, where each piece's base ring is exactly the ring the piece before it ends in: built along
// a turned axis the two rings differ by rounding, and the modeler refuses to unite faces that nearly
// coincide. The union is then placed on the branch's axis, its facets where the branch alone has them (the
// modeler's rings start on the axis's arbitrary perpendicular).
AModeler::Body BranchAlongZ(const GeomRoundTee::Evaluation& e, const Branch& b, double turn)
{
    const double height = b.along.length();
    const auto cone = [](double from, double to, double radius1, double radius2)
    {
        return AModeler::Body::cone(
            AModeler::Line3d(AModeler::Point3d(0, 0, from), AModeler::Vector3d(0, 0, to - from)), radius1,
            radius2, kFacets);
    };
    AModeler::Body branch = b.StartsInside() ? cone(b.start, height, b.startRadius, e.branchRadius2)
                                             : cone(0.0, height, b.rootRadius, e.branchRadius2);
    if (e.branchCollar > 0.0)
        branch += cone(height, height + e.branchCollar, e.branchRadius2, e.branchRadius2);
    const AModeler::Vector3d w = AModeler::Vector3d(b.along) / height;
    const AModeler::Vector3d u = w.perpVector();
    const AModeler::Vector3d v = w * u;
    AcGeVector3d x(u.x, u.y, u.z);
    AcGeVector3d y(v.x, v.y, v.z);
    const AcGeVector3d z(w.x, w.y, w.z);
    if (turn != 0.0)
    {
        x.rotateBy(turn, z);
        y.rotateBy(turn, z);
    }
    AcGeMatrix3d place;
    place.setCoordSystem(b.root, x, y, z);
    branch.transform(AModeler::Transf3d(place));
    return branch;
}

// The bodies with the branch's facets turned by `turn` about its axis. The main is cut by the whole branch,
// so that a mouth reaching past an end opens up to that end (a branch trimmed first would leave it a strip of
// wall there as wide as the trims' overlap); whatever of the branch lies in the main's prolongation beyond
// either end is then cut away.
std::shared_ptr<Bodies> BuildBodiesTurned(const GeomRoundTee::Evaluation& e, const Branch& b, double turn)
{
    auto bodies = std::make_shared<Bodies>();
    bodies->evaluation = e;
    bodies->main = Cone(AcGePoint3d::kOrigin, e.axis, e.mainRadius1, e.mainRadius2);
    if (e.branchCollar > 0.0 || b.StartsInside() || turn != 0.0)
        bodies->branch = BranchAlongZ(e, b, turn);
    else
        bodies->branch = Cone(b.root, b.along, b.rootRadius, e.branchRadius2);
    bodies->mainOutside = bodies->main.copy();
    bodies->mainOutside -= bodies->branch.copy();
    bodies->branch -= Cone(AcGePoint3d::kOrigin + e.axis * kTrimOverlap, e.axis * -kTrimReach, e.mainRadius1,
                           e.mainRadius1);
    bodies->branch -= Cone(AcGePoint3d::kOrigin + e.axis - e.axis * kTrimOverlap, e.axis * kTrimReach,
                           e.mainRadius2, e.mainRadius2);
    return bodies;
}

// A branch whose facet edge runs in the main's end plane (a branch as wide as the main's length beyond its
// position allows, square to it) touches the main's end face along that line, and the modeler cannot cut
// the main by it: its facets are turned half a facet then, which takes that edge inside the main.
std::shared_ptr<Bodies> BuildBodies(const GeomRoundTee::Evaluation& e, const Branch& b)
{
    try
    {
        return BuildBodiesTurned(e, b, 0.0);
    }
    catch (const AModeler::Exception&)
    {
        return BuildBodiesTurned(e, b, std::numbers::pi / kFacets);
    }
}

// A body made from the kept ones when first asked for and kept with them.
template <class Make> const AModeler::Body& MadeOnce(std::unique_ptr<AModeler::Body>& kept, Make make)
{
    if (kept == nullptr)
        kept = std::make_unique<AModeler::Body>(make());
    return *kept;
}

const AModeler::Body& BranchOutside(Bodies& bodies)
{
    return MadeOnce(bodies.branchOutside,
                    [&]
                    {
                        AModeler::Body outside = bodies.branch.copy();
                        outside -= bodies.main.copy();
                        return outside;
                    });
}

// Passes the branch's polygons on, those on the main's prolongation cut at the main's end planes. Where the
// branch's mouth reaches past an end, the trim leaves the branch a wall on the prolongation beyond that end,
// and the modeler makes it one face with the main's wall under the mouth: cut at the end plane, the part
// over the mouth lies on the main (and is dropped as the main's) and the part beyond starts at the end rim.
class EndPlaneCut : public AModeler::OutputTriangleCallback
{
public:
    EndPlaneCut(AModeler::OutputTriangleCallback& next, const GeomRoundTee::Evaluation& e)
        : m_next(next),
          m_axis(e.axis.normal(AcGeContext::gTol)), m_ends{End{AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis,
                                                               e.mainRadius1},
                                                           End{AcGePoint3d::kOrigin + e.axis,
                                                               AcGeVector3d::kXAxis, e.mainRadius2}}
    {
    }

    void outputTriangle(AModeler::Edge* edges[], int count) override
    {
        std::vector<AcGePoint3d> corners;
        for (int i = 0; i < count; ++i)
            corners.push_back(edges[i]->startPoint().toAcGe());
        std::vector<std::vector<AcGePoint3d>> polygons = {corners};
        bool cut = false;
        for (const End& end : m_ends)
        {
            if (!OnProlongation(corners, end))
                continue;
            std::vector<std::vector<AcGePoint3d>> parts;
            for (const std::vector<AcGePoint3d>& polygon : polygons)
                for (const double side : {1.0, -1.0})
                {
                    std::vector<AcGePoint3d> part = Clipped(polygon, end, side);
                    if (part.size() >= 3)
                        parts.push_back(std::move(part));
                }
            cut = cut || parts.size() > polygons.size();
            polygons = std::move(parts);
        }
        if (!cut)
        {
            m_next.outputTriangle(edges, count);
            return;
        }
        for (const std::vector<AcGePoint3d>& polygon : polygons)
        {
            std::vector<AModeler::Edge> parts;
            for (std::size_t i = 0; i < polygon.size(); ++i)
                parts.emplace_back(AModeler::Point3d(polygon[i]),
                                   AModeler::Point3d(polygon[(i + 1) % polygon.size()]), edges[0]->face());
            std::vector<AModeler::Edge*> pointers;
            for (AModeler::Edge& edge : parts)
                pointers.push_back(&edge);
            m_next.outputTriangle(pointers.data(), static_cast<int>(pointers.size()));
        }
    }

private:
    struct End
    {
        AcGePoint3d at;
        AcGeVector3d outward;
        double radius;
    };

    double Beyond(const AcGePoint3d& p, const End& end) const { return (p - end.at).dotProduct(end.outward); }

    // Whether the polygon crosses the end plane lying on the main's prolongation there: every corner as far
    // from the main's axis as the faceted prolongation's wall can be.
    bool OnProlongation(const std::vector<AcGePoint3d>& polygon, const End& end) const
    {
        const double tolerance = kWallTolerance * end.radius;
        const double inner = end.radius * std::cos(std::numbers::pi / kFacets) - tolerance;
        bool before = false;
        bool after = false;
        for (const AcGePoint3d& p : polygon)
        {
            const AcGeVector3d v = p - AcGePoint3d::kOrigin;
            const double off = (v - m_axis * v.dotProduct(m_axis)).length();
            if (off < inner || off > end.radius + tolerance)
                return false;
            before = before || Beyond(p, end) < -tolerance;
            after = after || Beyond(p, end) > tolerance;
        }
        return before && after;
    }

    // The part of a convex polygon on one side of the end plane (side 1: beyond it, -1: this side).
    std::vector<AcGePoint3d> Clipped(const std::vector<AcGePoint3d>& polygon, const End& end,
                                     double side) const
    {
        std::vector<AcGePoint3d> part;
        for (std::size_t i = 0; i < polygon.size(); ++i)
        {
            const AcGePoint3d& a = polygon[i];
            const AcGePoint3d& b = polygon[(i + 1) % polygon.size()];
            const double da = side * Beyond(a, end);
            const double db = side * Beyond(b, end);
            if (da >= 0.0)
                part.push_back(a);
            if ((da > 0.0 && db < 0.0) || (da < 0.0 && db > 0.0))
                part.push_back(a + (b - a) * (da / (da - db)));
        }
        return part;
    }

    AModeler::OutputTriangleCallback& m_next;
    AcGeVector3d m_axis;
    End m_ends[2];
};

// The plan of a branch in the main's plane: the hidden-line outline of the two lower halves seen from above,
// flattened, without edges inside the main or branch edges on its surface.
void DrawPlanOutline(AcGiCommonDraw* draw, const GeomRoundTee::Evaluation& e, double length, const Branch& b,
                     Bodies& bodies)
{
    const double m = std::max(e.mainRadius1, e.mainRadius2);
    const AModeler::Body& mainBelow =
        MadeOnce(bodies.mainOutsideBelow,
                 [&]
                 {
                     AModeler::Body below = bodies.mainOutside.copy();
                     below -= AModeler::Body::box(AModeler::Point3d(-1, -m - 1, 0),
                                                  AModeler::Vector3d(length + 2, 2 * m + 2, m + 1));
                     return below;
                 });
    const AModeler::Transf3d view(AModeler::Transf3d::kParallel, AModeler::Point3d(0, 0, 1),
                                  AModeler::Point3d(0, 0, 0), AModeler::Vector3d(0, 1, 0));
    BodyPolylineCallback mainEdges(&bodies.main, nullptr, nullptr, nullptr, nullptr, true, nullptr);
    mainBelow.hideDisplay(view, &mainEdges, true, AModeler::kConnectDrawingImprove, nullptr);
    mainEdges.Draw(draw);

    const double mb = std::max(e.branchRadius1, e.branchRadius2);
    const double q = e.branchLength;
    const AModeler::Body& branchBelow =
        MadeOnce(bodies.branchOutsideBelow,
                 [&]
                 {
                     const auto upperHalf = [&]
                     {
                         return AModeler::Body::box(
                             AModeler::Point3d(b.crossing - 2 * mb - 2 * q, -2 * mb, e.branchHeight),
                             AModeler::Vector3d(4 * q + 4 * mb, 3 * m + 2 * q + 2 * e.branchCollar, 4 * mb));
                     };
                     // The branch outside the main less its upper half; where the modeler fails on that
                     // (the cut through the junction of a narrowing branch that starts inside the main can
                     // leave it faces it cannot cut again), the same body by the other order: the branch's
                     // lower half less the main.
                     try
                     {
                         AModeler::Body below = BranchOutside(bodies).copy();
                         below -= upperHalf();
                         return below;
                     }
                     catch (...)
                     {
                         AModeler::Body below = bodies.branch.copy();
                         below -= upperHalf();
                         below -= bodies.main.copy();
                         return below;
                     }
                 });
    BodyPolylineCallback branchEdges(&bodies.main, &bodies.main, nullptr, nullptr, nullptr, true, nullptr);
    branchBelow.hideDisplay(view, &branchEdges, true, AModeler::kConnectDrawingImprove, nullptr);
    branchEdges.Draw(draw);
}

// The main outside the branch and the branch outside the main as triangle shells, without their end discs,
// their edges showing along the end rims, the junction, the given surface lines and, with silhouettes, the
// silhouettes for the view.
void DrawTriangles(AcGiCommonDraw* draw, const GeomRoundTee::Evaluation& e, const Branch& b, Bodies& bodies,
                   bool plan, const Silhouettes& silhouettes)
{
    const AcGePoint3d start = AcGePoint3d::kOrigin;
    const AcGePoint3d finish = start + e.axis;
    const double r1 = e.mainRadius1;
    const double r2 = e.mainRadius2;
    AcArray<AcGePlane> planes;
    planes.append(AcGePlane(start, -AcGeVector3d::kXAxis));
    planes.append(AcGePlane(finish, AcGeVector3d::kXAxis));
    AcArray<AcGeLineSeg3d> lines;
    const AcGeVector3d y = AcGeVector3d::kYAxis;
    const AcGeVector3d z = AcGeVector3d::kZAxis;
    if (!plan)
    {
        lines.append(Segment(start + z * r1, finish + z * r2));
        lines.append(Segment(start - z * r1, finish - z * r2));
    }
    lines.append(Segment(start + y * r1, finish + y * r2));
    lines.append(Segment(start - y * r1, finish - y * r2));
    BodyTriangleCallback mainFaces(&bodies.main, &planes, nullptr, &lines,
                                   BodyTriangleCallback::kInsideAndBoundaryTests);
    bodies.mainOutside.triangulate(&mainFaces, AModeler::kGenerateTrianglesAndQuads, false);
    mainFaces.Draw(draw, silhouettes.on(), silhouettes.viewDir, silhouettes.world);

    const AModeler::Body& branch = BranchOutside(bodies);
    const double reach = std::fabs(e.branchCollar);
    const AcGePoint3d beyond = b.end + b.direction * reach;
    planes.removeAll();
    planes.append(AcGePlane(AcGePoint3d(b.crossing, 0, 0) + b.along + b.direction * reach, b.direction));
    lines.removeAll();
    const double g = b.rootRadius;
    const double rb2 = e.branchRadius2;
    if (!plan)
    {
        lines.append(Segment(b.root + z * g, b.end + z * rb2));
        lines.append(Segment(b.root - z * g, b.end - z * rb2));
    }
    lines.append(Segment(b.root - b.side * g, b.end - b.side * rb2));
    lines.append(Segment(b.root + b.side * g, b.end + b.side * rb2));
    if (!plan)
    {
        lines.append(Segment(b.end + z * rb2, beyond + z * rb2));
        lines.append(Segment(b.end - z * rb2, beyond - z * rb2));
    }
    lines.append(Segment(b.end - b.side * rb2, beyond - b.side * rb2));
    lines.append(Segment(b.end + b.side * rb2, beyond + b.side * rb2));
    BodyTriangleCallback branchFaces(&bodies.branch, &planes, &bodies.main, &lines,
                                     BodyTriangleCallback::kInsideAndBoundaryTests);
    EndPlaneCut cut(branchFaces, e);
    branch.triangulate(&cut, AModeler::kGenerateTrianglesAndQuads, false);
    branchFaces.Draw(draw, silhouettes.on(), silhouettes.viewDir, silhouettes.world);
}
} // namespace

void GeomRoundTee::EvaluateData(AcGeVector3d& axis, double& mainRadius1, double& mainRadius2,
                                double& branchPosition, double& branchHeight, double& branchLength,
                                double& branchCollar, double& branchAngle, double& branchRadius1,
                                double& branchRadius2, AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    frame.Vector(m_strMainAxis, axis);
    frame.Number(m_strMainRadius1, mainRadius1);
    frame.Number(m_strMainRadius2, mainRadius2);
    frame.Number(m_strBranchPosition, branchPosition);
    frame.Number(m_strBranchHeight, branchHeight);
    frame.Number(m_strBranchLength, branchLength);
    frame.Number(m_strBranchCollar, branchCollar);
    frame.Angle(m_strBranchAngle, branchAngle);
    frame.Number(m_strBranchRadius1, branchRadius1);
    frame.Number(m_strBranchRadius2, branchRadius2);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement.setTranslation(origin.asVector());
}

GeomRoundTee::Evaluation GeomRoundTee::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.axis, e.mainRadius1, e.mainRadius2, e.branchPosition, e.branchHeight, e.branchLength,
                 e.branchCollar, e.branchAngle, e.branchRadius1, e.branchRadius2, e.placement);
    return e;
}

GeomRoundTee::Bodies& GeomRoundTee::BodiesFor(const Evaluation& evaluation) const
{
    if (m_kept.m_bodies != nullptr && SameShape(m_kept.m_bodies->evaluation, evaluation))
        return *m_kept.m_bodies;
    const double length = evaluation.axis.length();
    Branch branch;
    BranchOf(evaluation, length, branch);
    m_kept.m_bodies = BuildBodies(evaluation, branch);
    return *m_kept.m_bodies;
}

void GeomRoundTee::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                        const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    bool edgeLines = false;
    bool silhouetteToggle = true;
    bool onHideOrShade = false;
    GeomHelper::GetEdgeLineToggles(edgeLines, silhouetteToggle, onHideOrShade);
    const FittingFrame frame(*this);
    // The bodies are built at the part's size in the drawing: the modeler's tolerances are lengths of the
    // drawing, so the same tee given in either unit system is faceted, cut and outlined alike. The pushed
    // transform takes them back to the part's units.
    const double toDrawing = frame.HasOwner() ? frame.Owner()->PartToDrawingUnits() : 1.0;
    if (!(toDrawing > 0.0) || !std::isfinite(toDrawing))
        return;
    const Evaluation e = InDrawingUnits(Evaluate(), toDrawing);
    const double length = e.axis.length();
    if (length == 0.0)
        return;
    Branch branch;
    // A branch angle of 0 or 180 degrees, a branch of no length or any other division that gives no number:
    // no tee.
    if (!FittingFrame::AllFinite({length}) || !BranchOf(e, length, branch))
        return;
    const AcGeMatrix3d placement = e.placement * AcGeMatrix3d::scaling(1.0 / toDrawing);
    const GeomHelper::ScopedModelTransform pushed(draw->rawGeometry(), placement);
    try
    {
        Bodies& bodies = BodiesFor(e);
        const AcGeVector3d zWorld = frame.WorldAxis(e.placement, FittingFrame::kPlusZ);
        const AcGeMatrix3d world = frame.World(placement);
        Silhouettes silhouettes;
        if (silhouetteToggle && frame.HasOwner())
        {
            silhouettes.viewDir = &viewDir;
            silhouettes.world = &world;
        }
        if (!DrawsBody(drawType))
            return;
        const bool plan = !hideOrShade && zWorld.isParallelTo(viewDir, AcGeContext::gTol);
        if (plan && e.branchHeight == 0.0)
        {
            DrawPlanOutline(draw, e, length, branch, bodies);
            return;
        }
        DrawTriangles(draw, e, branch, bodies, plan, plan ? Silhouettes() : silhouettes);
    }
    catch (...)
    {
        // The modeler refuses bodies it cannot build or combine: the tee's drawing ends here.
    }
}
