// GeomBoxOffsetZ: evaluation of the rectangular Z offset, its outline with the turning vanes of both turns
// seen along local Z, its shell from anywhere else, and the lengths of its two vane rails.
#include "geometry/FittingFrame.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/ProfilePrism.h"
#include "geometry/TurningVanes.h"
#include "geometry/rectangular/GeomBoxOffsetZ.h"

#include <numbers>

// Evaluates the expression texts into sizes and a placement, then builds from them one
// eight-cornered profile that serves the plan outline, the vanes, the shell and the rail lengths.
// Drawing and measuring each evaluate afresh, so a changed owner parameter takes effect on the
// next call. Without an owner the caller's preset values stay untouched.
void GeomBoxOffsetZ::EvaluateData(double& inletWidth, double& depth, double& inletLength, double& outletWidth,
                                  double& outletLength, double& length, double& rise,
                                  AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    frame.Number(m_strInletWidth, inletWidth);
    frame.Number(m_strDepth, depth);
    frame.Number(m_strInletLength, inletLength);
    frame.Number(m_strOutletWidth, outletWidth);
    frame.Number(m_strOutletLength, outletLength);
    frame.Number(m_strLength, length);
    frame.Number(m_strRise, rise);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement = FittingFrame::FixedPlacement(origin);
}

GeomBoxOffsetZ::Evaluation GeomBoxOffsetZ::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.inletWidth, e.depth, e.inletLength, e.outletWidth, e.outletLength, e.length, e.rise,
                 e.placement);
    return e;
}

AcGePoint3dArray GeomBoxOffsetZ::Corners(const Evaluation& e)
{
    const double lower = e.inletWidth / 2.0;
    const double upper = lower + e.rise;
    const double farWall = e.length - e.outletLength;
    AcGePoint3dArray corners;
    // The order runs once around the outline, and the vane rows, the wall list and the rail
    // lengths all rely on these indices. With the default texts lower is 0.5, upper 1.5 and
    // farWall 2, so the first turn lies between P6 (1, 0.5) and P1 (2, -0.5).
    for (const AcGePoint3d& corner :
         {AcGePoint3d(0, -lower, 0), AcGePoint3d(farWall, -lower, 0),
          AcGePoint3d(farWall, upper - e.outletWidth, 0), AcGePoint3d(e.length, upper - e.outletWidth, 0),
          AcGePoint3d(e.length, upper, 0), AcGePoint3d(e.inletLength, upper, 0),
          AcGePoint3d(e.inletLength, lower, 0), AcGePoint3d(0, lower, 0)})
        corners.append(corner);
    return corners;
}

void GeomBoxOffsetZ::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                          const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const Evaluation e = Evaluate();
    const AcGePoint3dArray corners = Corners(e);
    if (!FittingFrame::AllFinite(corners) || !FittingFrame::AllFinite({e.depth}))
        return;
    const FittingFrame frame(*this);
    double level = 0.0;
    if (ProfilePrism::PlanLevel(frame, e.placement, viewDir, hideOrShade, e.depth, level))
    {
        const AcGePoint3dArray p = ProfilePrism::AtLevel(corners, level);
        if (DrawsBody(drawType))
            ProfileOutline::DrawClosed(draw, e.placement, p);
        if (DrawsLineExtras(drawType))
        {
            // Both turns are right angles: each vane spans a quarter turn.
            const double half = std::numbers::pi / 4.0;
            // Each row takes throat, heel, half the turning angle, and the heel's two neighbouring
            // corners, which give the directions of the outer walls.
            TurningVanes::Draw(draw, frame.Owner(), e.placement,
                               {TurningVanes::Row::Walled(p[6], p[1], half, p[0], p[2]),
                                TurningVanes::Row::Walled(p[2], p[5], half, p[4], p[6])});
        }
        return;
    }
    // Vanes are drawn in plan only, so a pass without the body has nothing to draw here.
    if (!DrawsBody(drawType))
        return;
    // The inlet (7-0) and the outlet (3-4) stay open.
    ProfilePrism::DrawPrism(draw, frame, e.placement, corners, e.depth, {0, 1, 2, 4, 5, 6});
}

bool GeomBoxOffsetZ::TurningVaneTrackLengths(AcArray<double>& lengths, const double& thickness) const
{
    Evaluation e = Evaluate();
    // Shrinks the evaluated copy to the inner faces: widths lose both walls, while the legs grow
    // by one wall because the middle section narrows from either side. Rise stays, as both +Y
    // walls move inwards equally. With the default texts and thickness 0.1, P6 is (1.1, 0.4) and
    // P1 (1.9, -0.4), a rail of about 1.13.
    e.inletWidth -= 2.0 * thickness;
    e.outletWidth -= 2.0 * thickness;
    e.depth -= 2.0 * thickness;
    e.inletLength += thickness;
    e.outletLength += thickness;
    const AcGePoint3dArray p = Corners(e);
    lengths.append(p[1].distanceTo(p[6]));
    lengths.append(p[5].distanceTo(p[2]));
    return true;
}
