// ShellEdgeVisibility: decides, for a shell drawn as a wireframe along a known view direction, which inner
// edges are silhouettes (drawn) and which lie where the surface continues smoothly in the view (hidden), and
// writes the answer into the caller's edge-visibility array in place.
#pragma once

#include "ge/AcGeArrays.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcArray.h"
#include "rx/adesk.h"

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
    AcArray<EdgeRecord> m_edges;
    const AcGeVector3d* m_pViewVector;
    Adesk::UInt8* m_pVisibility;
};
