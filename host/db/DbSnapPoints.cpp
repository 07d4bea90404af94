// DbSnapPoints: the snap rules of the host's curves.
#include "db/DbSnapPoints.h"

#include "db/DbGeometry.h"
#include "ge/AcGe.h"
#include "ge/AcGePlane.h"

#include <algorithm>
#include <cmath>

// Collects the snap points one request finds on a curve that is handed in piece by piece. The
// constructor fixes the mode, the pick and a unit view direction; the Add methods then act only on
// the mode they serve, and AppendTo hands over the result. In the nearest mode each piece offers
// one candidate through OfferNearest, which keeps a single winner; the other modes gather points
// in m_points. The distances rely on m_viewDir having length one, so a zero third row is replaced
// by the Z axis before it is normalized.
DbSnapPoints::DbSnapPoints(AcDb::OsnapMode mode, const AcGePoint3d& pick, const AcGeMatrix3d& viewXform)
    : m_mode(mode), m_pick(pick), m_viewDir(AcGeVector3d(viewXform(2, 0), viewXform(2, 1), viewXform(2, 2)))
{
    if (m_viewDir.isZeroLength())
        m_viewDir = AcGeVector3d::kZAxis;
    m_viewDir.normalize();
}

double DbSnapPoints::DistanceAcrossView(const AcGePoint3d& point) const
{
    // Subtracting the part of the offset that lies along the view leaves the part seen on screen;
    // this holds only for a unit m_viewDir.
    const AcGeVector3d offset = point - m_pick;
    return (offset - m_viewDir * m_viewDir.dotProduct(offset)).length();
}

void DbSnapPoints::OfferNearest(const AcGePoint3d& candidate)
{
    const double distance = DistanceAcrossView(candidate);
    // The first candidate is taken whatever its distance. After that only a strictly smaller one
    // wins, so on a tie the piece handed in first stays.
    if (m_bHasNearest && !(distance < m_nearestDistance))
        return;
    m_bHasNearest = true;
    m_nearest = candidate;
    m_nearestDistance = distance;
}

void DbSnapPoints::AddEnd(const AcGePoint3d& point)
{
    if (m_mode == AcDb::kOsModeEnd)
        m_points.append(point);
    if (m_mode == AcDb::kOsModeNear)
        OfferNearest(point);
}

void DbSnapPoints::AddSegment(const AcGePoint3d& start, const AcGePoint3d& end)
{
    if (m_mode == AcDb::kOsModeMid)
        m_points.append(start + (end - start) * 0.5);
    if (m_mode != AcDb::kOsModeNear)
        return;
    // The parameter of the point nearest the pick once both are seen along the view.
    const AcGeVector3d along = end - start;
    // The parameter is worked out on flattened vectors but applied to the full segment. Viewed
    // along Z, from (0,0,0) to (10,0,5) with the pick at (4,3,9), t is 40 / 100 = 0.4 and the
    // candidate is (4,0,2), at distance 3.
    const AcGeVector3d alongAcross = along - m_viewDir * m_viewDir.dotProduct(along);
    const AcGeVector3d toPick = m_pick - start;
    const AcGeVector3d toPickAcross = toPick - m_viewDir * m_viewDir.dotProduct(toPick);
    const double lengthSquared = alongAcross.dotProduct(alongAcross);
    // A segment seen end-on, or one of no length, flattens to zero and would divide by zero; its
    // start is offered instead. The clamp keeps the point between the ends.
    const double t = lengthSquared > 0.0
                         ? std::clamp(alongAcross.dotProduct(toPickAcross) / lengthSquared, 0.0, 1.0)
                         : 0.0;
    OfferNearest(start + along * t);
}

void DbSnapPoints::AddArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                          double startAngle, double endAngle, bool fullCircle)
{
    const auto onArc = [&](double angle)
    {
        if (fullCircle)
            return true;
        // Lifts the angle by whole turns to at least startAngle, since an arc may run past a full
        // turn. From 270 to 450 degrees, 0 becomes 360 and is on the arc, while 180 becomes 540
        // and is not.
        while (angle < startAngle)
            angle += AcGe::kTwoPi;
        return angle <= endAngle;
    };
    switch (m_mode)
    {
    case AcDb::kOsModeCen:
        m_points.append(center);
        return;
    case AcDb::kOsModeMid:
        if (!fullCircle)
            m_points.append(DbGeometry::PointAtAngle(center, normal, radius, (startAngle + endAngle) / 2.0));
        return;
    case AcDb::kOsModeQuad:
        for (int quarter = 0; quarter < 4; ++quarter)
        {
            const double angle = quarter * AcGe::kPi / 2.0;
            if (onArc(angle))
                m_points.append(DbGeometry::PointAtAngle(center, normal, radius, angle));
        }
        return;
    case AcDb::kOsModeNear:
    {
        // The pick is taken onto the arc's plane along the view (across it when the arc is seen edge-on).
        const AcGePlane plane(center, normal);
        // A line along the view never meets a plane parallel to it, so the edge-on case needs the
        // orthogonal projection.
        const AcGePoint3d onPlane = normal.isPerpendicularTo(m_viewDir) ? m_pick.orthoProject(plane)
                                                                        : m_pick.project(plane, m_viewDir);
        // The centre itself has no angle, so startAngle stands in for it.
        double angle =
            onPlane.isEqualTo(center) ? startAngle : DbGeometry::AngleOfPoint(center, normal, onPlane);
        // Beside the arc's sweep the candidate is whichever end looks nearer to the pick, the
        // start on a tie.
        if (!onArc(angle))
        {
            const AcGePoint3d start = DbGeometry::PointAtAngle(center, normal, radius, startAngle);
            const AcGePoint3d end = DbGeometry::PointAtAngle(center, normal, radius, endAngle);
            angle = DistanceAcrossView(start) <= DistanceAcrossView(end) ? startAngle : endAngle;
        }
        OfferNearest(DbGeometry::PointAtAngle(center, normal, radius, angle));
        return;
    }
    default:
        return;
    }
}

void DbSnapPoints::AppendTo(AcGePoint3dArray& points) const
{
    points.append(m_points);
    if (m_bHasNearest)
        points.append(m_nearest);
}
