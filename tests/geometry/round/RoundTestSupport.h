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

// Every face of a shell has area: no two of its corners coincide, and its corners do not all lie on one
// line (a face of repeated or collinear corners is a needle the shell should not hold).
inline void ExpectFacesHaveArea(const GiDisplayItem& shell, double tol = 1e-9)
{
    int face = 0;
    for (std::size_t i = 0; i < shell.faceList.size(); ++face)
    {
        const std::size_t count = static_cast<std::size_t>(std::abs(shell.faceList[i]));
        std::vector<AcGePoint3d> corners;
        for (std::size_t k = 1; k <= count && i + k < shell.faceList.size(); ++k)
            corners.push_back(shell.points[static_cast<std::size_t>(shell.faceList[i + k])]);
        i += count + 1;
        double widest = 0.0;
        for (std::size_t a = 0; a < corners.size(); ++a)
        {
            const AcGePoint3d& p = corners[a];
            const AcGePoint3d& q = corners[(a + 1) % corners.size()];
            EXPECT_GT(p.distanceTo(q), tol) << "face " << face << ", corner " << a;
            for (const AcGePoint3d& r : corners)
                widest = std::max(widest, (q - p).crossProduct(r - p).length());
        }
        EXPECT_GT(widest, tol) << "face " << face << " has no width";
    }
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
