// CentreLinePath: the centre line of a bent fitting as a chain of straight pieces and arcs in world
// coordinates, and the hanger search along it that the elbows share (radius and square-throat elbows of every
// family). Implemented in CentreLinePath.cpp.
//
// The search: on each piece, the point nearest the line through the pick point along the view direction
// (the geometry library's projected closest point). The piece whose point lies nearest the pick point in
// space wins, a later piece only when strictly nearer, so a tie keeps the earlier piece. The distance
// reported is the winner's: from the pick point, or, with project, from the point moved along the view
// direction into the plane through the pick point normal to it; projecting never changes which piece wins.
// A straight piece of no length takes no part (it has no direction to hang across). The answer also gives how
// far along its piece the point lies (0 at the piece's start, 1 at its end; an arc by its angle) and the
// direction across the duct there (up x the piece's direction on a straight piece, from the point toward the
// centre on an arc, normalised).
#pragma once

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <vector>

class CentreLinePath
{
public:
    struct Hit
    {
        int piece = -1;
        AcGePoint3d point;
        double fraction = 0.0;
        AcGeVector3d across;
        double distance = 0.0;
    };

    void AddSegment(const AcGePoint3d& start, const AcGePoint3d& end);
    void AddArc(const AcGeCircArc3d& arc);
    // The three pieces of a radius bend's centre line, built in the bend's own frame (the inlet along +X
    // from the origin, turning towards +Y about +Z) and taken through world: the inlet straight to
    // (inletLength, 0, 0), the arc of the given radius about (inletLength, radius, 0) through the angle
    // (radians), and the outlet straight, outletLength long along the turned direction.
    void AddBend(const AcGeMatrix3d& world, double inletLength, double radius, double angle,
                 double outletLength);

    // False for an empty path or when a found point, its fraction or its across direction is not a finite
    // number (a degenerate placement).
    bool FindNearest(const AcGePoint3d& pick, const AcGeVector3d& viewDir, bool project,
                     const AcGeVector3d& up, Hit& hit) const;

private:
    struct Piece
    {
        bool isArc = false;
        AcGeLineSeg3d segment;
        AcGeCircArc3d arc;
    };
    std::vector<Piece> m_pieces;
};
