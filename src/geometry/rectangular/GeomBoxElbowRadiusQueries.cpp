// GeomBoxElbowRadius: the hanger search along the centre line of a radius elbow whose bend axis is vertical
// (the radius elbows' shared search), and the duct's width and the height of its bottom at the found point.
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
    if (!(e.angle > 0.0) || FittingFrame::IsDegenerate(e.placement))
        return false;
    // The wrap widens the duct on every side; the throat moves in so that the centre line stays.
    const double wrap = GeomHelper::DuctWrapThickness(frame.Owner());
    e.inletWidth += 2.0 * wrap;
    e.outletWidth += 2.0 * wrap;
    e.inletDepth += 2.0 * wrap;
    e.outletDepth += 2.0 * wrap;
    e.throatRadius -= wrap;
    const CentreLinePath::Bend bend{
        .world = frame.World(e.placement),
        .inletLength = e.inletLength,
        .radius = e.throatRadius + e.inletWidth / 2.0,
        .angle = e.angle,
        .outletLength = e.outletLength,
        .inletAcross = e.inletWidth,
        .outletAcross = e.outletWidth,
    };
    CentreLinePath::BendHanger hanger;
    if (!CentreLinePath::FindHangerOnBend(bend, pick, viewDir, project, hanger))
        return false;

    // The section's middle rises along the bend axis and its depth changes evenly; the hanger's Z is world
    // up, so with the bend axis pointing down the rise goes down and the bottom is the section's local top.
    const double v = hanger.along;
    const double rise = (hanger.axisUp ? 1.0 : -1.0) * e.rise * v;
    const double bottom = rise - (e.inletDepth * (1.0 - v) + e.outletDepth * v) / 2.0;
    const double width = hanger.acrossSize;
    if (!FittingFrame::AllFinite({bottom}))
        return false;
    placement = hanger.frame;
    rodOffsets.removeAll();
    rodOffsets.append(AcGeVector3d(width / 2.0, 0.0, bottom));
    rodOffsets.append(AcGeVector3d(-width / 2.0, 0.0, bottom));
    distance = hanger.distance;
    return true;
}
