// AcGeSurface: base of the surfaces; the plane is the one surface the module uses.
#pragma once

#include "ge/AcGeEntity3d.h"

class AcGeSurface : public AcGeEntity3d
{
public:
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kSurface || AcGeEntity3d::isKindOf(id);
    }

    virtual AcGePoint3d closestPointTo(const AcGePoint3d& point,
                                       const AcGeTol& tol = AcGeContext::gTol) const = 0;
    double distanceTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const
    {
        return point.distanceTo(closestPointTo(point, tol));
    }
    // On the surface when the closest point is within tol.equalPoint().
    bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override
    {
        return distanceTo(point, tol) <= tol.equalPoint();
    }
};
