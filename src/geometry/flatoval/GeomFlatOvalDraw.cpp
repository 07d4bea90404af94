// GeomFlatOval: evaluation of the straight flat-oval piece and its drawing: in a wireframe view along one of
// its own axes a flat outline (one end's ring, both rings, the broad side or the narrow side), otherwise the
// side shell between its two rings with the caps of its closed ends.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/flatoval/FlatOvalSection.h"
#include "geometry/flatoval/GeomFlatOval.h"

namespace
{
constexpr int kOutlineCorners = 4;

// The flat outlines, by what the view looks along.
enum class Outline
{
    kNone,
    kSecondEnd,
    kFirstEnd,
    kBothRings,
    kBroadSide,
    kNarrowSide,
};

// Tests the views along the piece first, then those across it. With direction +X and up +Y, a view
// along Z gives the broad side, one along Y the narrow side, and one halfway between Y and Z no
// outline, so the shell is drawn.
Outline ChooseOutline(const GeomFlatOval::Evaluation& e, const AcGeMatrix3d& world,
                      const AcGeVector3d& viewDir)
{
    const AcGeVector3d along = (world * e.direction).normal(AcGeContext::gTol);
    const AcGeVector3d up = (world * e.up).normal(AcGeContext::gTol);
    const bool equal = e.EndsEqual();
    // Equality is used rather than parallelism because the sense of the view picks the end. Ends
    // that differ in size or position show both rings from either sense.
    if (along.isEqualTo(viewDir, AcGeContext::gTol))
        return equal ? Outline::kSecondEnd : Outline::kBothRings;
    if (along.isEqualTo(-viewDir, AcGeContext::gTol))
        return equal ? Outline::kFirstEnd : Outline::kBothRings;
    // An offset end shows its shell from the side.
    if (!along.isPerpendicularTo(viewDir, AcGeContext::gTol) || e.upOffset != 0.0 || e.sideOffset != 0.0)
        return Outline::kNone;
    // The view is already known to be across the piece here; being across up as well means it
    // looks along the side vector, where the widths show.
    if (up.isPerpendicularTo(viewDir, AcGeContext::gTol))
        return Outline::kBroadSide;
    if (up.isParallelTo(viewDir, AcGeContext::gTol))
        return Outline::kNarrowSide;
    return Outline::kNone;
}

// Both rings seen along the piece, the second brought back into the first end's plane: their straight sides,
// the lines joining their corners, then the semicircles of each.
void DrawBothRings(AcGiCommonDraw* draw, const GeomFlatOval::Evaluation& e)
{
    const AcGeVector3d& u = e.up;
    const AcGeVector3d& s = e.side;
    const AcGePoint3d first = AcGePoint3d::kOrigin;
    // Leaves the direction out, unlike SecondCentre, so only the offsets separate the two centres.
    const AcGePoint3d second = first + u * e.upOffset + s * e.sideOffset;
    // Half the length of a straight side: width 2 and radius 0.5 give 0.5, and a round end gives
    // 0, which brings the corners of each straight side together.
    const double h1 = e.width1 / 2 - e.radius1;
    const double h2 = e.width2 / 2 - e.radius2;
    // The four straight-side ends of a ring: +u +s, -u +s, +u -s, -u -s.
    const AcGePoint3d a[] = {first + u * h1 + s * e.radius1, first - u * h1 + s * e.radius1,
                             first + u * h1 - s * e.radius1, first - u * h1 - s * e.radius1};
    // The same corner order as in a, so that a[i] and b[i] correspond in the loop that joins the
    // rings.
    const AcGePoint3d b[] = {second + u * h2 + s * e.radius2, second - u * h2 + s * e.radius2,
                             second + u * h2 - s * e.radius2, second - u * h2 - s * e.radius2};
    const AcGeMatrix3d& m = e.placement;
    FlatOvalSection::DrawLine(draw, m, a[0], a[1]);
    FlatOvalSection::DrawLine(draw, m, a[2], a[3]);
    FlatOvalSection::DrawLine(draw, m, b[0], b[1]);
    FlatOvalSection::DrawLine(draw, m, b[2], b[3]);
    for (int i = 0; i < 4; ++i)
        FlatOvalSection::DrawLine(draw, m, a[i], b[i]);
    // Each arc is given by its start, its extreme and its end; the extreme lies half the width
    // from the centre.
    GeomHelper::DrawCircularArc(draw, m, a[0], first + u * (e.width1 / 2), a[2], kAcGiArcSimple);
    GeomHelper::DrawCircularArc(draw, m, a[1], first - u * (e.width1 / 2), a[3], kAcGiArcSimple);
    // The second ring's extreme is found from the middle of the chord between its corners, half a
    // straight side from the centre, plus one radius. With width 2 and radius 0.5 that is 0.5 +
    // 0.5 = 1, again half the width.
    GeomHelper::DrawCircularArc(draw, m, b[0], b[0] + (b[2] - b[0]) / 2 + u * e.radius2, b[2],
                                kAcGiArcSimple);
    GeomHelper::DrawCircularArc(draw, m, b[1], b[1] + (b[3] - b[1]) / 2 - u * e.radius2, b[3],
                                kAcGiArcSimple);
}

// The side seen along s: the quadrilateral across the widths, and when exactly one end is round, the lines
// from the other end's straight-side ends to the round end's centre.
void DrawBroadSide(AcGiCommonDraw* draw, const GeomFlatOval::Evaluation& e)
{
    const AcGeVector3d& u = e.up;
    const AcGePoint3d origin = AcGePoint3d::kOrigin;
    // The offsets can be left out because ChooseOutline gives the side outlines only when both are
    // 0.
    const AcGePoint3d end = origin + e.direction;
    const AcGePoint3d corners[kOutlineCorners] = {origin + u * (e.width1 / 2), origin - u * (e.width1 / 2),
                                                  end - u * (e.width2 / 2), end + u * (e.width2 / 2)};
    GeomHelper::DrawPolygon(draw, e.placement, kOutlineCorners, corners, false);
    // An end is round when its width equals its diameter, compared exactly: width 1 with radius
    // 0.5 is round, width 2 with radius 0.5 is not. When both ends are round or neither is, the
    // quadrilateral is the whole outline.
    const bool firstRound = e.width1 == 2 * e.radius1;
    const bool secondRound = e.width2 == 2 * e.radius2;
    if (firstRound == secondRound)
        return;
    if (secondRound)
    {
        const double h = e.width1 / 2 - e.radius1;
        // One polyline runs from the upper straight-side end to the round end's centre and back to
        // the lower one. For a first end of width 3 and radius 0.5, h is 1, so it starts and ends
        // 1 above and below that end's centre.
        const AcGePoint3d fan[] = {origin + u * h, end, origin - u * h};
        GeomHelper::DrawPolyline(draw, e.placement, 3, fan, nullptr, -1);
        return;
    }
    const double h = e.width2 / 2 - e.radius2;
    // The same fan turned round, with its tip at the first end's centre.
    const AcGePoint3d fan[] = {end + u * h, origin, end - u * h};
    GeomHelper::DrawPolyline(draw, e.placement, 3, fan, nullptr, -1);
}

// The side seen along u: the quadrilateral across the small dimensions.
void DrawNarrowSide(AcGiCommonDraw* draw, const GeomFlatOval::Evaluation& e)
{
    const AcGeVector3d& s = e.side;
    const AcGePoint3d origin = AcGePoint3d::kOrigin;
    const AcGePoint3d end = origin + e.direction;
    // The corners go round the outline, first end then second, so that no side crosses another.
    // The radius is half the small dimension, and the widths do not enter.
    const AcGePoint3d corners[kOutlineCorners] = {origin + s * e.radius1, origin - s * e.radius1,
                                                  end - s * e.radius2, end + s * e.radius2};
    GeomHelper::DrawPolygon(draw, e.placement, kOutlineCorners, corners, false);
}
} // namespace

bool GeomFlatOval::Evaluation::EndsEqual() const
{
    // The offsets count too: two ends of one size still differ in a view along the piece when the
    // second is shifted, and must then show both rings.
    return width1 == width2 && radius1 == radius2 && upOffset == 0.0 && sideOffset == 0.0;
}

AcGePoint3d GeomFlatOval::Evaluation::SecondCentre() const
{
    // Up and side are unit vectors, so the offsets are plain distances. Direction (10, 0, 0), up
    // (0, 1, 0) and an up offset of 2 put the centre at (10, 2, 0).
    return AcGePoint3d::kOrigin + direction + up * upOffset + side * sideOffset;
}

void GeomFlatOval::EvaluateData(AcGeVector3d& direction, AcGeVector3d& up, AcGeVector3d& side,
                                double& radius1, double& radius2, double& width1, double& width2,
                                double& upOffset, double& sideOffset, AcGeMatrix3d& placement,
                                bool& openStart, bool& openEnd) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    FlatOvalSection::EvaluateStraight(frame,
                                      {m_strOrigin, m_strDirection, m_strUpVector, m_strRadius1, m_strRadius2,
                                       m_strWidth1, m_strWidth2, m_strOpenStart, m_strOpenEnd},
                                      direction, up, side, radius1, radius2, width1, width2, placement,
                                      openStart, openEnd);
    // The offsets are this piece's own values, so they are evaluated here after the shared ones.
    // Like those, they keep the caller's values when there is no owner.
    frame.Number(m_strUpOffset, upOffset);
    frame.Number(m_strSideOffset, sideOffset);
}

GeomFlatOval::Evaluation GeomFlatOval::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.direction, e.up, e.side, e.radius1, e.radius2, e.width1, e.width2, e.upOffset,
                 e.sideOffset, e.placement, e.openStart, e.openEnd);
    return e;
}

AcGePoint3dArray GeomFlatOval::Rings(const Evaluation& e)
{
    AcGePoint3dArray rings;
    rings.setPhysicalLength(2 * FlatOvalSection::kRingPoints);
    // Both rings turn about the nominal direction, even when the second centre is offset, so the
    // two ends stay parallel instead of following the slanted centre line.
    FlatOvalSection::AppendRing(rings, AcGePoint3d::kOrigin, e.width1, e.radius1, e.up, e.side, e.direction);
    FlatOvalSection::AppendRing(rings, e.SecondCentre(), e.width2, e.radius2, e.up, e.side, e.direction);
    return rings;
}

bool GeomFlatOval::HasSilhouetteLines() const
{
    return FittingFrame::SilhouetteToggle();
}

void GeomFlatOval::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                        const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    // A connected coupler end is left out before anything is evaluated, in wireframe and shaded
    // views alike.
    if (draw == nullptr || FlatOvalSection::IsConnectedCouplerEnd(*this))
        return;
    const Evaluation e = Evaluate();
    if (!e.IsValid())
        return;
    const AcGePoint3dArray rings = Rings(e);
    // The rings are checked even when a flat outline is drawn from the evaluation instead, so
    // values that give non-finite points draw nothing in any view.
    if (!FittingFrame::AllFinite(rings) || !DrawsBody(drawType))
        return;
    const FittingFrame frame(*this);
    // ChooseOutline runs only for a wireframe view of a piece with an owner, so the world
    // transform is not asked for otherwise.
    const Outline outline = hideOrShade || !frame.HasOwner()
                                ? Outline::kNone
                                : ChooseOutline(e, frame.World(e.placement), viewDir);
    switch (outline)
    {
    case Outline::kSecondEnd:
        // The direction's end is the second centre here, because this outline is chosen only when
        // EndsEqual holds and the offsets are 0.
        FlatOvalSection::DrawEndOutline(draw, e.placement, AcGePoint3d::kOrigin + e.direction, e.width2,
                                        e.radius2, e.up, e.side);
        return;
    case Outline::kFirstEnd:
        FlatOvalSection::DrawEndOutline(draw, e.placement, AcGePoint3d::kOrigin, e.width1, e.radius1, e.up,
                                        e.side);
        return;
    case Outline::kBothRings:
        DrawBothRings(draw, e);
        return;
    case Outline::kBroadSide:
        DrawBroadSide(draw, e);
        return;
    case Outline::kNarrowSide:
        DrawNarrowSide(draw, e);
        return;
    case Outline::kNone:
        break;
    }
    // Only the case without an outline gets here; the others have drawn and returned.
    FlatOvalSection::DrawStraight(draw, frame, e, rings, hideOrShade, viewDir);
}
