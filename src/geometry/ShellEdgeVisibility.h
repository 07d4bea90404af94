// ShellEdgeVisibility: decides, for a shell drawn as a wireframe along a known view direction, which inner
// edges are silhouettes (drawn) and which lie where the surface continues smoothly in the view (hidden), and
// writes the answer into the caller's edge-visibility array in place. A face with no extent across an edge
// (all its other vertices on the edge's line) shows nothing of the surface's fold there, and an edge with
// no length against its faces has no direction to fold along: neither makes an edge a silhouette.
#pragma once

#include "ge/AcGeArrays.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcArray.h"
#include "rx/adesk.h"

#include <vector>

class ShellEdgeVisibility
{
public:
    // One edge occurrence of the face list; every field is -1 when not set.
    struct EdgeRecord
    {
        // Position of this occurrence in the visibility array.
        Adesk::Int32 edge = -1;
        Adesk::Int32 first = -1;
        Adesk::Int32 second = -1;
        // First vertex of the listing face that is neither end of the edge.
        Adesk::Int32 ownOpposite = -1;
        // The same in the first other face that shares the edge.
        Adesk::Int32 neighbourOpposite = -1;
    };

    // Neither pointer is owned; both may be null (then nothing is recorded or classified).
    ShellEdgeVisibility(const AcGeVector3d* viewVector, Adesk::UInt8* visibility);

    // Fills the process-wide vertex store with the shell's vertices, each put through the matrix when given.
    static void TransformVertices(unsigned int count, const AcGePoint3d* vertices,
                                  const AcGeMatrix3d* matrix);
    static void TransformVertices(const AcGePoint3dArray& vertices, const AcGeMatrix3d* matrix);

    // Records the first occurrence of every edge not already visible, with its two opposite vertices.
    void AddFaces(int faceListSize, const int* faceList);
    // Rewrites the visibility of the recorded inner edges for the view.
    void ClassifyEdges();

    const AcArray<EdgeRecord>& Records() const { return m_edges; }

    // The last shell's vertices, in the space of the view vector.
    static AcGePoint3dArray m_vertices;
    static const AcGeMatrix3d* m_pTransform;

private:
    // A face of the face list: where its vertex indices start in m_faceIndices and how many there are.
    struct FaceSpan
    {
        int first = 0;
        int count = 0;
    };
    // The vertex of the face that lies farthest from the line through the edge's ends, and that distance.
    int FarthestFromEdge(const FaceSpan& face, int c, int d, double& distance) const;
    // The vertex of a face across the edge c-d that shows the surface there, the recorded one when it lies
    // clearly off the edge's line, else the face's farthest from it; -1 when the face has no extent across
    // the edge.
    int OppositeAcross(const FaceSpan& face, int c, int d, int recorded) const;

    AcArray<EdgeRecord> m_edges;
    // The faces as added (their indices copied), and for each record its own face and the other faces that
    // share the edge, in face-list order.
    std::vector<int> m_faceIndices;
    std::vector<FaceSpan> m_faces;
    std::vector<std::vector<int>> m_recordFaces;
    const AcGeVector3d* m_pViewVector;
    Adesk::UInt8* m_pVisibility;
};
