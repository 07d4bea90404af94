// GeomBoxElbowSquare: the hanger search along the centre line of an elbow turning in a horizontal plane, and
// the length of the turning-vane rail on its throat-to-heel diagonal.
#include "geometry/CentreLinePath.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/rectangular/GeomBoxElbowSquare.h"

#include <cmath>

namespace
{
// The pieces of the centre line: the inlet leg, the corner's two halves, the outlet leg.
enum Piece
{
    kInletLeg = 0,
    kInletCorner = 1,
    kOutletCorner = 2,
    kOutletLeg = 3,
};
} // namespace

bool GeomBoxElbowSquare::FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                                   const bool& project, AcGeMatrix3d& placement,
                                                   AcArray<AcGeVector3d>& rodOffsets, double& distance) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return false;
    Evaluation e = Evaluate();
    if (FittingFrame::IsDegenerate(e.placement))
        return false;
    // The wrap widens the duct and shortens the legs it lies around.
    const double wrap = GeomHelper::DuctWrapThickness(frame.Owner());
    const double width = e.width + 2.0 * wrap;
    const double outletWidth = e.outletWidth + 2.0 * wrap;
    const double depth = e.depth + 2.0 * wrap;
    const double inletLength = e.inletLength - wrap;
    const double outletLength = e.outletLength - wrap;
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    const AcGeVector3d turnAxis = frame.WorldAxis(e.placement, FittingFrame::kPlusZ);
    const bool upward = turnAxis.isCodirectionalTo(up, AcGeContext::gTol);
    if (!upward && !turnAxis.isCodirectionalTo(-up, AcGeContext::gTol))
        return false;

    const AcGeMatrix3d world = frame.World(e.placement);
    const double a = e.angle;
    const AcGePoint3d legEnd(inletLength, 0.0, 0.0);
    const AcGePoint3d corner(inletLength + outletWidth / 2.0, 0.0, 0.0);
    const AcGePoint3d bend(inletLength + outletWidth / 2.0 * std::sin(a),
                           width / 2.0 - outletWidth / 2.0 * std::cos(a), 0.0);
    CentreLinePath path;
    path.AddSegment(world * AcGePoint3d::kOrigin, world * legEnd);
    path.AddSegment(world * legEnd, world * corner);
    path.AddSegment(world * corner, world * bend);
    path.AddSegment(world * bend,
                    world * (bend + AcGeVector3d(std::cos(a), std::sin(a), 0.0) * outletLength));
    CentreLinePath::Hit hit;
    if (!path.FindNearest(pick, viewDir, project, up, hit) ||
        !FittingFrame::AllFinite({width, outletWidth, depth}))
        return false;

    const double w = hit.piece == kInletLeg || hit.piece == kInletCorner ? width : outletWidth;
    const double bottom = -depth / 2.0;
    placement = FittingSearch::HangerFrame(hit.point, hit.across, up);
    rodOffsets.removeAll();
    if (hit.piece == kInletLeg || hit.piece == kOutletLeg)
    {
        rodOffsets.append(AcGeVector3d(w / 2.0, 0.0, bottom));
        rodOffsets.append(AcGeVector3d(-w / 2.0, 0.0, bottom));
    }
    else
    {
        // At the corner one rod, on the heel side, whichever way the elbow is turned up.
        rodOffsets.append(AcGeVector3d(upward ? -w / 2.0 : w / 2.0, 0.0, bottom));
    }
    distance = hit.distance;
    return true;
}

bool GeomBoxElbowSquare::TurningVaneTrackLengths(AcArray<double>& lengths, const double& thickness) const
{
    Evaluation e = Evaluate();
    if (FittingFrame::IsDegenerate(e.placement))
        return false;
    const double t = thickness;
    e.width -= 2.0 * t;
    e.outletWidth -= 2.0 * t;
    e.depth -= 2.0 * t;
    // The walls' thickness moves the throat corner back along both legs. At a half turn that growth is
    // t / tan 0; the diagonal does not depend on the legs' lengths, so the legs are left as they are there
    // and the length runs on from the angles just below.
    if (t > 0.0 && e.angle > 0.0)
    {
        const double halfTan = std::tan((std::numbers::pi - e.angle) / 2.0);
        if (halfTan != 0.0)
        {
            e.inletLength += t / halfTan;
            e.outletLength += t / halfTan;
        }
    }
    const AcGePoint3dArray corners = Corners(e);
    const double length = corners[2].distanceTo(corners[5]);
    lengths.append(std::isfinite(length) ? length : 0.0);
    return true;
}
