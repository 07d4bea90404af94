// GeomBoxElbowSquare: the hanger search along the centre line of an elbow turning in a horizontal plane, and
// the length of the turning-vane rail on its throat-to-heel diagonal.
#include "geometry/CentreLinePath.h"
#include "geometry/FittingFrame.h"
#include "geometry/GeomHelper.h"
#include "geometry/rectangular/GeomBoxElbowSquare.h"

#include <algorithm>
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
// Below this turn (radians) the inlet's and outlet's centre lines are parallel.
constexpr double kNoTurn = 0.00001;

// How far from a point of the corner's centre line, along the direction toward the heel, the heel's walls
// (P1-P2 and P2-P3 of the outline) lie; reach is left as it is when the line meets neither.
void HeelReach(const AcGePoint3dArray& outline, const AcGePoint3d& from, const AcGeVector3d& towardHeel,
               double& reach)
{
    double nearest = -1.0;
    for (int wall = 1; wall <= 2; ++wall)
    {
        const AcGeVector3d run = outline[wall + 1] - outline[wall];
        const double across = towardHeel.crossProduct(run).z;
        if (across == 0.0)
            continue;
        const AcGeVector3d toWall = outline[wall] - from;
        const double t = toWall.crossProduct(run).z / across;
        const double s = toWall.crossProduct(towardHeel).z / across;
        if (t >= 0.0 && s >= 0.0 && s <= 1.0 && (nearest < 0.0 || t < nearest))
            nearest = t;
    }
    if (nearest >= 0.0)
        reach = nearest;
}
} // namespace

bool GeomBoxElbowSquare::FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                                   const bool& project, AcGeMatrix3d& placement,
                                                   AcArray<AcGeVector3d>& rodOffsets, double& distance) const
{
    const FittingFrame frame(*this);
    if (!frame.HasOwner())
        return false;
    const Evaluation e = Evaluate();
    if (FittingFrame::IsDegenerate(e.placement))
        return false;
    // The wrap widens the duct and shortens the legs it lies around.
    const double wrap = GeomHelper::DuctWrapThickness(frame.Owner());
    Evaluation wrapped = e;
    wrapped.width += 2.0 * wrap;
    wrapped.outletWidth += 2.0 * wrap;
    wrapped.inletLength -= wrap;
    wrapped.outletLength -= wrap;
    const double width = wrapped.width;
    const double outletWidth = wrapped.outletWidth;
    const double depth = e.depth + 2.0 * wrap;
    const double inletLength = wrapped.inletLength;
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    const AcGeVector3d turnAxis = frame.WorldAxis(e.placement, FittingFrame::kPlusZ);
    const bool upward = turnAxis.isCodirectionalTo(up, AcGeContext::gTol);
    if (!upward && !turnAxis.isCodirectionalTo(-up, AcGeContext::gTol))
        return false;

    // The centre line follows the outline as drawn (from a right angle on, that of a right angle): the
    // inlet's centre line up to the corner, where it meets the outlet's, then the outlet's. The legs are the
    // stretches where both walls run straight beside it: the inlet's ends where its throat wall ends (the
    // throat corner) or its heel wall ends (the heel, which comes first for an outlet much narrower than the
    // inlet), the outlet's starts abreast of the throat corner or of the heel, whichever comes later. In
    // between lies the corner, whose halves run along the inlet to the corner and along the outlet from it;
    // either half may have no length.
    const AcGePoint3dArray outline = Corners(wrapped);
    const double a = OutlineAngle(e.angle);
    const AcGeVector3d along(std::cos(a), std::sin(a), 0.0);
    // K: the outlet's centre line abreast of the throat corner.
    const AcGePoint3d abreast(inletLength + outletWidth / 2.0 * std::sin(a),
                              width / 2.0 - outletWidth / 2.0 * std::cos(a), 0.0);
    const AcGePoint3d outletEnd = abreast + along * wrapped.outletLength;
    // Without a turn the centre lines do not meet: the corner stays at the inlet leg's end.
    AcGePoint3d corner(inletLength, 0.0, 0.0);
    if (std::sin(a) > kNoTurn)
        corner = abreast - along * (abreast.y / std::sin(a));
    // A heel that stands at one leg's outer corner leaves the other leg an outer wall that tapers from that
    // corner to its own: that leg has no straight stretch either.
    const bool inletTapers = outline[2] == outline[3];
    const bool outletTapers = outline[2] == outline[1];
    const AcGePoint3d inletEnd(inletTapers ? 0.0 : std::min({inletLength, outline[2].x, corner.x}), 0.0, 0.0);
    const double outletStart =
        outletTapers
            ? wrapped.outletLength
            : std::max({0.0, (outline[2] - abreast).dotProduct(along), (corner - abreast).dotProduct(along)});
    const AcGePoint3d legStart = abreast + along * outletStart;
    const AcGePoint3d localPieces[4][2] = {
        {AcGePoint3d::kOrigin, inletEnd}, {inletEnd, corner}, {corner, legStart}, {legStart, outletEnd}};
    const AcGeMatrix3d world = frame.World(e.placement);
    CentreLinePath path;
    for (const auto& piece : localPieces)
        path.AddSegment(world * piece[0], world * piece[1]);
    CentreLinePath::Hit hit;
    if (!path.FindNearest(pick, viewDir, project, up, hit) ||
        !FittingFrame::AllFinite({width, outletWidth, depth}))
        return false;

    const double bottom = -depth / 2.0;
    placement = FittingSearch::HangerFrame(hit.point, hit.across, up);
    rodOffsets.removeAll();
    if (hit.piece == kInletLeg || hit.piece == kOutletLeg)
    {
        const double w = hit.piece == kInletLeg ? width : outletWidth;
        rodOffsets.append(AcGeVector3d(w / 2.0, 0.0, bottom));
        rodOffsets.append(AcGeVector3d(-w / 2.0, 0.0, bottom));
    }
    else
    {
        // At the corner one rod, on the heel side, whichever way the elbow is turned up: where the line
        // across the duct meets the heel's walls (half the duct's width away where the walls run straight).
        const auto& piece = localPieces[hit.piece];
        const AcGePoint3d onLine = piece[0] + (piece[1] - piece[0]) * hit.fraction;
        const bool inletHalf = hit.piece == kInletCorner;
        const AcGeVector3d towardHeel =
            inletHalf ? -AcGeVector3d::kYAxis : AcGeVector3d(std::sin(a), -std::cos(a), 0.0);
        double reach = (inletHalf ? width : outletWidth) / 2.0;
        HeelReach(outline, onLine, towardHeel, reach);
        rodOffsets.append(AcGeVector3d(upward ? -reach : reach, 0.0, bottom));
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
