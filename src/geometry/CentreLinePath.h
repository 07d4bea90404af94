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
//
// The radius elbows (round, rectangular, flat-oval) hang from a radius bend (FindHangerOnBend). Their across
// direction comes from the bend's own frame rather than from up x direction: the throat side on every piece,
// whichever way the bend axis points, so that an elbow laid with its bend axis down does not get its hanger
// on the heel side. Sections are flush on the throat side, so a hanger on a section narrower or wider than
// the inlet's moves towards the throat by half the difference; that shift is carried through the bend's world
// transform and so is in drawing units when the part is drawn in the other unit system.
#pragma once

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <vector>

class BendOutline;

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

    // A radius bend in its own frame: the inlet along +X from the origin, turning towards +Y (the throat
    // side) about +Z, placed by world (the owner's transform times the bend's placement; it carries the
    // part's scale in a drawing of the other unit system). Lengths in the part's units.
    struct Bend
    {
        AcGeMatrix3d world;
        double inletLength = 0.0;
        // Of the centre line.
        double radius = 0.0;
        // Radians; a bend of 0 or less has no arc, only its straight pieces.
        double angle = 0.0;
        double outletLength = 0.0;
        // The section's size across the duct in the bend plane, at the inlet and at the outlet; between them
        // it changes evenly round the bend, unless heel is given.
        double inletAcross = 0.0;
        double outletAcross = 0.0;
        // The plan whose heel the fitting's shell follows (built in the same bend coordinates, its centre on
        // the centre line's): then the size across on the bend is the plan's, from the throat to the heel on
        // the point's radial line, grown by what inletAcross adds to the plan's inlet size (a wrap); on each
        // straight it changes evenly from the end section to the bend's end ring, as the shell's band does.
        const BendOutline* heel = nullptr;
    };
    // Where a hanger sits on a bend: its frame (origin on the centre of the section, X across the duct
    // towards the throat, Z world up), how far from the inlet to the outlet the point lies (0 on the inlet
    // straight, the arc's fraction on the bend, 1 on the outlet straight: every size there is the inlet's
    // plus that much of the change), the section's size across the duct there (part units), whether the
    // bend axis points up in the world, and the distance.
    struct BendHanger
    {
        AcGeMatrix3d frame;
        double along = 0.0;
        double acrossSize = 0.0;
        bool axisUp = true;
        double distance = 0.0;
    };

    void AddSegment(const AcGePoint3d& start, const AcGePoint3d& end);
    void AddArc(const AcGeCircArc3d& arc);
    // The three pieces of a bend's centre line taken through its world transform: the inlet straight to
    // (inletLength, 0, 0), the arc about (inletLength, radius, 0) through the angle (a piece of no length in
    // its place when the bend does not turn, so that the outlet straight stays the third piece), and the
    // outlet straight, outletLength long along the turned direction.
    void AddBend(const Bend& bend);

    // False for an empty path or when a found point, its fraction or its across direction is not a finite
    // number (a degenerate placement).
    bool FindNearest(const AcGePoint3d& pick, const AcGeVector3d& viewDir, bool project,
                     const AcGeVector3d& up, Hit& hit) const;

    // The radius elbows' hanger search along a bend (above). False when the bend axis is not vertical in the
    // world (codirectional with world +Z or -Z under the global tolerance), when no piece answers, or when
    // a found value is not a finite number.
    static bool FindHangerOnBend(const Bend& bend, const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                 bool project, BendHanger& hanger);

private:
    struct Piece
    {
        bool isArc = false;
        AcGeLineSeg3d segment;
        AcGeCircArc3d arc;
    };
    std::vector<Piece> m_pieces;
};
