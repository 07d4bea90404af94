// GeomBox: where a tap or a hanger goes on a straight rectangular duct, the plane that cuts a tap's hole,
// its visible edges, the bodies that extend it, its opening and section planes, its local transform and
// the elevations of its top and bottom. Every answer is in world coordinates through W, the owner's world
// transform after the placement.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/rectangular/GeomBox.h"
#include "modeler/AModeler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Elevations need a piece at least this long.
constexpr double kMinimumElevationLength = 1e-8;
// The cut of a tap's hole lies this far behind the tap's point.
constexpr double kTapCutBehind = 0.001;
// The bodies that extend a duct's ends reach this far beyond them and overlap the duct by the second value.
constexpr double kEndBodyReach = 1000.0;
constexpr double kEndBodyOverlap = 0.00001;

// The evaluated piece with its world placement; false without an owner or for a non-finite piece.
struct WorldBox
{
    GeomBox::Evaluation e;
    AcGeMatrix3d world;
    AcGePoint3dArray corners;
};

bool EvaluateInWorld(const GeomBox& box, const FittingFrame& frame, WorldBox& out)
{
    if (!frame.HasOwner())
        return false;
    out.e = box.Evaluate();
    out.world = frame.World(out.e.placement);
    out.corners = GeomBox::Corners(out.e);
    return FittingFrame::AllFinite(out.corners);
}

AcGePoint3d At(const AcGeMatrix3d& world, double x, double y, double z)
{
    return world * AcGePoint3d(x, y, z);
}

AcGeVector3d Along(const AcGeMatrix3d& world, double x, double y, double z)
{
    return world * AcGeVector3d(x, y, z);
}

AModeler::Body EndBox(const AcGePoint3d& origin, const AcGeVector3d& x, const AcGeVector3d& y,
                      const AcGeVector3d& z, double width, double depth)
{
    AcGeMatrix3d frame;
    frame.setCoordSystem(origin, x, y, z);
    AModeler::Body body =
        AModeler::Body::box(AModeler::Point3d::kOrigin, AModeler::Vector3d(kEndBodyReach, width, depth));
    body.transform(AModeler::Transf3d(frame));
    return body;
}
} // namespace

bool GeomBox::FindNearestTapLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                     const bool& project, AcGeMatrix3d& placement, double& distance,
                                     TKVREntity::NearestTapMethod method) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner() || FittingSearch::IsEndCap(*frame.Owner()))
        return false;
    WorldBox b;
    // A piece of no length has no axis to place a tap across: it takes none, as it draws nothing.
    if (!EvaluateInWorld(*this, frame, b) || !(b.e.length > 0.0))
        return false;
    const GeomBox::Evaluation& e = b.e;
    const double length = e.length;
    method = FittingSearch::ResolveTapMethod(method, Along(b.world, 1, 0, 0));
    if (method == TKVREntity::kByFlowAndAngle)
    {
        const double sign = FittingSearch::FlowSign(*frame.Owner());
        AcGeVector3d side = FittingSearch::FlowTapDirection(sign);
        // The side the vector points to: the top or bottom as it is, else the +Y or -Y side squared up.
        AcGePoint3d start;
        AcGePoint3d end;
        if (side.isCodirectionalTo(AcGeVector3d::kZAxis, AcGeContext::gTol))
        {
            start.set(0, 0, e.startDepth / 2);
            end.set(length, 0, e.endDepth / 2);
        }
        else if (side.isCodirectionalTo(-AcGeVector3d::kZAxis, AcGeContext::gTol))
        {
            start.set(0, 0, -e.startDepth / 2);
            end.set(length, 0, -e.endDepth / 2);
        }
        else if (side.y > 0.0)
        {
            start.set(0, e.startWidth / 2, 0);
            end.set(length, e.endWidth / 2, 0);
            side = AcGeVector3d::kYAxis;
        }
        else if (side.y < 0.0)
        {
            start.set(0, -e.startWidth / 2, 0);
            end.set(length, -e.endWidth / 2, 0);
            side = -AcGeVector3d::kYAxis;
        }
        else
        {
            // A tap angle that is not a number turns the side vector into no side at all.
            return false;
        }
        const AcGeLineSeg3d line(b.world * start, b.world * end);
        const AcGePoint3d point = line.closestPointTo(pick, AcGeContext::gTol);
        const AcGeVector3d xAxis = b.world * side;
        const AcGeVector3d yAxis = b.world * (AcGeVector3d::kXAxis * sign);
        placement.setCoordSystem(point, xAxis, yAxis, xAxis.crossProduct(yAxis));
        distance = point.distanceTo(pick);
        return true;
    }
    // The side centre lines, each with its outward normal and its up vector.
    const FittingSearch::TapLine lines[] = {
        {At(b.world, 0, -e.startWidth / 2, 0), At(b.world, length, -e.endWidth / 2, 0),
         Along(b.world, 0, -1, 0), Along(b.world, 0, 0, 1)},
        {At(b.world, 0, e.startWidth / 2, 0), At(b.world, length, e.endWidth / 2, 0), Along(b.world, 0, 1, 0),
         Along(b.world, 0, 0, 1)},
        {At(b.world, 0, 0, e.startDepth / 2), At(b.world, length, 0, e.endDepth / 2), Along(b.world, 0, 0, 1),
         Along(b.world, 0, 1, 0)},
        {At(b.world, 0, 0, -e.startDepth / 2), At(b.world, length, 0, -e.endDepth / 2),
         Along(b.world, 0, 0, -1), Along(b.world, 0, 1, 0)},
    };
    return FittingSearch::FindTapOnLines(lines, 4, pick, viewDir, project, method, placement, distance);
}

bool GeomBox::FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                        const bool& project, AcGeMatrix3d& placement,
                                        AcArray<AcGeVector3d>& rodOffsets, double& distance) const
{
    const FittingFrame frame(*this);
    WorldBox b;
    if (!EvaluateInWorld(*this, frame, b))
        return false;
    // The hanger goes around the wrap.
    const double wrap = 2.0 * GeomHelper::DuctWrapThickness(frame.Owner());
    const double startWidth = b.e.startWidth + wrap;
    const double startDepth = b.e.startDepth + wrap;
    const double endWidth = b.e.endWidth + wrap;
    const double endDepth = b.e.endDepth + wrap;
    const AcGeVector3d axis = Along(b.world, 1, 0, 0);
    // A vertical duct takes no hanger.
    if (axis.isCodirectionalTo(AcGeVector3d::kZAxis, AcGeContext::gTol) ||
        axis.isCodirectionalTo(-AcGeVector3d::kZAxis, AcGeContext::gTol))
        return false;
    const AcGeLineSeg3d centreLine(At(b.world, 0, 0, 0), At(b.world, b.e.length, 0, 0));
    AcGePoint3d point;
    double measured = 0.0;
    double fraction = 0.0;
    if (!FittingSearch::FindOnCentreLine(centreLine, pick, viewDir, project, point, measured, fraction))
        return false;
    // Across the duct's width, world Z up. A duct rolled about its axis has no level width: the hanger runs
    // level across it, on the side of local +Y.
    const AcGeVector3d y = Along(b.world, 0, 1, 0).normal(AcGeContext::gTol);
    AcGeVector3d across = y;
    if (!y.isPerpendicularTo(AcGeVector3d::kZAxis, AcGeContext::gTol))
        across = FittingSearch::LevelAcross(axis, y);
    // The hanger's plane stands upright through the point, across the duct: the wrapped section it cuts has
    // its corners where the duct's four lengthwise corner lines cross it. The rods stand beside the
    // outermost corners on either side and reach down to the lowest (the two lower corners of a level
    // duct). On a sloped run the plane cuts the duct obliquely, so a tapered duct's corners there lie at
    // sizes of their own, not the size at the point.
    const AcGeVector3d normal = across.crossProduct(AcGeVector3d::kZAxis);
    double right = -std::numeric_limits<double>::infinity();
    double left = right;
    double below = right;
    for (const double sy : {1.0, -1.0})
    {
        for (const double sz : {1.0, -1.0})
        {
            const AcGePoint3d from = At(b.world, 0, sy * startWidth / 2, sz * startDepth / 2);
            const AcGeVector3d run = At(b.world, b.e.length, sy * endWidth / 2, sz * endDepth / 2) - from;
            const double crossing = normal.dotProduct(run);
            if (crossing == 0.0)
                return false;
            const AcGeVector3d offset = from + run * (normal.dotProduct(point - from) / crossing) - point;
            right = std::max(right, offset.dotProduct(across));
            left = std::max(left, -offset.dotProduct(across));
            below = std::max(below, -offset.z);
        }
    }
    // The rods in the part's units, as a geometry answers them (the world transform carries the part's
    // unit scaling).
    const double toDrawing = frame.Owner()->PartToDrawingUnits();
    if (!(toDrawing > 0.0) || !FittingFrame::AllFinite({right, left, below}))
        return false;
    placement = FittingSearch::HangerFrame(point, across, AcGeVector3d::kZAxis);
    rodOffsets.removeAll();
    rodOffsets.append(AcGeVector3d(right / toDrawing, 0, -below / toDrawing));
    rodOffsets.append(AcGeVector3d(-left / toDrawing, 0, -below / toDrawing));
    distance = measured;
    return true;
}

bool GeomBox::GetTapCuttingPlane(AcGePlane& plane, const AcGePoint3d& point,
                                 const AcGeVector3d& direction) const
{
    if (m_pOwner == nullptr || FittingSearch::IsEndCap(*m_pOwner))
        return false;
    // A piece of no length has no side to cut a tap's hole in, as it takes no tap.
    if (!(Evaluate().length > 0.0))
        return false;
    plane.set(point - direction.normal(AcGeContext::gTol) * kTapCutBehind, direction);
    return true;
}

bool GeomBox::GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool) const
{
    const FittingFrame frame(*this);
    WorldBox b;
    if (!EvaluateInWorld(*this, frame, b))
        return false;
    const AcGePoint3dArray world = FittingSearch::Transformed(b.corners, b.world);
    FittingSearch::AppendEdges(edges, world, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
    FittingSearch::AppendEdges(edges, world, {{0, 4}, {1, 5}, {2, 6}, {3, 7}}, plane);
    FittingSearch::AppendEdges(edges, world, {{4, 5}, {5, 6}, {6, 7}, {7, 4}});
    return true;
}

bool GeomBox::GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    WorldBox b;
    if (!EvaluateInWorld(*this, frame, b))
        return false;
    AcGePoint3dArray world = FittingSearch::Transformed(b.corners, b.world);
    // The start face moved back onto the plane along the duct's axis.
    const AcGeVector3d axis = Along(b.world, 1, 0, 0);
    for (int i = 0; i < 4; ++i)
        world[i] = FittingSearch::OntoPlane(world[i], plane, axis);
    return FittingSearch::ReplaceByHull(body, world);
}

bool GeomBox::GetOpeningPlanes(AcArray<AcGePlane>& planes) const
{
    const FittingFrame frame(*this);
    WorldBox b;
    // A piece of no length has no ends to open: it answers none, as it draws nothing and takes no tap.
    if (!EvaluateInWorld(*this, frame, b) || !(b.e.length > 0.0))
        return false;
    if (!b.e.openEnds)
        return true;
    planes.append(FittingSearch::WorldPlane(b.world, AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis));
    planes.append(FittingSearch::WorldPlane(b.world, AcGePoint3d(b.e.length, 0, 0), AcGeVector3d::kXAxis));
    // An end cap is open at its start only.
    if (FittingSearch::IsEndCap(*frame.Owner()))
        planes.removeLast();
    return true;
}

bool GeomBox::GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    WorldBox b;
    if (!EvaluateInWorld(*this, frame, b))
        return false;
    return FittingSearch::SideSectionPlane(b.world, direction, b.e.startWidth / 2, b.e.startDepth / 2, plane);
}

bool GeomBox::GetExtendedGeometryEnds(AModeler::Body* first, AModeler::Body* second) const
{
    const FittingFrame frame(*this);
    WorldBox b;
    if (!EvaluateInWorld(*this, frame, b) || first == nullptr || second == nullptr)
        return false;
    AcGePoint3d origin;
    AcGeVector3d x;
    AcGeVector3d y;
    AcGeVector3d z;
    b.world.getCoordSystem(origin, x, y, z);
    // The sizes are the part's; the world axes' lengths take them into the drawing's units. The reach and
    // the overlap are drawing units.
    const GeomBox::Evaluation& e = b.e;
    const double length = e.length * x.length();
    const double startWidth = e.startWidth * y.length();
    const double startDepth = e.startDepth * z.length();
    const double endWidth = e.endWidth * y.length();
    const double endDepth = e.endDepth * z.length();
    x.normalize(AcGeContext::gTol);
    y.normalize(AcGeContext::gTol);
    z.normalize(AcGeContext::gTol);
    try
    {
        // The start section reaching back from the start face (x and y turned a half turn about z), the end
        // section reaching on beyond the end face; each overlaps the duct a little.
        AModeler::Body start =
            EndBox(origin + y * (startWidth / 2) - z * (startDepth / 2) + x * kEndBodyOverlap, -x, -y, z,
                   startWidth, startDepth);
        AModeler::Body end =
            EndBox(origin + x * length - y * (endWidth / 2) - z * (endDepth / 2) - x * kEndBodyOverlap, x, y,
                   z, endWidth, endDepth);
        *first = std::move(start);
        *second = std::move(end);
        return true;
    }
    catch (...)
    {
        // A section of no size is no body: the modeler refuses it.
        return false;
    }
}

AcGeMatrix3d GeomBox::LocalXform() const
{
    return FittingFrame(*this).AxisTransform(m_strOrigin, m_strAxis);
}

bool GeomBox::GetElevations(double& top, double& bottom, const AcGeVector3d& direction,
                            const AcGePoint3d& point) const
{
    top = 0.0;
    bottom = 0.0;
    const FittingFrame frame(*this);
    WorldBox b;
    if (!EvaluateInWorld(*this, frame, b) || !(b.e.length >= kMinimumElevationLength))
        return false;
    const GeomBox::Evaluation& e = b.e;
    const AcGeLineSeg3d upper(At(b.world, 0, 0, e.startDepth / 2), At(b.world, e.length, 0, e.endDepth / 2));
    const AcGeLineSeg3d lower(At(b.world, 0, 0, -e.startDepth / 2),
                              At(b.world, e.length, 0, -e.endDepth / 2));
    // Nothing reorders the two: a duct whose local Z points down answers its bottom as the upper elevation.
    top = upper.projClosestPointTo(point, direction).z;
    bottom = lower.projClosestPointTo(point, direction).z;
    return true;
}
