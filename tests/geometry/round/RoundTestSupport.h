// Helpers of the round fitting tests beside the shared fitting ones: visible edge bytes, bounding boxes of
// modeler bodies and a part in a drawing.
#pragma once

#include "modeler/AModeler.h"

#include "../rectangular/FittingTestSupport.h"

inline int VisibleEdges(const GiDisplayItem& shell)
{
    int count = 0;
    for (const Adesk::UInt8 byte : shell.edgeVisibility)
        count += byte != 0 ? 1 : 0;
    return count;
}

inline void ExpectBox(const AModeler::Body& body, const AcGePoint3d& low, const AcGePoint3d& high,
                      double tol = 1e-6)
{
    AModeler::Point3d minPoint;
    AModeler::Point3d maxPoint;
    body.boundingBox(minPoint, maxPoint);
    ExpectPointNear(AcGePoint3d(minPoint.x, minPoint.y, minPoint.z), low, tol);
    ExpectPointNear(AcGePoint3d(maxPoint.x, maxPoint.y, maxPoint.z), high, tol);
}
