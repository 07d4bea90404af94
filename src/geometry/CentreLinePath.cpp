// CentreLinePath: the nearest point of a chain of centre-line pieces to a pick along the view direction.
#include "geometry/CentreLinePath.h"

#include "geometry/BendOutline.h"
#include "geometry/FittingFrame.h"

#include <algorithm>
#include <cmath>

namespace
{
// The pieces of a bend's path: the inlet straight, the arc, the outlet straight.
constexpr int kInletPiece = 0;
constexpr int kBendPiece = 1;

// The section's size across the duct where the hit lies (along: its place from inlet to outlet).
double SizeAcross(const CentreLinePath::Bend& bend, const CentreLinePath::Hit& hit, double along)
{
    if (bend.heel == nullptr)
        return bend.inletAcross + (bend.outletAcross - bend.inletAcross) * along;
    const BendOutline::Sizes& plan = bend.heel->GetSizes();
    const double grown = bend.inletAcross - plan.inletSize;
    const auto onBend = [&](double turn)
    { return bend.heel->HeelDistance(turn) - plan.throatRadius + grown; };
    if (hit.piece == kInletPiece)
        return bend.inletAcross + (onBend(0.0) - bend.inletAcross) * hit.fraction;
    if (hit.piece == kBendPiece)
        return onBend(plan.angle * hit.fraction);
    const double end = onBend(plan.angle);
    return end + (bend.outletAcross - end) * hit.fraction;
}
} // namespace

void CentreLinePath::AddSegment(const AcGePoint3d& start, const AcGePoint3d& end)
{
    Piece piece;
    piece.segment.set(start, end);
    m_pieces.push_back(piece);
}

void CentreLinePath::AddArc(const AcGeCircArc3d& arc)
{
    Piece piece;
    piece.isArc = true;
    piece.arc = arc;
    m_pieces.push_back(piece);
}

void CentreLinePath::AddBend(const Bend& bend)
{
    const AcGeMatrix3d& world = bend.world;
    const double angle = bend.angle;
    const AcGePoint3d inletEnd(bend.inletLength, 0.0, 0.0);
    AddSegment(world * AcGePoint3d::kOrigin, world * inletEnd);
    if (angle > 0.0)
    {
        AcGeCircArc3d arc(AcGePoint3d(bend.inletLength, bend.radius, 0.0), AcGeVector3d::kZAxis,
                          -AcGeVector3d::kYAxis, bend.radius, 0.0, angle);
        arc.transformBy(world);
        AddArc(arc);
    }
    else
    {
        AddSegment(world * inletEnd, world * inletEnd);
    }
    const double turned = std::max(angle, 0.0);
    const AcGePoint3d bendEnd(bend.inletLength + bend.radius * std::sin(turned),
                              bend.radius * (1.0 - std::cos(turned)), 0.0);
    AddSegment(world * bendEnd,
               world * (bendEnd + AcGeVector3d(std::cos(turned), std::sin(turned), 0.0) * bend.outletLength));
}

bool CentreLinePath::FindNearest(const AcGePoint3d& pick, const AcGeVector3d& viewDir, bool project,
                                 const AcGeVector3d& up, Hit& hit) const
{
    Hit best;
    for (std::size_t i = 0; i < m_pieces.size(); ++i)
    {
        const Piece& piece = m_pieces[i];
        Hit candidate;
        candidate.piece = static_cast<int>(i);
        if (piece.isArc)
        {
            const AcGeCircArc3d& arc = piece.arc;
            candidate.point = arc.projClosestPointTo(pick, viewDir);
            candidate.fraction =
                (arc.paramOf(candidate.point) - arc.startAng()) / (arc.endAng() - arc.startAng());
            candidate.across = (arc.center() - candidate.point).normal();
        }
        else
        {
            const AcGeLineSeg3d& segment = piece.segment;
            const double length = segment.length();
            // A straight piece of no length (an elbow without an extension) has no direction to hang across:
            // the neighbouring piece answers for its point.
            if (!(length > 0.0))
                continue;
            candidate.point = segment.projClosestPointTo(pick, viewDir);
            candidate.fraction = segment.startPoint().distanceTo(candidate.point) / length;
            candidate.across = up.crossProduct(segment.endPoint() - segment.startPoint()).normal();
        }
        // The pieces compete by their points' distances to the pick in space; projecting only changes the
        // distance the winner reports.
        candidate.distance = candidate.point.distanceTo(pick);
        if (best.piece < 0 || candidate.distance < best.distance)
            best = candidate;
    }
    if (best.piece < 0 || !FittingFrame::AllFinite({best.point.x, best.point.y, best.point.z, best.fraction,
                                                    best.across.x, best.across.y, best.across.z}))
        return false;
    best.distance = FittingSearch::MeasuredDistance(best.point, pick, viewDir, project);
    hit = best;
    return true;
}

bool CentreLinePath::FindHangerOnBend(const Bend& bend, const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                      bool project, BendHanger& hanger)
{
    const AcGeVector3d up = AcGeVector3d::kZAxis;
    const AcGeVector3d axis = bend.world * AcGeVector3d::kZAxis;
    const bool axisUp = axis.isCodirectionalTo(up, AcGeContext::gTol);
    if (!axisUp && !axis.isCodirectionalTo(-up, AcGeContext::gTol))
        return false;
    CentreLinePath path;
    path.AddBend(bend);
    Hit hit;
    if (!path.FindNearest(pick, viewDir, project, up, hit))
        return false;

    // How far round the bend the point lies: none on the inlet straight, the whole angle on the outlet.
    double along = 1.0;
    if (hit.piece == kInletPiece)
        along = 0.0;
    else if (hit.piece == kBendPiece)
        along = hit.fraction;
    const double turn = std::max(bend.angle, 0.0) * along;
    // The throat side from the bend's own frame: up x direction would face the heel once the bend axis
    // points down. Through world the vector keeps the part's scale, so the shift below is in drawing units.
    const AcGeVector3d throatSide = bend.world * AcGeVector3d(-std::sin(turn), std::cos(turn), 0.0);
    const AcGeVector3d across = throatSide.normal(AcGeContext::gTol);
    const double size = SizeAcross(bend, hit, along);
    // The inlet's throat wall runs on: a narrower section is centred half the difference toward the throat.
    const AcGePoint3d at = hit.point + throatSide * ((bend.inletAcross - size) / 2.0);
    if (!FittingFrame::AllFinite({at.x, at.y, at.z, across.x, across.y, across.z, along, size}) ||
        across.isZeroLength())
        return false;
    hanger.frame = FittingSearch::HangerFrame(at, across, up);
    hanger.along = along;
    hanger.acrossSize = size;
    hanger.axisUp = axisUp;
    hanger.distance = hit.distance;
    return true;
}
