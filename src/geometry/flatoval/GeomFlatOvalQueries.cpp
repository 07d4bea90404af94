// GeomFlatOval: where a tap or a hanger goes on a straight flat-oval piece, the plane that cuts a tap's hole,
// its opening and section planes, the elevations of its top and bottom, its visible edges and the bodies
// that extend it or its ends. Every answer is in world coordinates through T, the owner's world transform
// after the placement.
//
// Several answers read the section in the piece's fixed local axes: the piece along local +X, |D| long, its
// width along local Y and its small dimension along local Z, centred on the local X axis. That is the layout
// of the default texts (direction "1 0 0", up "0 1 0", so the side vector is +Z); a piece whose texts turn
// its section is answered as if it lay that way. The elevations, the end bodies, the surface tap (method 1),
// the normals of the side lines (methods 2 to 4) rely on it; the rings, the tap lines' points, the hanger's
// section and the tap cutting plane follow the evaluated up and side vectors. The centre line the searches
// and the elevations follow runs from the origin to the second end's centre, offset or not.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/flatoval/FlatOvalSection.h"
#include "geometry/flatoval/GeomFlatOval.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "modeler/AModeler.h"

#include <algorithm>

namespace
{
// A cutting plane's vector comparisons use this equal-vector tolerance.
constexpr double kCutNormalTolerance = 0.0001;
// A tap on a flat side cuts this far inside the side's semicircle radius.
constexpr double kCutInsideFlat = 0.01;
// The cut of an end cap's hole lies this far behind the tap's point.
constexpr double kTapCutBehind = 0.001;
// The bodies that extend a piece's ends reach this far and start this far inside the piece.
constexpr double kEndBodyReach = 1000.0;
constexpr double kEndBodyOverlap = 0.00001;
constexpr int kEndBodySides = 36;

// The evaluated piece with its world placement and its rings; false without an owner, for an invalid or a
// non-finite piece.
struct WorldPiece
{
    GeomFlatOval::Evaluation e;
    AcGeMatrix3d world;
    AcGePoint3dArray rings;

    AcGePoint3d At(const AcGePoint3d& local) const { return world * local; }
    AcGePoint3d At(double x, double y, double z) const { return world * AcGePoint3d(x, y, z); }
    AcGeVector3d Along(const AcGeVector3d& local) const { return world * local; }
    // A local direction as a unit vector of the drawing: the world transform scales a part given in the
    // other unit system, and the frames answered are unit frames.
    AcGeVector3d Axis(const AcGeVector3d& local) const { return Along(local).normal(AcGeContext::gTol); }
    // The second end's centre, offset or not: the centre line runs there from the origin.
    AcGePoint3d SecondEnd() const { return At(e.SecondCentre()); }
};

bool EvaluateInWorld(const GeomFlatOval& piece, const FittingFrame& frame, WorldPiece& out)
{
    if (!frame.HasOwner())
        return false;
    out.e = piece.Evaluate();
    if (!out.e.IsValid())
        return false;
    out.world = frame.World(out.e.placement);
    out.rings = GeomFlatOval::Rings(out.e);
    return FittingFrame::AllFinite(out.rings);
}

AcGeMatrix3d CoordSystem(const AcGePoint3d& origin, const AcGeVector3d& x, const AcGeVector3d& y,
                         const AcGeVector3d& z)
{
    AcGeMatrix3d matrix;
    matrix.setCoordSystem(origin, x, y, z);
    return matrix;
}

// The tap by flow direction and tap angle: on the line of the surface the turned side vector points to.
bool TapByFlow(const WorldPiece& p, const TKVREntity& owner, const AcGePoint3d& pick, AcGeMatrix3d& placement,
               double& distance)
{
    const GeomFlatOval::Evaluation& e = p.e;
    const double sign = FittingSearch::FlowSign(owner);
    const AcGeVector3d n = FittingSearch::FlowTapDirection(sign);
    const AcGePoint3d origin = AcGePoint3d::kOrigin;
    const AcGePoint3d end = e.SecondCentre();
    const double h1 = e.width1 / 2 - e.radius1;
    const double h2 = e.width2 / 2 - e.radius2;
    AcGePoint3d from;
    AcGePoint3d to;
    if (n.isCodirectionalTo(AcGeVector3d::kZAxis, AcGeContext::gTol))
    {
        from = origin + e.side * e.radius1;
        to = end + e.side * e.radius2;
    }
    else if (n.isCodirectionalTo(-AcGeVector3d::kZAxis, AcGeContext::gTol))
    {
        from = origin - e.side * e.radius1;
        to = end - e.side * e.radius2;
    }
    else if (n.y > 0.0)
    {
        from = origin + e.up * h1 + n * e.radius1;
        to = end + e.up * h2 + n * e.radius2;
    }
    else if (n.y < 0.0)
    {
        from = origin - e.up * h1 + n * e.radius1;
        to = end - e.up * h2 + n * e.radius2;
    }
    else
    {
        // A tap angle that is not a number turns the side vector into no side at all.
        return false;
    }
    const AcGePoint3d point = AcGeLineSeg3d(p.At(from), p.At(to)).closestPointTo(pick, AcGeContext::gTol);
    const AcGeVector3d xAxis = p.Axis(n);
    const AcGeVector3d yAxis = p.Axis(AcGeVector3d::kXAxis * sign);
    placement = CoordSystem(point, xAxis, yAxis, xAxis.crossProduct(yAxis));
    distance = point.distanceTo(pick);
    return true;
}

// The tap on the surface under the pick: on the section at the pick's place along the piece (the ends'
// sections beyond them), the nearest point of its two semicircles and two flats.
bool TapOnSurface(const WorldPiece& p, const AcGePoint3d& pick, AcGeMatrix3d& placement, double& distance)
{
    const GeomFlatOval::Evaluation& e = p.e;
    const double length = e.direction.length();
    const AcGePoint3d local = p.world.inverse() * pick;
    const double x = std::clamp(local.x, 0.0, length);
    const double f = x / length;
    const double r = e.radius1 + (e.radius2 - e.radius1) * f;
    const double w = e.width1 + (e.width2 - e.width1) * f;
    const double h = w / 2 - r;
    // The section in the fixed local axes (file comment): width along local Y, height along local Z, centred
    // on the centre line from the origin to the second end's (offset) centre.
    const AcGeVector3d zAxis = p.Axis(AcGeVector3d::kZAxis);
    const AcGeVector3d offset = (e.SecondCentre() - (AcGePoint3d::kOrigin + e.direction)) * f;
    const auto at = [&](double y, double z) { return p.At(AcGePoint3d(x, y, z) + offset); };
    const AcGeCircArc3d lowerArc(at(-h, -r), at(-w / 2, 0), at(-h, r));
    const AcGeLineSeg3d bottom(at(-h, -r), at(h, -r));
    const AcGeCircArc3d upperArc(at(h, r), at(w / 2, 0), at(h, -r));
    const AcGeLineSeg3d top(at(-h, r), at(h, r));
    struct Candidate
    {
        AcGePoint3d point;
        AcGeVector3d normal;
    };
    const AcGePoint3d onLower = lowerArc.closestPointTo(pick, AcGeContext::gTol);
    const AcGePoint3d onBottom = bottom.closestPointTo(pick, AcGeContext::gTol);
    const AcGePoint3d onUpper = upperArc.closestPointTo(pick, AcGeContext::gTol);
    const AcGePoint3d onTop = top.closestPointTo(pick, AcGeContext::gTol);
    const Candidate candidates[] = {
        {onLower, (onLower - lowerArc.center()).normal(AcGeContext::gTol)},
        {onBottom, -zAxis},
        {onUpper, (onUpper - upperArc.center()).normal(AcGeContext::gTol)},
        {onTop, zAxis},
    };
    const Candidate* best = nullptr;
    double nearest = 0.0;
    for (const Candidate& candidate : candidates)
    {
        const double d = candidate.point.distanceTo(pick);
        // A later curve wins only when strictly nearer.
        if (best == nullptr || d < nearest)
        {
            best = &candidate;
            nearest = d;
        }
    }
    if (!FittingFrame::AllFinite({best->point.x, best->point.y, best->point.z, nearest}))
        return false;
    const AcGeVector3d xAxis = p.Axis(AcGeVector3d::kXAxis);
    placement = CoordSystem(best->point, best->normal, xAxis, best->normal.crossProduct(xAxis));
    distance = nearest;
    return true;
}

// A solid reaching kEndBodyReach from x along reach (+1 or -1 along local X): the two semicircles' cylinders
// about the centres at y = centre -+ half and the box between them, in the order cylinder, box, cylinder,
// united in the piece's own axes (where the modeler's exact arithmetic has the easiest time), then taken
// through the world transform and added to body. A round end (no straight sides) is one cylinder.
void AddEndBody(AModeler::Body& body, const AcGeMatrix3d& world, double x, double reach, double centreY,
                double centreZ, double half, double radius, bool lowerFirst)
{
    const AModeler::Vector3d along(reach * kEndBodyReach, 0.0, 0.0);
    const double first = lowerFirst ? -half : half;
    const auto cylinder = [&](double y)
    {
        return AModeler::Body::cylinder(AModeler::Line3d(AModeler::Point3d(x, centreY + y, centreZ), along),
                                        radius, kEndBodySides);
    };
    AModeler::Body end = cylinder(first);
    if (half != 0.0)
    {
        end += AModeler::Body::box(AModeler::Point3d(x, centreY - half, centreZ - radius),
                                   AModeler::Vector3d(reach * kEndBodyReach, 2 * half, 2 * radius));
        end += cylinder(-first);
    }
    end.transform(AModeler::Transf3d(world));
    body += end;
}
} // namespace

bool GeomFlatOval::GetOpeningPlanes(AcArray<AcGePlane>& planes) const
{
    const FittingFrame frame(*this);
    WorldPiece p;
    if (!EvaluateInWorld(*this, frame, p))
        return false;
    if (p.e.openStart)
        planes.append(FittingSearch::WorldPlane(p.world, AcGePoint3d::kOrigin, -p.e.direction));
    if (p.e.openEnd)
        planes.append(
            FittingSearch::WorldPlane(p.world, AcGePoint3d::kOrigin + p.e.direction, p.e.direction));
    return true;
}

bool GeomFlatOval::GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    WorldPiece p;
    if (!EvaluateInWorld(*this, frame, p))
        return false;
    // Only across the local Y or Z axis, through the first end's centre.
    return FittingSearch::SideSectionPlane(p.world, direction, 0.0, 0.0, plane);
}

bool GeomFlatOval::GetElevations(double& top, double& bottom, const AcGeVector3d& direction,
                                 const AcGePoint3d& point) const
{
    top = 0.0;
    bottom = 0.0;
    const FittingFrame frame(*this);
    WorldPiece p;
    if (!EvaluateInWorld(*this, frame, p))
        return false;
    const GeomFlatOval::Evaluation& e = p.e;
    const AcGePoint3d end = e.SecondCentre();
    // The top and bottom at +-r along local Z: the fixed local axes (file comment), along the centre line to
    // the second end's (offset) centre.
    const AcGeVector3d z = AcGeVector3d::kZAxis;
    const AcGeLineSeg3d upper(p.At(AcGePoint3d::kOrigin + z * e.radius1), p.At(end + z * e.radius2));
    const AcGeLineSeg3d lower(p.At(AcGePoint3d::kOrigin - z * e.radius1), p.At(end - z * e.radius2));
    // Nothing reorders the two: a piece whose local Z points down answers its bottom as the upper elevation.
    top = upper.projClosestPointTo(point, direction).z;
    bottom = lower.projClosestPointTo(point, direction).z;
    return true;
}

bool GeomFlatOval::GetTapCuttingPlane(AcGePlane& plane, const AcGePoint3d& point,
                                      const AcGeVector3d& direction) const
{
    const FittingFrame frame(*this);
    WorldPiece p;
    if (!EvaluateInWorld(*this, frame, p) || !p.e.EndsEqual())
        return false;
    const GeomFlatOval::Evaluation& e = p.e;
    const AcGeVector3d axis = p.Along(AcGeVector3d::kXAxis).normal(AcGeContext::gTol);
    // The part of the tap's direction across the piece.
    AcGeVector3d normal = axis.crossProduct(direction).crossProduct(axis).normal(AcGeContext::gTol);
    AcGePoint3d at = AcGeLine3d(p.At(AcGePoint3d::kOrigin), axis).closestPointTo(point, AcGeContext::gTol);
    const AcGeVector3d up = p.Along(e.up).normal(AcGeContext::gTol);
    const AcGeVector3d side = p.Along(e.side).normal(AcGeContext::gTol);
    AcGeTol tol;
    tol.setEqualVector(kCutNormalTolerance);
    // The moves are sizes of the part taken through its world transform, so that they are in the drawing's
    // units whatever units the part is given in.
    const AcGeVector3d half = p.Along(e.up * (e.width1 / 2 - e.radius1));
    const AcGeVector3d flat = p.Along(e.side * (e.radius1 - kCutInsideFlat));
    if (normal.isEqualTo(up, tol))
        at += half;
    else if (normal.isEqualTo(-up, tol))
        at -= half;
    else if (normal.isEqualTo(side, tol))
        at += flat;
    else if (normal.isEqualTo(-side, tol))
        at -= flat;
    else
        at += up.dotProduct(direction) > 0.0 ? half : -half;
    if (FittingSearch::IsEndCap(*frame.Owner()))
    {
        normal = direction.normal(AcGeContext::gTol);
        at -= normal * kTapCutBehind;
    }
    // A tap along the piece has no direction across it: there is no plane to cut with.
    if (normal.isZeroLength() || !FittingFrame::AllFinite({at.x, at.y, at.z, normal.x, normal.y, normal.z}))
        return false;
    plane.set(at, normal);
    return true;
}

bool GeomFlatOval::GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const
{
    const FittingFrame frame(*this);
    WorldPiece p;
    if (!EvaluateInWorld(*this, frame, p))
        return false;
    FlatOvalSection::AppendEdges(edges, FittingSearch::Transformed(p.rings, p.world), flag, plane);
    return true;
}

bool GeomFlatOval::GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    WorldPiece p;
    if (body == nullptr || !EvaluateInWorld(*this, frame, p))
        return false;
    return FlatOvalSection::ReplaceByExtendedHull(body, FittingSearch::Transformed(p.rings, p.world), plane);
}

bool GeomFlatOval::GetExtendedGeometryEnds(AModeler::Body* first, AModeler::Body* second) const
{
    const FittingFrame frame(*this);
    WorldPiece p;
    if (first == nullptr || second == nullptr || !EvaluateInWorld(*this, frame, p))
        return false;
    const GeomFlatOval::Evaluation& e = p.e;
    try
    {
        AModeler::Body start = *first;
        AModeler::Body end = *second;
        // Built in the fixed local axes (file comment): along local X, the width along local Y.
        AddEndBody(start, p.world, kEndBodyOverlap, -1.0, 0.0, 0.0, e.width1 / 2 - e.radius1, e.radius1,
                   true);
        AddEndBody(end, p.world, e.direction.length() - kEndBodyOverlap, 1.0, e.upOffset, e.sideOffset,
                   e.width2 / 2 - e.radius2, e.radius2, false);
        *first = std::move(start);
        *second = std::move(end);
        return true;
    }
    catch (...)
    {
        // The modeler refuses what it cannot build or combine; nothing escapes into the host.
        return false;
    }
}

AcGeMatrix3d GeomFlatOval::LocalXform() const
{
    return FlatOvalSection::LocalXform(FittingFrame(*this), m_strOrigin, m_strDirection);
}

bool GeomFlatOval::FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                             const bool& project, AcGeMatrix3d& placement,
                                             AcArray<AcGeVector3d>& rodOffsets, double& distance) const
{
    const FittingFrame frame(*this);
    WorldPiece p;
    if (!EvaluateInWorld(*this, frame, p))
        return false;
    GeomFlatOval::Evaluation e = p.e;
    // A transition takes no hanger.
    if (e.radius1 != e.radius2 || e.width1 != e.width2)
        return false;
    // The hanger goes around the wrap.
    const double wrap = GeomHelper::DuctWrapThickness(frame.Owner());
    FlatOvalSection::AddWrap(wrap, e.width1, e.width2, e.radius1, e.radius2);
    const AcGeVector3d x = p.Axis(AcGeVector3d::kXAxis);
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    // A vertical piece takes no hanger.
    if (x.isCodirectionalTo(up, AcGeContext::gTol) || x.isCodirectionalTo(-up, AcGeContext::gTol))
        return false;
    // The centre line runs from the first end's centre to the second's, offset or not.
    const AcGeVector3d centreLine = e.SecondCentre() - AcGePoint3d::kOrigin;
    AcGePoint3d point;
    double measured = 0.0;
    double fraction = 0.0;
    const AcGeLineSeg3d axis(p.At(AcGePoint3d::kOrigin), p.SecondEnd());
    if (!FittingSearch::FindOnCentreLine(axis, pick, viewDir, project, point, measured, fraction))
        return false;
    // Level across the centre line, world Z up, however the piece is rolled about it; a standing section
    // (its width vertical) faces its side vector's way.
    const AcGeVector3d width = p.Axis(e.up);
    AcGeVector3d across = up.crossProduct(p.Along(centreLine)).normal(AcGeContext::gTol);
    const bool standing =
        width.isCodirectionalTo(up, AcGeContext::gTol) || width.isCodirectionalTo(-up, AcGeContext::gTol);
    if (standing && across.dotProduct(p.Along(e.side)) < 0.0)
        across.negate();
    if (across.isZeroLength())
        return false;
    // The ends are equal: one section, its straight sides along the width, its semicircles of radius r; the
    // support function gives how far it reaches along a direction.
    const double w = e.width1;
    const double r = e.radius1;
    const auto extent = [w, r](double vy, double vz)
    { return (w / 2 - r) * std::fabs(vy) + r * std::hypot(vy, vz); };
    // On a sloped piece the hanger's plane cuts it obliquely: the hanger stays where that cut lies on the
    // piece, so that its bar meets the underside rather than passing beyond an end.
    FittingSearch::KeepHangerCutOnPiece(
        axis, FittingSearch::HangerPlaneReach(p.world, centreLine, e.up, e.side, across, extent), pick,
        viewDir, project, point, measured, fraction);
    double halfAcross = 0.0;
    double below = 0.0;
    if (!FittingSearch::SectionUnderHanger(p.world, centreLine, e.direction.normal(AcGeContext::gTol), e.up,
                                           e.side, across, extent, frame.Owner()->PartToDrawingUnits(),
                                           halfAcross, below))
        return false;
    placement = FittingSearch::HangerFrame(point, across, up);
    rodOffsets.removeAll();
    rodOffsets.append(AcGeVector3d(halfAcross, 0, -below));
    rodOffsets.append(AcGeVector3d(-halfAcross, 0, -below));
    distance = measured;
    return true;
}

bool GeomFlatOval::FindNearestTapLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                          const bool& project, AcGeMatrix3d& placement, double& distance,
                                          TKVREntity::NearestTapMethod method) const
{
    const FittingFrame frame(*this);
    WorldPiece p;
    if (!EvaluateInWorld(*this, frame, p))
        return false;
    const GeomFlatOval::Evaluation& e = p.e;
    const AcGeVector3d xAxis = p.Axis(AcGeVector3d::kXAxis);
    method = FittingSearch::ResolveTapMethod(method, xAxis);
    if (FittingSearch::IsEndCap(*frame.Owner()))
    {
        // An end cap's tap goes on the centre of its closed end, whatever the method.
        const AcGePoint3d centre = p.SecondEnd();
        const AcGeVector3d yAxis = p.Axis(AcGeVector3d::kYAxis);
        placement = CoordSystem(centre, xAxis, yAxis, xAxis.crossProduct(yAxis));
        distance = centre.distanceTo(pick);
        return true;
    }
    if (method == TKVREntity::kByFlowAndAngle)
        return TapByFlow(p, *frame.Owner(), pick, placement, distance);
    if (method == TKVREntity::kCircumferenceAtStation)
        return TapOnSurface(p, pick, placement, distance);
    // The four extreme lines along the piece: the lower and upper extremes of the semicircles, then the two
    // flats, each with its outward normal and the up vector of a tap placed on it. Their points follow the
    // evaluated up and side vectors, their normals and up vectors the fixed local axes (file comment).
    const AcGePoint3d origin = AcGePoint3d::kOrigin;
    const AcGePoint3d end = e.SecondCentre();
    const AcGeVector3d& u = e.up;
    const AcGeVector3d& s = e.side;
    const AcGeVector3d localY = AcGeVector3d::kYAxis;
    const AcGeVector3d localZ = AcGeVector3d::kZAxis;
    const FittingSearch::TapLine lines[] = {
        {p.At(origin - u * (e.width1 / 2)), p.At(end - u * (e.width2 / 2)), p.Along(-localY),
         p.Along(localZ)},
        {p.At(origin + u * (e.width1 / 2)), p.At(end + u * (e.width2 / 2)), p.Along(localY), p.Along(localZ)},
        {p.At(origin + s * e.radius1), p.At(end + s * e.radius2), p.Along(localZ), p.Along(localY)},
        {p.At(origin - s * e.radius1), p.At(end - s * e.radius2), p.Along(-localZ), p.Along(localY)},
    };
    return FittingSearch::FindTapOnLines(lines, 4, pick, viewDir, project, method, placement, distance);
}
