// GeomRoundOffset: evaluation of the round offset and its drawing: the middle section is tilted so that it
// keeps its full diameter across the displacement, its ends cut by two mitre planes; seen along local Z the
// outline with both mitre lines, otherwise the shell of four rings.
#include "ge/AcGePlane.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/round/GeomRoundOffset.h"
#include "geometry/round/RoundFitting.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr int kRing = RoundFitting::kRingPoints;

// The mitres of an offset: the set-back of each mitre at the wall and the common normal of both planes.
struct Mitres
{
    double setBack = 0.0;
    AcGeVector3d normal;
    AcGePoint3d first;
    AcGePoint3d second;
};

// The tilt of the middle section that keeps its full diameter 2r across a displacement s over the middle
// length m.
double Tilt(double radius, double middle, double displacement)
{
    const double across = 2.0 * radius - displacement;
    return std::numbers::pi / 2.0 - std::atan(across / middle) -
           std::acos(2.0 * radius / std::sqrt(middle * middle + across * across));
}

// False when the tilt has no value (the arc cosine of a number above 1: a short middle with a small
// displacement) or any part of the mitres is not finite.
bool MitresOf(const GeomRoundOffset::Evaluation& e, Mitres& m)
{
    const double middle = e.length - e.collar1 - e.collar2;
    const double total = std::hypot(e.offsetY, e.offsetZ);
    m.setBack = 2.0 * e.radius * std::tan(Tilt(e.radius, middle, total) / 2.0);
    if (m.setBack < 0.0 || m.setBack >= middle)
        m.setBack = 0.0;
    // Each tilt for the size of its displacement, turned the other way for a displacement below 0.
    const double tiltY = (e.offsetY < 0.0 ? -1.0 : 1.0) * Tilt(e.radius, middle, std::fabs(e.offsetY));
    const double tiltZ = (e.offsetZ < 0.0 ? -1.0 : 1.0) * Tilt(e.radius, middle, std::fabs(e.offsetZ));
    m.normal = AcGeVector3d::kXAxis;
    m.normal.rotateBy(tiltY / 2.0, AcGeVector3d::kZAxis);
    m.normal.rotateBy(tiltZ / 2.0, -AcGeVector3d::kYAxis);
    m.normal.normalize(AcGeContext::gTol);
    m.first.set(e.collar1 + m.setBack / 2.0, 0, 0);
    m.second.set(e.length - e.collar2 - m.setBack / 2.0, e.offsetY, e.offsetZ);
    return FittingFrame::AllFinite({m.setBack, tiltY, tiltZ, m.normal.x, m.normal.y, m.normal.z, e.radius,
                                    e.length, e.collar1, e.collar2, e.offsetY, e.offsetZ});
}

void DrawPlan(AcGiCommonDraw* draw, const GeomRoundOffset::Evaluation& e, const Mitres& m)
{
    const double r = e.radius;
    const double l = e.length;
    const double dy = e.offsetY;
    const AcGePoint3d q[] = {AcGePoint3d(0, -r, 0),
                             AcGePoint3d(e.collar1 + m.setBack, -r, 0),
                             AcGePoint3d(l - e.collar2, dy - r, 0),
                             AcGePoint3d(l, dy - r, 0),
                             AcGePoint3d(l, dy + r, 0),
                             AcGePoint3d(l - e.collar2 - m.setBack, dy + r, 0),
                             AcGePoint3d(e.collar1, r, 0),
                             AcGePoint3d(0, r, 0)};
    GeomHelper::DrawPolygon(draw, e.placement, 8, q, false);
    const AcGePoint3d start[] = {q[1], q[6]};
    GeomHelper::DrawPolyline(draw, e.placement, 2, start, nullptr, -1);
    const AcGePoint3d end[] = {q[2], q[5]};
    GeomHelper::DrawPolyline(draw, e.placement, 2, end, nullptr, -1);
}
} // namespace

void GeomRoundOffset::EvaluateData(double& radius, double& length, double& collar1, double& collar2,
                                   double& offsetY, double& offsetZ, AcGeMatrix3d& placement) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    AcGeVector3d x;
    frame.Vector(m_strDirection, x);
    x.normalize(AcGeContext::gTol);
    // Y = Z x X, computed as the negation of X x Z; no special case for a direction along Z.
    const AcGeVector3d y = (-x.crossProduct(AcGeVector3d::kZAxis)).normal(AcGeContext::gTol);
    const AcGeVector3d z = x.crossProduct(y).normal(AcGeContext::gTol);
    placement.setCoordSystem(origin, x, y, z);
    frame.Number(m_strRadius, radius);
    frame.Number(m_strLength, length);
    frame.Number(m_strCollar1, collar1);
    frame.Number(m_strCollar2, collar2);
    frame.Number(m_strOffsetY, offsetY);
    frame.Number(m_strOffsetZ, offsetZ);
}

GeomRoundOffset::Evaluation GeomRoundOffset::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.radius, e.length, e.collar1, e.collar2, e.offsetY, e.offsetZ, e.placement);
    return e;
}

bool GeomRoundOffset::HasSilhouetteLines() const
{
    return RoundFitting::SilhouetteToggle();
}

void GeomRoundOffset::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                           const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const RoundFitting::EdgeToggles toggles = RoundFitting::ReadToggles(hideOrShade);
    const Evaluation e = Evaluate();
    // A direction along Z (or none) leaves the placement without Y and Z: nothing to draw in.
    if (FittingFrame::IsDegenerate(e.placement))
        return;
    Mitres mitres;
    if (!MitresOf(e, mitres))
        return;
    const FittingFrame frame(*this);
    if (!hideOrShade && e.offsetZ == 0.0 &&
        frame.WorldAxis(e.placement, FittingFrame::kPlusZ).isParallelTo(viewDir, AcGeContext::gTol))
    {
        if (DrawsBody(drawType))
            DrawPlan(draw, e, mitres);
        return;
    }
    if (!DrawsBody(drawType))
        return;
    // Ring 0 at the start and ring 3 at the displaced end, each from -Y about +X; rings 1 and 2 are their
    // sections in the mitre planes.
    AcGePoint3dArray v;
    v.setPhysicalLength(4 * kRing);
    const AcGeVector3d start = -AcGeVector3d::kYAxis * e.radius;
    RoundFitting::AppendRing(v, AcGePoint3d::kOrigin, start, AcGeVector3d::kXAxis);
    const AcGePlane first(mitres.first, mitres.normal);
    const AcGePlane second(mitres.second, mitres.normal);
    for (int k = 0; k < kRing; ++k)
        v.append(v[k].project(first, AcGeVector3d::kXAxis));
    AcGePoint3dArray end;
    RoundFitting::AppendRing(end, AcGePoint3d(e.length, e.offsetY, e.offsetZ), start, AcGeVector3d::kXAxis);
    for (int k = 0; k < kRing; ++k)
        v.append(end[k].project(second, -AcGeVector3d::kXAxis));
    v.append(end);

    FittingShell shell(true);
    shell.SetVertices(v);
    // The top and bottom generators always show; the two side ones only with the quarter lines and when the
    // offset is not seen along its local Y.
    const AcGeVector3d yWorld = frame.WorldAxis(e.placement, FittingFrame::kPlusY);
    const bool sides =
        toggles.quarterLines && (hideOrShade || (!yWorld.isEqualTo(viewDir, AcGeContext::gTol) &&
                                                 !yWorld.isEqualTo(-viewDir, AcGeContext::gTol)));
    for (int band = 0; band < 3; ++band)
    {
        const int edge = RoundFitting::AddBand(shell, band * kRing, (band + 1) * kRing);
        for (const int position : {9, 27})
            RoundFitting::ShowGenerator(shell, edge, position);
        if (sides)
        {
            for (const int position : {0, 18})
                RoundFitting::ShowGenerator(shell, edge, position);
        }
    }
    shell.Draw(draw, frame, e.placement, toggles.silhouettes, &viewDir);
}
