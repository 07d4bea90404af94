// GeomRound: where a tap or a hanger goes on a straight round duct, the plane that cuts a tap's hole, its
// visible edges, the bodies that extend it, its opening and section planes and the elevations of its top
// and bottom. Every answer is in world coordinates through W, the owner's world transform after the
// placement. The searches describe the duct by four surface lines along local X from 0 to the axis's
// length, without the end-2 offset.
#include "formula/Parameter.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/round/GeomRound.h"
#include "geometry/round/RoundFitting.h"
#include "modeler/AModeler.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kMinimumAxisLength = 1e-8;
// The cut of an end cap's tap hole lies this far behind the centre-line point.
constexpr double kTapCutBehind = 0.001;
// The bodies that continue the duct beyond its ends reach this far and overlap the duct by the second value.
constexpr double kEndBodyReach = 1000.0;
constexpr double kEndBodyOverlap = 0.00001;
constexpr int kEndBodySides = 36;
constexpr const wchar_t* kHetTapName = L"HET Tap";
constexpr int kRing = RoundFitting::kRingPoints;

// The evaluated piece with its world placement; false without an owner, for a piece without length or for
// one that does not evaluate to finite numbers.
struct WorldRound
{
    GeomRound::Evaluation e;
    AcGeMatrix3d world;
    double length = 0.0;
};

bool EvaluateInWorld(const GeomRound& round, const FittingFrame& frame, WorldRound& out)
{
    if (!frame.HasOwner())
        return false;
    out.e = round.Evaluate();
    out.length = out.e.axis.length();
    out.world = frame.World(out.e.placement);
    return out.length >= kMinimumAxisLength &&
           FittingFrame::AllFinite({out.length, out.e.radius1, out.e.radius2, out.e.offset});
}

AcGePoint3d At(const AcGeMatrix3d& world, double x, double y, double z)
{
    return world * AcGePoint3d(x, y, z);
}

AcGeVector3d Along(const AcGeMatrix3d& world, double x, double y, double z)
{
    return world * AcGeVector3d(x, y, z);
}

// The four surface lines in the tap search's order (-Y, +Y, +Z, -Z) with their normals and up vectors.
void SurfaceLines(const WorldRound& b, FittingSearch::TapLine (&lines)[4])
{
    const double r1 = b.e.radius1;
    const double r2 = b.e.radius2;
    const double l = b.length;
    const AcGeMatrix3d& w = b.world;
    lines[0] = {At(w, 0, -r1, 0), At(w, l, -r2, 0), Along(w, 0, -1, 0), Along(w, 0, 0, 1)};
    lines[1] = {At(w, 0, r1, 0), At(w, l, r2, 0), Along(w, 0, 1, 0), Along(w, 0, 0, 1)};
    lines[2] = {At(w, 0, 0, r1), At(w, l, 0, r2), Along(w, 0, 0, 1), Along(w, 0, 1, 0)};
    lines[3] = {At(w, 0, 0, -r1), At(w, l, 0, -r2), Along(w, 0, 0, -1), Along(w, 0, 1, 0)};
}

// A local direction as a unit vector of the drawing: the world transform scales a part given in the other
// unit system, and the frames answered are unit frames.
AcGeVector3d Unit(const AcGeMatrix3d& world, const AcGeVector3d& local)
{
    return (world * local).normal(AcGeContext::gTol);
}

// The surface line highest (upper) or lowest in the world, in the surface lines' terms: where world up,
// seen across the duct, meets its surface. Its normal points out there, its up runs round the duct so that
// an unrolled duct's top and bottom lines keep the table's frames (local +Y up on both). False for a duct
// along world Z, which has no top line.
bool TopGenerator(const WorldRound& b, bool upper, FittingSearch::TapLine& line)
{
    const AcGeMatrix3d toLocal = b.world.inverse();
    AcGeVector3d v = toLocal * (upper ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis);
    v.x = 0.0;
    if (!(v.length() > 0.0))
        return false;
    v.normalize();
    const AcGeVector3d x = AcGeVector3d::kXAxis;
    const AcGeVector3d around = upper ? v.crossProduct(x) : x.crossProduct(v);
    line = {At(b.world, 0, v.y * b.e.radius1, v.z * b.e.radius1),
            At(b.world, b.length, v.y * b.e.radius2, v.z * b.e.radius2), b.world * v, b.world * around};
    return FittingFrame::AllFinite(
        {line.start.x, line.start.y, line.start.z, line.end.x, line.end.y, line.end.z});
}

// Ring 1 and ring 2 (with or without the end-2 offset) in world coordinates.
AcGePoint3dArray WorldRings(const WorldRound& b, bool withOffset)
{
    const AcGeVector3dArray directions = RoundFitting::AxisRingDirections(b.e.axis);
    const AcGePoint3d end2 =
        AcGePoint3d::kOrigin + b.e.axis + (withOffset ? AcGeVector3d::kZAxis * b.e.offset : AcGeVector3d());
    AcGePoint3dArray points;
    points.setPhysicalLength(2 * kRing);
    for (const AcGeVector3d& direction : directions)
        points.append(b.world * (AcGePoint3d::kOrigin + direction * b.e.radius1));
    for (const AcGeVector3d& direction : directions)
        points.append(b.world * (end2 + direction * b.e.radius2));
    return points;
}

} // namespace

bool GeomRound::FindNearestTapLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                       const bool& project, AcGeMatrix3d& placement, double& distance,
                                       TKVREntity::NearestTapMethod method) const
{
    const FittingFrame frame(*this);
    WorldRound b;
    if (!EvaluateInWorld(*this, frame, b))
        return false;
    const Evaluation& e = b.e;
    method = FittingSearch::ResolveTapMethod(method, Along(b.world, 1, 0, 0));
    if (FittingSearch::IsEndCap(*frame.Owner()))
    {
        // An end cap takes its tap on the centre of end 2, facing along the piece.
        const AcGePoint3d point = b.world * (AcGePoint3d::kOrigin + e.axis);
        const AcGeVector3d x = Unit(b.world, AcGeVector3d::kXAxis);
        const AcGeVector3d y = Unit(b.world, AcGeVector3d::kYAxis);
        placement.setCoordSystem(point, x, y, x.crossProduct(y));
        distance = point.distanceTo(pick);
        return true;
    }
    if (method == TKVREntity::kByFlowAndAngle)
    {
        const double sign = FittingSearch::FlowSign(*frame.Owner());
        const AcGeVector3d side = FittingSearch::FlowTapDirection(sign);
        const AcGeLineSeg3d line(b.world * (AcGePoint3d::kOrigin + side * e.radius1),
                                 b.world * (AcGePoint3d::kOrigin + e.axis + side * e.radius2));
        const AcGePoint3d point = line.closestPointTo(pick, AcGeContext::gTol);
        const AcGeVector3d xAxis = Unit(b.world, side);
        const AcGeVector3d yAxis = Unit(b.world, AcGeVector3d::kXAxis * sign);
        if (!FittingFrame::AllFinite(&point, 1))
            return false;
        placement.setCoordSystem(point, xAxis, yAxis, xAxis.crossProduct(yAxis));
        distance = point.distanceTo(pick);
        return true;
    }
    if (method == TKVREntity::kCircumferenceAtStation)
    {
        AcGePoint3d local = pick;
        local.transformBy(b.world.inverse());
        const double station = std::clamp(local.x, 0.0, b.length);
        const double radius = e.radius1 + (e.radius2 - e.radius1) * station / b.length;
        AcGeCircArc3d circle(AcGePoint3d(station, 0, 0), AcGeVector3d::kXAxis, radius);
        circle.transformBy(b.world);
        const AcGePoint3d point = circle.closestPointTo(pick, AcGeContext::gTol);
        const AcGeVector3d xAxis = (point - circle.center()).normal(AcGeContext::gTol);
        const AcGeVector3d yAxis = Unit(b.world, AcGeVector3d::kXAxis);
        if (!FittingFrame::AllFinite(&point, 1))
            return false;
        placement.setCoordSystem(point, xAxis, yAxis, xAxis.crossProduct(yAxis));
        distance = point.distanceTo(pick);
        return true;
    }
    if (method == TKVREntity::kUpperSide || method == TKVREntity::kLowerSide)
    {
        // The generator on the world top (or bottom) of the duct, however it is rolled about its axis.
        FittingSearch::TapLine line;
        if (!TopGenerator(b, method == TKVREntity::kUpperSide, line))
            return false;
        return FittingSearch::FindTapOnLines(&line, 1, pick, viewDir, project, method, placement, distance);
    }
    FittingSearch::TapLine lines[4];
    SurfaceLines(b, lines);
    return FittingSearch::FindTapOnLines(lines, 4, pick, viewDir, project, method, placement, distance);
}

bool GeomRound::FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                          const bool& project, AcGeMatrix3d& placement,
                                          AcArray<AcGeVector3d>& rodOffsets, double& distance) const
{
    const FittingFrame frame(*this);
    WorldRound b;
    // A reducer takes no hanger.
    if (!EvaluateInWorld(*this, frame, b) || b.e.radius1 != b.e.radius2)
        return false;
    const double wrap = GeomHelper::DuctWrapThickness(frame.Owner());
    const double radius1 = b.e.radius1 + wrap;
    const double radius2 = b.e.radius2 + wrap;
    // A vertical duct takes no hanger.
    AcGePoint3d origin;
    AcGeVector3d x;
    AcGeVector3d y;
    AcGeVector3d z;
    b.world.getCoordSystem(origin, x, y, z);
    if (x.isCodirectionalTo(-AcGeVector3d::kZAxis, AcGeContext::gTol) ||
        x.isCodirectionalTo(AcGeVector3d::kZAxis, AcGeContext::gTol))
        return false;
    const AcGeLineSeg3d centreLine(At(b.world, 0, 0, 0), At(b.world, b.length, 0, 0));
    AcGePoint3d point;
    double measured = 0.0;
    double fraction = 0.0;
    if (!FittingSearch::FindOnCentreLine(centreLine, pick, viewDir, project, point, measured, fraction))
        return false;
    const double radius = radius1 + (radius2 - radius1) * fraction;
    // Level across the duct, on the side of its local +Y, world Z up: a rolled duct's Y need not be level.
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    const AcGeVector3d across = FittingSearch::LevelAcross(x, y);
    // The band's reach across the duct and down to its underside below the point, in the part's units:
    // on a sloped duct the vertical section is longer than the diameter.
    double halfAcross = 0.0;
    double below = 0.0;
    if (!FittingSearch::SectionUnderHanger(
            b.world, AcGeVector3d::kXAxis, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
            across, [radius](double vy, double vz) { return radius * std::hypot(vy, vz); },
            frame.Owner()->PartToDrawingUnits(), halfAcross, below))
        return false;
    placement = FittingSearch::HangerFrame(point, across, up);
    rodOffsets.removeAll();
    rodOffsets.append(AcGeVector3d(0, 0, below));
    rodOffsets.append(AcGeVector3d(halfAcross, 0, 0));
    rodOffsets.append(AcGeVector3d(-halfAcross, 0, 0));
    distance = measured;
    return true;
}

bool GeomRound::GetTapCuttingPlane(AcGePlane& plane, const AcGePoint3d& point,
                                   const AcGeVector3d& direction) const
{
    const FittingFrame frame(*this);
    WorldRound b;
    if (!EvaluateInWorld(*this, frame, b))
        return false;
    const AcGeVector3d x = Along(b.world, 1, 0, 0);
    const AcGeLine3d axisLine(At(b.world, 0, 0, 0), x);
    AcGePoint3d centre = axisLine.closestPointTo(point, AcGeContext::gTol);
    const bool endCap = FittingSearch::IsEndCap(*frame.Owner());
    // A tap along the duct has no direction across it: there is no plane to cut with.
    if (!endCap && x.isParallelTo(direction, AcGeContext::gTol))
        return false;
    // The part of the direction across the duct: the cut passes through the centre line, facing the tap.
    AcGeVector3d normal = x.crossProduct(direction).crossProduct(x).normal(AcGeContext::gTol);
    if (endCap)
    {
        normal = direction.normal(AcGeContext::gTol);
        centre -= normal * kTapCutBehind;
    }
    // Nor has a direction of no length.
    if (normal.isZeroLength() ||
        !FittingFrame::AllFinite({centre.x, centre.y, centre.z, normal.x, normal.y, normal.z}))
        return false;
    plane.set(centre, normal);
    return true;
}

bool GeomRound::GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const
{
    const FittingFrame frame(*this);
    WorldRound b;
    if (!EvaluateInWorld(*this, frame, b))
        return false;
    // Ring 2 is taken without the offset, as the surface lines are.
    const AcGePoint3dArray rings = WorldRings(b, false);
    RoundFitting::AppendRingEdges(edges, rings, 0);
    if (flag)
    {
        FittingSearch::TapLine lines[4];
        SurfaceLines(b, lines);
        // +Z, -Y, -Z, +Y.
        for (const int i : {2, 0, 3, 1})
        {
            AcGePoint3d start = lines[i].start;
            if (plane != nullptr)
                start = FittingSearch::OntoPlane(start, *plane, start - lines[i].end);
            edges.append(AcGeLineSeg3d(start, lines[i].end));
        }
    }
    RoundFitting::AppendRingEdges(edges, rings, kRing);
    return true;
}

bool GeomRound::GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    WorldRound b;
    if (!EvaluateInWorld(*this, frame, b))
        return false;
    const AcGePoint3dArray rings = WorldRings(b, true);
    // Ring 1 moved back along each generator onto the plane; a plane parallel to the duct leaves it where
    // it is, so the hull is the duct itself.
    return RoundFitting::ExtendToPlane(body, rings, plane);
}

bool GeomRound::GetOpeningPlanes(AcArray<AcGePlane>& planes) const
{
    const FittingFrame frame(*this);
    WorldRound b;
    if (!EvaluateInWorld(*this, frame, b))
        return false;
    if (b.e.openEnd1)
        planes.append(FittingSearch::WorldPlane(b.world, AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis));
    if (b.e.openEnd2)
        planes.append(FittingSearch::WorldPlane(b.world, AcGePoint3d(b.length, 0, 0), AcGeVector3d::kXAxis));
    return true;
}

bool GeomRound::GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    if (frame.HasOwner() && frame.Owner()->m_strPart == kHetTapName)
        return false;
    WorldRound b;
    if (!EvaluateInWorld(*this, frame, b))
        return false;
    if (!Along(b.world, 1, 0, 0).isPerpendicularTo(direction, AcGeContext::gTol))
        return false;
    plane.set(At(b.world, 0, 0, 0), direction);
    return true;
}

bool GeomRound::GetExtendedGeometryEnds(AModeler::Body* first, AModeler::Body* second) const
{
    const FittingFrame frame(*this);
    WorldRound b;
    if (!EvaluateInWorld(*this, frame, b) || first == nullptr || second == nullptr)
        return false;
    const AcGePoint3d start = At(b.world, kEndBodyOverlap, 0, 0);
    const AcGeVector3d back = Along(b.world, -1, 0, 0).normal(AcGeContext::gTol);
    const AcGePoint3d end = At(b.world, b.length - kEndBodyOverlap, 0, b.e.offset);
    const AcGeVector3d on = Along(b.world, 1, 0, 0).normal(AcGeContext::gTol);
    // The cylinders are built in the drawing: a part of the other unit system has its radii scaled by its
    // transform, as the duct's own body is.
    const double toWorld = Along(b.world, 0, 1, 0).length();
    try
    {
        AModeler::Body end1 = AModeler::Body::cylinder(
            AModeler::Line3d(AModeler::Point3d(start), AModeler::Vector3d(back * kEndBodyReach)),
            b.e.radius1 * toWorld, kEndBodySides);
        AModeler::Body end2 = AModeler::Body::cylinder(
            AModeler::Line3d(AModeler::Point3d(end), AModeler::Vector3d(on * kEndBodyReach)),
            b.e.radius2 * toWorld, kEndBodySides);
        *first = std::move(end1);
        *second = std::move(end2);
        return true;
    }
    catch (...)
    {
        // A radius of no size gives no body: the modeler refuses it.
        return false;
    }
}

bool GeomRound::GetElevations(double& top, double& bottom, const AcGeVector3d& direction,
                              const AcGePoint3d& point) const
{
    top = 0.0;
    bottom = 0.0;
    const FittingFrame frame(*this);
    WorldRound b;
    if (!EvaluateInWorld(*this, frame, b))
        return false;
    // The body's world top and bottom lines, whatever the duct's roll or slope (its local +-Z lines are those
    // only while its local Z is world up); a duct along world Z, which has neither, answers its +-Z lines.
    FittingSearch::TapLine upper;
    FittingSearch::TapLine lower;
    if (!TopGenerator(b, true, upper) || !TopGenerator(b, false, lower))
    {
        FittingSearch::TapLine lines[4];
        SurfaceLines(b, lines);
        upper = lines[2];
        lower = lines[3];
    }
    top = AcGeLineSeg3d(upper.start, upper.end).projClosestPointTo(point, direction).z;
    bottom = AcGeLineSeg3d(lower.start, lower.end).projClosestPointTo(point, direction).z;
    return true;
}
