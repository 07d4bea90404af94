// GeomBoxPants: evaluation of the rectangular pants, its outline seen along local Z and its shell from
// anywhere else.
#include "geometry/FittingFrame.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/ProfilePrism.h"
#include "geometry/rectangular/GeomBoxPants.h"

// Turns the expression texts into numbers and draws the pants from them. Draw asks Evaluate for
// fresh sizes on each call, and EvaluateData fills these from the owner's parameters. The sizes
// become one closed outline in the local XY plane, which serves both views: flat at one level for
// the plan, or carried through the depth as a prism.
void GeomBoxPants::EvaluateData(double& width, double& depth, double& inletLength, double& plusWidth,
                                double& plusLength, double& plusRise, double& minusWidth, double& minusLength,
                                double& minusRise, double& length, double& crotch,
                                AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    // Without an owner the outputs keep the presets the caller passed in, 1 for each size when
    // called from Evaluate.
    if (!frame.HasOwner())
        return;
    frame.Number(m_strWidth, width);
    frame.Number(m_strDepth, depth);
    frame.Number(m_strInletLength, inletLength);
    frame.Number(m_strPlusWidth, plusWidth);
    frame.Number(m_strPlusLength, plusLength);
    frame.Number(m_strPlusRise, plusRise);
    frame.Number(m_strMinusWidth, minusWidth);
    frame.Number(m_strMinusLength, minusLength);
    frame.Number(m_strMinusRise, minusRise);
    frame.Number(m_strLength, length);
    frame.Number(m_strCrotch, crotch);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement = FittingFrame::FixedPlacement(origin);
}

GeomBoxPants::Evaluation GeomBoxPants::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.width, e.depth, e.inletLength, e.plusWidth, e.plusLength, e.plusRise, e.minusWidth,
                 e.minusLength, e.minusRise, e.length, e.crotch, e.placement);
    return e;
}

void GeomBoxPants::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                        const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const Evaluation e = Evaluate();
    const double half = e.width / 2.0;
    const double l = e.length;
    // Each rise moves an outer wall away from the inlet wall, and the outlet width is then
    // measured back toward the axis. With the default texts half is 0.5, so the -Y outlet spans
    // -1.5 to -0.5 and the +Y outlet 0.5 to 1.5.
    const double minusOuter = -half - e.minusRise;
    const double minusInner = minusOuter + e.minusWidth;
    const double plusOuter = half + e.plusRise;
    const double plusInner = plusOuter - e.plusWidth;
    AcGePoint3dArray corners;
    // The order runs from the inlet's -Y corner along the -Y side, through the crotch and back
    // along the +Y side. The edge numbers given to DrawPrism are positions in this list, so adding
    // or moving a corner means renumbering them.
    for (const AcGePoint3d& corner :
         {AcGePoint3d(0, -half, 0), AcGePoint3d(e.inletLength, -half, 0),
          AcGePoint3d(l - e.minusLength, minusOuter, 0), AcGePoint3d(l, minusOuter, 0),
          AcGePoint3d(l, minusInner, 0), AcGePoint3d(l - e.minusLength, minusInner, 0),
          AcGePoint3d(l - e.crotch, 0, 0), AcGePoint3d(l - e.plusLength, plusInner, 0),
          AcGePoint3d(l, plusInner, 0), AcGePoint3d(l, plusOuter, 0),
          AcGePoint3d(l - e.plusLength, plusOuter, 0), AcGePoint3d(e.inletLength, half, 0),
          AcGePoint3d(0, half, 0)})
        corners.append(corner);
    // The depth is tested on its own because the corners all lie at z = 0 and do not carry it.
    if (!FittingFrame::AllFinite(corners) || !FittingFrame::AllFinite({e.depth}))
        return;
    if (!DrawsBody(drawType))
        return;
    const FittingFrame frame(*this);
    double level = 0.0;
    if (ProfilePrism::PlanLevel(frame, e.placement, viewDir, hideOrShade, e.depth, level))
    {
        ProfilePrism::DrawPlanPolygon(draw, e.placement, corners, level);
        return;
    }
    // The inlet (12-0) and both outlets (3-4, 8-9) stay open.
    ProfilePrism::DrawPrism(draw, frame, e.placement, corners, e.depth, {0, 1, 2, 4, 5, 6, 7, 9, 10, 11});
}
