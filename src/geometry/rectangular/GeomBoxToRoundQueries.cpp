// GeomBoxToRound: its opening planes, visible edges and extended hull, in world coordinates through the
// owner's transform after the placement. None of them shortens the collars as a capture draw does.
#include "geometry/FittingFrame.h"
#include "geometry/rectangular/GeomBoxToRound.h"

namespace
{
constexpr int kFirstRing = 8;
constexpr int kSecondRing = 44;
constexpr int kRingPoints = 36;
} // namespace

bool GeomBoxToRound::GetOpeningPlanes(AcArray<AcGePlane>& planes) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return false;
    const Evaluation e = Evaluate();
    if (!FittingFrame::AllFinite({e.length}))
        return false;
    // Both planes square to the axis: the turn of the round end does not tilt the end plane.
    const AcGeMatrix3d world = frame.World(e.placement);
    planes.append(FittingSearch::WorldPlane(world, AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis));
    planes.append(FittingSearch::WorldPlane(world, AcGePoint3d(e.length, 0, 0), AcGeVector3d::kXAxis));
    return true;
}

bool GeomBoxToRound::GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return false;
    const Evaluation e = Evaluate();
    const AcGePoint3dArray v = FittingSearch::Transformed(Vertices(e), frame.World(e.placement));
    if (!FittingFrame::AllFinite(v))
        return false;
    // The rectangle at the start, then the lines the body shows between its corner fans: from each corner at
    // the rectangular collar's end to the quadrant points of the first ring that bound its fan (top, -Y,
    // bottom, +Y, turned with the round end). Both ends of each line lie on the body.
    FittingSearch::AppendEdges(edges, v, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
    constexpr int kTop = kFirstRing;
    constexpr int kMinusY = kFirstRing + 9;
    constexpr int kBottom = kFirstRing + 18;
    constexpr int kPlusY = kFirstRing + 27;
    const std::pair<int, int> lines[] = {{6, kTop},    {7, kTop},    {7, kMinusY}, {4, kMinusY},
                                         {4, kBottom}, {5, kBottom}, {5, kPlusY},  {6, kPlusY}};
    // Without a collar a corner is the start's own, and the body extended back to a plane reaches it back
    // along the axis (GetExtendedGeometry): its lines start on the plane. A collar's far corners stay where
    // they are on the extended body too.
    const AcGeVector3d back = frame.World(e.placement) * -AcGeVector3d::kXAxis;
    for (const auto& [corner, quadrant] : lines)
    {
        AcGePoint3d start = v[corner];
        if (plane != nullptr && start.isEqualTo(v[corner - 4], AcGeContext::gTol))
            start = FittingSearch::OntoPlane(start, *plane, back);
        edges.append(AcGeLineSeg3d(start, v[quadrant]));
    }
    return true;
}

bool GeomBoxToRound::GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return false;
    const Evaluation e = Evaluate();
    const AcGeMatrix3d world = frame.World(e.placement);
    const AcGePoint3dArray v = FittingSearch::Transformed(Vertices(e), world);
    const AcGeVector3d back = world * -AcGeVector3d::kXAxis;
    AcGePoint3dArray hull;
    // The start corners moved back onto the plane along their collar edges, or along the axis without a
    // collar.
    for (int i = 0; i < 4; ++i)
    {
        const AcGeVector3d along = v[i].isEqualTo(v[i + 4], AcGeContext::gTol) ? back : v[i] - v[i + 4];
        hull.append(FittingSearch::OntoPlane(v[i], plane, along));
    }
    if (e.rectangularCollar > 0.0)
    {
        for (int i = 4; i < kFirstRing; ++i)
            hull.append(v[i]);
    }
    if (e.roundCollar > 0.0)
    {
        for (int i = kFirstRing; i < kSecondRing; ++i)
            hull.append(v[i]);
    }
    for (int i = kSecondRing; i < kSecondRing + kRingPoints; ++i)
        hull.append(v[i]);
    return FittingSearch::ReplaceByHull(body, hull);
}
