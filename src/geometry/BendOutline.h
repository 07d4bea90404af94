// BendOutline: the plan of a radius bend shared by the radius elbows of every family (rectangular, round,
// flat-oval): where the throat and the heel run, which pivot the heel turns about when inlet and outlet
// differ in size, the ten points of the plan view, and that plan drawn as separate lines and arcs or as one
// closed polygon. Implemented in BendOutline.cpp.
//
// Bend coordinates. Everything here is built in one canonical frame, which a caller maps onto its own local
// frame through the matrix it draws with:
// - the inlet runs along +X; the inlet section lies at x = 0 and spans y from -s1/2 to +s1/2, s1 being the
//   inlet's size in the bend plane (a rectangular width, a round diameter, a flat-oval's in-plane size);
// - the bend starts at x = L1 (the inlet extension's length) and turns toward +Y, counter-clockwise about +Z,
//   through the angle theta, around the bend centre C = (L1, R + s1/2, 0), R being the throat radius;
// - the throat (inner wall) is the side at y = +s1/2, at distance R from C; the heel (outer wall) the side
//   at y = -s1/2. T0 = (L1, s1/2, 0) is the throat point where the bend starts, S0 = (L1, -s1/2, 0) the heel
//   point;
// - the outlet leaves along u = +X turned by theta, and o = -Y turned by theta points across the outlet from
//   throat to heel; the outlet's in-plane size is s2 and its straight extension is L2 long.
// z is along the bend axis: the heel and throat construction lies in z = 0 and the plan points take the
// levels their caller gives.
//
// The heel. The throat is T0 turned about C by phi, phi from 0 to theta. The heel is a start point S turned
// about a pivot P by phi from 0 to theta (middle M at theta/2, end E at theta):
// 1. s1 = s2 (compared exactly), any theta: P = C, S = S0, a heel of radius R + s1 about the bend centre.
// 2. theta = pi exactly, sizes unequal: the half circle through both outer corners, P = (L1, R + s2/2, 0) and
//    S = S0, so that E = (L1, 2R + s1/2 + s2, 0). (kHeelAboutBendCentre changes the widening half turn,
//    s1 < s2, to P = C and S = (L1, -s2/2, 0): the heel of radius R + (s1 + s2)/2 about the bend centre.)
// 3. theta < pi, narrowing (s1 > s2): Q = (L1, s1/2 - s2, 0) is the outlet's outer corner before the turn.
//    The inlet's outer wall is the line through S0 along +X; the outlet's outer wall the line through Q
//    along -X, both turned about C by theta. They meet at X (the geometry library's line intersection under
//    the global tolerance); with t = |X - S0| the heel radius is rho = t / tan(theta/2), P = S0 + rho Y and
//    S = S0. The heel is tangent to both walls and ends on the outlet wall short of the outlet section: the
//    rest of that wall belongs to the outlet extension.
// 4. theta < pi, widening (s1 < s2): Q, X and the walls as in 3; F = Q turned about C by theta (the outlet's
//    outer corner). With t = |X - F| and rho = t / tan(theta/2): P = (Q + rho Y) turned about C by theta,
//    E = F, M = F turned about P by -theta/2 and S = F turned about P by -theta. The heel ends exactly at
//    the outlet corner and starts on the inlet wall beyond x = L1: the straight piece before it belongs to
//    the inlet extension.
// 5. Rules 3 and 4 hold only where the two walls meet within the bend: X beyond S0 along the inlet for a
//    narrowing bend, X short of F along the outlet for a widening one. At small turns between very different
//    sizes they meet beyond an end of the bend (narrowing: where R + s2 < (R + s1) cos theta the outlet's
//    wall crosses the inlet's before the bend starts; widening alike beyond its end), no arc through theta
//    tangent to both walls fits within the bend, and rules 3 and 4 would leave the walls: the heel would end
//    outside the outlet's wall (or start outside the inlet's) and the outline fold over itself. There the
//    heel is the arc through theta from the inlet's outer corner S0 to the outlet's outer corner F (P on the
//    chord's perpendicular bisector, |S0 F| / (2 tan(theta/2)) from its middle toward C): it starts on the
//    inlet's wall and ends on the outlet's, tangent to neither, and needs no straight piece beyond the
//    extensions. (Where they meet exactly at an end, rules 3 and 4 give a heel of no radius; that case is
//    built by this rule too.)
// Build refuses (the bend draws nothing at all) unequal sizes beyond a half turn, unequal sizes with an angle
// of 0 or less, walls that do not meet in cases 3 and 4, and any point that is not a finite number. Equal
// sizes are built for any angle: the callers decide which angles they draw.
//
// The plan (view along the bend axis) is built from ten points at three levels z1 (inlet), zm (middle) and
// z2 (outlet):
//   g0 = (0, -s1/2, z1), g1 = (0, s1/2, z1)     the inlet section;
//   f0 = S, f1 = T0 at z1                        the start of the bend;
//   e0 = M, e1 = T0 turned by theta/2 at zm      the middle of the bend;
//   d0 = E, d1 = T0 turned by theta at z2        the end of the bend;
//   c1 = d1 + L2 u, c0 = c1 + s2 o               the outlet section.
// Drawn as lines and arcs (DrawLinesAndArcs, every family alike): the line g0-g1, the line c0-c1, the heel
// arc f0, e0, d0, the throat arc f1, e1, d1; where there is a straight piece at the inlet (InletStraight:
// L1 > 0, or s2 > s1 under rules 2 and 4) the line g0-f0, and when also L1 > 0 the line g1-f1; where there is
// one at the outlet (OutletStraight: L2 > 0, or s1 > s2 under rules 2 and 3) the line d0-c0, and when also
// L2 > 0 the line d1-c1. Drawn as one
// polygon (PolygonPoints): the heel arc's points from f0 to d0 (GeomBase::AppendArcPoints), the outlet
// corners c0 and c1, the throat arc's points from d1 to f1, then the inlet corners g1 and g0, each pair of
// corners kept by the family's own rule (PolygonEnds).
#pragma once

#include "ge/AcGeArrays.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGiCommonDraw;
class GeomBase;

class BendOutline
{
public:
    // The heel of a half turn whose outlet is wider than its inlet (rule 2 above).
    enum HalfTurnWidening
    {
        // The half circle through both outer corners (rectangular and round elbows).
        kHeelThroughCorners = 0,
        // The half circle of radius R + (s1 + s2)/2 about the bend centre (flat-oval elbows).
        kHeelAboutBendCentre = 1,
    };

    // Which end corners the closed plan polygon keeps.
    enum PolygonEnds
    {
        // c0 unless it equals d0, c1 unless it equals d1, g1 unless it equals f1, g0 unless it equals f0
        // (global tolerance): the rectangular elbow.
        kEndsUnlessCoincident = 0,
        // c0 and c1 only when L2 > 0, g1 and g0 only when L1 > 0: the round elbow.
        kEndsWithExtensions = 1,
        // c0 and c1 where there is a straight piece at the outlet, g1 and g0 where there is one at the inlet
        // (the ends that have straight pieces in the lines-and-arcs form): the flat-oval elbow.
        kEndsWithStraightPieces = 2,
    };

    // The bend's data in bend coordinates; angle in radians.
    struct Sizes
    {
        double inletLength = 0.0;  // L1
        double throatRadius = 0.0; // R
        double angle = 0.0;        // theta
        double inletSize = 0.0;    // s1
        double outletSize = 0.0;   // s2
        double outletLength = 0.0; // L2
    };

    // The ten plan points (see the file comment).
    struct Plan
    {
        AcGePoint3d g0, g1, f0, f1, e0, e1, d0, d1, c0, c1;
    };

    // Builds the throat and heel; false when the bend must not be drawn (see the file comment).
    bool Build(const Sizes& sizes, HalfTurnWidening widening = kHeelThroughCorners);

    const Sizes& GetSizes() const { return m_sizes; }
    // C, the throat's centre.
    const AcGePoint3d& Centre() const { return m_centre; }
    // P, S, M and E of the heel.
    const AcGePoint3d& HeelPivot() const { return m_pivot; }
    const AcGePoint3d& HeelStart() const { return m_heelStart; }
    const AcGePoint3d& HeelMiddle() const { return m_heelMiddle; }
    const AcGePoint3d& HeelEnd() const { return m_heelEnd; }
    // T0 turned about C by turn (radians, counter-clockwise about +Z), at z = 0.
    AcGePoint3d ThroatPoint(double turn) const;
    // S turned about P by turn, at z = 0.
    AcGePoint3d HeelPoint(double turn) const;
    // How far the plan's heel lies from C along the radial line at turn (radians from the start of the bend,
    // 0 to theta): on the straight piece from the inlet section's outer corner g0 to the heel's start, on the
    // heel, or on the straight piece from the heel's end to the outlet section's outer corner c0. R + s1
    // throughout for equal sizes. Every heel starts on the inlet's outer wall and ends on the outlet's, so
    // those pieces lie on the walls: R + s1 from C at 0 and R + s2 at theta.
    double HeelDistance(double turn) const;
    // Whether the plan and the shell carry a straight piece of outer wall between the inlet section and the
    // heel's start (an inlet extension, or a heel that starts beyond the bend), and likewise between the
    // heel's end and the outlet section.
    bool InletStraight() const;
    bool OutletStraight() const;
    // u and o: the outlet's direction and its across direction from throat to heel.
    AcGeVector3d OutletDirection() const;
    AcGeVector3d OutletAcross() const;

    // The plan points at the inlet, middle and outlet levels.
    Plan PlanAt(double inletLevel, double middleLevel, double outletLevel) const;
    // The plan as separate pieces: polylines without normal and GS marker -1, three-point simple arcs, all
    // drawn with matrix.
    void DrawLinesAndArcs(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const Plan& plan) const;
    // The closed polygon's points in order (the arcs tessellated by the geometry's own step); not closed by a
    // repeated first point.
    AcGePoint3dArray PolygonPoints(const GeomBase& geometry, const Plan& plan, PolygonEnds ends) const;

private:
    Sizes m_sizes;
    AcGePoint3d m_centre;
    AcGePoint3d m_throatStart;
    AcGePoint3d m_pivot;
    AcGePoint3d m_heelStart;
    AcGePoint3d m_heelMiddle;
    AcGePoint3d m_heelEnd;
    // Rule 5: the heel runs from corner to corner.
    bool m_cornerToCorner = false;
};
