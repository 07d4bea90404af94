// GeomRoundElbowRadius: the hanger search along the centre line of a round radius elbow whose bend axis is
// vertical in the world: the nearest point of the inlet extension, the bend or the outlet extension (the
// radius elbows' shared search), the section's diameter there (the shell's: to its plan's heel), and the top
// and the two sides of the section.
#include "geometry/BendOutline.h"
#include "geometry/CentreLinePath.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/round/GeomRoundElbowRadius.h"

bool GeomRoundElbowRadius::FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                                     const bool& project, AcGeMatrix3d& placement,
                                                     AcArray<AcGeVector3d>& rodOffsets,
                                                     double& distance) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return false;
    // The sizes as evaluated: the segment count and the gore correction take no part.
    Evaluation e = Evaluate();
    if (FittingFrame::IsDegenerate(e.placement))
        return false;
    // The smooth shell reaches from the throat to its plan's heel; the gored shell keeps the inlet's
    // diameter throughout. Without a plan there is no elbow to hang.
    BendOutline plan;
    if (!e.gored && !plan.Build({.inletLength = e.extension1,
                                 .throatRadius = e.throatRadius,
                                 .angle = e.angle,
                                 .inletSize = e.diameter1,
                                 .outletSize = e.diameter2,
                                 .outletLength = e.extension2}))
        return false;
    if (e.gored)
        e.diameter2 = e.diameter1;
    // The wrap widens the duct all round; the throat moves in so that the centre line stays.
    const double wrap = GeomHelper::DuctWrapThickness(frame.Owner());
    e.diameter1 += 2.0 * wrap;
    e.diameter2 += 2.0 * wrap;
    e.throatRadius -= wrap;
    const CentreLinePath::Bend bend{
        .world = frame.World(e.placement),
        .inletLength = e.extension1,
        .radius = e.throatRadius + e.diameter1 / 2.0,
        .angle = e.angle,
        .outletLength = e.extension2,
        .inletAcross = e.diameter1,
        .outletAcross = e.diameter2,
        .heel = e.gored ? nullptr : &plan,
    };
    CentreLinePath::BendHanger hanger;
    if (!CentreLinePath::FindHangerOnBend(bend, pick, viewDir, project, hanger))
        return false;
    const double diameter = hanger.acrossSize;
    placement = hanger.frame;
    rodOffsets.removeAll();
    rodOffsets.append(AcGeVector3d(0.0, 0.0, diameter / 2.0));
    rodOffsets.append(AcGeVector3d(diameter / 2.0, 0.0, 0.0));
    rodOffsets.append(AcGeVector3d(-diameter / 2.0, 0.0, 0.0));
    distance = hanger.distance;
    return true;
}
