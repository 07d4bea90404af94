// FlatOvalSection: the flat-oval cross-section the flat-oval fittings share (and the rectangular-to-flat-oval
// transition's oval end): the 38-point ring, the elbows' flush ring, the band of quadrilaterals between two
// rings with its edge bytes, the end caps, the outline of one end, and the world edges and hull of a straight
// piece between two rings. Implemented in FlatOvalSection.cpp.
//
// A flat-oval section is two semicircles of radius r joined by two straight sides; its width W runs across
// the outer extremes of the semicircles along the up vector u, its small dimension 2r along the side vector
// s.
//
// The ring (AppendRing), 38 points with h = W/2 - r, "upper" towards +u:
//   0       c + h u + r s, the upper end of the +s straight side;
//   1       c - h u + r s, its lower end;
//   2 - 18  point 1 turned about the line through c - h u along the axis, 10 degrees at a time (the lower
//           semicircle; point 10 is its extreme c - W/2 u when u is across the axis);
//   19      c - h u - r s, the lower end of the -s straight side;
//   20      c + h u - r s, its upper end;
//   21 - 37 point 20 turned about the line through c + h u the same way (the upper semicircle, extreme 29).
// Each point is the one before turned by one step, not the first turned by a multiple of it, so every piece
// that builds a ring gets the same points. With W = 2r the straight sides have no length and points 0 and
// 1, 19 and 20 coincide.
//
// The flush ring (AppendFlushRing) is the same ring numbered from the upper extreme, in the plane x = c of an
// elbow's ring frame with u = +Y, s = +Z and the axis +X, placed so that its upper extreme lies on y = flushY
// whatever its width: point 0 is the upper extreme, 9 and 10 the ends of the +Z straight side, 19 the lower
// extreme, 28 and 29 the ends of the -Z straight side (FlushRing[i] = Ring[(i + 29) mod 38]).
//
// Bands. Face i of the band from ring A (first vertex a) to ring B (first vertex b) is the quadrilateral
// a + i, a + i', b + i', b + i with i' = (i + 1) mod 38; its four edge bytes are, in order, the ring edge on
// ring A, the lengthwise edge at ring point i', the ring edge on ring B and the lengthwise edge at point i.
#pragma once

#include "ge/AcGeArrays.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcArray.h"

#include <bitset>
#include <initializer_list>

class AcGiCommonDraw;
class CString;
class FittingFrame;
class FittingShell;
class GeomBase;

namespace AModeler
{
class Body;
}

class FlatOvalSection
{
public:
    static constexpr int kRingPoints = 38;
    // 10 degrees: a semicircle in 18 steps.
    static constexpr double kRingStep = 0.17453292519943295;
    // Ring positions (AppendRing numbering): the ends of the straight sides and the semicircles' extremes.
    static constexpr int kUpperPlusSide = 0;
    static constexpr int kLowerPlusSide = 1;
    static constexpr int kLowerExtreme = 10;
    static constexpr int kLowerMinusSide = 19;
    static constexpr int kUpperMinusSide = 20;
    static constexpr int kUpperExtreme = 29;

    // What the straight pieces (the straight piece and the angle-cut piece) evaluate alike, from the presets
    // a geometry without an owner keeps: the direction from the first end's centre to the second's (its
    // length is the piece's length), the unit up and side vectors, the ends' radii and widths, the placement
    // (a translation to the first end's centre) and the open flags of the two ends.
    struct Straight
    {
        AcGeVector3d direction = AcGeVector3d::kXAxis;
        AcGeVector3d up = AcGeVector3d::kYAxis;
        AcGeVector3d side = AcGeVector3d::kZAxis;
        double radius1 = 0.5;
        double radius2 = 0.5;
        double width1 = 2.0;
        double width2 = 2.0;
        AcGeMatrix3d placement;
        bool openStart = false;
        bool openEnd = false;

        // Vectors of some length, positive radii and no width below its diameter; NaN fails every test.
        bool IsValid() const;
    };
    // The texts those values are evaluated from, in a piece's members.
    struct StraightTexts
    {
        const CString& origin;
        const CString& direction;
        const CString& up;
        const CString& radius1;
        const CString& radius2;
        const CString& width1;
        const CString& width2;
        const CString& openStart;
        const CString& openEnd;
    };
    // Evaluates them against the owner's symbols: the direction as evaluated, the up vector normalised, the
    // side vector the direction (normalised; +X for a zero direction) x up, normalised. Without an owner
    // every output keeps what the caller set.
    static void EvaluateStraight(const FittingFrame& frame, const StraightTexts& texts,
                                 AcGeVector3d& direction, AcGeVector3d& up, AcGeVector3d& side,
                                 double& radius1, double& radius2, double& width1, double& width2,
                                 AcGeMatrix3d& placement, bool& openStart, bool& openEnd);
    // The local transform a straight piece reports: at the evaluated origin, X along the evaluated direction,
    // Y = world Z x X (the arbitrary-axis perpendicular when X is along world Z), Z = X x Y. The identity
    // without an owner or for a direction not longer than 0.001.
    static AcGeMatrix3d LocalXform(const FittingFrame& frame, const CString& originText,
                                   const CString& directionText);

    // Which lengthwise edges of a band show, by ring position.
    using Generators = std::bitset<kRingPoints>;
    static Generators Positions(std::initializer_list<int> positions);

    // A section around a duct wrap of the given thickness: each width grows by twice it, each radius by it.
    static void AddWrap(double thickness, double& width1, double& width2, double& radius1, double& radius2);

    // Appends the 38 ring points (see the file comment); axis need not be a unit vector.
    static void AppendRing(AcGePoint3dArray& points, const AcGePoint3d& centre, double width, double radius,
                           const AcGeVector3d& up, const AcGeVector3d& side, const AcGeVector3d& axis);
    // Appends the flush ring of an elbow (see the file comment).
    static void AppendFlushRing(AcGePoint3dArray& points, double x, double width, double radius,
                                double flushY);

    // Adds the band of 38 quadrilaterals from ring a to ring b; the ring edges show as given, the lengthwise
    // edges at the positions in shown show on both faces that border them, every other one is hidden.
    // Answers the index of the band's first edge byte.
    static int AddBand(FittingShell& shell, int a, int b, bool ringA, bool ringB, const Generators& shown);
    // A 38-sided face closing the ring that starts at vertex first, in ring order or reversed; every edge
    // shows.
    static void AddCap(FittingShell& shell, int first, bool reversed);

    // The side shell of a straight piece between the ring at vertex 0 and the one at vertex 38: one band with
    // both rings' edges showing and, of the lengthwise edges, those at the ends of the straight sides (shown
    // once each: bytes 1, 3, 77 and 79), and with extremes those at the semicircles' extremes (bytes 43 and
    // 119).
    static FittingShell StraightShell(const AcGePoint3dArray& rings, bool extremes);
    // The cap of the ring starting at first as an unfilled 38-point polygon, in ring order or reversed.
    static void DrawCap(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, const AcGePoint3dArray& points,
                        int first, bool reversed);
    // The outline of one end seen along the piece: the two straight sides as 2-point polylines, then the
    // upper and the lower semicircle as three-point arcs through their extremes.
    static void DrawEndOutline(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, const AcGePoint3d& centre,
                               double width, double radius, const AcGeVector3d& up, const AcGeVector3d& side);
    static void DrawLine(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, const AcGePoint3d& from,
                         const AcGePoint3d& to);
    // A straight piece's side shell between its two rings (in its placement), with the silhouettes the
    // edge-line toggles ask for in this draw, then the caps of its closed ends: the first ring reversed, the
    // second in order.
    static void DrawStraight(AcGiCommonDraw* draw, const FittingFrame& frame, const Straight& piece,
                             const AcGePoint3dArray& rings, bool hideOrShade, const AcGeVector3d& viewDir);

    // Queries over the two rings of a straight piece in world coordinates (points 0 - 37 the first ring, 38 -
    // 75 the second). The visible edges: the first ring's 38 edges, with lengthwise the six lengthwise edges
    // at the straight sides' ends and the extremes (their first-ring end moved onto the plane along the edge
    // when one is given), then the second ring's 38 edges.
    static void AppendEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePoint3dArray& world, bool lengthwise,
                            const AcGePlane* plane);
    // The body becomes the hull of the piece with its first ring moved onto the plane along its lengthwise
    // lines; false (the body emptied) when the modeler refuses the points.
    static bool ReplaceByExtendedHull(AModeler::Body* body, const AcGePoint3dArray& world,
                                      const AcGePlane& plane);

    // Whether the geometry is an end of a flat-oval male coupler whose connector at that end is connected:
    // then it is not drawn. Only for an owner in a drawing whose library is "Flat Oval" and part name "Male
    // Coupler" with at least five geometries: the first geometry belongs to connector "1", the fifth to "2".
    static bool IsConnectedCouplerEnd(const GeomBase& geometry);
};
