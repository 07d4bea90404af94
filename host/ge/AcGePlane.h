// AcGePlane: an unbounded plane. Built from a point and a normal, its u axis follows the arbitrary-axis
// rule (perpVector of the normal, normalised) and its v axis is normal x u.
#pragma once

#include "ge/AcGePlanarEnt.h"

class AcGeLine3d;

class AcGePlane : public AcGePlanarEnt
{
public:
    static const AcGePlane kXYPlane;
    static const AcGePlane kYZPlane;
    static const AcGePlane kZXPlane;

    // The XY plane.
    AcGePlane() = default;
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) { set(origin, normal); }
    // Through three points: origin org, u axis towards pntU, v in the plane towards pntV.
    AcGePlane(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV)
    {
        set(pntU, org, pntV);
    }
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
    {
        set(origin, uAxis, vAxis);
    }
    AcGePlane(double a, double b, double c, double d) { set(a, b, c, d); }

    AcGe::EntityId type() const override { return AcGe::kPlane; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kPlane || AcGePlanarEnt::isKindOf(id);
    }
    AcGeEntity3d* copy() const override { return new AcGePlane(*this); }

    // A zero normal (or collinear points, parallel axes) leaves the plane unchanged.
    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
    AcGePlane& set(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV);
    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
    // The plane a x + b y + c z + d = 0.
    AcGePlane& set(double a, double b, double c, double d);

    // Positive on the side the normal points to.
    double signedDistanceTo(const AcGePoint3d& point) const;
    using AcGePlanarEnt::intersectWith;
    // The line common to two planes; false for parallel planes.
    bool intersectWith(const AcGePlane& otherPlane, AcGeLine3d& line,
                       const AcGeTol& tol = AcGeContext::gTol) const;
};
