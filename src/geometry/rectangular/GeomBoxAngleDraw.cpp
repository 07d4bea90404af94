// GeomBoxAngle: evaluation and drawing of the rectangular angle piece (an open tube whose ends turn about
// local Z, the end moved and tilted), and its planes, visible edges and extended hull.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/rectangular/GeomBoxAngle.h"

#include <cmath>

namespace
{
// Shorter pieces draw nothing and have no extended body.
constexpr double kMinimumLength = 0.00001;
constexpr int kCornerCount = 8;
constexpr int kOutlineCorners = 4;
} // namespace

void GeomBoxAngle::EvaluateData(double& length, double& startWidth, double& startDepth, double& startAngle,
                                double& endWidth, double& endDepth, double& endAngle, double& endTilt,
                                double& endOffsetY, double& endOffsetZ, AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    AcGeVector3d axis;
    frame.Vector(m_strAxis, axis);
    frame.Number(m_strStartWidth, startWidth);
    frame.Number(m_strStartDepth, startDepth);
    frame.Angle(m_strStartAngle, startAngle);
    frame.Number(m_strEndWidth, endWidth);
    frame.Number(m_strEndDepth, endDepth);
    frame.Angle(m_strEndAngle, endAngle);
    frame.Angle(m_strEndTilt, endTilt);
    frame.Number(m_strEndOffsetY, endOffsetY);
    frame.Number(m_strEndOffsetZ, endOffsetZ);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement = FittingFrame::AxisWithLengthPlacement(origin, axis, length);
}

GeomBoxAngle::Evaluation GeomBoxAngle::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.length, e.startWidth, e.startDepth, e.startAngle, e.endWidth, e.endDepth, e.endAngle,
                 e.endTilt, e.endOffsetY, e.endOffsetZ, e.placement);
    return e;
}

AcGePoint3dArray GeomBoxAngle::Corners(const Evaluation& e, bool tilted)
{
    const double s1 = std::sin(e.startAngle);
    const double c1 = std::cos(e.startAngle);
    const double s2 = std::sin(e.endAngle);
    const double c2 = std::cos(e.endAngle);
    const double ws = e.startWidth / 2;
    const double ds = e.startDepth / 2;
    const double we = e.endWidth / 2;
    const double de = e.endDepth / 2;
    const double L = e.length;
    const double oy = e.endOffsetY;
    const double oz = e.endOffsetZ;
    // The tilt lowers the end face's -Y edge by the end width times the tilt's sine.
    const double t = tilted && e.endTilt != 0.0 ? e.endWidth * std::sin(e.endTilt) : 0.0;
    AcGePoint3dArray corners;
    corners.setPhysicalLength(kCornerCount);
    for (const AcGePoint3d& corner :
         {AcGePoint3d(ws * s1, -ws * c1, ds), AcGePoint3d(L + we * s2, oy - we * c2, oz + de - t),
          AcGePoint3d(L - we * s2, oy + we * c2, oz + de), AcGePoint3d(-ws * s1, ws * c1, ds),
          AcGePoint3d(ws * s1, -ws * c1, -ds), AcGePoint3d(L + we * s2, oy - we * c2, oz - de - t),
          AcGePoint3d(L - we * s2, oy + we * c2, oz - de), AcGePoint3d(-ws * s1, ws * c1, -ds)})
        corners.append(corner);
    return corners;
}

void GeomBoxAngle::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                        const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const Evaluation e = Evaluate();
    if (!(e.length >= kMinimumLength))
        return;
    const AcGePoint3dArray corners = Corners(e, true);
    const AcGePoint3dArray flat = Corners(e, false);
    if (!FittingFrame::AllFinite(corners) || !FittingFrame::AllFinite(flat))
        return;
    const FittingFrame frame(*this);
    using Axis = FittingFrame::ViewAxis;
    // Seen along X or Y the piece shows its shell; only the top and bottom have an outline, drawn untilted.
    const Axis seen = frame.FindViewAxis(
        e.placement, viewDir, hideOrShade,
        {Axis::kPlusX, Axis::kMinusX, Axis::kPlusY, Axis::kMinusY, Axis::kPlusZ, Axis::kMinusZ});
    if (seen == Axis::kPlusZ || seen == Axis::kMinusZ)
    {
        if (!DrawsBody(drawType))
            return;
        const int first = seen == Axis::kPlusZ ? 0 : 4;
        GeomHelper::DrawPolygon(draw, e.placement, kOutlineCorners, flat.asArrayPtr() + first, false);
        return;
    }
    if (!DrawsBody(drawType))
        return;
    // An open tube: bottom, -Y side, top and +Y side, no end faces.
    FittingShell shell;
    shell.SetVertices(corners);
    shell.AddFace({4, 7, 6, 5});
    shell.AddFace({0, 4, 5, 1});
    shell.AddFace({0, 1, 2, 3});
    shell.AddFace({2, 6, 7, 3});
    shell.Draw(draw, frame, e.placement);
}

bool GeomBoxAngle::GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return false;
    const Evaluation e = Evaluate();
    const AcGePoint3dArray world = FittingSearch::Transformed(Corners(e, true), frame.World(e.placement));
    if (!FittingFrame::AllFinite(world))
        return false;
    FittingSearch::AppendEdges(edges, world, {{0, 4}, {4, 7}, {7, 3}, {3, 0}});
    FittingSearch::AppendEdges(edges, world, {{0, 1}, {4, 5}, {7, 6}, {3, 2}}, plane);
    FittingSearch::AppendEdges(edges, world, {{1, 5}, {5, 6}, {6, 2}, {2, 1}});
    return true;
}

bool GeomBoxAngle::GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return false;
    const Evaluation e = Evaluate();
    if (!(e.length >= kMinimumLength))
        return false;
    AcGePoint3dArray world = FittingSearch::Transformed(Corners(e, true), frame.World(e.placement));
    // Only a piece that extends for taps reaches back to the plane, each start corner along its long edge.
    if (m_bTapExtension)
    {
        for (const auto& [start, end] : {std::pair{0, 1}, std::pair{4, 5}, std::pair{7, 6}, std::pair{3, 2}})
            world[start] = FittingSearch::OntoPlane(world[start], plane, world[start] - world[end]);
    }
    return FittingSearch::ReplaceByHull(body, world);
}

bool GeomBoxAngle::GetOpeningPlanes(AcArray<AcGePlane>& planes) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return false;
    const Evaluation e = Evaluate();
    if (!FittingFrame::AllFinite(Corners(e, true)))
        return false;
    const AcGeMatrix3d world = frame.World(e.placement);
    // The start plane ignores the start angle; the end plane turns with the end angle about the local origin
    // and ignores the end's offsets and tilt.
    const double c2 = std::cos(e.endAngle);
    const double s2 = std::sin(e.endAngle);
    planes.append(FittingSearch::WorldPlane(world, AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis));
    planes.append(FittingSearch::WorldPlane(world, AcGePoint3d(e.length * c2, e.length * s2, 0),
                                            AcGeVector3d(c2, s2, 0)));
    return true;
}

bool GeomBoxAngle::GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return false;
    const Evaluation e = Evaluate();
    if (!FittingFrame::AllFinite(Corners(e, true)))
        return false;
    return FittingSearch::SideSectionPlane(frame.World(e.placement), direction, e.startWidth / 2,
                                           e.startDepth / 2, plane);
}
