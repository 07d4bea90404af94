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
    const AcGeMatrix3d world = frame.World(e.placement);
    // The rectangle at the start and the quadrant points of the first ring, taken without the turn: top, -Y,
    // bottom, +Y.
    const double w = e.width / 2;
    const double d = e.depth / 2;
    const AcGePoint3d centre(e.length - e.roundCollar, e.offsetY, e.offsetZ);
    const AcGeVector3d y = AcGeVector3d::kYAxis * e.radius;
    const AcGeVector3d z = AcGeVector3d::kZAxis * e.radius;
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : {AcGePoint3d(0, -w, -d), AcGePoint3d(0, w, -d), AcGePoint3d(0, w, d),
                                 AcGePoint3d(0, -w, d), centre + z, centre - y, centre - z, centre + y})
        points.append(world * p);
    if (!FittingFrame::AllFinite(points))
        return false;
    FittingSearch::AppendEdges(edges, points, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
    // The corner ends of the eight lines reach back to the plane along the axis.
    const AcGeVector3d back = world * -AcGeVector3d::kXAxis;
    const std::pair<int, int> lines[] = {{2, 4}, {3, 4}, {3, 5}, {0, 5}, {0, 6}, {1, 6}, {1, 7}, {2, 7}};
    for (const auto& [corner, quadrant] : lines)
    {
        AcGePoint3d start = points[corner];
        if (plane != nullptr)
            start = FittingSearch::OntoPlane(start, *plane, back);
        edges.append(AcGeLineSeg3d(start, points[quadrant]));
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
