// GeomFlatOvalElbowRadius: the hanger search along the centre line of a radius elbow that bends in a
// horizontal plane (the radius elbows' shared search), and the section's extents at the found point.
#include "geometry/CentreLinePath.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/flatoval/FlatOvalBend.h"
#include "geometry/flatoval/GeomFlatOvalElbowRadius.h"

#include <algorithm>

bool GeomFlatOvalElbowRadius::FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                                        const bool& project, AcGeMatrix3d& placement,
                                                        AcArray<AcGeVector3d>& rodOffsets,
                                                        double& distance) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return false;
    // The nominal bend: a mitred elbow hangs from the same centre line as a smooth one.
    Evaluation e = Evaluate(true);
    if (ValidGores(e, false) == 0)
        return false;
    // The smooth shell reaches from the throat to its plan's heel; the mitred one changes evenly.
    FlatOvalBend plan;
    if (!plan.Build(e.BendSizes()))
        return false;
    // The wrap widens the section on every side; the throat moves in so that the centre line stays.
    const double wrap = GeomHelper::DuctWrapThickness(frame.Owner());
    FlatOvalSection::AddWrap(wrap, e.width1, e.width2, e.radius1, e.radius2);
    e.throatRadius -= wrap;

    // The section's extents in the bend plane and along the bend axis, at the start and the end.
    const double startAcross = e.heightInPlane ? 2 * e.radius1 : e.width1;
    const double endAcross = e.heightInPlane ? 2 * e.radius2 : e.width2;
    const double startUp = e.heightInPlane ? e.width1 : 2 * e.radius1;
    const double endUp = e.heightInPlane ? e.width2 : 2 * e.radius2;
    // The centre line in the bend's canonical frame (inlet along +X, turning towards +Y, the bend axis its
    // Z), taken to the world.
    const CentreLinePath::Bend bend{
        .world = frame.World(e.placement) * FlatOvalBend::ToRing(e.orientation, e.heightInPlane),
        .inletLength = e.extension1,
        .radius = e.throatRadius + startAcross / 2,
        .angle = e.angle,
        .outletLength = e.extension2,
        .inletAcross = startAcross,
        .outletAcross = endAcross,
        .heel = e.mitred ? nullptr : &plan.Outline(),
    };
    CentreLinePath::BendHanger hanger;
    if (!CentreLinePath::FindHangerOnBend(bend, pick, viewDir, project, hanger))
        return false;

    const double across = hanger.acrossSize;
    // The size along the bend axis changes evenly; a shell section whose width would fall below its
    // diameter is taken round at that size, as the shell's are.
    double vertical = startUp + (endUp - startUp) * hanger.along;
    if (!e.mitred)
        vertical = e.heightInPlane ? std::max(vertical, across) : std::min(vertical, across);
    if (!FittingFrame::AllFinite({vertical}))
        return false;
    placement = hanger.frame;
    rodOffsets.removeAll();
    rodOffsets.append(AcGeVector3d(across / 2, 0.0, -vertical / 2));
    rodOffsets.append(AcGeVector3d(-across / 2, 0.0, -vertical / 2));
    distance = hanger.distance;
    return true;
}
