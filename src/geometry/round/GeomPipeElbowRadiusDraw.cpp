// GeomPipeElbowRadius: evaluation of the pipe radius elbow and its drawing: the end faces and the heel and
// throat arcs seen along the bend axis, otherwise the shell of rings whose centre-line radius and diameter
// change evenly from inlet to outlet about one bend centre.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/round/GeomPipeElbowRadius.h"
#include "geometry/round/RoundFitting.h"

#include <cmath>
#include <numbers>

namespace
{
// Turns the elbow's texts into numbers and draws them in a local frame with the inlet centre at
// the origin, the run along +X and the bend toward +Y. Draw evaluates first, rejects sizes it
// cannot build, then derives the centre line that both views share. The view along the bend axis
// needs only three stations of it; the shell samples it once per segment boundary. Nothing is
// cached between draws.
constexpr int kRing = RoundFitting::kRingPoints;
constexpr double kQuarterTurn = std::numbers::pi / 2.0;

// The centre line: radius r0 at the inlet and r1 at the outlet about the bend centre K = (0, r0, 0), so that
// both centre-to-end lengths hold; E is the outlet face centre.
struct CentreLine
{
    double radius0 = 0.0;
    double radius1 = 0.0;
    AcGePoint3d centre;
    AcGePoint3d outlet;
};

// Solves K + r1 * (sin, -cos) = E for the two radii, so the outlet face centre lies r1 from K on
// the ray turned by the angle. Lengths 2 and 3 at 90 degrees give r0 = 3, r1 = 2, K = (0, 3, 0)
// and E = (2, 3, 0). The angle must not be zero, since both formulas divide by its sine and
// tangent.
CentreLine CentreLineOf(double angle, double centerToEnd1, double centerToEnd2)
{
    CentreLine c;
    // At a quarter turn the tangent terms vanish and each radius is simply the other end's length;
    // the branch gives that without rounding.
    if (angle == kQuarterTurn)
    {
        c.radius0 = centerToEnd2;
        c.radius1 = centerToEnd1;
    }
    else
    {
        c.radius0 = centerToEnd2 / std::sin(angle) + centerToEnd1 / std::tan(angle);
        c.radius1 = centerToEnd1 / std::sin(angle) + centerToEnd2 / std::tan(angle);
    }
    c.centre.set(0, c.radius0, 0);
    c.outlet.set(centerToEnd1 + centerToEnd2 * std::cos(angle), centerToEnd2 * std::sin(angle), 0);
    return c;
}

void DrawLine(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& from,
              const AcGePoint3d& to)
{
    const AcGePoint3d points[2] = {from, to};
    GeomHelper::DrawPolyline(draw, matrix, 2, points, nullptr, -1);
}

AcGePoint3d AtLevel(const AcGePoint3d& point, double z)
{
    return AcGePoint3d(point.x, point.y, z);
}
} // namespace

void GeomPipeElbowRadius::EvaluateData(AcGeVector3d& bendAxis, double& angle, double& diameter1,
                                       double& diameter2, double& centerToEnd1, double& centerToEnd2,
                                       int& segments, AcGeMatrix3d& placement, bool& openEnds) const
{
    const FittingFrame frame(*this);
    // Without an owner the caller's presets stand and the texts are not read: the diameters are
    // then 1, not the 1.315 of the default texts.
    if (!frame.HasOwner())
        return;
    frame.Vector(m_strBendAxis, bendAxis);
    bendAxis.normalize(AcGeContext::gTol);
    frame.Angle(m_strAngle, angle);
    frame.Number(m_strDiameter1, diameter1);
    frame.Number(m_strDiameter2, diameter2);
    frame.Number(m_strCenterToEnd1, centerToEnd1);
    frame.Number(m_strCenterToEnd2, centerToEnd2);
    frame.Integer(m_strSegments, segments);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    // Needs the bend axis already evaluated and normalised above.
    placement = RoundFitting::BendPlacement(origin, AcGeVector3d::kXAxis, bendAxis);
    frame.Flag(m_strOpenEnds, openEnds);
}

GeomPipeElbowRadius::Evaluation GeomPipeElbowRadius::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.bendAxis, e.angle, e.diameter1, e.diameter2, e.centerToEnd1, e.centerToEnd2, e.segments,
                 e.placement, e.openEnds);
    return e;
}

bool GeomPipeElbowRadius::HasSilhouetteLines() const
{
    return RoundFitting::SilhouetteToggle();
}

void GeomPipeElbowRadius::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                               const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const RoundFitting::EdgeToggles toggles = RoundFitting::ReadToggles(hideOrShade);
    const Evaluation e = Evaluate();
    // Written as a negated range so that a NaN angle is refused too; the size test below works the
    // same way.
    if (FittingFrame::IsDegenerate(e.placement) || !(e.angle > 0.0 && e.angle <= kQuarterTurn))
        return;
    if (!(e.diameter1 > 0.0 && e.diameter2 > 0.0 && e.centerToEnd1 > 0.0 && e.centerToEnd2 > 0.0))
        return;
    const CentreLine c = CentreLineOf(e.angle, e.centerToEnd1, e.centerToEnd2);
    // Infinite sizes pass the tests above, and a tiny angle can overflow the radii; both stop
    // here.
    if (!FittingFrame::AllFinite({c.radius0, c.radius1, c.outlet.x, c.outlet.y, e.diameter1, e.diameter2}))
        return;
    const FittingFrame frame(*this);
    using Axis = FittingFrame::ViewAxis;
    const Axis seen = frame.FindViewAxis(e.placement, viewDir, hideOrShade, {Axis::kPlusZ, Axis::kMinusZ});
    if (seen != Axis::kNoAxis)
    {
        if (!DrawsBody(drawType))
            return;
        // Puts the outline on the side of the bend plane that the view axis names, half the local
        // diameter away from it.
        const double s = seen == Axis::kPlusZ ? 1.0 : -1.0;
        const double half = e.angle / 2.0;
        // Halfway round, at the mean radius: the same centre the shell would give a ring at half
        // the angle.
        const AcGePoint3d middle =
            c.centre + AcGeVector3d(std::sin(half), -std::cos(half), 0) * ((c.radius0 + c.radius1) / 2.0);
        const AcGeVector3d inMiddle = (c.centre - middle).normal(AcGeContext::gTol);
        const AcGeVector3d inOutlet = (c.centre - c.outlet).normal(AcGeContext::gTol);
        const double z0 = s * e.diameter1 / 2.0;
        // Half of the mean diameter: ends of 2 and 1 give levels 1, 0.75 and 0.5.
        const double z1 = s * (e.diameter1 + e.diameter2) / 4.0;
        const double z2 = s * e.diameter2 / 2.0;
        const double across1 = (e.diameter1 + e.diameter2) / 4.0;
        const AcGePoint3d heel0(0, -e.diameter1 / 2.0, z0);
        const AcGePoint3d throat0(0, e.diameter1 / 2.0, z0);
        const AcGePoint3d heel1 = AtLevel(middle - inMiddle * across1, z1);
        const AcGePoint3d throat1 = AtLevel(middle + inMiddle * across1, z1);
        const AcGePoint3d heel2 = AtLevel(c.outlet - inOutlet * (e.diameter2 / 2.0), z2);
        const AcGePoint3d throat2 = AtLevel(c.outlet + inOutlet * (e.diameter2 / 2.0), z2);
        DrawLine(draw, e.placement, heel0, throat0);
        DrawLine(draw, e.placement, heel2, throat2);
        // Both arcs share their end points with the face lines, so the outline closes at the
        // corners even when the diameters differ.
        GeomHelper::DrawCircularArc(draw, e.placement, heel0, heel1, heel2, kAcGiArcSimple);
        GeomHelper::DrawCircularArc(draw, e.placement, throat0, throat1, throat2, kAcGiArcSimple);
        return;
    }
    if (!DrawsBody(drawType))
        return;
    // One segment per 10 degrees unless a count is given; at least one, at most what the ring cap allows.
    double wanted = e.segments;
    // An empty text overrides the evaluated count: 45 degrees gives 4 segments, while 5 degrees
    // gives 0, which the next step raises to 1.
    if (m_strSegments.IsEmpty())
        wanted = std::trunc(e.angle / RoundFitting::kRingStep);
    const int segments = FittingFrame::BoundedCount(std::max(1.0, wanted), RoundFitting::kMaximumRings);
    // The loop below divides by the count.
    if (segments < 1)
        return;
    AcGePoint3dArray points;
    // Only reserves room; the rings are appended from index 0, so ring i starts at vertex i *
    // kRing.
    points.setPhysicalLength((segments + 1) * kRing);
    for (int i = 0; i <= segments; ++i)
    {
        const double along = static_cast<double>(i) / segments;
        const double turn = i * e.angle / segments;
        // The last ring gets radius r1 at the full angle, so its centre falls on the outlet face
        // centre.
        const double radius = c.radius0 + (c.radius1 - c.radius0) * along;
        const double diameter = e.diameter1 + (e.diameter2 - e.diameter1) * along;
        const AcGePoint3d centre = c.centre + AcGeVector3d(std::sin(turn), -std::cos(turn), 0) * radius;
        AcGeVector3d axis = AcGeVector3d::kXAxis;
        // The ring's normal turns with the bend, which keeps each ring in the plane through the
        // bend axis and its own centre.
        axis.rotateBy(turn, AcGeVector3d::kZAxis);
        // Each ring starts on the throat side, toward the bend centre, and turns over the top.
        RoundFitting::AppendRing(points, centre,
                                 (c.centre - centre).normal(AcGeContext::gTol) * (diameter / 2.0), axis);
    }
    // Edge data is needed here so that inner rings can be hidden.
    FittingShell shell(true);
    shell.SetVertices(points);
    // With a single segment both end flags are true and both rings show.
    for (int i = 0; i < segments; ++i)
    {
        // Only the inlet and outlet rings show; the rings between segments are hidden.
        const int band =
            RoundFitting::AddBand(shell, i * kRing, (i + 1) * kRing, kRing, i == 0, i == segments - 1);
        if (toggles.quarterLines)
            RoundFitting::ShowQuarterLines(shell, band, kRing, true);
    }
    if (!e.openEnds)
    {
        // The discs reuse the first and last rings' vertices, so they meet the wall exactly.
        RoundFitting::AddDisc(shell, 0, kRing, true);
        RoundFitting::AddDisc(shell, segments * kRing, kRing, false);
    }
    shell.Draw(draw, frame, e.placement, toggles.silhouettes, &viewDir);
}
