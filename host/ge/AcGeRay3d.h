// AcGeRay3d: a half line from a point along a vector.
#pragma once

#include "ge/AcGeLinearEnt3d.h"

// Supplies the linear entity base with a start point, a vector and the kBelow bounds, which the
// constructors fix. The vector is stored at its given length, not normalised.
class AcGeRay3d : public AcGeLinearEnt3d
{
public:
    AcGeRay3d() : AcGeLinearEnt3d(Bounds::kBelow) {}
    AcGeRay3d(const AcGePoint3d& point, const AcGeVector3d& vect) : AcGeLinearEnt3d(Bounds::kBelow)
    {
        set(point, vect);
    }
    // The vector spans the two points: (1, 0, 0) and (4, 0, 0) store (3, 0, 0).
    AcGeRay3d(const AcGePoint3d& point1, const AcGePoint3d& point2) : AcGeLinearEnt3d(Bounds::kBelow)
    {
        set(point1, point2 - point1);
    }

    AcGe::EntityId type() const override { return AcGe::kRay3d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kRay3d || AcGeLinearEnt3d::isKindOf(id);
    }
    // The caller owns the new object.
    AcGeEntity3d* copy() const override { return new AcGeRay3d(*this); }

    AcGeRay3d& set(const AcGePoint3d& point, const AcGeVector3d& vect)
    {
        m_point = point;
        m_vec = vect;
        return *this;
    }
};
