// GeomBoxElbowSquare: evaluation of the rectangular square-throat elbow, its corners, and its drawing: the
// outline with the turning vanes seen along local Z, the shell from anywhere else.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/ProfilePrism.h"
#include "geometry/TurningVanes.h"
#include "geometry/rectangular/GeomBoxElbowSquare.h"

#include <cmath>

namespace
{
// Angles from this short of a right angle on are drawn as a right angle; angles up to this above 0 put the
// heel half the outlet width beyond the throat.
constexpr double kAngleMargin = 0.00001;
constexpr int kCorners = 6;

// The outer walls meet before the inlet face when a narrow outlet turns off at a shallow angle from short
// legs (the heel would stand before the inlet's outer corner), and beyond the outlet face when a wide one
// does (the outlet's outer corner would lie outside the inlet's outer wall): either way the outline would
// cross itself. The heel then stands at that corner, and the outer wall runs straight from the inlet's
// outer corner to the outlet's.
AcGePoint3d HeelWithinTheWalls(const AcGePoint3d& heel, const AcGePoint3d& inletOuter,
                               const AcGePoint3d& outletOuter)
{
    if (heel.x < inletOuter.x)
        return inletOuter;
    if (outletOuter.y < inletOuter.y)
        return outletOuter;
    return heel;
}
} // namespace

void GeomBoxElbowSquare::EvaluateData(double& angle, double& inletLength, double& width, double& depth,
                                      double& outletLength, double& outletWidth, AcGeMatrix3d& placement,
                                      bool& openEnds) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    AcGeVector3d axis;
    frame.Vector(m_strAxis, axis);
    frame.Angle(m_strAngle, angle);
    frame.Number(m_strInletLength, inletLength);
    frame.Number(m_strWidth, width);
    frame.Number(m_strDepth, depth);
    frame.Number(m_strOutletLength, outletLength);
    frame.Number(m_strOutletWidth, outletWidth);
    placement = FittingFrame::DirectionAsZPlacement(origin, axis);
    frame.Flag(m_strOpenEnds, openEnds);
}

GeomBoxElbowSquare::Evaluation GeomBoxElbowSquare::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.angle, e.inletLength, e.width, e.depth, e.outletLength, e.outletWidth, e.placement,
                 e.openEnds);
    return e;
}

double GeomBoxElbowSquare::OutlineAngle(double angle)
{
    return angle >= std::numbers::pi / 2.0 - kAngleMargin ? std::numbers::pi / 2.0 : angle;
}

AcGePoint3dArray GeomBoxElbowSquare::Corners(const Evaluation& e)
{
    const double a = e.angle;
    const double w = e.width;
    const double l1 = e.inletLength;
    const double l2 = e.outletLength;
    const double w2 = e.outletWidth;
    AcGePoint3dArray corners;
    corners.setPhysicalLength(kCorners);
    if (a >= std::numbers::pi / 2.0 - kAngleMargin)
    {
        for (const AcGePoint3d& p :
             {AcGePoint3d(0, w / 2, 0), AcGePoint3d(0, -w / 2, 0), AcGePoint3d(l1 + w2, -w / 2, 0),
              AcGePoint3d(l1 + w2, w / 2 + l2, 0), AcGePoint3d(l1, w / 2 + l2, 0), AcGePoint3d(l1, w / 2, 0)})
            corners.append(p);
        return corners;
    }
    // The heel is where the inlet's outer wall meets the outlet's outer wall.
    const double heelX = a > kAngleMargin ? l1 + w * std::tan(a) -
                                                (w / std::cos(a) - w2) / std::cos(std::numbers::pi / 2.0 - a)
                                          : l1 + w2 / 2.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const AcGePoint3d inletOuter(0, -w / 2, 0);
    const AcGePoint3d outletOuter(l1 + l2 * c + w2 * s, w / 2 + l2 * s - w2 * c, 0);
    AcGePoint3d heel(heelX, -w / 2, 0);
    if (a > kAngleMargin)
        heel = HeelWithinTheWalls(heel, inletOuter, outletOuter);
    for (const AcGePoint3d& p : {AcGePoint3d(0, w / 2, 0), inletOuter, heel, outletOuter,
                                 AcGePoint3d(l1 + l2 * c, w / 2 + l2 * s, 0), AcGePoint3d(l1, w / 2, 0)})
        corners.append(p);
    return corners;
}

void GeomBoxElbowSquare::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                              const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const Evaluation e = Evaluate();
    AcGePoint3dArray corners = Corners(e);
    if (!FittingFrame::AllFinite(corners) || !FittingFrame::AllFinite({e.depth, e.angle}) ||
        FittingFrame::IsDegenerate(e.placement))
        return;
    const FittingFrame frame(*this);
    double level = 0.0;
    // Seen along local Z: the outline of the face nearer the viewer.
    if (ProfilePrism::PlanLevel(frame, e.placement, viewDir, hideOrShade, e.depth, level))
    {
        corners = ProfilePrism::AtLevel(corners, level);
        if (DrawsBody(drawType))
            ProfileOutline::DrawClosed(draw, e.placement, corners);
        if (DrawsLineExtras(drawType))
        {
            TurningVanes::Draw(
                draw, frame.Owner(), e.placement,
                {TurningVanes::Row::Walled(corners[5], corners[2], e.angle / 2.0, corners[1], corners[3])});
        }
        return;
    }
    if (!DrawsBody(drawType))
        return;
    FittingShell shell(true);
    shell.Reserve(2 * kCorners, 50);
    for (const double z : {e.depth / 2.0, -e.depth / 2.0})
    {
        for (const AcGePoint3d& corner : corners)
            shell.AddVertex(AcGePoint3d(corner.x, corner.y, z));
    }
    // Top and bottom are split along the throat-to-heel diagonal, which is the only hidden edge. A heel
    // that stands at the inlet's or the outlet's outer corner leaves that leg no outer wall: its half of the
    // top and bottom is a triangle, and nothing when the leg has no throat-side length either.
    const bool inletWall = corners[2] != corners[1];
    const bool outletWall = corners[2] != corners[3];
    const bool inletHalf = inletWall || corners[5] != corners[0];
    const bool outletHalf = outletWall || corners[5] != corners[4];
    if (inletWall)
        shell.AddFace({{0, 1}, {1, 1}, {2, 0}, {5, 1}});
    else if (inletHalf)
        shell.AddFace({{0, 1}, {1, 0}, {5, 1}});
    if (outletWall)
        shell.AddFace({{2, 1}, {3, 1}, {4, 1}, {5, 0}});
    else if (outletHalf)
        shell.AddFace({{3, 1}, {4, 1}, {5, 0}});
    if (inletWall)
        shell.AddFace({{6, 1}, {11, 0}, {8, 1}, {7, 1}});
    else if (inletHalf)
        shell.AddFace({{6, 1}, {11, 0}, {7, 1}});
    if (outletWall)
        shell.AddFace({{11, 1}, {10, 1}, {9, 1}, {8, 0}});
    else if (outletHalf)
        shell.AddFace({{11, 1}, {10, 1}, {9, 0}});
    if (inletWall)
        shell.AddFace({1, 7, 8, 2});
    if (outletWall)
        shell.AddFace({2, 8, 9, 3});
    if (!e.openEnds)
    {
        shell.AddFace({0, 6, 7, 1});
        shell.AddFace({3, 9, 10, 4});
    }
    // Without a throat-side leg the throat corner lies on the end face: there is no wall to draw.
    if (e.inletLength > 0.0)
        shell.AddFace({0, 5, 11, 6});
    if (e.outletLength > 0.0)
        shell.AddFace({5, 4, 10, 11});
    shell.Draw(draw, frame, e.placement);
}
