// Point-in-body questions the modeler callbacks filter with: strictly inside, or on the boundary (at a
// vertex, on an edge or in a face).
#pragma once

#include "ge/AcGePoint3d.h"
#include "modeler/AModeler.h"

inline bool IsInsideBody(const AModeler::Body* body, const AcGePoint3d& point)
{
    return body->contains(AModeler::Point3d(point)) == AModeler::kPointInside;
}

inline bool IsOnBodyBoundary(const AModeler::Body* body, const AcGePoint3d& point)
{
    const AModeler::PointInBodyLocation location = body->contains(AModeler::Point3d(point));
    return location >= AModeler::kPointAtVertex && location <= AModeler::kPointOnFace;
}
