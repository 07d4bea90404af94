// GeomFlatOvalElbowSquare: evaluation of the flat-oval square-throat elbow and its drawing: seen along the
// bend axis in a wireframe view the plan outline of its two gores (section lines, heel and throat walls from
// joint to joint, straight pieces), from anywhere else the shell of its two gores, straight sections and
// caps.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/flatoval/FlatOvalBend.h"
#include "geometry/flatoval/GeomFlatOvalElbowSquare.h"

namespace
{
constexpr int kGores = 2;
} // namespace

void GeomFlatOvalElbowSquare::EvaluateData(AcGeVector3d& bendAxis, double& throatRadius, double& angle,
                                           AcGeVector3d& orientation, AcGeVector3d& startCrossOrientation,
                                           double& radius1, double& radius2, double& width1, double& width2,
                                           double& extension1, double& extension2, AcGeMatrix3d& placement,
                                           bool& openEnds, bool& heightInPlane) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    FlatOvalBend::EvaluateElbow(frame,
                                {m_strBendAxis, m_strThroatRadius, m_strAngle, m_strOrientation, m_strRadius1,
                                 m_strRadius2, m_strWidth1, m_strWidth2, m_strExtension1, m_strExtension2,
                                 m_strOpenEnds},
                                bendAxis, throatRadius, angle, orientation, startCrossOrientation, radius1,
                                radius2, width1, width2, extension1, extension2, openEnds, heightInPlane);
    // The ring frame in the part: X, o and X x o at the origin.
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement.setCoordSystem(origin, AcGeVector3d::kXAxis, orientation, startCrossOrientation);
}

GeomFlatOvalElbowSquare::Evaluation GeomFlatOvalElbowSquare::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.bendAxis, e.throatRadius, e.angle, e.orientation, e.startCrossOrientation, e.radius1,
                 e.radius2, e.width1, e.width2, e.extension1, e.extension2, e.placement, e.openEnds,
                 e.heightInPlane);
    return e;
}

bool GeomFlatOvalElbowSquare::HasSilhouetteLines() const
{
    return FittingFrame::SilhouetteToggle();
}

void GeomFlatOvalElbowSquare::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                                   const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    // Only the silhouette toggle is read: the semicircles' extremes always show.
    const bool silhouettes = FittingFrame::SilhouetteToggle(hideOrShade);
    const Evaluation e = Evaluate();
    FlatOvalBend bend;
    if (!e.IsValid() || !bend.Build(e.BendSizes()) || !DrawsBody(drawType))
        return;
    const FittingFrame frame(*this);
    const double side = FlatOvalBend::ViewSide(frame, e.bendAxis, viewDir, hideOrShade);
    if (side != 0.0)
    {
        // Its two gores seen along the bend axis: straight walls from joint to joint, as its shell has them.
        bend.DrawGoreWalls(draw, e.placement, side, kGores);
        return;
    }
    // The shell lies on the plan it draws, as the radius elbow's does: each section keeps the throat wall,
    // is centred along the bend axis on the inlet's centre line and reaches across to the plan's heel, so
    // that unequal ends meet the outlet section in every orientation.
    bend.DrawShell(draw, frame, e.placement, kGores, false, !e.openEnds,
                   FlatOvalSection::Positions({0, 9, 10, 19, 28, 29}), silhouettes, viewDir,
                   FlatOvalBend::kOnThePlan);
}
