// GeomOval: evaluation of the oval duct and its drawing: the end ellipse seen end-on, the side outline seen
// across, or the shell of two rings sampled on the end ellipses with its caps.
#include "db/AcDbEllipse.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/round/GeomOval.h"
#include "geometry/round/RoundFitting.h"

namespace
{
constexpr int kRing = RoundFitting::kRingPoints;

// Appends the ring of an end ellipse: 36 points at equal steps of the ellipse's parameter, from the end of
// its major axis. False when the ellipse cannot be built (a semi-axis not positive, directions not
// perpendicular).
bool AppendEllipseRing(AcGePoint3dArray& points, const AcGePoint3d& centre, const GeomOval::Evaluation& e,
                       double alongCross, double acrossCross)
{
    AcDbEllipse ellipse;
    if (!GeomHelper::ConstructEllipse(&ellipse, centre, e.axis, e.cross, alongCross, acrossCross))
        return false;
    double start = 0.0;
    double end = 0.0;
    ellipse.getStartParam(start);
    ellipse.getEndParam(end);
    for (int i = 0; i < kRing; ++i)
    {
        AcGePoint3d point;
        if (ellipse.getPointAtParam(start + i * (end - start) / kRing, point) != Acad::eOk)
            return false;
        points.append(point);
    }
    return true;
}

void DrawSide(AcGiCommonDraw* draw, const GeomOval::Evaluation& e, const AcGeVector3d& across, double end1,
              double end2)
{
    const AcGePoint3d tip = AcGePoint3d::kOrigin + e.axis;
    const AcGePoint3d side[] = {AcGePoint3d::kOrigin + across * end1, tip + across * end2,
                                tip - across * end2, AcGePoint3d::kOrigin - across * end1};
    GeomHelper::DrawPolygon(draw, e.placement, 4, side, false);
}
} // namespace

void GeomOval::EvaluateData(AcGeVector3d& axis, AcGeVector3d& cross, AcGeVector3d& second, double& semiAxis1A,
                            double& semiAxis1B, double& semiAxis2A, double& semiAxis2B,
                            AcGeMatrix3d& placement, bool& openEnds) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    frame.Vector(m_strAxis, axis);
    frame.Vector(m_strCrossDirection, cross);
    cross.normalize(AcGeContext::gTol);
    second = axis.crossProduct(cross).normal(AcGeContext::gTol);
    frame.Number(m_strSemiAxis1A, semiAxis1A);
    frame.Number(m_strSemiAxis1B, semiAxis1B);
    frame.Number(m_strSemiAxis2A, semiAxis2A);
    frame.Number(m_strSemiAxis2B, semiAxis2B);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement.setTranslation(origin.asVector());
    frame.Flag(m_strOpenEnds, openEnds);
}

GeomOval::Evaluation GeomOval::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.axis, e.cross, e.second, e.semiAxis1A, e.semiAxis1B, e.semiAxis2A, e.semiAxis2B,
                 e.placement, e.openEnds);
    return e;
}

void GeomOval::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                    const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const Evaluation e = Evaluate();
    // A cross direction along the axis leaves no second direction; NaN fails the size tests as well.
    if (e.axis.length() == 0.0 || e.cross.length() == 0.0 || e.second.length() == 0.0)
        return;
    if (!(e.semiAxis1A > 0.0 && e.semiAxis1B > 0.0 && e.semiAxis2A > 0.0 && e.semiAxis2B > 0.0))
        return;
    if (!FittingFrame::AllFinite(
            {e.axis.x, e.axis.y, e.axis.z, e.semiAxis1A, e.semiAxis1B, e.semiAxis2A, e.semiAxis2B}))
        return;
    const FittingFrame frame(*this);
    if (!hideOrShade && frame.HasOwner())
    {
        const AcGeMatrix3d wcs = frame.Owner()->WcsXform();
        const AcGeVector3d w = (wcs * e.axis).normal(AcGeContext::gTol);
        const AcGeVector3d c = (wcs * e.cross).normal(AcGeContext::gTol);
        const AcGeVector3d unitAxis = e.axis.normal(AcGeContext::gTol);
        const bool equalEnds = e.semiAxis1A == e.semiAxis2A && e.semiAxis1B == e.semiAxis2B;
        const bool atEnd2 = w.isEqualTo(viewDir, AcGeContext::gTol);
        const bool atEnd1 = !atEnd2 && w.isEqualTo(-viewDir, AcGeContext::gTol);
        if ((atEnd2 || atEnd1) && equalEnds)
        {
            // The end ellipse is drawn without a model transform: its centre is placed here.
            if (DrawsBody(drawType))
            {
                if (atEnd2)
                    GeomHelper::DrawEllipse(draw, e.placement * (AcGePoint3d::kOrigin + e.axis), unitAxis,
                                            e.cross, e.semiAxis2A, e.semiAxis2B);
                else
                    GeomHelper::DrawEllipse(draw, e.placement * AcGePoint3d::kOrigin, -unitAxis, e.cross,
                                            e.semiAxis1A, e.semiAxis1B);
            }
            return;
        }
        if (!atEnd2 && !atEnd1 && w.isPerpendicularTo(viewDir, AcGeContext::gTol))
        {
            // Looking along the second cross direction the cross semi-axes show; along the cross direction
            // the second ones.
            if (c.isPerpendicularTo(viewDir, AcGeContext::gTol))
            {
                if (DrawsBody(drawType))
                    DrawSide(draw, e, e.cross, e.semiAxis1A, e.semiAxis2A);
                return;
            }
            if (c.isParallelTo(viewDir, AcGeContext::gTol))
            {
                if (DrawsBody(drawType))
                    DrawSide(draw, e, e.second, e.semiAxis1B, e.semiAxis2B);
                return;
            }
        }
    }
    if (!DrawsBody(drawType))
        return;
    AcGePoint3dArray rings;
    rings.setPhysicalLength(2 * kRing);
    if (!AppendEllipseRing(rings, AcGePoint3d::kOrigin, e, e.semiAxis1A, e.semiAxis1B) ||
        !AppendEllipseRing(rings, AcGePoint3d::kOrigin + e.axis, e, e.semiAxis2A, e.semiAxis2B))
        return;
    // Every edge shows, the generators too: the shell carries no edge data.
    FittingShell shell;
    shell.SetVertices(rings);
    RoundFitting::AddBand(shell, 0, kRing);
    shell.Draw(draw, frame, e.placement);
    if (e.openEnds || !FittingFrame::AllFinite(rings))
        return;
    RoundFitting::DrawDisc(draw, e.placement, rings, 0, kRing, true);
    RoundFitting::DrawDisc(draw, e.placement, rings, kRing, kRing, false);
}
