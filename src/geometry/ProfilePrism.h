// ProfilePrism: the shell of a flat profile pushed through a constant depth, the form of every fitting whose
// plan outline is extruded (branches, wyes, tees, crosses, offsets, pants). It lays out the vertices and the
// walls alike for all of them; each fitting lists its own faces and edge bytes. ProfileOutline, below it,
// holds what those fittings share to build and draw the profile itself. Implemented in ProfilePrism.cpp.
//
// With n profile points: vertices 0 .. n-1 are the profile at the top level, n .. 2n-1 the same points at the
// bottom level (vertex k + n under vertex k). The top face runs 0, 1, ..., n-1; the bottom face the other
// way, 2n-1, ..., n, so that both face outward when the profile runs counter-clockwise seen from the top. The
// wall under the profile edge k -> k+1 is the quadrilateral k, k+n, k+1+n, k+1, whose edges are, in order:
// the vertical at k, the bottom edge, the vertical at k+1 and the top edge. A fitting leaves out the walls of
// its openings (inlet, outlets).
#pragma once

#include "geometry/FittingFrame.h"

#include <initializer_list>
#include <vector>

class GeomBase;

class ProfilePrism
{
public:
    // The profile's x and y at the two levels (its own z is replaced). withEdgeData: every face added carries
    // edge bytes.
    ProfilePrism(const AcGePoint3dArray& profile, double topLevel, double bottomLevel, bool withEdgeData);

    int ProfileCount() const { return m_count; }
    // The top and the bottom face, each as one n-sided face, every edge visible.
    void AddTopAndBottom();
    // The wall under profile edge k -> k+1 (k+1 taken round to 0 after the last point); its top and bottom
    // edges visible, its verticals as given.
    void AddWall(int k, bool verticalAtStart = true, bool verticalAtEnd = true);
    void AddWalls(std::initializer_list<int> edges);

    // The shell handed over (FittingShell::Draw).
    void Draw(AcGiCommonDraw* draw, const FittingFrame& frame, const AcGeMatrix3d& placement,
              bool silhouettes = false, const AcGeVector3d* viewDir = nullptr) const
    {
        m_shell.Draw(draw, frame, placement, silhouettes, viewDir);
    }

    // The view test of such a fitting: only its local Z counts. Seen along +Z the plan lies on the top face
    // (level = depth / 2), along -Z on the bottom face (level = -depth / 2); from anywhere else (also hidden
    // or shaded, or without an owner) false: the prism is drawn.
    static bool PlanLevel(const FittingFrame& frame, const AcGeMatrix3d& placement,
                          const AcGeVector3d& viewDir, bool hideOrShade, double depth, double& level);
    // The plan outline of such a fitting: the profile at the given level as one closed, unfilled polygon.
    static void DrawPlanPolygon(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                                const AcGePoint3dArray& profile, double level);
    // The whole prism of a profile between depth / 2 and -depth / 2 with one top and one bottom face, the
    // listed walls, every edge visible.
    static void DrawPrism(AcGiCommonDraw* draw, const FittingFrame& frame, const AcGeMatrix3d& placement,
                          const AcGePoint3dArray& profile, double depth, std::initializer_list<int> walls);
    // The profile's points moved to the given level.
    static AcGePoint3dArray AtLevel(const AcGePoint3dArray& profile, double level);

    FittingShell& Shell() { return m_shell; }
    const FittingShell& Shell() const { return m_shell; }

private:
    int m_count;
    FittingShell m_shell;
};

// ProfileOutline: building and drawing a flat profile given as numbered points.
class ProfileOutline
{
public:
    // One piece of an outline: a polyline through the listed points, or the arc through three of them.
    struct Piece
    {
        bool arc;
        std::vector<int> points;
    };
    // The pieces one after the other: polylines without normal and GS marker -1, three-point simple arcs.
    static void DrawPieces(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                           const AcGePoint3dArray& profile, const std::vector<Piece>& pieces);
    // The same outline as one closed polygon: each polyline's points and each arc's tessellation
    // (GeomBase::AppendArcPoints) in turn, the last point left out, since the outline closes onto its first.
    static void DrawPiecesAsPolygon(AcGiCommonDraw* draw, const GeomBase& geometry,
                                    const AcGeMatrix3d& placement, const AcGePoint3dArray& profile,
                                    const std::vector<Piece>& pieces);

    // The point turned by angle (radians, counter-clockwise about axis) about the axis through centre.
    static AcGePoint3d Turned(const AcGePoint3d& point, double angle, const AcGePoint3d& centre,
                              const AcGeVector3d& axis = AcGeVector3d::kZAxis);
    // Three points of a curve from `from` toward `to` about centre: the sweep between the two in four equal
    // steps turned about axis, or against it where `to` lies that way round (the heel then turns toward its
    // end instead of folding back past it), the radius changing evenly from |from - centre| to
    // |to - centre|; written to points[first], points[first + step] and points[first + 2 step]. With equal
    // radii they lie on one circle.
    static void BlendedArc(AcGePoint3d* points, int first, int step, const AcGePoint3d& centre,
                           const AcGePoint3d& from, const AcGePoint3d& to, const AcGeVector3d& axis);
    // A polyline through the listed profile points (no normal, GS marker -1).
    static void DrawPolyline(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                             const AcGePoint3dArray& profile, const std::vector<int>& indices);
    // One closed, unfilled polygon through the points.
    static void DrawClosed(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                           const AcGePoint3dArray& points);
    // The simple arc through three profile points.
    static void DrawArc(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, const AcGePoint3dArray& profile,
                        int start, int middle, int end);
    // The profile as an array.
    static AcGePoint3dArray Array(const AcGePoint3d* points, int count);
};
