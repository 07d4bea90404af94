// GeomRoundElbowAngle: evaluation of the round angle elbow and its drawing: the outline and mitre line seen
// along the bend axis, the shell of the inlet face, the mitre ellipse and the outlet face otherwise.
#include "ge/AcGePlane.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/round/GeomRoundElbowAngle.h"
#include "geometry/round/RoundFitting.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr int kRing = RoundFitting::kRingPoints;
} // namespace

void GeomRoundElbowAngle::EvaluateData(double& angle, double& diameter, double& extension1,
                                       double& extension2, AcGeMatrix3d& placement, bool& openEnds) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    AcGeVector3d z;
    frame.Vector(m_strBendAxis, z);
    z.normalize(AcGeContext::gTol);
    frame.Angle(m_strAngle, angle);
    frame.Number(m_strDiameter, diameter);
    frame.Number(m_strExtension1, extension1);
    frame.Number(m_strExtension2, extension2);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement = RoundFitting::BendPlacement(origin, AcGeVector3d::kXAxis, z);
    frame.Flag(m_strOpenEnds, openEnds);
}

GeomRoundElbowAngle::Evaluation GeomRoundElbowAngle::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.angle, e.diameter, e.extension1, e.extension2, e.placement, e.openEnds);
    return e;
}

bool GeomRoundElbowAngle::HasSilhouetteLines() const
{
    return RoundFitting::SilhouetteToggle();
}

void GeomRoundElbowAngle::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                               const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const RoundFitting::EdgeToggles toggles = RoundFitting::ReadToggles(hideOrShade);
    const Evaluation e = Evaluate();
    // A half turn or more has no mitre: its depth D tan(theta / 2) is infinite there and folds over beyond.
    if (!(e.angle > 0.0 && e.angle < std::numbers::pi && e.diameter > 0.0) ||
        FittingFrame::IsDegenerate(e.placement))
        return;
    const double r = e.diameter / 2.0;
    const double depth = e.diameter * std::tan(e.angle / 2.0);
    AcGeVector3d u = AcGeVector3d::kXAxis;
    u.rotateBy(e.angle, AcGeVector3d::kZAxis);
    if (!FittingFrame::AllFinite({depth, e.extension1, e.extension2}))
        return;
    const FittingFrame frame(*this);
    // Seen along the bend axis either way, the outline lies in the bend plane.
    if (!hideOrShade &&
        frame.WorldAxis(e.placement, FittingFrame::kPlusZ).isParallelTo(viewDir, AcGeContext::gTol))
    {
        if (!DrawsBody(drawType))
            return;
        const AcGePoint3d heelCorner(e.extension1 + depth, -r, 0);
        const AcGePoint3d throatCorner(e.extension1, r, 0);
        const AcGePoint3d outline[] = {
            AcGePoint3d(0, -r, 0),           heelCorner,   heelCorner + u * (e.extension2 + depth),
            throatCorner + u * e.extension2, throatCorner, AcGePoint3d(0, r, 0)};
        GeomHelper::DrawPolygon(draw, e.placement, 6, outline, false);
        const AcGePoint3d mitre[] = {heelCorner, throatCorner};
        GeomHelper::DrawPolyline(draw, e.placement, 2, mitre, nullptr, -1);
        return;
    }
    if (!DrawsBody(drawType))
        return;
    // Ring 0 the inlet face from the throat side (+Y) over the top; ring 1 the inlet's section in the mitre
    // plane; ring 2 the outlet face around its centre, turned about the outlet direction.
    AcGePoint3dArray points;
    points.setPhysicalLength(3 * kRing);
    RoundFitting::AppendRing(points, AcGePoint3d::kOrigin, AcGeVector3d(0, r, 0), AcGeVector3d::kXAxis);
    AcGeVector3d mitreNormal = AcGeVector3d::kXAxis;
    mitreNormal.rotateBy(e.angle / 2.0, AcGeVector3d::kZAxis);
    const AcGePlane mitre(AcGePoint3d(e.extension1 + depth / 2.0, 0, 0), mitreNormal);
    for (int k = 0; k < kRing; ++k)
        points.append(points[k].project(mitre, AcGeVector3d::kXAxis));
    const AcGePoint3d outletCentre = AcGePoint3d::kOrigin +
                                     AcGeVector3d::kXAxis * (e.extension1 + depth / 2.0) +
                                     u * (e.extension2 + depth / 2.0);
    AcGeVector3d v = AcGeVector3d::kYAxis;
    v.rotateBy(e.angle, AcGeVector3d::kZAxis);
    RoundFitting::AppendRing(points, outletCentre, v * r, u);

    FittingShell shell(true);
    shell.SetVertices(points);
    const int inletBand = RoundFitting::AddBand(shell, 0, kRing);
    const int outletBand = RoundFitting::AddBand(shell, kRing, 2 * kRing);
    if (!e.openEnds)
    {
        RoundFitting::AddDisc(shell, 0, kRing, true);
        RoundFitting::AddDisc(shell, 2 * kRing, kRing, false);
    }
    if (toggles.quarterLines)
    {
        RoundFitting::ShowQuarterLines(shell, inletBand, kRing, true);
        RoundFitting::ShowQuarterLines(shell, outletBand, kRing, true);
    }
    shell.Draw(draw, frame, e.placement, toggles.silhouettes, &viewDir);
}
