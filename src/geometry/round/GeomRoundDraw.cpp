// GeomRound: evaluation of the straight round piece and its drawing: the circle of the end seen end-on, the
// side silhouette seen from the side, or the shell of two rings with its end discs; the sleeves of a
// connected male coupler vanish and a round end cap is drawn as a flat disc.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/round/GeomRound.h"
#include "geometry/round/RoundFitting.h"

namespace
{
// An axis shorter than this is no axis: the piece has no length.
constexpr double kMinimumAxisLength = 1e-8;
constexpr const wchar_t* kRoundLibrary = L"Round";
constexpr const wchar_t* kEndCapName = L"End Cap";
constexpr int kRing = RoundFitting::kRingPoints;

// The two rings of a piece in local coordinates: ring 1 around the origin, ring 2 around the axis's end
// moved by the offset along local Z.
AcGePoint3dArray Rings(const GeomRound::Evaluation& e)
{
    const AcGeVector3dArray directions = RoundFitting::AxisRingDirections(e.axis);
    AcGePoint3dArray points;
    points.setPhysicalLength(2 * kRing);
    for (const AcGeVector3d& direction : directions)
        points.append(AcGePoint3d::kOrigin + direction * e.radius1);
    const AcGePoint3d end2 = AcGePoint3d::kOrigin + AcGeVector3d::kZAxis * e.offset + e.axis;
    for (const AcGeVector3d& direction : directions)
        points.append(end2 + direction * e.radius2);
    return points;
}

bool IsRoundEndCap(const TKVREntity* owner)
{
    return owner != nullptr && owner->m_strLibrary == kRoundLibrary && owner->m_strPart == kEndCapName;
}
} // namespace

void GeomRound::EvaluateData(AcGeVector3d& axis, double& radius1, double& radius2, double& offset,
                             AcGeMatrix3d& placement, bool& openEnd1, bool& openEnd2) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    frame.Vector(m_strAxis, axis);
    frame.Number(m_strRadius1, radius1);
    frame.Number(m_strRadius2, radius2);
    frame.Number(m_strOffset, offset);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement.setTranslation(origin.asVector());
    frame.Flag(m_strOpenEnd1, openEnd1);
    frame.Flag(m_strOpenEnd2, openEnd2);
}

GeomRound::Evaluation GeomRound::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.axis, e.radius1, e.radius2, e.offset, e.placement, e.openEnd1, e.openEnd2);
    return e;
}

bool GeomRound::HasSilhouetteLines() const
{
    return RoundFitting::SilhouetteToggle();
}

void GeomRound::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                     const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr || RoundFitting::IsConnectedCouplerSleeve(*this))
        return;
    const RoundFitting::EdgeToggles toggles = RoundFitting::ReadToggles(hideOrShade);
    Evaluation e = Evaluate();
    const FittingFrame frame(*this);
    // A piece without length is drawn only as a round end cap: a flat disc facing -X.
    bool endCap = false;
    if (!(e.axis.length() >= kMinimumAxisLength))
    {
        if (!IsRoundEndCap(frame.Owner()))
            return;
        endCap = true;
        e.axis = AcGeVector3d::kXAxis;
    }
    const AcGePoint3dArray rings = Rings(e);
    if (!FittingFrame::AllFinite(rings) || !FittingFrame::AllFinite({e.radius1, e.radius2, e.offset}))
        return;
    const bool inHiddenLineRun = TKVREntity::InHLRRun();
    const bool uniform = e.radius1 == e.radius2 && e.offset == 0.0;
    const AcGeVector3d unitAxis = e.axis.normal(AcGeContext::gTol);

    if (!hideOrShade && frame.HasOwner())
    {
        const AcGeTol tol = RoundFitting::ViewTolerance();
        const AcGeMatrix3d wcs = frame.Owner()->WcsXform();
        const AcGeVector3d w = (wcs * e.axis).normal(AcGeContext::gTol);
        // Seen end-on only a piece of one size without offset shows a circle; otherwise the shell follows.
        bool outlineCase = false;
        if (w.isEqualTo(viewDir, tol) && !inHiddenLineRun && !endCap)
        {
            outlineCase = uniform;
            if (outlineCase && DrawsBody(drawType))
                GeomHelper::DrawCircle(draw, e.placement, AcGePoint3d::kOrigin + e.axis, e.radius2, unitAxis,
                                       frame.Owner());
        }
        else if ((w.isEqualTo(-viewDir, tol) || (endCap && w.isParallelTo(viewDir, tol))) && !inHiddenLineRun)
        {
            outlineCase = uniform;
            if (outlineCase && DrawsBody(drawType))
                GeomHelper::DrawCircle(draw, e.placement, AcGePoint3d::kOrigin, e.radius1, -unitAxis,
                                       frame.Owner());
        }
        else if (w.isPerpendicularTo(viewDir, tol) && e.offset == 0.0)
        {
            outlineCase = true;
            AcGeVector3d across = w.crossProduct(viewDir);
            across.transformBy(wcs.inverse()).normalize(AcGeContext::gTol);
            if (DrawsBody(drawType))
            {
                if (endCap)
                {
                    // The cap seen edge-on.
                    const AcGePoint3d line[] = {AcGePoint3d::kOrigin + across * e.radius1,
                                                AcGePoint3d::kOrigin - across * e.radius1};
                    GeomHelper::DrawPolyline(draw, e.placement, 2, line, nullptr, -1);
                }
                else
                {
                    const AcGePoint3d end2 = AcGePoint3d::kOrigin + e.axis;
                    const AcGePoint3d side[] = {AcGePoint3d::kOrigin + across * e.radius1,
                                                end2 + across * e.radius2, end2 - across * e.radius2,
                                                AcGePoint3d::kOrigin - across * e.radius1};
                    GeomHelper::DrawPolygon(draw, e.placement, 4, side, false);
                }
            }
        }
        if (outlineCase)
            return;
    }
    if (!DrawsBody(drawType))
        return;
    if (!endCap)
    {
        FittingShell shell(true);
        shell.SetVertices(rings);
        const int band = RoundFitting::AddBand(shell, 0, kRing);
        if (toggles.quarterLines)
            RoundFitting::ShowQuarterLines(shell, band);
        shell.Draw(draw, frame, e.placement, toggles.silhouettes, &viewDir);
    }
    // The discs are drawn apart from the shell, end 1 reversed so that it faces out of end 1.
    const bool disc1 = endCap ? !e.openEnd1 || !e.openEnd2 : !e.openEnd1;
    if (disc1)
        RoundFitting::DrawDisc(draw, e.placement, rings, 0, kRing, true);
    if (!e.openEnd2 && !endCap)
        RoundFitting::DrawDisc(draw, e.placement, rings, kRing, kRing, false);
}
