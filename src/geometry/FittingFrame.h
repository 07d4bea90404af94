// FittingFrame: what every duct and pipe fitting geometry (rectangular, round, flat-oval) does alike, offered
// by composition: each fitting class derives from GeomBase only and holds a FittingFrame for the length of
// one draw or one query. FittingShell (below) builds a fitting's shell and hands it to the drawing library;
// FittingSearch answers the placement questions the fittings share (taps on lines, hangers on a centre line,
// hulls reaching back to a plane, visible edges). Implemented in FittingFrame.cpp, FittingShell.cpp and
// FittingSearch.cpp.
//
// The rules a fitting follows with it:
// - Evaluation. A fitting presets its evaluated values (lengths and sizes 1, angles and offsets 0, flags
//   false, placement identity unless its own rules say otherwise) and evaluates only when HasOwner(): a
//   geometry without an owner keeps its presets. With an owner every getter first zeroes its output, so a
//   text that does not evaluate gives 0 (the zero point or vector, false), never the preset.
// - No owner. Nothing here dereferences a null owner: the world placement is then the placement itself, the
//   view test finds no axis, and the shell hand-over passes no silhouette data.
// - Non-finite geometry. A fitting whose evaluated points come out as NaN or infinity (a division by a zero
//   length, a mitre of a half turn) draws nothing and answers its queries with false: it checks its points
//   with AllFinite before it draws or answers. The shell hand-over refuses such a shell as well.
// - Counts. Tessellation goes through GeomBase::AppendArcPoints and GeomHelper::DrawCircle, which cap their
//   point counts; a fitting that derives a count of its own from drawing data bounds it with BoundedCount.
//
// A typical draw (rectangular/GeomBoxDraw.cpp and GeomBoxQueries.cpp are the worked example):
//     if (draw == nullptr) return;
//     Evaluation e;                          // the presets
//     EvaluateData(...);                     // FittingFrame getters; returns at once without an owner
//     const AcGePoint3dArray v = ...;        // local vertices
//     if (!FittingFrame::AllFinite(v)) return;
//     const FittingFrame frame(*this);
//     const auto seen = frame.FindViewAxis(e.placement, viewDir, hideOrShade, {kPlusZ, kMinusZ});
//     if (!DrawsBody(drawType)) return;      // draw type 1: only vanes and centre lines, if any
//     if (seen != FittingFrame::kNoAxis) { outline through GeomHelper in e.placement; return; }
//     FittingShell shell(true);              // true: with edge bytes
//     shell.SetVertices(v); shell.AddFace({...}); shell.SetEdgeVisibility(...);
//     shell.Draw(draw, frame, e.placement, silhouettes, &viewDir);
//     if (frame.InInterferenceCheck()) shell.DrawOutline(draw, e.placement, {0, 1, 2, 3});
#pragma once

#include "ge/AcGeArrays.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"
#include "part/TKVREntity.h"
#include "rx/AcArray.h"
#include "rx/adesk.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

class AcGiCommonDraw;
class GeomBase;
class SymbolMap;

namespace AModeler
{
class Body;
}

// Degrees in expressions are multiplied by this to give radians.
inline constexpr double kFittingDegreesToRadians = 0.017453292519943295;

class FittingFrame
{
public:
    // A local axis of a placement and its sense. A view test hit on a +axis means the viewer looks at the
    // face or side at the positive end of that axis (the view direction points from the model to the viewer).
    enum ViewAxis
    {
        kNoAxis = -1,
        kPlusX = 0,
        kMinusX = 1,
        kPlusY = 2,
        kMinusY = 3,
        kPlusZ = 4,
        kMinusZ = 5,
    };

    explicit FittingFrame(const GeomBase& geometry);

    const TKVREntity* Owner() const { return m_pOwner; }
    bool HasOwner() const { return m_pOwner != nullptr; }

    // Expression getters against the owner's cached symbol map (never refreshed). Without an owner they
    // write nothing; with one, their output is zeroed first.
    void Number(const CString& text, double& value) const;
    // A whole number (segment counts): a bracketed expression's value rounded half up, else the text's
    // leading integer.
    void Integer(const CString& text, int& value) const;
    // A number in degrees, given in radians.
    void Angle(const CString& text, double& radians) const;
    void Point(const CString& text, AcGePoint3d& point) const;
    void Vector(const CString& text, AcGeVector3d& vector) const;
    void Flag(const CString& text, bool& flag) const;
    // A text expression reduced to its text (a bracketed name gives that symbol's value text).
    void Text(const CString& text, CString& value) const;

    // The four placement kinds of the fittings. Each gives setCoordSystem(origin, x, y, z) with:
    // fixed: the world axes;
    static AcGeMatrix3d FixedPlacement(const AcGePoint3d& origin);
    // direction as local Z: z = direction normalised, y = z x world X normalised, x = y x z normalised (no
    // special case: a direction along world X, or none, gives a degenerate frame, see IsDegenerate);
    static AcGeMatrix3d DirectionAsZPlacement(const AcGePoint3d& origin, const AcGeVector3d& direction);
    // axis with length: length = |axis|, x = axis normalised; x along +Z gives y = +X, z = +Y; along -Z
    // gives y = -X, z = -Y (a mirror image); otherwise y = world Z x x, z = x x y, normalised. A zero axis
    // gives length 0;
    static AcGeMatrix3d AxisWithLengthPlacement(const AcGePoint3d& origin, const AcGeVector3d& axis,
                                                double& length);
    // unit axis: x = axis normalised; a zero axis gives the world axes; x equal to -Z gives y = +Y, z = +X;
    // equal to +Z gives y = +Y, z = -X; otherwise y = world Z x x, z = x x y, normalised.
    static AcGeMatrix3d UnitAxisPlacement(const AcGePoint3d& origin, const AcGeVector3d& axis);

    // Whether a placement leaves no frame: its axes do not span space (an axis of no length, or not a
    // number). A fitting placed so would be squeezed onto a line or a plane: it draws nothing and answers
    // every query with false, checking its placement with this right after it evaluates.
    static bool IsDegenerate(const AcGeMatrix3d& placement);

    // The local transform a straight piece reports (GeomBase::LocalXform): the frame at the evaluated origin
    // whose X runs along the evaluated axis, Y by the arbitrary-axis rule (perpVector) when X is parallel to
    // world Z, else world Z x X, and Z = X x Y. The identity without an owner or for an axis not longer than
    // 0.001 (then without the origin).
    AcGeMatrix3d AxisTransform(const CString& originText, const CString& axisText) const;

    // W: the owner's world transform post-multiplied by the placement; the placement alone without owner.
    AcGeMatrix3d World(const AcGeMatrix3d& placement) const;
    // A local axis of the placement (the +axes of ViewAxis) taken through the owner's world transform and
    // normalised; the zero vector without an owner.
    AcGeVector3d WorldAxis(const AcGeMatrix3d& placement, ViewAxis axis) const;

    // The view-axis test of the flat outlines: only when hideOrShade is false and there is an owner, the
    // axes of order are tried in turn and the first whose world direction equals the view direction (a
    // -axis: equals its negation) under tol is answered; kNoAxis otherwise.
    ViewAxis FindViewAxis(const AcGeMatrix3d& placement, const AcGeVector3d& viewDir, bool hideOrShade,
                          std::initializer_list<ViewAxis> order,
                          const AcGeTol& tol = AcGeContext::gTol) const;

    // The interference-check flag the part set on the geometry for this draw.
    bool InInterferenceCheck() const;

    // Whether every coordinate is a finite number.
    static bool AllFinite(const AcGePoint3d* points, int count);
    static bool AllFinite(const AcGePoint3dArray& points)
    {
        return AllFinite(points.asArrayPtr(), points.length());
    }
    static bool AllFinite(std::initializer_list<double> values);
    // A count derived from drawing data (segments, vanes, steps): the value truncated, or 0 (draw none) when
    // it is not a finite number, below 1 or above maximum, as the arc helper treats its point count: a
    // formula gone wrong must not turn into a huge allocation or a clipped picture that looks right.
    static int BoundedCount(double value, int maximum);

    // The silhouette toggle (the second) of the edge-line toggle stack: what the fittings that classify
    // their shells' silhouettes answer to HasSilhouetteLines.
    static bool SilhouetteToggle();
    // The silhouette toggle as a draw reads it (GeomHelper::GetEdgeLineTogglesOnHideOrShade: a hidden or
    // shaded draw may ask for silhouettes whatever the stack's second toggle says).
    static bool SilhouetteToggle(bool hideOrShade);

private:
    const GeomBase& m_geometry;
    const TKVREntity* m_pOwner;
    const SymbolMap* m_pSymbols;
};

// FittingShell: one shell of a fitting: its vertices in local coordinates, its face list (per face the
// vertex count, then the indices) and, when the fitting hides edges, one visibility byte per edge in
// face-list order (edge k of a face runs from its k-th vertex to the next, the last back to the first).
class FittingShell
{
public:
    // withEdgeData false: the shell hands over no edge data, which means every edge is visible.
    explicit FittingShell(bool withEdgeData = false) : m_bEdgeData(withEdgeData) {}

    // Room for the vertices and the face list (and as many edge bytes) before they are added.
    void Reserve(int vertexCount, int faceListSize);
    // Appends a vertex and answers its index.
    int AddVertex(const AcGePoint3d& point);
    void SetVertices(const AcGePoint3dArray& points);
    // A face with every edge visible.
    void AddFace(std::initializer_list<int> indices);
    // The same for a face whose corner count is known only at run time (a profile's cap).
    void AddFace(const std::vector<int>& indices);
    // A face whose edges take the given bytes (one per vertex: the edge that leaves it).
    void AddFace(std::initializer_list<std::pair<int, Adesk::UInt8>> cornersAndEdges);
    void SetEdgeVisibility(int edge, Adesk::UInt8 visible);
    // Hides every edge between two faces that lie in one plane and face the same way: a flat wall laid as
    // several faces shows no seam. Faces are compared by their normals (Newell's) and by how far each one's
    // corners lie off the other's plane, within rounding of the shell's size. A shell without edge data
    // shows every edge and is left so.
    void HideCoplanarSeams();

    int VertexCount() const { return m_vertices.length(); }
    int FaceListSize() const { return static_cast<int>(m_faceList.size()); }
    int EdgeCount() const { return static_cast<int>(m_edges.size()); }
    bool HasEdgeData() const { return m_bEdgeData; }
    const AcGePoint3dArray& Vertices() const { return m_vertices; }
    const AcGePoint3d& Vertex(int i) const { return m_vertices[i]; }
    const std::vector<int>& FaceList() const { return m_faceList; }
    const std::vector<Adesk::UInt8>& Edges() const { return m_edges; }

    // The one hand-over to the drawing library (GeomHelper::DrawShell with the placement, the vertices,
    // the face list, the edge data or none, normals generated). With silhouettes and an owner, the view
    // direction and the owner's world transform (the placed vertices' own, not times the placement again)
    // go along so that silhouette edges are shown; without an owner no silhouette data is handed over. A
    // shell with a non-finite vertex is not drawn.
    void Draw(AcGiCommonDraw* draw, const FittingFrame& frame, const AcGeMatrix3d& placement,
              bool silhouettes = false, const AcGeVector3d* viewDir = nullptr) const;
    // A closed, unfilled polygon through the listed vertices (the interference-check end outlines).
    void DrawOutline(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                     std::initializer_list<int> indices) const;
    void DrawOutline(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, int first, int count) const;

private:
    void AddVisibleFace(const int* first, const int* last);
    static void DrawClosed(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, AcGePoint3dArray& points);

    bool m_bEdgeData;
    AcGePoint3dArray m_vertices;
    std::vector<int> m_faceList;
    std::vector<Adesk::UInt8> m_edges;
};

// FittingSearch: the placement questions the fittings answer alike, all in world coordinates.
class FittingSearch
{
public:
    // One line along a duct that a tap can sit on, with the outward normal and the up vector of a tap placed
    // on it (the search normalises both).
    struct TapLine
    {
        AcGePoint3d start;
        AcGePoint3d end;
        AcGeVector3d normal;
        AcGeVector3d up;
    };

    // The upper and lower methods (3, 4) become the nearest-line method (2) on a duct whose world axis is
    // parallel to world Z; every other method is kept.
    static TKVREntity::NearestTapMethod ResolveTapMethod(TKVREntity::NearestTapMethod method,
                                                         const AcGeVector3d& worldAxis);
    // The four-line tap search. Method 3 takes the line whose start lies highest, 4 the lowest (a later line
    // only when strictly higher or lower); any other method the line nearest the pick (a later line only when
    // strictly nearer). On a line: P = its point nearest the pick along the view direction, the distance is
    // measured from P, or with project from P moved along the view direction into the plane through the pick
    // normal to it; the tap frame is (P, normal, up x normal, up). Answers false for no lines.
    static bool FindTapOnLines(const TapLine* lines, int count, const AcGePoint3d& pick,
                               const AcGeVector3d& viewDir, bool project, TKVREntity::NearestTapMethod method,
                               AcGeMatrix3d& tapMatrix, double& distance);

    // The sign of the tap search by flow direction: +1 when the owner's "Flow Direction" being "Reverse"
    // agrees with TKVREntity::m_bReverseFlow (kept by the part while a tap is placed), else -1.
    static double FlowSign(const TKVREntity& owner);
    // s times local +Y turned by the tap angle (TKVREntity::m_dTapAngle) about s times local +X.
    static AcGeVector3d FlowTapDirection(double sign);

    // The centre-line hanger search: point = the point of the axis segment nearest the pick along the view
    // direction, distance measured as in the tap search, fraction = how far along the segment the point lies
    // (0 at its start, 1 at its end). False when the fraction is not a finite number (a segment of no
    // length).
    static bool FindOnCentreLine(const AcGeLineSeg3d& axis, const AcGePoint3d& pick,
                                 const AcGeVector3d& viewDir, bool project, AcGePoint3d& point,
                                 double& distance, double& fraction);
    // The hanger frame (point, x, z x x, z).
    static AcGeMatrix3d HangerFrame(const AcGePoint3d& point, const AcGeVector3d& xAxis,
                                    const AcGeVector3d& zAxis);

    // The level direction across a piece whose world axis is axis, on the side of towards (world Z x axis
    // normalised, negated when it points away from towards): a hanger's X on a piece rolled about its axis.
    static AcGeVector3d LevelAcross(const AcGeVector3d& axis, const AcGeVector3d& towards);

    // A straight piece's section as a hanger under it meets it: the piece is a prism whose section lies in
    // the local plane normal to normal, with the unit section axes sectionY and sectionZ, and whose
    // lengthwise lines run along the local vector generator (its centre line), all taken to the drawing by
    // world. extent(vy, vz) is the section's support function: the largest v . p over the section's points
    // p, for v given by its components along the section axes, in local lengths. A hanger at a point of the
    // centre line has its rods on vertical lines of its level X axis across (a unit world vector): halfAcross
    // is how far out along across the outermost vertical lines that touch the piece stand, and below how far
    // under the point, along world Z, its lowest point lies measured in the same skew frame (across, world
    // Z): the trapeze's rods at +-halfAcross reach down to -below, straight under the hanger point the
    // underside of a level-bottomed duct lies there, and a band's radii are halfAcross and below. Both in
    // the part's units, as a geometry answers its rods (world carries the part's unit scaling, which
    // partToDrawing, the owner's factor, takes back out). False when world Z runs along the piece (no
    // section under a point).
    template <class Extent>
    static bool SectionUnderHanger(const AcGeMatrix3d& world, const AcGeVector3d& generator,
                                   const AcGeVector3d& normal, const AcGeVector3d& sectionY,
                                   const AcGeVector3d& sectionZ, const AcGeVector3d& across, Extent extent,
                                   double partToDrawing, double& halfAcross, double& below)
    {
        double dualAcross[2];
        double dualDown[2];
        if (!SectionDuals(world, generator, normal, sectionY, sectionZ, across, dualAcross, dualDown) ||
            !(partToDrawing > 0.0))
            return false;
        halfAcross = extent(dualAcross[0], dualAcross[1]) / partToDrawing;
        below = extent(dualDown[0], dualDown[1]) / partToDrawing;
        return std::isfinite(halfAcross) && std::isfinite(below);
    }
    // A hanger's plane (through its centre-line point, spanned by its level X axis across and world Z) cuts a
    // sloped straight piece obliquely: the cut reaches along the piece, either way from the point, over this
    // share of generator (0 on a level piece). The piece is given as in SectionUnderHanger, its section
    // symmetric about the centre line. Not a finite number when the plane runs along the piece.
    template <class Extent>
    static double HangerPlaneReach(const AcGeMatrix3d& world, const AcGeVector3d& generator,
                                   const AcGeVector3d& sectionY, const AcGeVector3d& sectionZ,
                                   const AcGeVector3d& across, Extent extent)
    {
        // The plane's normal as a linear form on local vectors: a point of the lengthwise line through
        // section point p lies in the plane at the share -form(p) / form(generator).
        const AcGeVector3d normal = across.crossProduct(AcGeVector3d::kZAxis);
        const AcGeVector3d form(normal.dotProduct(world * AcGeVector3d::kXAxis),
                                normal.dotProduct(world * AcGeVector3d::kYAxis),
                                normal.dotProduct(world * AcGeVector3d::kZAxis));
        return extent(form.dotProduct(sectionY), form.dotProduct(sectionZ)) /
               std::fabs(form.dotProduct(generator));
    }
    // Keeps a hanger's point on the segment axis where the cut of its plane (reaching reach, a share of the
    // segment, either way) lies on the piece: the fraction held to reach .. 1 - reach, or the middle of a
    // piece too short for its cut; a moved point's distance is measured again as FindOnCentreLine measures.
    static void KeepHangerCutOnPiece(const AcGeLineSeg3d& axis, double reach, const AcGePoint3d& pick,
                                     const AcGeVector3d& viewDir, bool project, AcGePoint3d& point,
                                     double& distance, double& fraction);
    // The section-axis components of the dual directions of across and world Z, seen along the piece's
    // lengthwise lines in its section plane: the linear forms that give, for a section point, its share of
    // across and of world Z in the skew frame (across, Z). False for a degenerate frame.
    static bool SectionDuals(const AcGeMatrix3d& world, const AcGeVector3d& generator,
                             const AcGeVector3d& normal, const AcGeVector3d& sectionY,
                             const AcGeVector3d& sectionZ, const AcGeVector3d& across,
                             double (&dualAcross)[2], double (&dualDown)[2]);
    // The distance from pick to point, or with project from point moved along the view direction into the
    // plane through pick normal to it.
    static double MeasuredDistance(const AcGePoint3d& point, const AcGePoint3d& pick,
                                   const AcGeVector3d& viewDir, bool project);

    // The section plane through a side of a straight piece: when direction is parallel to the world image of
    // local Y, the plane normal to direction through the world origin moved along the unit direction by
    // alongY; when parallel to local Z, moved by alongZ; false for any other direction. The offsets are local
    // lengths, taken into the world by the length of the world axis.
    static bool SideSectionPlane(const AcGeMatrix3d& world, const AcGeVector3d& direction, double alongY,
                                 double alongZ, AcGePlane& plane);
    // The plane through the world image of a local point, normal to the world image of a local direction.
    static AcGePlane WorldPlane(const AcGeMatrix3d& world, const AcGePoint3d& point,
                                const AcGeVector3d& normal);

    // The point moved along direction onto the plane; unchanged when direction is parallel to the plane
    // within a relative tolerance (a direction in the plane up to rounding meets it at no sensible point).
    static AcGePoint3d OntoPlane(const AcGePoint3d& point, const AcGePlane& plane,
                                 const AcGeVector3d& direction);
    // The plane-projection hull: the body is re-initialised and becomes the convex hull of the points. False
    // (the body left empty) when a point is not finite or the modeler refuses the points.
    static bool ReplaceByHull(AModeler::Body* body, const AcGePoint3dArray& points);
    // The visible-edge helper: appends one segment per pair of world points; with a plane, each segment's
    // start is first moved onto the plane along the segment's line (lengthwise edges reaching back to a cut),
    // by OntoPlane's rule: a segment parallel to the plane within its tolerance keeps its start.
    static void AppendEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePoint3dArray& points,
                            std::initializer_list<std::pair<int, int>> pairs,
                            const AcGePlane* plane = nullptr);
    // The points taken through a transform.
    static AcGePoint3dArray Transformed(const AcGePoint3dArray& points, const AcGeMatrix3d& transform);

    // Whether the owner's part name marks an end cap ("End Cap" anywhere in the stored name).
    static bool IsEndCap(const TKVREntity& owner);
};
