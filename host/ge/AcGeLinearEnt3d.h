// AcGeLinearEnt3d: base of the straight curves (unbounded line, ray, segment). A point is
// pointOnLine + t * m_vec; the line has no bounds on t, the ray t >= 0, the segment 0 <= t <= 1.
#pragma once

#include "ge/AcGeCurve3d.h"

class AcGeLine3d;
class AcGePlanarEnt;

class AcGeLinearEnt3d : public AcGeCurve3d
{
public:
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kLinearEnt3d || AcGeCurve3d::isKindOf(id);
    }

    AcGePoint3d pointOnLine() const { return m_point; }
    // Unit direction.
    AcGeVector3d direction() const { return m_vec.normal(); }
    // The unbounded line carrying this entity.
    void getLine(AcGeLine3d& line) const;

    // The crossing point of the two entities within both their bounds; false for parallel entities
    // (also collinear ones), skew lines further apart than tol.equalPoint(), or a crossing outside a
    // bound.
    bool intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& intPt,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool intersectWith(const AcGePlanarEnt& plane, AcGePoint3d& intPt,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // The crossing of the two entities seen along projDir (both projected onto the plane through this
    // entity's point normal to projDir), within both bounds: the points on this entity and on the other
    // that project onto it. False for a projection direction of no length, entities that project onto
    // parallel (or collinear) lines, or a crossing outside a bound.
    bool projIntersectWith(const AcGeLinearEnt3d& line, const AcGeVector3d& projDir,
                           AcGePoint3d& pntOnThisLine, AcGePoint3d& pntOnOtherLine,
                           const AcGeTol& tol = AcGeContext::gTol) const;

    bool isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isColinearTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;

    void getInterval(AcGeInterval& interval) const override;
    AcGePoint3d evalPoint(double param) const override { return m_point + m_vec * param; }
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivs) const override;
    double paramOf(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePoint3d closestPointTo(const AcGePoint3d& point,
                               const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePoint3d projClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& projectDirection,
                                   const AcGeTol& tol = AcGeContext::gTol) const override;
    using AcGeCurve3d::isOn;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    AcGeEntity3d& transformBy(const AcGeMatrix3d& mat) override;
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    // Null for an entity along the plane's normal.
    AcGeEntity3d* orthoProject(const AcGePlane& projectionPlane,
                               const AcGeTol& tol = AcGeContext::gTol) const override;

protected:
    enum class Bounds
    {
        kNone,  // unbounded line
        kBelow, // ray: t >= 0
        kBoth,  // segment: 0 <= t <= 1
    };
    explicit AcGeLinearEnt3d(Bounds bounds) : m_bounds(bounds) {}
    // Unbounded parameter of the foot of the perpendicular from point.
    double footParam(const AcGePoint3d& point) const;
    double clampParam(double t) const;
    bool containsParam(double t, const AcGeTol& tol) const;

    AcGePoint3d m_point;
    AcGeVector3d m_vec = AcGeVector3d::kXAxis;
    Bounds m_bounds;
};
