// DbSnapPoints: the snap points the host's own curves offer for one snap request: ends, mid points, centres,
// quadrants and the nearest point to the pick. A curve hands in its ends and its pieces; for the nearest mode
// only the nearest point of all pieces is kept, measured across the view (along the third row of the view
// transform the distance does not count). Other modes give no points.
#pragma once

#include "db/AcDb.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class DbSnapPoints
{
public:
    DbSnapPoints(AcDb::OsnapMode mode, const AcGePoint3d& pick, const AcGeMatrix3d& viewXform);

    // An end point or a vertex of the curve.
    void AddEnd(const AcGePoint3d& point);
    // A straight piece; its ends are handed in through AddEnd.
    void AddSegment(const AcGePoint3d& start, const AcGePoint3d& end);
    // An arc piece counter-clockwise about the normal from startAngle to endAngle (radians from the plane's X
    // axis, end above start); a full circle has neither ends nor a mid point.
    void AddArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                double endAngle, bool fullCircle);
    // Appends what the request found.
    void AppendTo(AcGePoint3dArray& points) const;

private:
    void OfferNearest(const AcGePoint3d& candidate);
    double DistanceAcrossView(const AcGePoint3d& point) const;

    AcDb::OsnapMode m_mode;
    AcGePoint3d m_pick;
    AcGeVector3d m_viewDir;
    AcGePoint3dArray m_points;
    bool m_bHasNearest = false;
    AcGePoint3d m_nearest;
    double m_nearestDistance = 0.0;
};
