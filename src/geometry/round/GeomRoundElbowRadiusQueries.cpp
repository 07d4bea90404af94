// GeomRoundElbowRadius: the hanger search along the centre line of a round radius elbow whose bend axis is
// vertical in the world: the nearest point of the inlet extension, the bend or the outlet extension, the
// section's diameter there and the frame across the duct, its X towards the throat.
#include "geometry/CentreLinePath.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/round/GeomRoundElbowRadius.h"

#include <cmath>

namespace
{
// Which piece of the centre line a hit lies on.
constexpr int kInletPiece = 0;
constexpr int kBendPiece = 1;
} // namespace

bool GeomRoundElbowRadius::FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                                     const bool& project, AcGeMatrix3d& placement,
                                                     AcArray<AcGeVector3d>& rodOffsets,
                                                     double& distance) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return false;
    // The sizes as evaluated: the segment count and the gores take no part.
    Evaluation e = Evaluate();
    // The wrap widens the duct all round; the throat moves in so that the centre line stays.
    const double wrap = GeomHelper::DuctWrapThickness(frame.Owner());
    e.diameter1 += 2.0 * wrap;
    e.diameter2 += 2.0 * wrap;
    e.throatRadius -= wrap;
    const AcGeMatrix3d world = frame.World(e.placement);
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    AcGePoint3d origin;
    AcGeVector3d x;
    AcGeVector3d y;
    AcGeVector3d z;
    world.getCoordSystem(origin, x, y, z);
    if (!z.isCodirectionalTo(up, AcGeContext::gTol) && !z.isCodirectionalTo(-up, AcGeContext::gTol))
        return false;

    const double radius = e.throatRadius + e.diameter1 / 2.0;
    const double theta = e.angle;
    const double inlet = e.extension1;
    const AcGePoint3d bendEnd(inlet + radius * std::sin(theta), radius * (1.0 - std::cos(theta)), 0.0);
    CentreLinePath path;
    path.AddSegment(world * AcGePoint3d::kOrigin, world * AcGePoint3d(inlet, 0.0, 0.0));
    // An elbow that does not turn has no bend to hang from, only its extensions.
    if (theta > 0.0)
    {
        AcGeCircArc3d arc(AcGePoint3d(inlet, radius, 0.0), AcGeVector3d::kZAxis, -AcGeVector3d::kYAxis,
                          radius, 0.0, theta);
        arc.transformBy(world);
        path.AddArc(arc);
    }
    else
    {
        // A piece of no length takes no part in the search and keeps the outlet extension the third piece.
        path.AddSegment(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin);
    }
    path.AddSegment(world * bendEnd,
                    world * (bendEnd + AcGeVector3d(std::cos(theta), std::sin(theta), 0.0) * e.extension2));
    CentreLinePath::Hit hit;
    if (!path.FindNearest(pick, viewDir, project, up, hit))
        return false;

    double diameter = e.diameter2;
    // How far round the bend the found point lies: none on the inlet, the whole angle on the outlet.
    double turn = theta;
    if (hit.piece == kInletPiece)
    {
        diameter = e.diameter1;
        turn = 0.0;
    }
    else if (hit.piece == kBendPiece)
    {
        diameter = e.diameter1 + (e.diameter2 - e.diameter1) * hit.fraction;
        turn = theta * hit.fraction;
    }
    // Across the duct towards the throat, from the bend's own frame: whichever way the bend axis points, the
    // hanger's X faces the throat, and through the world transform the vector keeps the part's scale, so the
    // shift below is in drawing units.
    const AcGeVector3d throatSide = world * AcGeVector3d(-std::sin(turn), std::cos(turn), 0.0);
    const AcGeVector3d across = throatSide.normal(AcGeContext::gTol);
    // The inlet's throat wall runs on: a narrower section is centred half the difference toward the throat.
    const AcGePoint3d at = hit.point + throatSide * ((e.diameter1 - diameter) / 2.0);
    if (!FittingFrame::AllFinite({at.x, at.y, at.z, diameter, across.x, across.y, across.z}) ||
        across.isZeroLength())
        return false;
    placement = FittingSearch::HangerFrame(at, across, up);
    rodOffsets.removeAll();
    rodOffsets.append(AcGeVector3d(0.0, 0.0, diameter / 2.0));
    rodOffsets.append(AcGeVector3d(diameter / 2.0, 0.0, 0.0));
    rodOffsets.append(AcGeVector3d(-diameter / 2.0, 0.0, 0.0));
    distance = hit.distance;
    return true;
}
