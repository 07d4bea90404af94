// GeomRoundAngle: evaluation of the angle-cut round piece, its rings moved into the cut end planes, and its
// drawing: the end circles seen end-on, the cut side outline seen from the side, the shell with end caps
// otherwise.
#include "ge/AcGeLine3d.h"
#include "ge/AcGePlane.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/round/GeomRoundAngle.h"
#include "geometry/round/RoundFitting.h"

namespace
{
// Draw turns away axes below this length, so that it never normalises a zero vector.
constexpr double kMinimumAxisLength = 1e-8;
constexpr int kRing = RoundFitting::kRingPoints;

// The unbounded line through point along direction, turned by angle about the Z direction through point.
AcGeLine3d TurnedLine(const AcGePoint3d& point, const AcGeVector3d& direction, double angle)
{
    AcGeLine3d line(point, direction);
    line.rotateBy(angle, AcGeVector3d::kZAxis, point);
    return line;
}

void DrawCircle(AcGiCommonDraw* draw, const GeomRoundAngle::Evaluation& e, const TKVREntity* owner,
                const AcGePoint3d& centre, double radius, const AcGeVector3d& normal)
{
    GeomHelper::DrawCircle(draw, e.placement, centre, radius, normal, owner);
}

// The four corners of the side outline seen across direction d, or false when a cut line runs parallel to
// a side line (or leaves its plane) and a corner is missing.
bool SideCorners(const GeomRoundAngle::Evaluation& e, const AcGeVector3d& d, AcGePoint3d (&corners)[4])
{
    // Everything here is in the piece's local coordinates, so d must be a local unit vector at
    // right angles to the axis: the side lines are placed by scaling it with the radii.
    const AcGePoint3d start = AcGePoint3d::kOrigin;
    const AcGePoint3d end = start + e.axis;
    // With axis (4,0,0), d = +Y, both radii 1 and a 45 degree cut at end 1, the cut line runs
    // along (-1,1,0) through the origin. It meets the upper side y = 1 at (-1,1,0) and the lower
    // side y = -1 at (1,-1,0).
    const AcGeLine3d end1 = TurnedLine(start, d, e.angle1);
    const AcGeLine3d end2 = TurnedLine(end, d, e.angle2);
    const AcGePoint3d upperStart = start + d * e.radius1;
    const AcGePoint3d lowerStart = start - d * e.radius1;
    const AcGeLine3d upper(upperStart, (end + d * e.radius2) - upperStart);
    const AcGeLine3d lower(lowerStart, (end - d * e.radius2) - lowerStart);
    // The corners run end 1 lower, end 2 lower, end 2 upper, end 1 upper, so that joining them in
    // order goes round the outline without crossing it. The chain stops at the first miss, leaving
    // the later corners unset, so they may be used only when the result is true.
    return end1.intersectWith(lower, corners[0], AcGeContext::gTol) &&
           end2.intersectWith(lower, corners[1], AcGeContext::gTol) &&
           end2.intersectWith(upper, corners[2], AcGeContext::gTol) &&
           end1.intersectWith(upper, corners[3], AcGeContext::gTol) && FittingFrame::AllFinite(corners, 4);
}
} // namespace

// Without an owner this returns before touching any argument, so the caller's presets stand;
// Evaluate relies on that.
void GeomRoundAngle::EvaluateData(AcGeVector3d& axis, double& radius1, double& angle1, double& radius2,
                                  double& angle2, AcGeMatrix3d& placement, bool& openEnd1,
                                  bool& openEnd2) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    frame.Vector(m_strAxis, axis);
    frame.Number(m_strRadius1, radius1);
    frame.Angle(m_strAngle1, angle1);
    frame.Number(m_strRadius2, radius2);
    frame.Angle(m_strAngle2, angle2);
    AcGePoint3d origin;
    frame.Point(m_strOrigin, origin);
    // Only the translation is set, so the placement never turns or scales the piece.
    placement.setTranslation(origin.asVector());
    frame.Flag(m_strOpenEnd1, openEnd1);
    frame.Flag(m_strOpenEnd2, openEnd2);
}

GeomRoundAngle::Evaluation GeomRoundAngle::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.axis, e.radius1, e.angle1, e.radius2, e.angle2, e.placement, e.openEnd1, e.openEnd2);
    return e;
}

AcGePoint3dArray GeomRoundAngle::CutRings(const Evaluation& e)
{
    // Both rings are built from this one set of directions, so point k of ring 1 and point k of
    // ring 2 lie on the same generator even when the radii differ.
    const AcGeVector3dArray directions = RoundFitting::AxisRingDirections(e.axis);
    const AcGePoint3d end2 = AcGePoint3d::kOrigin + e.axis;
    AcGePoint3dArray points;
    points.setPhysicalLength(2 * kRing);
    for (const AcGeVector3d& direction : directions)
        points.append(AcGePoint3d::kOrigin + direction * e.radius1);
    for (const AcGeVector3d& direction : directions)
        points.append(end2 + direction * e.radius2);
    // The uncut rings already lie square to the axis at both ends, so two zero angles need no
    // planes.
    if (e.angle1 == 0.0 && e.angle2 == 0.0)
        return points;
    // Each end plane starts normal to the axis and is turned about the Z direction through its centre.
    const AcGeVector3d normal = e.axis.normal(AcGeContext::gTol);
    // For an axis along +X and a 45 degree cut the normal turns to (0.707,0.707,0). The plane is
    // then x + y = 0 and the generator at y = 1 ends at x = -1, the same corner that SideCorners
    // finds.
    AcGePlane plane1(AcGePoint3d::kOrigin, normal);
    plane1.rotateBy(e.angle1, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
    AcGePlane plane2(end2, normal);
    plane2.rotateBy(e.angle2, AcGeVector3d::kZAxis, end2);
    for (int k = 0; k < kRing; ++k)
    {
        // The generator is taken from both uncut points before either is replaced, so moving the
        // end 1 point does not disturb the cut at end 2. The line is unbounded, so a cut can
        // lengthen the piece as well as shorten it.
        const AcGeLine3d generator(points[k], points[kRing + k] - points[k]);
        AcGePoint3d onPlane;
        if (generator.intersectWith(plane1, onPlane, AcGeContext::gTol))
            points[k] = onPlane;
        if (generator.intersectWith(plane2, onPlane, AcGeContext::gTol))
            points[kRing + k] = onPlane;
    }
    return points;
}

bool GeomRoundAngle::HasSilhouetteLines() const
{
    return RoundFitting::SilhouetteToggle();
}

void GeomRoundAngle::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                          const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const RoundFitting::EdgeToggles toggles = RoundFitting::ReadToggles(hideOrShade);
    const Evaluation e = Evaluate();
    // The negated comparison also rejects a length that is not a number, which a plain less-than
    // test would let through.
    if (!(e.axis.length() >= kMinimumAxisLength) ||
        !FittingFrame::AllFinite({e.radius1, e.radius2, e.angle1, e.angle2}))
        return;
    const FittingFrame frame(*this);
    const AcGePoint3d end2 = AcGePoint3d::kOrigin + e.axis;
    const AcGeVector3d unitAxis = e.axis.normal(AcGeContext::gTol);
    // The outline cases need the owner's world transform to compare the axis with the view; hidden
    // or shaded drawing goes straight to the shell.
    if (!hideOrShade && frame.HasOwner())
    {
        const AcGeTol tol = RoundFitting::ViewTolerance();
        const AcGeMatrix3d wcs = frame.Owner()->WcsXform();
        // The placement can be left out here because it is a pure translation and does not change
        // directions.
        const AcGeVector3d w = (wcs * e.axis).normal(AcGeContext::gTol);
        const bool equalRadii = e.radius1 == e.radius2;
        if (w.isEqualTo(viewDir, tol))
        {
            if (!DrawsBody(drawType))
                return;
            // Looking at end 2: a reducer shows both radii around it.
            if (!equalRadii)
                DrawCircle(draw, e, frame.Owner(), end2, e.radius1, unitAxis);
            DrawCircle(draw, e, frame.Owner(), end2, e.radius2, unitAxis);
            return;
        }
        if (w.isEqualTo(-viewDir, tol))
        {
            if (!DrawsBody(drawType))
                return;
            if (equalRadii)
            {
                DrawCircle(draw, e, frame.Owner(), AcGePoint3d::kOrigin, e.radius1, -unitAxis);
                return;
            }
            // Both circles are centred on end 2 although end 1 faces the viewer; seen along the
            // axis the two centres coincide, so the picture is the same.
            DrawCircle(draw, e, frame.Owner(), end2, e.radius1, -unitAxis);
            DrawCircle(draw, e, frame.Owner(), end2, e.radius2, -unitAxis);
            return;
        }
        if (w.isPerpendicularTo(viewDir, tol))
        {
            // The cross product is perpendicular to both the view and the axis, so it points
            // across the piece as the viewer sees it.
            AcGeVector3d across = viewDir.crossProduct(w);
            // SideCorners works in local coordinates, so the world direction is taken back through
            // the inverse transform, then normalised so that any scale in it does not change the
            // radii.
            across.transformBy(wcs.inverse()).normalize(AcGeContext::gTol);
            AcGePoint3d corners[4];
            // When a corner is missing, control drops out of the outline cases and the shell is
            // drawn instead.
            if (SideCorners(e, across, corners))
            {
                if (DrawsBody(drawType))
                    GeomHelper::DrawPolygon(draw, e.placement, 4, corners, false);
                return;
            }
        }
    }
    if (!DrawsBody(drawType))
        return;
    const AcGePoint3dArray rings = CutRings(e);
    // Checked after the cut, since a plane nearly parallel to a generator can throw its point out
    // to a value that is not finite.
    if (!FittingFrame::AllFinite(rings))
        return;
    FittingShell shell(true);
    shell.SetVertices(rings);
    // The band joins the ring starting at vertex 0 to the ring starting at vertex kRing, matching
    // the order CutRings fills.
    const int band = RoundFitting::AddBand(shell, 0, kRing);
    if (toggles.quarterLines)
        RoundFitting::ShowQuarterLines(shell, band);
    shell.Draw(draw, frame, e.placement, toggles.silhouettes, &viewDir);
    // The discs use the cut rings, so each cap lies in its slanted end plane; end 1 is reversed to
    // face outwards, away from end 2.
    if (!e.openEnd1)
        RoundFitting::DrawDisc(draw, e.placement, rings, 0, kRing, true);
    if (!e.openEnd2)
        RoundFitting::DrawDisc(draw, e.placement, rings, kRing, kRing, false);
}
