// HlrScene: the hidden-line computation of the hidden-line service. Each source entity's graphics (a
// display list recorded for a hide regeneration) become occluding triangles and curves; a run for a view
// direction cuts the curves worth drawing (the source's lines, circles and arcs, the visible edges of its
// shells, polygons and meshes, and their silhouettes for the view) into visible and hidden pieces, in
// world coordinates. A line of a source along a crease of its own faces that all turn away from the viewer
// is hidden by the source itself, whatever lies in front of it.
#pragma once

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/GiDisplayList.h"
#include "modeler/AModelerGeometry.h"
#include "rx/adesk.h"

#include <array>
#include <set>
#include <vector>

struct HlrCurvePiece
{
    enum Kind
    {
        kLine,
        kArc,
        kCircle,
    };

    Kind kind = kLine;
    int source = 0;            // index of the source as added to the scene
    Adesk::LongPtr marker = 0; // selection marker of the primitive that produced the piece
    bool visible = true;
    AcGePoint3d start, end;   // a line
    AcGePoint3d center;       // an arc or a circle
    AcGeVector3d normal;      // unit
    AcGeVector3d startVector; // unit, from the centre to the arc's start
    double radius = 0.0;
    double sweepAngle = 0.0; // radians, counter-clockwise about the normal (2 pi for a circle)
};

class HlrScene
{
public:
    // Adds one source's graphics; returns its index.
    int addSource(const GiDisplayList& graphics);
    int sourceCount() const { return m_sourceCount; }

    // towardsViewer: the view direction, from the target towards the viewer.
    std::vector<HlrCurvePiece> run(const AcGeVector3d& towardsViewer) const;

private:
    struct Mesh
    {
        std::vector<AModeler::Point3d> vertices;
        std::vector<std::array<int, 3>> triangles;
        std::vector<Adesk::LongPtr> triangleMarker;
    };
    struct Curve
    {
        int source = 0;
        Adesk::LongPtr marker = 0;
        bool isArc = false;
        std::vector<AcGePoint3d> points; // a polyline run, or the arc's chord points
        AcGePoint3d center;
        AcGeVector3d normal, startVector;
        double radius = 0.0, sweepAngle = 0.0;
    };

    // A straight segment of a source, end points in order: shell edges shared by two faces are kept once,
    // and silhouettes already drawn as lines are not added again.
    using SegmentKey = std::array<double, 7>;
    static SegmentKey makeKey(int source, const AcGePoint3d& a, const AcGePoint3d& b);
    // The segment lies along edges of two or more of the mesh's faces, each turned away from the viewer.
    static bool behindOwnFaces(const Mesh& mesh, const AModeler::Point3d& a, const AModeler::Point3d& b,
                               const AModeler::Vector3d& towardsViewer, double tol);

    std::vector<Mesh> m_meshes; // one per source
    std::set<SegmentKey> m_segments;
    std::vector<Curve> m_curves;
    int m_sourceCount = 0;
};
