// GeomFlatOvalAngle: evaluation of the angle-cut flat-oval piece, its drawing (the second end's outline, a
// cut side outline or the cut shell with its caps) and its edge, body, plane and local-transform queries.
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "geometry/flatoval/FlatOvalSection.h"
#include "geometry/flatoval/GeomFlatOvalAngle.h"

namespace
{
// The view tests of the flat outlines count vectors within this of each other as parallel.
constexpr double kViewTolerance = 0.0001;
constexpr int kOutlineCorners = 4;
constexpr int kRingPoints = FlatOvalSection::kRingPoints;

// Takes the vector by value because rotateBy turns it in place; the caller's direction stays as it
// was.
AcGeVector3d Turned(AcGeVector3d vector, double angle, const AcGeVector3d& axis)
{
    return vector.rotateBy(angle, axis);
}
} // namespace

bool GeomFlatOvalAngle::Evaluation::IsValid() const
{
    // A cut axis of no length gives the end planes nothing to turn about, so the piece is refused
    // even when both cut angles are 0.
    return Straight::IsValid() && cutAxis.length() != 0.0;
}

AcGePlane GeomFlatOvalAngle::Evaluation::FirstCut() const
{
    // In the placement frame the first end's centre is the origin. With direction (1, 0, 0), cut
    // axis (0, 0, 1) and 30 degrees the normal is (0.866, 0.5, 0), so the plane meets the line y =
    // 1 at x = -0.577 and y = -1 at x = 0.577.
    return AcGePlane(AcGePoint3d::kOrigin, Turned(direction, angle1, cutAxis));
}

AcGePlane GeomFlatOvalAngle::Evaluation::SecondCut() const
{
    return AcGePlane(AcGePoint3d::kOrigin + direction, Turned(direction, angle2, cutAxis));
}

void GeomFlatOvalAngle::EvaluateData(AcGeVector3d& direction, AcGeVector3d& up, AcGeVector3d& side,
                                     double& radius1, double& radius2, double& width1, double& width2,
                                     AcGeVector3d& cutAxis, double& angle1, double& angle2,
                                     AcGeMatrix3d& placement, bool& openStart, bool& openEnd) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return;
    // The shared evaluation covers what both straight pieces hold; the cut axis and the two angles
    // belong to this piece alone and follow below.
    FlatOvalSection::EvaluateStraight(frame,
                                      {m_strOrigin, m_strDirection, m_strUpVector, m_strRadius1, m_strRadius2,
                                       m_strWidth1, m_strWidth2, m_strOpenStart, m_strOpenEnd},
                                      direction, up, side, radius1, radius2, width1, width2, placement,
                                      openStart, openEnd);
    frame.Vector(m_strRotationAxis, cutAxis);
    cutAxis.normalize(AcGeContext::gTol);
    // The text is in degrees and the result in radians: "45" gives about 0.785.
    frame.Angle(m_strAngle1, angle1);
    frame.Angle(m_strAngle2, angle2);
}

GeomFlatOvalAngle::Evaluation GeomFlatOvalAngle::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.direction, e.up, e.side, e.radius1, e.radius2, e.width1, e.width2, e.cutAxis, e.angle1,
                 e.angle2, e.placement, e.openStart, e.openEnd);
    return e;
}

AcGePoint3dArray GeomFlatOvalAngle::CutRings(const Evaluation& e)
{
    AcGePoint3dArray v;
    // Reserves room for 76 points but adds none, so the first ring starts at index 0 and the
    // second at 38.
    v.setPhysicalLength(2 * kRingPoints);
    // Both rings start uncut and with the same numbering, which makes points i and 38 + i the two
    // ends of one lengthwise line. The cuts below and the band between the rings depend on that
    // pairing.
    FlatOvalSection::AppendRing(v, AcGePoint3d::kOrigin, e.width1, e.radius1, e.up, e.side, e.direction);
    FlatOvalSection::AppendRing(v, AcGePoint3d::kOrigin + e.direction, e.width2, e.radius2, e.up, e.side,
                                e.direction);
    // Each end slides along the lengthwise lines onto its cut plane; the second follows the first's cut.
    if (e.angle1 != 0.0)
    {
        const AcGePlane cut = e.FirstCut();
        for (int i = 0; i < kRingPoints; ++i)
            v[i] = FittingSearch::OntoPlane(v[i], cut, v[kRingPoints + i] - v[i]);
    }
    if (e.angle2 != 0.0)
    {
        // The first ring's points have moved only along these same lines, so the direction taken
        // back to them still follows the original line. When the ends differ in size the lines
        // slope, and each point slides along its own slope.
        const AcGePlane cut = e.SecondCut();
        for (int i = 0; i < kRingPoints; ++i)
            v[kRingPoints + i] = FittingSearch::OntoPlane(v[kRingPoints + i], cut, v[i] - v[kRingPoints + i]);
    }
    return v;
}

bool GeomFlatOvalAngle::EvaluateValid(Evaluation& e, AcGePoint3dArray& rings) const
{
    // The evaluation is overwritten even when the answer is false, while the rings are filled only
    // for a valid piece; callers use neither after a false. Finiteness is tested on the finished
    // rings, so a cut that gives a non-finite coordinate is refused as well.
    e = Evaluate();
    if (!e.IsValid())
        return false;
    rings = CutRings(e);
    return FittingFrame::AllFinite(rings);
}

bool GeomFlatOvalAngle::HasSilhouetteLines() const
{
    return FittingFrame::SilhouetteToggle();
}

void GeomFlatOvalAngle::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                             const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (draw == nullptr)
        return;
    Evaluation e;
    AcGePoint3dArray rings;
    if (!EvaluateValid(e, rings) || !DrawsBody(drawType))
        return;
    const FittingFrame frame(*this);
    // The flat outlines serve only wireframe views of a piece with an owner; anything else goes
    // straight to the shell at the end.
    if (!hideOrShade && frame.HasOwner())
    {
        // The view direction is compared in world coordinates, so the piece's direction and cut
        // axis are brought there first. The later tests of the cut axis against up and side stay
        // in the placement frame, where all three were evaluated.
        const AcGeMatrix3d world = frame.World(e.placement);
        const AcGeVector3d along = (world * e.direction).normal(AcGeContext::gTol);
        const AcGeVector3d cutAxis = (world * e.cutAxis).normal(AcGeContext::gTol);
        AcGeTol tol;
        tol.setEqualVector(kViewTolerance);
        // Parallel accepts either sense, so the second end's outline is drawn whichever end the
        // view comes from.
        if (along.isParallelTo(viewDir, tol))
        {
            // The second end's section as it is, uncut.
            FlatOvalSection::DrawEndOutline(draw, e.placement, AcGePoint3d::kOrigin + e.direction, e.width2,
                                            e.radius2, e.up, e.side);
            return;
        }
        // True when the cut axis runs along the up vector. The view then looks along up and sees
        // the small dimension; with the axis along the side vector it sees the width.
        const bool cutAcrossUp = e.cutAxis.isParallelTo(e.up, tol);
        if (cutAxis.isParallelTo(viewDir, tol) && (cutAcrossUp || e.cutAxis.isParallelTo(e.side, tol)))
        {
            // The side outline across the section's dimension that lies in the view, its ends cut.
            const AcGeVector3d across = cutAcrossUp ? e.side : e.up;
            // With the preset width 2 and radius 0.5, the outline reaches 0.5 to each side when
            // seen along up and 1 when seen along the side vector.
            const double half1 = cutAcrossUp ? e.radius1 : e.width1 / 2;
            const double half2 = cutAcrossUp ? e.radius2 : e.width2 / 2;
            const AcGePoint3d end = AcGePoint3d::kOrigin + e.direction;
            // The corners go round the outline: plus and minus at the first end, then minus and
            // plus at the second. Corners 0 and 3 therefore share one long side, and 1 and 2 the
            // other.
            AcGePoint3d q[kOutlineCorners] = {AcGePoint3d::kOrigin + across * half1,
                                              AcGePoint3d::kOrigin - across * half1, end - across * half2,
                                              end + across * half2};
            // Both side directions are taken before any corner moves, so the two cuts slide along
            // the same uncut side lines.
            const AcGeVector3d plusSide = q[3] - q[0];
            const AcGeVector3d minusSide = q[2] - q[1];
            if (e.angle1 != 0.0)
            {
                q[0] = FittingSearch::OntoPlane(q[0], e.FirstCut(), plusSide);
                q[1] = FittingSearch::OntoPlane(q[1], e.FirstCut(), minusSide);
            }
            if (e.angle2 != 0.0)
            {
                q[2] = FittingSearch::OntoPlane(q[2], e.SecondCut(), minusSide);
                q[3] = FittingSearch::OntoPlane(q[3], e.SecondCut(), plusSide);
            }
            GeomHelper::DrawPolygon(draw, e.placement, kOutlineCorners, q, false);
            return;
        }
    }
    // Also reached in wireframe for oblique views, and for a view along a cut axis that lies along
    // neither up nor side. The rings passed here are already cut.
    FlatOvalSection::DrawStraight(draw, frame, e, rings, hideOrShade, viewDir);
}

bool GeomFlatOvalAngle::GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane,
                                        bool flag) const
{
    const FittingFrame frame(*this);
    Evaluation e;
    AcGePoint3dArray rings;
    if (!frame.HasOwner() || !EvaluateValid(e, rings))
        return false;
    // The rings are moved to world coordinates first, because the given plane and the edges handed
    // back are in world coordinates.
    FlatOvalSection::AppendEdges(edges, FittingSearch::Transformed(rings, frame.World(e.placement)), flag,
                                 plane);
    return true;
}

bool GeomFlatOvalAngle::GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    Evaluation e;
    AcGePoint3dArray rings;
    if (body == nullptr || !frame.HasOwner() || !EvaluateValid(e, rings))
        return false;
    return FlatOvalSection::ReplaceByExtendedHull(
        body, FittingSearch::Transformed(rings, frame.World(e.placement)), plane);
}

bool GeomFlatOvalAngle::GetOpeningPlanes(AcArray<AcGePlane>& planes) const
{
    const FittingFrame frame(*this);
    Evaluation e;
    AcGePoint3dArray rings;
    if (!frame.HasOwner() || !EvaluateValid(e, rings))
        return false;
    const AcGeMatrix3d world = frame.World(e.placement);
    // Each opening faces away from the piece, normal to its end's cut.
    if (e.openStart)
        planes.append(FittingSearch::WorldPlane(world, AcGePoint3d::kOrigin,
                                                Turned(-e.direction, e.angle1, e.cutAxis)));
    if (e.openEnd)
        planes.append(FittingSearch::WorldPlane(world, AcGePoint3d::kOrigin + e.direction,
                                                Turned(e.direction, e.angle2, e.cutAxis)));
    // A piece with both ends closed also answers true, with nothing appended; false means only
    // that there is no owner or no valid piece.
    return true;
}

bool GeomFlatOvalAngle::GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    Evaluation e;
    AcGePoint3dArray rings;
    if (!frame.HasOwner() || !EvaluateValid(e, rings))
        return false;
    const AcGeMatrix3d world = frame.World(e.placement);
    // These are the axes of the placement frame, not the piece's own direction, up and side
    // vectors, and the cut angles play no part.
    for (const AcGeVector3d& axis : {AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis})
    {
        if ((world * axis).isParallelTo(direction, AcGeContext::gTol))
        {
            // The plane passes through the first end's centre and takes the caller's direction as
            // its normal, so it keeps the caller's sense even where the axis points the other way.
            // Without a match the plane is left untouched.
            plane.set(world * AcGePoint3d::kOrigin, direction);
            return true;
        }
    }
    return false;
}

AcGeMatrix3d GeomFlatOvalAngle::LocalXform() const
{
    // Works from the two texts alone, so it needs no valid radii, widths or cut axis.
    return FlatOvalSection::LocalXform(FittingFrame(*this), m_strOrigin, m_strDirection);
}
