// BodyTriangleCallback: receives the modeler's triangulation of a body and keeps the polygons that its
// filters let through as one indexed mesh in the host's shell face-list form, with one visibility byte per
// face edge. It then answers the mesh's area, its visible edges as segments, draws it as one shell, and finds
// the surface point nearest a pick with a placement frame for a tap or a hanger.
#pragma once

#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "modeler/AModelerCallbacks.h"
#include "part/TKVREntity.h"
#include "rx/AcArray.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class AcGiCommonDraw;

namespace AModeler
{
class Body;
class Face;
} // namespace AModeler

class BodyTriangleCallback : public AModeler::OutputTriangleCallback
{
public:
    // Bits of the filter: drop polygons touching the inside of the inside-test body; drop polygons lying
    // wholly on the boundary of the boundary-test body.
    enum BTCFilter
    {
        kNoFilter = 0,
        kInsideTest = 1,
        kBoundaryTest = 2,
        kInsideAndBoundaryTests = 3,
    };

    // Every pointer may be null and none is owned.
    BodyTriangleCallback(AModeler::Body* insideBody, AcArray<AcGePlane>* planes, AModeler::Body* boundaryBody,
                         AcArray<AcGeLineSeg3d>* referenceEdges, BTCFilter filter);
    // Copies share the bodies, planes and reference edges and copy the mesh.
    BodyTriangleCallback(const BodyTriangleCallback& other) = default;
    BodyTriangleCallback& operator=(const BodyTriangleCallback& other) = default;

    // One output polygon as its edges in corner order (edge i starts at corner i).
    void outputTriangle(AModeler::Edge* edges[], int count) override;
    void outputTriStrip(const AModeler::Point3d points[], int count) override;

    double CalculateArea() const;
    // Heron's formula; 0 for a degenerate triangle (also when rounding makes the product negative).
    static double CalculateTriangleArea(const AcGePoint3d& first, const AcGePoint3d& second,
                                        const AcGePoint3d& third);
    // False when two corners coincide (global tolerance).
    static bool TriangleIsValid(const AcGePoint3d& first, const AcGePoint3d& second,
                                const AcGePoint3d& third);
    static bool PointIsOnTriangle(const AcGePoint3d& point, const AcGePoint3d& a, const AcGePoint3d& b,
                                  const AcGePoint3d& c);
    static AcGePoint3d ClosestPointOnTriangle(const AcGePoint3d& point, const AcGePoint3d& a,
                                              const AcGePoint3d& b, const AcGePoint3d& c);

    // Appends a segment per visible mesh edge; false when no polygon was kept. The plane and the flag are
    // accepted for the callers' signature and not used.
    bool GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const;
    // Makes visible every edge that only one kept polygon has: where the kept surface ends (the rim of an
    // opening cut into a body, whose inner faces the filters dropped), which is an outline in every view.
    void MarkOpenEdgesVisible();
    // The mesh as one shell with its visibility bytes; with silhouettes and a view direction the bytes are
    // first reclassified for the view, the vertices taken through the transform for that test only.
    void Draw(AcGiCommonDraw* draw, bool silhouettes, const AcGeVector3d* viewDir,
              const AcGeMatrix3d* transform);

    // The kept surface point nearest the pick (seen along viewDir) and a placement frame there: X along the
    // outward face normal, Z kept vertical where the face allows; on a face seen edge-on, at the part's own
    // depth along the view (its height seen from above) or the face's point nearest it. With project the
    // distance is measured in the plane through the pick normal to the view. The method chooses faces: 3 the
    // body face most nearly facing up, 4 the one most nearly facing down (faces within a hair of it too; a
    // face turned away from the side asked for never), and of those only a point with nothing of the body
    // beyond it that way (the body's actual top or bottom there; when every such point lies under another
    // part of the body, the faces next most nearly facing that way), 0 to 2 any, other values none. Triangles
    // with no area to speak of (needles) take no part; each body face offers its point nearest the pick's
    // projection onto it, however it was cut into triangles, and of offers as near as each other the first in
    // the part's own
    // terms wins, so that the answer moves with the part. False without kept polygons, without a part or when
    // nothing qualifies.
    bool FindNearestTapLocation(const TKVREntity* part, const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                const bool& project, AcGeMatrix3d& placement, double& distance,
                                TKVREntity::NearestTapMethod method) const;
    // The same search over every face; the rod offsets are accepted and not used.
    bool FindNearestHangerLocation(const TKVREntity* part, const AcGePoint3d& pick,
                                   const AcGeVector3d& viewDir, const bool& project, AcGeMatrix3d& placement,
                                   AcArray<AcGeVector3d>& rodOffsets, double& distance) const;

    const AcArray<AcGePoint3d>& Vertices() const { return m_vertices; }
    const AcArray<int>& FaceList() const { return m_faceList; }
    const AcArray<unsigned char>& EdgeVisibility() const { return m_edgeVisibility; }

private:
    struct CellKey
    {
        std::int64_t x, y, z;
        bool operator==(const CellKey&) const = default;
    };
    struct CellHash
    {
        size_t operator()(const CellKey& key) const;
    };

    // The index of the kept vertex equal to the point (1e-8), appended when there is none.
    int VertexIndex(const AcGePoint3d& point);
    bool Rejected(const AcArray<AcGePoint3d>& corners);
    // Whether the point lies strictly inside the inside-test body; asked once per point, as the polygons of
    // a body share their corners.
    bool IsInsideTheInsideBody(const AcGePoint3d& point);
    unsigned char EdgeVisible(const AcGePoint3d& start, const AcGePoint3d& end) const;
    // By face number: the angle between the body face's outward normal and world up (sign 1) or down (-1);
    // a face of no area lies farther than any angle.
    std::vector<double> FaceAngles(double sign) const;
    // Whether a ray from the point moved clearance along the unit direction meets no triangle of the body
    // (kept or dropped by the filters).
    bool IsClearBeyond(const AcGePoint3d& point, const AcGeVector3d& direction, double clearance) const;
    // What a side search asks of a point: nothing of the body beyond it up (sign 1) or down (-1), asked from
    // clearance off the surface; a face whose nearest point is hidden offers points towards its middle.
    // Worked out once per query, whichever faces are asked.
    struct SideClearance
    {
        double sign = 0.0;
        double clearance = 0.0;
        std::vector<AcGePoint3d> middles;
    };
    SideClearance ClearanceTowards(double sign) const;
    // By face number: the middle (centroid) of the face's triangles with area.
    std::vector<AcGePoint3d> FaceMiddles() const;
    // The point of the face's triangles nearest the point.
    AcGePoint3d NearestOnFace(int face, const AcGePoint3d& point) const;
    // The upper (sign 1) or lower (-1) side search of the tap methods 3 and 4.
    bool FindNearestOnSide(const TKVREntity* part, const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                           bool project, AcGeMatrix3d& placement, double& distance, double sign) const;
    // The shared search over the faces marked (every face when null); with a side clearance only a point
    // with nothing of the body beyond it that way is taken.
    bool FindNearestLocation(const TKVREntity* part, const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                             bool project, AcGeMatrix3d& placement, double& distance,
                             const std::vector<bool>* faces, const SideClearance* side) const;

    AModeler::Body* m_pInsideBody;
    AcArray<AcGePlane>* m_pPlanes;
    AModeler::Body* m_pBoundaryBody;
    AcArray<AcGeLineSeg3d>* m_pReferenceEdges;
    AcArray<AcGePoint3d> m_vertices;
    AcArray<int> m_faceList;
    AcArray<unsigned char> m_edgeVisibility;
    BTCFilter m_filter;
    // For each kept polygon, the body face it came from (numbered as met): the triangles of one face, also of
    // a warped one, face up or down together.
    AcArray<int> m_polygonFaces;
    std::unordered_map<const AModeler::Face*, int> m_faceNumbers;
    int m_faceCount = 0;
    // By face number: the face's first side, across which a tap on a sloping face lies.
    AcArray<AcGeVector3d> m_faceFirstSides;
    // The corners of the polygons the filters dropped, three by three (fanned from each polygon's first
    // corner): what else of the body lies beyond a point of the kept surface.
    std::vector<AcGePoint3d> m_rejectedTriangles;
    // Vertices by grid cell, so that merging a vertex looks at its neighbourhood, not at every vertex.
    std::unordered_multimap<CellKey, int, CellHash> m_vertexCells;
    // The inside test's answers by the exact bits of the point's coordinates.
    std::unordered_map<CellKey, bool, CellHash> m_insideAnswers;
};
