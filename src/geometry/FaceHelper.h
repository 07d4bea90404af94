// FaceHelper: writes triangles and quadrilaterals, with one visibility byte per edge, into a shell face list
// (per face its vertex count, then its vertex indices) and its edge-visibility list.
#pragma once

#include "rx/AcArray.h"

class FaceHelper
{
public:
    // Writes into the caller's arrays, which must already have their logical length: faces are written by
    // position and the arrays are neither grown nor checked.
    FaceHelper(AcArray<int>& faceList, AcArray<unsigned char>& edgeVisibility);

    void addFace(int index0, unsigned char visibility0, int index1, unsigned char visibility1, int index2,
                 unsigned char visibility2);
    void addFace(int index0, unsigned char visibility0, int index1, unsigned char visibility1, int index2,
                 unsigned char visibility2, int index3, unsigned char visibility3);

    // Process-wide lists used by the default constructor; they keep their last contents between uses.
    static AcArray<int> m_staticfacelist;
    static AcArray<unsigned char> m_staticedgevisibilitylist;

private:
    FaceHelper();
    void addVertex(int index, unsigned char visibility);

    AcArray<int>* m_pFaceList;
    AcArray<unsigned char>* m_pEdgeVisibility;
    int m_nFacePosition = 0;
    int m_nEdgePosition = 0;
};
