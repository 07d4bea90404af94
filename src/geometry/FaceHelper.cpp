// FaceHelper: positional writer of shell face lists and their edge-visibility bytes.
#include "geometry/FaceHelper.h"

#include <cassert>

namespace
{
// Growth of the process-wide lists.
constexpr int kStaticListGrowth = 8;

AcArray<int> MakeStaticFaceList()
{
    AcArray<int> list;
    list.setGrowLength(kStaticListGrowth);
    return list;
}

AcArray<unsigned char> MakeStaticVisibilityList()
{
    AcArray<unsigned char> list;
    list.setGrowLength(kStaticListGrowth);
    return list;
}
} // namespace

AcArray<int> FaceHelper::m_staticfacelist = MakeStaticFaceList();
AcArray<unsigned char> FaceHelper::m_staticedgevisibilitylist = MakeStaticVisibilityList();

// The helper keeps only the addresses of the two arrays, so both must outlive it. Both write
// positions start at 0, so a new helper on the same arrays overwrites them from the front.
FaceHelper::FaceHelper(AcArray<int>& faceList, AcArray<unsigned char>& edgeVisibility)
    : m_pFaceList(&faceList), m_pEdgeVisibility(&edgeVisibility)
{
}

// Each helper made this way shares the same two lists and also starts at position 0, so two in use
// at once would overwrite each other's faces.
FaceHelper::FaceHelper() : m_pFaceList(&m_staticfacelist), m_pEdgeVisibility(&m_staticedgevisibilitylist) {}

void FaceHelper::addVertex(int index, unsigned char visibility)
{
    // Sizing the arrays beforehand is the caller's contract; writing past them is a programming error.
    assert(m_nFacePosition < m_pFaceList->length() && m_nEdgePosition < m_pEdgeVisibility->length());
    (*m_pFaceList)[m_nFacePosition++] = index;
    (*m_pEdgeVisibility)[m_nEdgePosition++] = visibility;
}

// Each visibility byte belongs to the edge that leaves the vertex it is paired with, and the last
// vertex's edge closes the face.
void FaceHelper::addFace(int index0, unsigned char visibility0, int index1, unsigned char visibility1,
                         int index2, unsigned char visibility2)
{
    // The count has no visibility byte, so the face position runs one entry further ahead per
    // face: a quadrilateral plus a triangle take 9 face-list entries but 7 visibility bytes.
    assert(m_nFacePosition < m_pFaceList->length());
    (*m_pFaceList)[m_nFacePosition++] = 3;
    addVertex(index0, visibility0);
    addVertex(index1, visibility1);
    addVertex(index2, visibility2);
}

void FaceHelper::addFace(int index0, unsigned char visibility0, int index1, unsigned char visibility1,
                         int index2, unsigned char visibility2, int index3, unsigned char visibility3)
{
    assert(m_nFacePosition < m_pFaceList->length());
    (*m_pFaceList)[m_nFacePosition++] = 4;
    addVertex(index0, visibility0);
    addVertex(index1, visibility1);
    addVertex(index2, visibility2);
    addVertex(index3, visibility3);
}
