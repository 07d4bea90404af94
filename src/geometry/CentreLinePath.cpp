// CentreLinePath: the nearest point of a chain of centre-line pieces to a pick along the view direction.
#include "geometry/CentreLinePath.h"

#include "geometry/FittingFrame.h"

#include <cmath>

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

void CentreLinePath::AddBend(const AcGeMatrix3d& world, double inletLength, double radius, double angle,
                             double outletLength)
{
    AddSegment(world * AcGePoint3d::kOrigin, world * AcGePoint3d(inletLength, 0.0, 0.0));
    AcGeCircArc3d arc(AcGePoint3d(inletLength, radius, 0.0), AcGeVector3d::kZAxis, -AcGeVector3d::kYAxis,
                      radius, 0.0, angle);
    arc.transformBy(world);
    AddArc(arc);
    const AcGePoint3d bendEnd(inletLength + radius * std::sin(angle), radius * (1.0 - std::cos(angle)), 0.0);
    AddSegment(world * bendEnd,
               world * (bendEnd + AcGeVector3d(std::cos(angle), std::sin(angle), 0.0) * outletLength));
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
