// AcGeBoundedPlane: the parallelogram origin + s uVec + t vVec, 0 <= s, t <= 1. The edge vectors keep
// their lengths and need not be perpendicular; the inherited frame is the orthonormal one of the plane.
#pragma once

#include "ge/AcGePlanarEnt.h"

class AcGeBoundedPlane : public AcGePlanarEnt
{
public:
    // The unit square in the XY plane.
    AcGeBoundedPlane() = default;
    AcGeBoundedPlane(const AcGePoint3d& origin, const AcGeVector3d& uVec, const AcGeVector3d& vVec)
    {
        set(origin, uVec, vVec);
    }
    // Spanned at origin by the edges towards p1 and p2.
    AcGeBoundedPlane(const AcGePoint3d& p1, const AcGePoint3d& origin, const AcGePoint3d& p2)
    {
        set(p1, origin, p2);
    }

    AcGe::EntityId type() const override { return AcGe::kBoundedPlane; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kBoundedPlane || AcGePlanarEnt::isKindOf(id);
    }
    AcGeEntity3d* copy() const override { return new AcGeBoundedPlane(*this); }

    // Zero or parallel edge vectors leave the parallelogram unchanged.
    AcGeBoundedPlane& set(const AcGePoint3d& origin, const AcGeVector3d& uVec, const AcGeVector3d& vVec);
    AcGeBoundedPlane& set(const AcGePoint3d& p1, const AcGePoint3d& origin, const AcGePoint3d& p2)
    {
        return set(origin, p1 - origin, p2 - origin);
    }

    AcGeVector3d uVector() const { return m_uVec; }
    AcGeVector3d vVector() const { return m_vVec; }

    // Nearest point of the parallelogram (its inside or its boundary).
    AcGePoint3d closestPointTo(const AcGePoint3d& point,
                               const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity3d& transformBy(const AcGeMatrix3d& mat) override;
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;

private:
    // Parallelogram coordinates (s, t) of the point's projection onto the plane.
    void edgeParams(const AcGePoint3d& point, double& s, double& t) const;

    AcGeVector3d m_uVec = AcGeVector3d::kXAxis;
    AcGeVector3d m_vVec = AcGeVector3d::kYAxis;
};
