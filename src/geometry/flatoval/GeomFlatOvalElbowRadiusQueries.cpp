// GeomFlatOvalElbowRadius: the hanger search along the centre line of a radius elbow that bends in a
// horizontal plane.
#include "geometry/CentreLinePath.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/flatoval/FlatOvalBend.h"
#include "geometry/flatoval/GeomFlatOvalElbowRadius.h"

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
    // The wrap widens the section on every side; the throat moves in so that the centre line stays.
    const double wrap = GeomHelper::DuctWrapThickness(frame.Owner());
    FlatOvalSection::AddWrap(wrap, e.width1, e.width2, e.radius1, e.radius2);
    e.throatRadius -= wrap;
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    const AcGeVector3d bendAxis =
        frame.WorldAxis(e.placement, e.heightInPlane ? FittingFrame::kPlusY : FittingFrame::kPlusZ);
    if (!bendAxis.isCodirectionalTo(up, AcGeContext::gTol) &&
        !bendAxis.isCodirectionalTo(-up, AcGeContext::gTol))
        return false;

    // The centre line in the bend's canonical frame (inlet along +X, turning towards +Y), taken to the world.
    const AcGeMatrix3d world =
        frame.World(e.placement) * FlatOvalBend::ToRing(e.orientation, e.heightInPlane);
    const double inlet = e.heightInPlane ? 2 * e.radius1 : e.width1;
    CentreLinePath path;
    path.AddBend(world, e.extension1, e.throatRadius + inlet / 2, e.angle, e.extension2);
    CentreLinePath::Hit hit;
    if (!path.FindNearest(pick, viewDir, project, up, hit))
        return false;

    // The section's horizontal and vertical extents at the found point.
    const double startAcross = e.heightInPlane ? 2 * e.radius1 : e.width1;
    const double endAcross = e.heightInPlane ? 2 * e.radius2 : e.width2;
    const double startUp = e.heightInPlane ? e.width1 : 2 * e.radius1;
    const double endUp = e.heightInPlane ? e.width2 : 2 * e.radius2;
    double across = startAcross;
    double vertical = startUp;
    if (hit.piece == 1)
    {
        across = startAcross + (endAcross - startAcross) * hit.fraction;
        vertical = startUp + (endUp - startUp) * hit.fraction;
    }
    else if (hit.piece == 2)
    {
        across = endAcross;
        vertical = endUp;
    }
    // The sections are flush on one side: a narrower one is centred half the difference towards it.
    const AcGePoint3d at = hit.point + hit.across * ((startAcross - across) / 2);
    if (!FittingFrame::AllFinite({at.x, at.y, at.z, across, vertical}))
        return false;
    placement = FittingSearch::HangerFrame(at, hit.across, up);
    rodOffsets.removeAll();
    rodOffsets.append(AcGeVector3d(across / 2, 0.0, -vertical / 2));
    rodOffsets.append(AcGeVector3d(-across / 2, 0.0, -vertical / 2));
    distance = hit.distance;
    return true;
}
