// GeomRoundAngle: the angle-cut round piece's visible edges, its body extended to a plane, the planes of its
// open ends, its section plane and its local transform, in world coordinates through the owner's world
// transform after the placement.
#include "geometry/FittingFrame.h"
#include "geometry/round/GeomRoundAngle.h"
#include "geometry/round/RoundFitting.h"

namespace
{
constexpr double kMinimumAxisLength = 1e-8;
constexpr int kRing = RoundFitting::kRingPoints;

// The evaluated piece and its world placement; false without an owner, for a piece without length or one
// whose data is not finite.
bool EvaluateInWorld(const GeomRoundAngle& piece, const FittingFrame& frame, GeomRoundAngle::Evaluation& e,
                     AcGeMatrix3d& world)
{
    if (!frame.HasOwner())
        return false;
    e = piece.Evaluate();
    world = frame.World(e.placement);
    return e.axis.length() >= kMinimumAxisLength &&
           FittingFrame::AllFinite({e.axis.x, e.axis.y, e.axis.z, e.radius1, e.radius2, e.angle1, e.angle2});
}

AcGeVector3d TurnedAboutZ(AcGeVector3d vector, double angle)
{
    return vector.rotateBy(angle, AcGeVector3d::kZAxis);
}
} // namespace

bool GeomRoundAngle::GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const
{
    const FittingFrame frame(*this);
    Evaluation e;
    AcGeMatrix3d world;
    if (!EvaluateInWorld(*this, frame, e, world))
        return false;
    const AcGePoint3dArray rings = FittingSearch::Transformed(CutRings(e), world);
    RoundFitting::AppendRingEdges(edges, rings, 0);
    if (flag)
    {
        for (const int k : {0, 9, 18, 27})
        {
            AcGePoint3d start = rings[k];
            const AcGePoint3d& end = rings[kRing + k];
            if (plane != nullptr)
                start = FittingSearch::OntoPlane(start, *plane, start - end);
            edges.append(AcGeLineSeg3d(start, end));
        }
    }
    RoundFitting::AppendRingEdges(edges, rings, kRing);
    return true;
}

bool GeomRoundAngle::GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    Evaluation e;
    AcGeMatrix3d world;
    if (!EvaluateInWorld(*this, frame, e, world))
        return false;
    const AcGePoint3dArray rings = FittingSearch::Transformed(CutRings(e), world);
    // End 1 moved along each generator into the plane: lengthened or shortened to it.
    return RoundFitting::ExtendToPlane(body, rings, plane);
}

bool GeomRoundAngle::GetOpeningPlanes(AcArray<AcGePlane>& planes) const
{
    const FittingFrame frame(*this);
    Evaluation e;
    AcGeMatrix3d world;
    if (!EvaluateInWorld(*this, frame, e, world))
        return false;
    // Each normal points out of its end, turned with the end's cut.
    if (e.openEnd1)
        planes.append(AcGePlane(world * AcGePoint3d::kOrigin,
                                (world * TurnedAboutZ(-e.axis, e.angle1)).normal(AcGeContext::gTol)));
    if (e.openEnd2)
        planes.append(AcGePlane(world * (AcGePoint3d::kOrigin + e.axis),
                                (world * TurnedAboutZ(e.axis, e.angle2)).normal(AcGeContext::gTol)));
    return true;
}

bool GeomRoundAngle::GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    Evaluation e;
    AcGeMatrix3d world;
    if (!EvaluateInWorld(*this, frame, e, world))
        return false;
    const AcGeVector3d x = world * AcGeVector3d::kXAxis;
    if (!x.isPerpendicularTo(direction, AcGeContext::gTol) && !x.isParallelTo(direction, AcGeContext::gTol))
        return false;
    plane.set(world * AcGePoint3d::kOrigin, direction);
    return true;
}

AcGeMatrix3d GeomRoundAngle::LocalXform() const
{
    return FittingFrame(*this).AxisTransform(m_strOrigin, m_strAxis);
}
