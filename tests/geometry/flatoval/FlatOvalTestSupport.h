// Helpers of the flat-oval fitting tests beside the shared fitting ones: bounding boxes of modeler
// bodies, and the items of one kind in a display list.
#pragma once

#include "modeler/AModeler.h"

#include "../rectangular/FittingTestSupport.h"

#include <vector>

inline void ExpectBox(const AModeler::Body& body, const AcGePoint3d& low, const AcGePoint3d& high,
                      double tol = 1e-6)
{
    AModeler::Point3d minPoint;
    AModeler::Point3d maxPoint;
    body.boundingBox(minPoint, maxPoint);
    ExpectPointNear(AcGePoint3d(minPoint.x, minPoint.y, minPoint.z), low, tol);
    ExpectPointNear(AcGePoint3d(maxPoint.x, maxPoint.y, maxPoint.z), high, tol);
}

// The indices of the visible bytes of a shell's edge data.
inline std::vector<int> VisibleEdgeIndices(const GiDisplayItem& shell)
{
    std::vector<int> visible;
    for (std::size_t i = 0; i < shell.edgeVisibility.size(); ++i)
        if (shell.edgeVisibility[i] != 0)
            visible.push_back(static_cast<int>(i));
    return visible;
}
