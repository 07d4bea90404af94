// AcGeEntity3d: base of the 3D geometric entities (curves, surfaces, points on curves). Entities are
// copied with copy() and deleted through the base.
#pragma once

#include "ge/AcGe.h"
#include "ge/AcGePoint3d.h"

#include <cmath>

class AcGeMatrix3d;
class AcGePlane;

class AcGeEntity3d
{
public:
    virtual ~AcGeEntity3d() = default;

    virtual AcGe::EntityId type() const = 0;
    virtual bool isKindOf(AcGe::EntityId id) const { return id == AcGe::kEntity3d; }
    virtual AcGeEntity3d* copy() const = 0;

    virtual AcGeEntity3d& transformBy(const AcGeMatrix3d& mat) = 0;
    AcGeEntity3d& rotateBy(double angle, const AcGeVector3d& axis,
                           const AcGePoint3d& wrtPoint = AcGePoint3d::kOrigin);
    AcGeEntity3d& mirror(const AcGePlane& plane);
    AcGeEntity3d& scaleBy(double factor, const AcGePoint3d& wrtPoint = AcGePoint3d::kOrigin);
    AcGeEntity3d& translateBy(const AcGeVector3d& vec);

    virtual bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const = 0;

    // Same kind and the same defining data (points and vectors under the tolerance, lengths and angles
    // within tol.equalPoint()); not a test of the point sets.
    virtual bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const = 0;
    bool operator==(const AcGeEntity3d& other) const { return isEqualTo(other); }
    bool operator!=(const AcGeEntity3d& other) const { return !isEqualTo(other); }

protected:
    static bool valuesEqual(double a, double b, const AcGeTol& tol)
    {
        return std::fabs(a - b) <= tol.equalPoint();
    }
    AcGeEntity3d() = default;
    AcGeEntity3d(const AcGeEntity3d&) = default;
    AcGeEntity3d& operator=(const AcGeEntity3d&) = default;
};
