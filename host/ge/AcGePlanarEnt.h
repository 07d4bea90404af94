// AcGePlanarEnt: a planar surface given by an origin and two perpendicular unit axes; the normal is
// uAxis x vAxis. Plane coordinates (u, v) of a point are its offsets along the two axes.
#pragma once

#include "ge/AcGePoint2d.h"
#include "ge/AcGeSurface.h"

class AcGeLinearEnt3d;

class AcGePlanarEnt : public AcGeSurface
{
public:
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kPlanarEnt || AcGeSurface::isKindOf(id);
    }

    AcGePoint3d pointOnPlane() const { return m_origin; }
    AcGeVector3d normal() const { return m_uAxis.crossProduct(m_vAxis); }
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const;
    // a x + b y + c z + d = 0 with (a, b, c) the unit normal.
    void getCoefficients(double& a, double& b, double& c, double& d) const;

    AcGePoint3d evalPoint(const AcGePoint2d& param) const
    {
        return m_origin + m_uAxis * param.x + m_vAxis * param.y;
    }
    AcGePoint2d paramOf(const AcGePoint3d& point) const;

    AcGePoint3d closestPointTo(const AcGePoint3d& point,
                               const AcGeTol& tol = AcGeContext::gTol) const override;
    // Where the line through p along dir meets the plane; false when dir is parallel to the plane.
    bool project(const AcGePoint3d& p, const AcGeVector3d& dir, AcGePoint3d& projP,
                 const AcGeTol& tol = AcGeContext::gTol) const;
    // The point where the linear entity crosses the plane, within the entity's bounds; false when
    // it is parallel to the plane (including lying in it) or misses it.
    bool intersectWith(const AcGeLinearEnt3d& linEnt, AcGePoint3d& point,
                       const AcGeTol& tol = AcGeContext::gTol) const;

    bool isParallelTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol = AcGeContext::gTol) const;
    // Same plane, whichever way the normals point.
    bool isCoplanarTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol = AcGeContext::gTol) const;

    // Carries the plane so that its positive side stays the positive side (a mirror turns the
    // normal with the geometry).
    AcGeEntity3d& transformBy(const AcGeMatrix3d& mat) override;
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;

protected:
    AcGePlanarEnt() = default;
    // Origin and axes as given; uAxis and vAxis must be perpendicular unit vectors.
    void setFrame(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
    {
        m_origin = origin;
        m_uAxis = uAxis;
        m_vAxis = vAxis;
    }

    AcGePoint3d m_origin;
    AcGeVector3d m_uAxis = AcGeVector3d::kXAxis;
    AcGeVector3d m_vAxis = AcGeVector3d::kYAxis;
};
