// GeomBoxElbowRadius: the hanger search along the centre line of a radius elbow whose bend axis is vertical.
#include "geometry/CentreLinePath.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/rectangular/GeomBoxElbowRadius.h"

bool GeomBoxElbowRadius::FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                                   const bool& project, AcGeMatrix3d& placement,
                                                   AcArray<AcGeVector3d>& rodOffsets, double& distance) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return false;
    Evaluation e = Evaluate();
    // An elbow that does not turn has no centre line to hang from.
    if (!(e.angle > 0.0))
        return false;
    // The wrap widens the duct on every side; the throat moves in so that the centre line stays.
    const double wrap = GeomHelper::DuctWrapThickness(frame.Owner());
    e.inletWidth += 2.0 * wrap;
    e.outletWidth += 2.0 * wrap;
    e.inletDepth += 2.0 * wrap;
    e.outletDepth += 2.0 * wrap;
    e.throatRadius -= wrap;
    const AcGeMatrix3d world = frame.World(e.placement);
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    const AcGeVector3d bendAxis = frame.WorldAxis(e.placement, FittingFrame::kPlusZ);
    if (!bendAxis.isCodirectionalTo(up, AcGeContext::gTol) &&
        !bendAxis.isCodirectionalTo(-up, AcGeContext::gTol))
        return false;

    CentreLinePath path;
    path.AddBend(world, e.inletLength, e.throatRadius + e.inletWidth / 2.0, e.angle, e.outletLength);
    CentreLinePath::Hit hit;
    if (!path.FindNearest(pick, viewDir, project, up, hit))
        return false;

    // The duct's width and the height of its bottom below the centre line at the found point.
    double width = e.inletWidth;
    double bottom = -e.inletDepth / 2.0;
    if (hit.piece == 1)
    {
        const double v = hit.fraction;
        width = e.inletWidth + (e.outletWidth - e.inletWidth) * v;
        bottom = e.rise * v - (e.inletDepth * (1.0 - v) + e.outletDepth * v) / 2.0;
    }
    else if (hit.piece == 2)
    {
        width = e.outletWidth;
        bottom = e.rise - e.outletDepth / 2.0;
    }
    // The inlet's throat wall runs on: a narrower duct is centred half the difference toward the throat.
    const AcGePoint3d at = hit.point + hit.across * ((e.inletWidth - width) / 2.0);
    if (!FittingFrame::AllFinite({at.x, at.y, at.z, width, bottom}))
        return false;
    placement = FittingSearch::HangerFrame(at, hit.across, up);
    rodOffsets.removeAll();
    rodOffsets.append(AcGeVector3d(width / 2.0, 0.0, bottom));
    rodOffsets.append(AcGeVector3d(-width / 2.0, 0.0, bottom));
    distance = hit.distance;
    return true;
}
