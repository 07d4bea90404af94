// GeomBoxOffsetRectangular: evaluation of the rectangular offset, its corners (with the constant-width
// middle), its outline seen along local Z as one polygon or as polylines that leave out open ends, and its
// shell.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/ProfilePrism.h"
#include "geometry/rectangular/GeomBoxOffsetRectangular.h"

#include <cmath>
#include <numbers>

namespace
{
// The edges around each open end in the shell's edge order: top, bottom and the two verticals.
constexpr int kInletEdges[] = {7, 15, 16, 38};
constexpr int kOutletEdges[] = {3, 11, 26, 28};

// How far an outer corner of the middle section moves along its leg so that the middle wall keeps the leg's
// width from the opposite inner corner: run is the middle's extent along x, rise the offset of the wall's far
// end. A middle too short for the width (no real root) or of no run keeps its corner (0).
double ConstantWidthShift(double width, double run, double rise)
{
    const double k =
        width * std::tan((std::atan(rise / run) + std::numbers::pi / 2.0 -
                          std::atan(std::sqrt(run * run + rise * rise - width * width) / width)) /
                         2.0);
    if (!std::isfinite(k))
        return 0.0;
    if (rise < 0.0 && (k < 0.0 || k >= run))
        return 0.0;
    return k;
}

} // namespace

void GeomBoxOffsetRectangular::EvaluateData(double& inletWidth, double& depth, double& inletLength,
                                            double& outletWidth, double& outletLength, double& length,
                                            double& rise, bool& constantWidth, bool& inletOpen,
                                            bool& outletOpen, AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    AcGeVector3d axis;
    frame.Vector(m_strAxis, axis);
    frame.Number(m_strInletWidth, inletWidth);
    frame.Number(m_strDepth, depth);
    frame.Number(m_strInletLength, inletLength);
    frame.Number(m_strOutletWidth, outletWidth);
    frame.Number(m_strOutletLength, outletLength);
    frame.Number(m_strLength, length);
    frame.Number(m_strRise, rise);
    frame.Flag(m_strConstantWidth, constantWidth);
    frame.Flag(m_strInletOpen, inletOpen);
    frame.Flag(m_strOutletOpen, outletOpen);
    placement = FittingFrame::DirectionAsZPlacement(origin, axis);
}

GeomBoxOffsetRectangular::Evaluation GeomBoxOffsetRectangular::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.inletWidth, e.depth, e.inletLength, e.outletWidth, e.outletLength, e.length, e.rise,
                 e.constantWidth, e.inletOpen, e.outletOpen, e.placement);
    return e;
}

AcGePoint3dArray GeomBoxOffsetRectangular::Corners(const Evaluation& e)
{
    double inletShift = 0.0;
    double outletShift = 0.0;
    if (e.constantWidth)
    {
        const double run = e.length - e.inletLength - e.outletLength;
        // Both middle walls span the same rise, from the inlet's +y wall to the outlet's -y wall (R - W2):
        // the inlet's corner keeps W1 from P6, the outlet's W2 from P2.
        inletShift = ConstantWidthShift(e.inletWidth, run, e.rise - e.outletWidth);
        outletShift = ConstantWidthShift(e.outletWidth, run, e.rise - e.outletWidth);
    }
    const double lower = e.inletWidth / 2.0;
    const double upper = lower + e.rise;
    const double farWall = e.length - e.outletLength;
    AcGePoint3dArray corners;
    for (const AcGePoint3d& corner :
         {AcGePoint3d(0, -lower, 0), AcGePoint3d(e.inletLength + inletShift, -lower, 0),
          AcGePoint3d(farWall, upper - e.outletWidth, 0), AcGePoint3d(e.length, upper - e.outletWidth, 0),
          AcGePoint3d(e.length, upper, 0), AcGePoint3d(farWall - outletShift, upper, 0),
          AcGePoint3d(e.inletLength, lower, 0), AcGePoint3d(0, lower, 0)})
        corners.append(corner);
    return corners;
}

void GeomBoxOffsetRectangular::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir,
                                    const bool&, const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const Evaluation e = Evaluate();
    const AcGePoint3dArray corners = Corners(e);
    if (!FittingFrame::AllFinite(corners) || !FittingFrame::AllFinite({e.depth}) ||
        FittingFrame::IsDegenerate(e.placement))
        return;
    if (!DrawsBody(drawType))
        return;
    const FittingFrame frame(*this);
    double level = 0.0;
    if (ProfilePrism::PlanLevel(frame, e.placement, viewDir, hideOrShade, e.depth, level))
    {
        const AcGePoint3dArray p = ProfilePrism::AtLevel(corners, level);
        if (frame.Owner()->DrawPolygonInPlan())
        {
            ProfileOutline::DrawClosed(draw, e.placement, p);
            return;
        }
        if (!e.inletOpen && !e.outletOpen)
        {
            ProfileOutline::DrawPolyline(draw, e.placement, p, {0, 1, 2, 3, 4, 5, 6, 7, 0});
            return;
        }
        ProfileOutline::DrawPolyline(draw, e.placement, p, {0, 1, 2, 3});
        if (!e.outletOpen)
            ProfileOutline::DrawPolyline(draw, e.placement, p, {3, 4});
        ProfileOutline::DrawPolyline(draw, e.placement, p, {4, 5, 6, 7});
        if (!e.inletOpen)
            ProfileOutline::DrawPolyline(draw, e.placement, p, {7, 0});
        return;
    }
    const bool anyOpen = e.inletOpen || e.outletOpen;
    ProfilePrism prism(corners, e.depth / 2.0, -e.depth / 2.0, anyOpen);
    prism.AddTopAndBottom();
    prism.AddWalls({0, 1, 2, 4, 5, 6});
    // An open end shows no lines around its opening.
    if (e.inletOpen)
        for (const int edge : kInletEdges)
            prism.Shell().SetEdgeVisibility(edge, 0);
    if (e.outletOpen)
        for (const int edge : kOutletEdges)
            prism.Shell().SetEdgeVisibility(edge, 0);
    prism.Draw(draw, frame, e.placement);
}
