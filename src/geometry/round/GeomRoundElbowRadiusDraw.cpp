// GeomRoundElbowRadius: evaluation of the round radius elbow and its drawing: the plan outline seen along the
// bend axis (lines and arcs, one polygon, or one quadrilateral per gore), the side outlines seen along its
// other axes, and the shell of round rings from anywhere else.
//
// The smooth shell follows the plan outline: its rings lie in radial planes about the bend centre, each
// reaching from the throat to where the plan's heel crosses that plane, so a reducing elbow narrows from the
// inlet diameter to the outlet diameter as its plan does, and both faces meet the ducts connected there.
//
// A gored elbow's shell follows its own plan outline: the outline draws N straight gores between the radial
// lines at 0, g, ..., theta about the corrected bend centre (sizes divided by cos(g/2), so that each gore's
// walls touch the true throat and heel arcs at its middle). The shell's rings therefore lie in those radial
// planes, each the ellipse in which the gores meet there (the diameter along the bend axis, the diameter over
// cos(g/2) across it). The straight extensions are the duct itself: round, of the duct's diameter, from the
// end faces to the bend's end planes, where a flat ring steps out to the gores' wider section. So the end
// faces are the section of the duct connected there, and the plan draws the extensions as that duct.
//
// Gored or smooth, the bend starts after the inlet extension (the uncorrected length) and the shell keeps
// both straight extensions; the gores of the plan start where the shell's do.
//
// Drawn as one polygon, the plan lies in one plane, on the viewer's side of the whole body (the level of the
// larger end), with the corners the lines-and-arcs form has: a narrowing heel's outlet corner and a widening
// heel's inlet corner are kept even without an extension.
#include "geometry/BendOutline.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/round/GeomRoundElbowRadius.h"
#include "geometry/round/RoundFitting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// A part not yet in a drawing draws its smooth shell with rings of this many points and half the segments,
// though none turning through more than this (the draft of a quarter turn: four), so that its chords keep
// near its plan's arcs: halving a short bend's few segments would leave one chord across 30 degrees.
constexpr int kDraftRing = 18;
constexpr double kDraftSegmentAngle = std::numbers::pi / 8.0;
constexpr double kHalfPi = std::numbers::pi / 2.0;

using Axis = FittingFrame::ViewAxis;
using Evaluation = GeomRoundElbowRadius::Evaluation;

// The evaluated elbow with its segment count settled and the gore correction applied, and the sizes before
// the correction: the smooth shell's, and the inlet extension that every shell and the gores start after.
struct Elbow
{
    Evaluation e;
    double diameter1 = 1.0;
    double throatRadius = 4.0;
    double extension1 = 0.0;
    double goreAngle = 0.0;
};

// Evaluates and checks the elbow; false when nothing is drawn.
bool Prepare(const GeomRoundElbowRadius& elbow, const CString& segmentText, Elbow& out)
{
    Evaluation& e = out.e;
    e = elbow.Evaluate();
    if (segmentText.IsEmpty())
    {
        // One segment per 10 degrees of bend, at least one.
        const double wanted = std::max(1.0, std::trunc(e.angle / RoundFitting::kRingStep));
        e.segments = FittingFrame::BoundedCount(wanted, RoundFitting::kMaximumRings);
        if (e.segments < 1)
            return false;
    }
    else if (e.segments > RoundFitting::kMaximumRings)
    {
        return false;
    }
    out.diameter1 = e.diameter1;
    out.throatRadius = e.throatRadius;
    out.extension1 = e.extension1;
    if (e.gored && e.segments >= 1)
    {
        out.goreAngle = e.angle / e.segments;
        const double widening = std::cos(out.goreAngle / 2.0);
        e.diameter1 /= widening;
        e.diameter2 /= widening;
        e.throatRadius /= widening;
        e.extension1 = 0.0;
    }
    if (FittingFrame::IsDegenerate(e.placement))
        return false;
    if (!(e.throatRadius > 0.0 && e.angle > 0.0 && e.diameter1 > 0.0 && e.diameter2 > 0.0) || e.segments < 1)
        return false;
    return FittingFrame::AllFinite({e.throatRadius, e.angle, e.diameter1, e.diameter2, e.extension1,
                                    e.extension2, out.diameter1, out.throatRadius, out.extension1});
}

// The draft's share of a full count of segments over the angle: half of them, but at least as many as keep
// each within kDraftSegmentAngle, and never more than the full count.
int DraftSegments(int segments, double angle)
{
    const double fine = std::ceil(angle / kDraftSegmentAngle - 1e-9);
    if (!(fine < segments))
        return segments;
    return std::max({1, segments / 2, static_cast<int>(fine)});
}

// The placement moved along local x to the start of the bend, past the inlet extension: the shells and the
// gores are built from there.
AcGeMatrix3d FromBendStart(const Elbow& b)
{
    return b.e.placement * AcGeMatrix3d::translation(AcGeVector3d(b.extension1, 0, 0));
}

// The centre of a gored bend's last joint, from the start of the bend: the inlet's centre turned through the
// bend about the corrected centre.
AcGePoint3d GoredEndCentre(const Elbow& b, const BendOutline& bend)
{
    return AcGePoint3d(AcGePoint3d::kOrigin).rotateBy(b.e.angle, AcGeVector3d::kZAxis, bend.Centre());
}

void DrawLine(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& from,
              const AcGePoint3d& to)
{
    const AcGePoint3d points[2] = {from, to};
    GeomHelper::DrawPolyline(draw, matrix, 2, points, nullptr, -1);
}

void DrawPlan(AcGiCommonDraw* draw, const GeomRoundElbowRadius& elbow, const Elbow& b,
              const BendOutline& bend, bool fromBelow)
{
    const Evaluation& e = b.e;
    const double s = fromBelow ? -1.0 : 1.0;
    if (e.gored)
    {
        // One quadrilateral per gore between the radial lines at i g and (i + 1) g, and the straight
        // extensions as the duct they are, from the end faces to the bend's end planes.
        const double level = s * e.diameter1 / 2.0;
        const AcGePoint3d heel(0, -e.diameter1 / 2.0, level);
        const AcGePoint3d throat(0, e.diameter1 / 2.0, level);
        const AcGePoint3d centre = bend.Centre();
        const AcGeMatrix3d matrix = FromBendStart(b);
        for (int i = 0; i < e.segments; ++i)
        {
            const double from = i * b.goreAngle;
            const double to = (i + 1) * b.goreAngle;
            const AcGePoint3d gore[] = {AcGePoint3d(heel).rotateBy(from, AcGeVector3d::kZAxis, centre),
                                        AcGePoint3d(throat).rotateBy(from, AcGeVector3d::kZAxis, centre),
                                        AcGePoint3d(throat).rotateBy(to, AcGeVector3d::kZAxis, centre),
                                        AcGePoint3d(heel).rotateBy(to, AcGeVector3d::kZAxis, centre)};
            GeomHelper::DrawPolygon(draw, matrix, 4, gore, false);
        }
        const double half = b.diameter1 / 2.0;
        const auto drawDuct = [&](const AcGePoint3d& from, const AcGeVector3d& along, double length)
        {
            if (!(length > 0.0))
                return;
            const AcGeVector3d across = AcGeVector3d::kZAxis.crossProduct(along) * half;
            const AcGeVector3d up(0, 0, level);
            const AcGePoint3d duct[] = {from - across + up, from - across + along * length + up,
                                        from + across + along * length + up, from + across + up};
            GeomHelper::DrawPolygon(draw, matrix, 4, duct, false);
        };
        drawDuct(AcGePoint3d(-b.extension1, 0, 0), AcGeVector3d::kXAxis, b.extension1);
        drawDuct(GoredEndCentre(b, bend), bend.OutletDirection(), e.extension2);
        return;
    }
    if (elbow.m_pOwner->DrawPolygonInPlan())
    {
        // One plane, on the viewer's side of the whole body.
        const double level = s * std::max(e.diameter1, e.diameter2) / 2.0;
        const BendOutline::Plan flat = bend.PlanAt(level, level, level);
        const AcGePoint3dArray points = bend.PolygonPoints(elbow, flat, BendOutline::kEndsWithStraightPieces);
        GeomHelper::DrawPolygon(draw, e.placement, static_cast<unsigned int>(points.length()),
                                points.asArrayPtr(), false);
        return;
    }
    const BendOutline::Plan plan =
        bend.PlanAt(s * e.diameter1 / 2.0, s * (e.diameter1 + e.diameter2) / 4.0, s * e.diameter2 / 2.0);
    bend.DrawLinesAndArcs(draw, e.placement, plan);
}

// Seen along local Y: the top and bottom lines to the bend's side extent, the inlet face, and the outlet
// face's visible half (heel side) or both halves (throat side), or the cap of a bend beyond a quarter turn.
void DrawSideAlongY(AcGiCommonDraw* draw, const Evaluation& e, bool throatSide)
{
    const double d = e.diameter1;
    const double r = d / 2.0;
    const double theta = e.angle;
    const double reach = e.throatRadius + r;
    const double xc = e.extension1 + reach * std::sin(theta) + e.extension2 * std::cos(theta);
    const double xe = theta <= kHalfPi ? xc : e.extension1 + reach;
    const AcGeMatrix3d& m = e.placement;
    DrawLine(draw, m, AcGePoint3d(0, 0, r), AcGePoint3d(xe, 0, r));
    DrawLine(draw, m, AcGePoint3d(0, 0, -r), AcGePoint3d(xe, 0, -r));
    DrawLine(draw, m, AcGePoint3d(0, 0, r), AcGePoint3d(0, 0, -r));
    const AcGePoint3d centre(xc, 0, 0);
    const double minor = r * std::sin(theta);
    const auto drawCap = [&]
    {
        GeomHelper::DrawCircularArc(draw, m, AcGePoint3d(xe, 0, r), AcGePoint3d(xe + r, 0, 0),
                                    AcGePoint3d(xe, 0, -r), kAcGiArcSimple);
    };
    if (!throatSide)
    {
        if (theta <= kHalfPi)
            GeomHelper::DrawEllipticalArc(draw, m, centre, AcGeVector3d::kYAxis, r, minor, 0.0,
                                          std::numbers::pi, kHalfPi, kAcGiArcSimple);
        else
            drawCap();
        return;
    }
    GeomHelper::DrawEllipticalArc(draw, m, centre, AcGeVector3d::kYAxis, r, minor, 0.0, std::numbers::pi,
                                  kHalfPi, kAcGiArcSimple);
    GeomHelper::DrawEllipticalArc(draw, m, centre, AcGeVector3d::kYAxis, r, minor, std::numbers::pi, 0.0,
                                  kHalfPi, kAcGiArcSimple);
    if (theta > kHalfPi)
        drawCap();
}

// Seen along local X: the top and bottom lines to the outlet's height across, the inlet face (whole when
// facing it, its heel half from behind) and the outlet face's ellipse halves.
void DrawSideAlongX(AcGiCommonDraw* draw, const Evaluation& e, bool facingInlet, const TKVREntity* owner)
{
    const double r = e.diameter1 / 2.0;
    const double theta = e.angle;
    const double reach = e.throatRadius + r;
    const double yc = reach - reach * std::cos(theta) + e.extension2 * std::sin(theta);
    const AcGeMatrix3d& m = e.placement;
    const bool quarterTurn = theta == kHalfPi;
    DrawLine(draw, m, AcGePoint3d(0, 0, r), AcGePoint3d(0, yc, r));
    DrawLine(draw, m, AcGePoint3d(0, 0, -r), AcGePoint3d(0, yc, -r));
    if (quarterTurn)
        DrawLine(draw, m, AcGePoint3d(0, yc, r), AcGePoint3d(0, yc, -r));
    const AcGePoint3d centre(0, yc, 0);
    const double minor = r * std::sin(theta);
    const auto drawOutletArc = [&](double start, double end)
    {
        GeomHelper::DrawEllipticalArc(draw, m, centre, AcGeVector3d::kXAxis, r, minor, start, end, kHalfPi,
                                      kAcGiArcSimple);
    };
    if (facingInlet)
    {
        GeomHelper::DrawCircle(draw, m, AcGePoint3d::kOrigin, r, -AcGeVector3d::kXAxis, owner);
        if (quarterTurn)
            return;
        drawOutletArc(std::numbers::pi, 0.0);
        if (theta > kHalfPi)
            drawOutletArc(0.0, std::numbers::pi);
        return;
    }
    GeomHelper::DrawCircularArc(draw, m, AcGePoint3d(0, 0, r), AcGePoint3d(0, -r, 0), AcGePoint3d(0, 0, -r),
                                kAcGiArcSimple);
    if (quarterTurn)
        return;
    drawOutletArc(std::numbers::pi, 0.0);
    if (theta < kHalfPi)
        drawOutletArc(0.0, std::numbers::pi);
}

// The smooth shell, from the start of the bend: one ring in each radial plane about the bend centre, then
// the inlet and outlet face rings. Each ring reaches across the plan outline, from the throat to the heel
// where that radial line meets it (BendOutline::HeelDistance): on a reducing elbow the sizes change as the
// plan shows them, the throat wall running on unchanged. The face rings are the inlet and outlet sections
// themselves, the inlet diameter at the inlet face and the outlet diameter across the plan's outlet face.
AcGePoint3dArray SmoothRings(const Elbow& b, const BendOutline& bend, int segments, int n)
{
    const Evaluation& e = b.e;
    // A ring starts on the throat side (+Y) and turns about local X: a quarter of the ring on top (+Z).
    const double step = 2.0 * std::numbers::pi / n;
    AcGeVector3dArray around;
    around.setPhysicalLength(n);
    AcGeVector3d running = AcGeVector3d::kYAxis;
    for (int k = 0; k < n; ++k)
    {
        around.append(running);
        running.rotateBy(step, AcGeVector3d::kXAxis);
    }
    const AcGePoint3d pivot(0, b.throatRadius + b.diameter1 / 2.0, 0);
    AcGePoint3dArray points;
    points.setPhysicalLength((segments + 3) * n);
    // A ring of the diameter built at the start of the bend with its throat side on the inlet's, turned into
    // place and moved on.
    const auto appendRing = [&](double turn, double diameter, const AcGeVector3d& moved)
    {
        const AcGePoint3d centre(0, (b.diameter1 - diameter) / 2.0, 0);
        for (const AcGeVector3d& direction : around)
            points.append(
                (centre + direction * (diameter / 2.0)).rotateBy(turn, AcGeVector3d::kZAxis, pivot) + moved);
    };
    for (int j = 0; j <= segments; ++j)
    {
        const double turn = j == segments ? e.angle : j * e.angle / segments;
        appendRing(turn, bend.HeelDistance(turn) - b.throatRadius, AcGeVector3d());
    }
    appendRing(0.0, e.diameter1, -AcGeVector3d::kXAxis * b.extension1);
    appendRing(e.angle, e.diameter2, bend.OutletDirection() * e.extension2);
    return points;
}

// The gored shell: one ring in each radial plane at i g about the corrected centre, i = 0 to N; then the
// inlet and outlet face rings, round of the duct's diameter; then that round section in the bend's start and
// end planes, where the extensions meet the gores (kGoredDuctRings).
AcGePoint3dArray GoredRings(const Elbow& b, const BendOutline& bend)
{
    const Evaluation& e = b.e;
    const int n = RoundFitting::kRingPoints;
    const int segments = e.segments;
    AcGePoint3dArray points;
    points.setPhysicalLength((segments + 5) * n);
    for (int j = 0; j <= segments; ++j)
    {
        const double turn = j * b.goreAngle;
        const AcGePoint3d centre =
            AcGePoint3d(AcGePoint3d::kOrigin).rotateBy(turn, AcGeVector3d::kZAxis, bend.Centre());
        const AcGeVector3d towardThroat =
            AcGeVector3d(AcGeVector3d::kYAxis).rotateBy(turn, AcGeVector3d::kZAxis);
        for (int k = 0; k < n; ++k)
        {
            const double around = k * RoundFitting::kRingStep;
            points.append(centre + towardThroat * (e.diameter1 / 2.0 * std::cos(around)) +
                          AcGeVector3d::kZAxis * (b.diameter1 / 2.0 * std::sin(around)));
        }
    }
    // The duct's round section about a centre, in the plane normal to along (+X or the outlet direction),
    // its point 0 on the throat side as the joints' are.
    const auto appendDuct = [&](const AcGePoint3d& centre, double turn)
    {
        const AcGeVector3d towardThroat =
            AcGeVector3d(AcGeVector3d::kYAxis).rotateBy(turn, AcGeVector3d::kZAxis);
        for (int k = 0; k < n; ++k)
        {
            const double around = k * RoundFitting::kRingStep;
            points.append(centre + towardThroat * (b.diameter1 / 2.0 * std::cos(around)) +
                          AcGeVector3d::kZAxis * (b.diameter1 / 2.0 * std::sin(around)));
        }
    };
    const AcGePoint3d end = GoredEndCentre(b, bend);
    appendDuct(AcGePoint3d(-b.extension1, 0, 0), 0.0);
    appendDuct(end + bend.OutletDirection() * e.extension2, e.angle);
    appendDuct(AcGePoint3d::kOrigin, 0.0);
    appendDuct(end, e.angle);
    return points;
}

// The flat step between the duct's round section and a gore joint's ellipse in one end plane of the bend,
// from ring a to ring b, both rings visible. The two meet on top and below (ring positions n/4 and 3n/4,
// where the ellipse's axis along the bend axis is the duct's diameter): the faces beside those points are
// triangles, so that every face has area.
void AddGoredStep(FittingShell& shell, int a, int b, int n)
{
    using Byte = Adesk::UInt8;
    const auto meet = [n](int k) { return k == n / 4 || k == 3 * n / 4; };
    for (int i = 0; i < n; ++i)
    {
        const int next = (i + 1) % n;
        if (meet(next))
            shell.AddFace({{a + i, Byte(1)}, {a + next, Byte(1)}, {b + i, Byte(0)}});
        else if (meet(i))
            shell.AddFace({{a + i, Byte(1)}, {a + next, Byte(0)}, {b + next, Byte(1)}});
        else
            shell.AddFace({{a + i, Byte(1)}, {a + next, Byte(0)}, {b + next, Byte(1)}, {b + i, Byte(0)}});
    }
}

void DrawShell(AcGiCommonDraw* draw, const GeomRoundElbowRadius& elbow, const Elbow& b,
               const BendOutline& bend, const AcGeVector3d& viewDir, const RoundFitting::EdgeToggles& toggles)
{
    const Evaluation& e = b.e;
    const FittingFrame frame(elbow);
    int segments = e.segments;
    int n = RoundFitting::kRingPoints;
    const bool inDrawing = frame.HasOwner() && !frame.Owner()->objectId().isNull();
    if (!e.gored && !inDrawing)
    {
        n = kDraftRing;
        // A reducing heel turns about its own pivot, faster than the bend about its centre where it is
        // tight: its draft keeps every segment. A count given as fewer stays as given.
        if (e.diameter1 == e.diameter2)
            segments = DraftSegments(segments, e.angle);
    }
    FittingShell shell(true);
    shell.SetVertices(e.gored ? GoredRings(b, bend) : SmoothRings(b, bend, segments, n));
    std::vector<int> bands;
    for (int j = 0; j < segments; ++j)
    {
        // The rings between smooth segments are hidden; gore joints show.
        bands.push_back(RoundFitting::AddBand(shell, j * n, (j + 1) * n, n, j == 0 || e.gored,
                                              j == segments - 1 || e.gored));
    }
    const int inletRing = (segments + 1) * n;
    const int outletRing = (segments + 2) * n;
    if (e.gored)
    {
        // The extensions as round duct up to the bend's end planes, then the flat steps out to the gores.
        const int inletDuct = b.extension1 > 0.0 ? (segments + 3) * n : inletRing;
        const int outletDuct = e.extension2 > 0.0 ? (segments + 4) * n : outletRing;
        if (b.extension1 > 0.0)
            bands.push_back(RoundFitting::AddBand(shell, inletRing, inletDuct, n));
        if (e.extension2 > 0.0)
            bands.push_back(RoundFitting::AddBand(shell, outletDuct, outletRing, n));
        AddGoredStep(shell, inletDuct, 0, n);
        AddGoredStep(shell, segments * n, outletDuct, n);
    }
    else
    {
        if (b.extension1 > 0.0 || e.diameter2 > e.diameter1)
            bands.push_back(RoundFitting::AddBand(shell, inletRing, 0, n));
        if (e.extension2 > 0.0 || e.diameter1 > e.diameter2)
            bands.push_back(RoundFitting::AddBand(shell, segments * n, outletRing, n));
    }
    if (!e.openEnds)
    {
        RoundFitting::AddDisc(shell, inletRing, n, true);
        RoundFitting::AddDisc(shell, outletRing, n, false);
    }
    if (toggles.quarterLines)
    {
        // The throat and heel lines show only when the elbow is not seen along its local Y.
        const AcGeVector3d y = frame.WorldAxis(e.placement, FittingFrame::kPlusY);
        const bool throatAndHeel =
            !y.isEqualTo(viewDir, AcGeContext::gTol) && !y.isEqualTo(-viewDir, AcGeContext::gTol);
        for (const int band : bands)
        {
            for (const int position : {0, n / 4, n / 2, 3 * n / 4})
            {
                if (throatAndHeel || (position != 0 && position != n / 2))
                    RoundFitting::ShowGenerator(shell, band, position, n, true);
            }
        }
    }
    // The draft's 18-point rings have a flat face on top and below, which a turn about the bend axis keeps
    // level: where an extension meets the bend, those faces lie in one plane and no ring shows across them.
    shell.HideCoplanarSeams();
    shell.Draw(draw, frame, FromBendStart(b), toggles.silhouettes, &viewDir);
}
} // namespace

void GeomRoundElbowRadius::EvaluateData(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z,
                                        double& throatRadius, double& angle, int& segments, double& diameter1,
                                        double& diameter2, double& extension1, double& extension2,
                                        AcGeMatrix3d& placement, bool& openEnds, bool& gored) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    frame.Vector(m_strStartDirection, x);
    frame.Vector(m_strBendAxis, z);
    x.normalize(AcGeContext::gTol);
    z.normalize(AcGeContext::gTol);
    y = z.crossProduct(x).normal(AcGeContext::gTol);
    frame.Number(m_strThroatRadius, throatRadius);
    frame.Angle(m_strAngle, angle);
    frame.Integer(m_strSegments, segments);
    frame.Number(m_strDiameter1, diameter1);
    frame.Number(m_strDiameter2, diameter2);
    frame.Number(m_strExtension1, extension1);
    frame.Number(m_strExtension2, extension2);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    placement = RoundFitting::BendPlacement(origin, x, z);
    frame.Flag(m_strOpenEnds, openEnds);
    frame.Flag(m_strGored, gored);
}

GeomRoundElbowRadius::Evaluation GeomRoundElbowRadius::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.x, e.y, e.z, e.throatRadius, e.angle, e.segments, e.diameter1, e.diameter2, e.extension1,
                 e.extension2, e.placement, e.openEnds, e.gored);
    return e;
}

bool GeomRoundElbowRadius::HasSilhouetteLines() const
{
    return RoundFitting::SilhouetteToggle();
}

void GeomRoundElbowRadius::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                                const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const RoundFitting::EdgeToggles toggles = RoundFitting::ReadToggles(hideOrShade);
    Elbow b;
    if (!Prepare(*this, m_strSegments, b))
        return;
    const Evaluation& e = b.e;
    BendOutline::Sizes sizes;
    sizes.inletLength = e.extension1;
    sizes.throatRadius = e.throatRadius;
    sizes.angle = e.angle;
    sizes.inletSize = e.diameter1;
    sizes.outletSize = e.diameter2;
    sizes.outletLength = e.extension2;
    BendOutline bend;
    // Unequal ends beyond a half turn, or whose outer walls do not meet, give no elbow at all.
    if (!bend.Build(sizes))
        return;
    const FittingFrame frame(*this);
    const Axis seen = frame.FindViewAxis(
        e.placement, viewDir, hideOrShade,
        {Axis::kPlusZ, Axis::kMinusZ, Axis::kPlusY, Axis::kMinusY, Axis::kPlusX, Axis::kMinusX});
    // Only equal ends without gores have side outlines; the others show their shell from the side.
    // A side view exists only with an owner; drawn as one polygon per view, the side views give way to the
    // shell.
    const bool sideOutline =
        e.diameter1 == e.diameter2 && !e.gored && frame.HasOwner() && !frame.Owner()->DrawPolygonInPlan();
    if (!DrawsBody(drawType))
        return;
    switch (seen)
    {
    case Axis::kPlusZ:
    case Axis::kMinusZ:
        DrawPlan(draw, *this, b, bend, seen == Axis::kMinusZ);
        return;
    case Axis::kPlusY:
    case Axis::kMinusY:
        if (sideOutline)
        {
            DrawSideAlongY(draw, e, seen == Axis::kPlusY);
            return;
        }
        break;
    case Axis::kPlusX:
    case Axis::kMinusX:
        if (sideOutline)
        {
            DrawSideAlongX(draw, e, seen == Axis::kMinusX, frame.Owner());
            return;
        }
        break;
    default:
        break;
    }
    DrawShell(draw, *this, b, bend, viewDir, toggles);
}
