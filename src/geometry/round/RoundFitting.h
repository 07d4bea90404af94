// RoundFitting: what the round fittings share beyond the fitting frame: the 36-point ring, the band of
// quadrilaterals between two rings with its edge bytes and quarter lines, the end discs, the two edge-line
// toggles a round shell reads, and the rule that hides the sleeves of a connected male coupler.
// Implemented in RoundFitting.cpp.
//
// Rings. A ring is a centre plus a running vector that starts at a given vector (its length is the radius)
// and is turned by one ring step (10 degrees) about the ring's axis after each point: 36 points, point k
// turned k steps. The vector is turned step by step, not by k times the step at once, so that every class
// that builds the same ring gets the same points.
//
// Bands. Two rings of n points, ring A starting at vertex a and ring B at vertex b, are joined by n
// quadrilaterals; face i is (a + i, a + (i + 1) mod n, b + (i + 1) mod n, b + i), so that for a ring turned
// counter-clockwise about an axis running from A to B the faces point outwards. Each face has four edge
// bytes: edge 0 along ring A, edge 1 along the generator at position (i + 1) mod n, edge 2 along ring B,
// edge 3 along the generator at position i. The generators are hidden unless shown; quarter lines are the
// generators at positions 0, n/4, n/2 and 3n/4.
#pragma once

#include "ge/AcGeArrays.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcArray.h"
#include "rx/adesk.h"

class AcGiCommonDraw;
class AcGePlane;
namespace AModeler
{
class Body;
}
class FittingShell;
class GeomBase;

class RoundFitting
{
public:
    static constexpr int kRingPoints = 36;
    // 10 degrees: 2 pi / 36.
    static constexpr double kRingStep = 0.17453292519943295;
    // The largest number of rings a shell derives from drawing data (segment counts, tessellation by length):
    // as many 36-point rings as fit in the arc helper's cap of a million points. More draws nothing.
    static constexpr int kMaximumRings = 1000000 / kRingPoints;

    // The two toggles a round shell reads before it evaluates: the first shows the quarter lines, the
    // second asks for silhouettes.
    struct EdgeToggles
    {
        bool quarterLines = false;
        bool silhouettes = true;
    };
    // The toggles on top of the edge-line toggle stack for a draw; with hideOrShade and the stack's third
    // toggle set, no quarter lines and silhouettes.
    static EdgeToggles ReadToggles(bool hideOrShade);
    // The silhouette toggle on top of the stack (true on an empty stack): what a round fitting answers when
    // asked whether it has silhouette lines.
    static bool SilhouetteToggle();

    // The tolerance of the straight pieces' view tests: vectors equal, parallel or perpendicular within
    // 0.001.
    static AcGeTol ViewTolerance();

    // The placement of the elbows: at origin with the given (already normalised) start direction as X, the
    // bend axis as Z and Y = Z x X normalised. X and Z are not made perpendicular to each other; a bend axis
    // along X (or none) leaves no frame (FittingFrame::IsDegenerate), and the elbow draws and answers
    // nothing.
    static AcGeMatrix3d BendPlacement(const AcGePoint3d& origin, const AcGeVector3d& x,
                                      const AcGeVector3d& z);

    // Appends count ring points: centre + the running vector, starting at start, turned by the ring step
    // about axis after each point.
    static void AppendRing(AcGePoint3dArray& points, const AcGePoint3d& centre, const AcGeVector3d& start,
                           const AcGeVector3d& axis, int count = kRingPoints);

    // The ring directions of a straight piece along axis: the start vector (local X for an axis along +Z or
    // -Z, else axis x Z normalised) turned by the ring step about the axis, 36 unit vectors. About +X the
    // ring runs from -Y through -Z (point 9), +Y (18) and +Z (27).
    static AcGeVector3dArray AxisRingDirections(const AcGeVector3d& axis);

    // Replaces body by the hull of two rings of points (ring 1 from 0, ring 2 from kRingPoints) with ring 1
    // moved along each generator onto plane: the duct lengthened or shortened to it. A generator parallel to
    // the plane within a relative tolerance (FittingSearch::OntoPlane) leaves its point where it is, so a
    // plane along the duct gives the duct itself.
    static bool ExtendToPlane(AModeler::Body* body, const AcGePoint3dArray& rings, const AcGePlane& plane);

    // Appends the 36 edges of the ring of points from first: point k to point k + 1, the last back to the
    // first.
    static void AppendRingEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePoint3dArray& points, int first);

    // Adds the band from ring a to ring b of n points each (see the file comment) with the ring edges visible
    // as given and the generators hidden. Answers the index of the band's first edge byte.
    static int AddBand(FittingShell& shell, int a, int b, int n = kRingPoints, bool ringA = true,
                       bool ringB = true);
    // Shows the generator at ring position p of the band whose first edge byte is bandEdge: edge 3 of face
    // p, and with bothSides also edge 1 of face p - 1 (the same line as the next face sees it).
    static void ShowGenerator(FittingShell& shell, int bandEdge, int position, int n = kRingPoints,
                              bool bothSides = false);
    // The four quarter lines of a band (positions 0, n/4, n/2, 3n/4, integer division).
    static void ShowQuarterLines(FittingShell& shell, int bandEdge, int n = kRingPoints,
                                 bool bothSides = false);
    // A disc closing a ring inside the shell's face list, every edge visible: the ring's points in order, or
    // reversed (last to first) so that the disc faces the other way.
    static void AddDisc(FittingShell& shell, int first, int n, bool reversed);

    // A disc drawn apart from the shell: the closed, unfilled polygon of count points from first, in order
    // or reversed, drawn in the placement.
    static void DrawDisc(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, const AcGePoint3dArray& points,
                         int first, int count, bool reversed);

    // Whether the geometry is a sleeve of a round male coupler whose end it sleeves is connected in its
    // drawing: then the sleeve is not drawn. Only for an owner in a drawing whose library is "Round" and
    // part name "Male Coupler" with at least five geometries: the first geometry sleeves connector "1",
    // the fifth connector "2".
    static bool IsConnectedCouplerSleeve(const GeomBase& geometry);
};
