// AcGeCircArc3d: a circular arc or full circle. Angles (the curve parameter, radians) are measured
// counter-clockwise about the normal from the reference vector; the arc runs from the start angle to the
// end angle, end >= start.
#pragma once

#include "ge/AcGeCurve3d.h"

class AcGeLinearEnt3d;
class AcGePlane;

class AcGeCircArc3d : public AcGeCurve3d
{
public:
    // The unit circle in the XY plane.
    AcGeCircArc3d() = default;
    // A full circle; the reference vector comes from the arbitrary-axis rule (perpVector of the normal).
    AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    {
        set(center, normal, radius);
    }
    AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                  double radius, double startAngle = 0.0, double endAngle = AcGe::kTwoPi)
    {
        set(center, normal, refVec, radius, startAngle, endAngle);
    }
    AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint)
    {
        set(startPoint, pnt, endPoint);
    }

    AcGe::EntityId type() const override { return AcGe::kCircArc3d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kCircArc3d || AcGeCurve3d::isKindOf(id);
    }
    AcGeEntity3d* copy() const override { return new AcGeCircArc3d(*this); }

    // A zero normal leaves the arc unchanged. The reference vector is made perpendicular to the normal;
    // one along the normal is replaced by the arbitrary-axis choice.
    AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                       double radius, double startAngle, double endAngle);
    // The arc from startPoint through pnt to endPoint: normal (pnt - start) x (end - start), reference
    // vector towards the start point, start angle 0. Collinear or coincident points leave the arc unchanged
    // and report kLinearlyDependentArg1Arg2Arg3.
    AcGeCircArc3d& set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint);
    AcGeCircArc3d& set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint,
                       AcGe::ErrorCondition& error);
    AcGeCircArc3d& setCenter(const AcGePoint3d& center);
    AcGeCircArc3d& setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec);
    AcGeCircArc3d& setRadius(double radius);
    // An end angle below the start angle is raised by whole turns.
    AcGeCircArc3d& setAngles(double startAngle, double endAngle);

    AcGePoint3d center() const { return m_center; }
    AcGeVector3d normal() const { return m_normal; }
    AcGeVector3d refVec() const { return m_refVec; }
    double radius() const { return m_radius; }
    double startAng() const { return m_startAng; }
    double endAng() const { return m_endAng; }
    AcGePoint3d startPoint() const { return evalPoint(m_startAng); }
    AcGePoint3d endPoint() const { return evalPoint(m_endAng); }
    AcGePlane getPlane() const;
    void getPlane(AcGePlane& plane) const;
    // Inside the circle: within the radius of the centre after projection onto the arc's plane.
    bool isInside(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const;

    // Points common to the arc and the linear entity (or the other arc), within the bounds of both:
    // numInt is 0, 1 (touching, or crossing the arc's plane) or 2. Answers numInt > 0.
    bool intersectWith(const AcGeLinearEnt3d& line, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool intersectWith(const AcGeCircArc3d& arc, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;

    void getInterval(AcGeInterval& interval) const override { interval.set(m_startAng, m_endAng); }
    AcGePoint3d evalPoint(double param) const override;
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivs) const override;
    double paramOf(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePoint3d closestPointTo(const AcGePoint3d& point,
                               const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    // Carries centre and axes; the radius scales with the reference vector (meant for matrices that keep
    // circles circles).
    AcGeEntity3d& transformBy(const AcGeMatrix3d& mat) override;
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity3d* orthoProject(const AcGePlane& projectionPlane,
                               const AcGeTol& tol = AcGeContext::gTol) const override;

private:
    // Direction of angle pi/2.
    AcGeVector3d yAxis() const { return m_normal.crossProduct(m_refVec); }

    AcGePoint3d m_center;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcGeVector3d m_refVec = AcGeVector3d::kXAxis;
    double m_radius = 1.0;
    double m_startAng = 0.0;
    double m_endAng = AcGe::kTwoPi;
};
