// FittingSearch: the tap search over a fitting's surface lines, the hanger search along its centre line, the
// hulls that reach back to a cutting plane and the visible-edge lists, shared by the fitting families.
#include "geometry/FittingFrame.h"

#include "formula/Parameter.h"
#include "modeler/AModeler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr const wchar_t* kFlowDirectionParameter = L"Flow Direction";
constexpr const wchar_t* kReverseFlow = L"Reverse";
constexpr const wchar_t* kEndCapName = L"End Cap";
// A direction whose angle to a plane has a sine below this (the cosine of its angle to the normal) would
// carry a point more than a billion times its distance from the plane: that is a direction lying in the plane
// up to rounding, such as a turned duct's generator against a plane along the duct, not a real meeting.
constexpr double kParallelSine = 1e-9;

AcGeMatrix3d TapFrame(const AcGePoint3d& point, const FittingSearch::TapLine& line)
{
    const AcGeVector3d normal = line.normal.normal(AcGeContext::gTol);
    const AcGeVector3d up = line.up.normal(AcGeContext::gTol);
    AcGeMatrix3d frame;
    frame.setCoordSystem(point, normal, up.crossProduct(normal), up);
    return frame;
}
} // namespace

TKVREntity::NearestTapMethod FittingSearch::ResolveTapMethod(TKVREntity::NearestTapMethod method,
                                                             const AcGeVector3d& worldAxis)
{
    const bool upperOrLower = method == TKVREntity::kUpperSide || method == TKVREntity::kLowerSide;
    if (upperOrLower && worldAxis.isParallelTo(AcGeVector3d::kZAxis, AcGeContext::gTol))
        return TKVREntity::kNearestSide;
    return method;
}

bool FittingSearch::FindTapOnLines(const TapLine* lines, int count, const AcGePoint3d& pick,
                                   const AcGeVector3d& viewDir, bool project,
                                   TKVREntity::NearestTapMethod method, AcGeMatrix3d& tapMatrix,
                                   double& distance)
{
    if (lines == nullptr || count <= 0)
        return false;
    if (method == TKVREntity::kUpperSide || method == TKVREntity::kLowerSide)
    {
        const bool upper = method == TKVREntity::kUpperSide;
        int chosen = 0;
        for (int i = 1; i < count; ++i)
        {
            const double z = lines[i].start.z;
            const double best = lines[chosen].start.z;
            if (upper ? z > best : z < best)
                chosen = i;
        }
        const TapLine& line = lines[chosen];
        const AcGePoint3d point = AcGeLineSeg3d(line.start, line.end).projClosestPointTo(pick, viewDir);
        distance = MeasuredDistance(point, pick, viewDir, project);
        tapMatrix = TapFrame(point, line);
        return true;
    }
    for (int i = 0; i < count; ++i)
    {
        const AcGePoint3d point =
            AcGeLineSeg3d(lines[i].start, lines[i].end).projClosestPointTo(pick, viewDir);
        const double measured = MeasuredDistance(point, pick, viewDir, project);
        // A later line wins only when strictly nearer: the earlier line keeps a tie.
        if (i == 0 || measured < distance)
        {
            distance = measured;
            tapMatrix = TapFrame(point, lines[i]);
        }
    }
    return true;
}

double FittingSearch::FlowSign(const TKVREntity& owner)
{
    const Parameter* flow = owner.GetParameterNamed(kFlowDirectionParameter);
    const bool reverse = flow != nullptr && flow->ValueAsString() == kReverseFlow;
    return reverse == TKVREntity::m_bReverseFlow ? 1.0 : -1.0;
}

AcGeVector3d FittingSearch::FlowTapDirection(double sign)
{
    AcGeVector3d direction = AcGeVector3d::kYAxis * sign;
    return direction.rotateBy(TKVREntity::m_dTapAngle, AcGeVector3d::kXAxis * sign);
}

bool FittingSearch::FindOnCentreLine(const AcGeLineSeg3d& axis, const AcGePoint3d& pick,
                                     const AcGeVector3d& viewDir, bool project, AcGePoint3d& point,
                                     double& distance, double& fraction)
{
    const AcGePoint3d found = axis.projClosestPointTo(pick, viewDir);
    // A segment of no length has no fraction (0 / 0): there is no place along it to answer.
    const double along = axis.startPoint().distanceTo(found) / axis.length();
    if (!std::isfinite(along) || !FittingFrame::AllFinite(&found, 1))
        return false;
    point = found;
    distance = MeasuredDistance(found, pick, viewDir, project);
    fraction = along;
    return true;
}

void FittingSearch::KeepHangerCutOnPiece(const AcGeLineSeg3d& axis, double reach, const AcGePoint3d& pick,
                                         const AcGeVector3d& viewDir, bool project, AcGePoint3d& point,
                                         double& distance, double& fraction)
{
    if (!(reach > 0.0))
        return;
    const double kept = reach >= 0.5 ? 0.5 : std::clamp(fraction, reach, 1.0 - reach);
    if (kept == fraction)
        return;
    fraction = kept;
    point = axis.startPoint() + (axis.endPoint() - axis.startPoint()) * kept;
    distance = MeasuredDistance(point, pick, viewDir, project);
}

AcGeMatrix3d FittingSearch::HangerFrame(const AcGePoint3d& point, const AcGeVector3d& xAxis,
                                        const AcGeVector3d& zAxis)
{
    AcGeMatrix3d frame;
    frame.setCoordSystem(point, xAxis, zAxis.crossProduct(xAxis), zAxis);
    return frame;
}

AcGeVector3d FittingSearch::LevelAcross(const AcGeVector3d& axis, const AcGeVector3d& towards)
{
    AcGeVector3d across = AcGeVector3d::kZAxis.crossProduct(axis).normal(AcGeContext::gTol);
    if (across.dotProduct(towards) < 0.0)
        across.negate();
    return across;
}

bool FittingSearch::SectionDuals(const AcGeMatrix3d& world, const AcGeVector3d& generator,
                                 const AcGeVector3d& normal, const AcGeVector3d& sectionY,
                                 const AcGeVector3d& sectionZ, const AcGeVector3d& across,
                                 double (&dualAcross)[2], double (&dualDown)[2])
{
    const AcGeMatrix3d toLocal = world.inverse();
    const double lengthwise = generator.dotProduct(normal);
    if (!(std::fabs(lengthwise) > 0.0))
        return false;
    // A world direction seen in the section plane: slid along the lengthwise lines into it, in section
    // coordinates (local lengths per drawing length).
    const auto inSection = [&](const AcGeVector3d& direction, double(&out)[2])
    {
        const AcGeVector3d local = toLocal * direction;
        const AcGeVector3d slid = local - generator * (local.dotProduct(normal) / lengthwise);
        out[0] = slid.dotProduct(sectionY);
        out[1] = slid.dotProduct(sectionZ);
    };
    double a[2];
    double z[2];
    inSection(across, a);
    inSection(AcGeVector3d::kZAxis, z);
    const double det = a[0] * z[1] - a[1] * z[0];
    // World Z along the piece, or across it: no section lies under the point.
    const double scale = (a[0] * a[0] + a[1] * a[1]) * (z[0] * z[0] + z[1] * z[1]);
    if (!(std::fabs(det) > 1e-12 * std::sqrt(scale)))
        return false;
    dualAcross[0] = z[1] / det;
    dualAcross[1] = -z[0] / det;
    dualDown[0] = -a[1] / det;
    dualDown[1] = a[0] / det;
    return FittingFrame::AllFinite({dualAcross[0], dualAcross[1], dualDown[0], dualDown[1]});
}

double FittingSearch::MeasuredDistance(const AcGePoint3d& point, const AcGePoint3d& pick,
                                       const AcGeVector3d& viewDir, bool project)
{
    if (!project)
        return point.distanceTo(pick);
    return point.project(AcGePlane(pick, viewDir), viewDir).distanceTo(pick);
}

bool FittingSearch::SideSectionPlane(const AcGeMatrix3d& world, const AcGeVector3d& direction, double alongY,
                                     double alongZ, AcGePlane& plane)
{
    const AcGePoint3d origin = world * AcGePoint3d::kOrigin;
    const AcGeVector3d unit = direction.normal(AcGeContext::gTol);
    // The offsets are local sizes: the world axes' lengths carry the part's units into the drawing's.
    const AcGeVector3d y = world * AcGeVector3d::kYAxis;
    if (y.isParallelTo(direction, AcGeContext::gTol))
    {
        plane.set(origin + unit * (alongY * y.length()), direction);
        return true;
    }
    const AcGeVector3d z = world * AcGeVector3d::kZAxis;
    if (z.isParallelTo(direction, AcGeContext::gTol))
    {
        plane.set(origin + unit * (alongZ * z.length()), direction);
        return true;
    }
    return false;
}

AcGePlane FittingSearch::WorldPlane(const AcGeMatrix3d& world, const AcGePoint3d& point,
                                    const AcGeVector3d& normal)
{
    return AcGePlane(world * point, world * normal);
}

AcGePoint3d FittingSearch::OntoPlane(const AcGePoint3d& point, const AcGePlane& plane,
                                     const AcGeVector3d& direction)
{
    const AcGeVector3d normal = plane.normal();
    if (!(std::fabs(direction.dotProduct(normal)) > kParallelSine * direction.length() * normal.length()))
        return point;
    return point.project(plane, direction);
}

bool FittingSearch::ReplaceByHull(AModeler::Body* body, const AcGePoint3dArray& points)
{
    if (body == nullptr)
        return false;
    try
    {
        body->init(true);
        if (!FittingFrame::AllFinite(points))
            return false;
        std::vector<AModeler::Point3d> corners;
        corners.reserve(static_cast<std::size_t>(points.length()));
        for (const AcGePoint3d& point : points)
            corners.emplace_back(point);
        *body = AModeler::Body::convexHull(corners);
        return true;
    }
    catch (...)
    {
        // The modeler refuses flat or degenerate point sets by throwing; nothing escapes into the host.
        return false;
    }
}

void FittingSearch::AppendEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePoint3dArray& points,
                                std::initializer_list<std::pair<int, int>> pairs, const AcGePlane* plane)
{
    for (const auto& [first, second] : pairs)
    {
        AcGePoint3d start = points[first];
        const AcGePoint3d& end = points[second];
        if (plane != nullptr)
            start = OntoPlane(start, *plane, start - end);
        edges.append(AcGeLineSeg3d(start, end));
    }
}

AcGePoint3dArray FittingSearch::Transformed(const AcGePoint3dArray& points, const AcGeMatrix3d& transform)
{
    AcGePoint3dArray placed = points;
    for (AcGePoint3d& point : placed)
        point.transformBy(transform);
    return placed;
}

bool FittingSearch::IsEndCap(const TKVREntity& owner)
{
    return owner.m_strPart.Find(kEndCapName) >= 0;
}
