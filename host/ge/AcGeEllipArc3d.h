// AcGeEllipArc3d: an elliptical arc: centre + majorRadius cos(t) majorAxis + minorRadius sin(t) minorAxis
// for t from the start to the end angle (the parameter, radians, end >= start). The axes are unit
// vectors; the normal is majorAxis x minorAxis.
#pragma once

#include "ge/AcGeCurve3d.h"

class AcGeCircArc3d;
class AcGeLinearEnt3d;

class AcGeEllipArc3d : public AcGeCurve3d
{
public:
    // The unit circle in the XY plane.
    AcGeEllipArc3d() = default;
    AcGeEllipArc3d(const AcGePoint3d& center, const AcGeVector3d& majorAxis, const AcGeVector3d& minorAxis,
                   double majorRadius, double minorRadius, double startAngle = 0.0,
                   double endAngle = AcGe::kTwoPi)
    {
        set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
    }
    explicit AcGeEllipArc3d(const AcGeCircArc3d& arc) { set(arc); }

    AcGe::EntityId type() const override { return AcGe::kEllipArc3d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kEllipArc3d || AcGeCurve3d::isKindOf(id);
    }
    AcGeEntity3d* copy() const override { return new AcGeEllipArc3d(*this); }

    // Zero or parallel axes leave the arc unchanged; the minor axis is made perpendicular to the major.
    AcGeEllipArc3d& set(const AcGePoint3d& center, const AcGeVector3d& majorAxis,
                        const AcGeVector3d& minorAxis, double majorRadius, double minorRadius,
                        double startAngle, double endAngle);
    AcGeEllipArc3d& set(const AcGeCircArc3d& arc);
    AcGeEllipArc3d& setAngles(double startAngle, double endAngle);

    AcGePoint3d center() const { return m_center; }
    AcGeVector3d majorAxis() const { return m_majorAxis; }
    AcGeVector3d minorAxis() const { return m_minorAxis; }
    AcGeVector3d normal() const { return m_majorAxis.crossProduct(m_minorAxis); }
    double majorRadius() const { return m_majorRadius; }
    double minorRadius() const { return m_minorRadius; }
    double startAng() const { return m_startAng; }
    double endAng() const { return m_endAng; }
    AcGePoint3d startPoint() const { return evalPoint(m_startAng); }
    AcGePoint3d endPoint() const { return evalPoint(m_endAng); }
    bool isCircular(const AcGeTol& tol = AcGeContext::gTol) const;

    // Points common to the arc and the linear entity within the bounds of both (numInt 0 to 2).
    bool intersectWith(const AcGeLinearEnt3d& line, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;

    void getInterval(AcGeInterval& interval) const override { interval.set(m_startAng, m_endAng); }
    AcGePoint3d evalPoint(double param) const override;
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivs) const override;
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;
    // Exact for any affine matrix (also a projection onto a plane or a non-uniform scaling): the image
    // is put back on its principal axes and the angles shifted to keep the arc's points. A matrix that
    // flattens the ellipse to a segment leaves it unchanged.
    AcGeEntity3d& transformBy(const AcGeMatrix3d& mat) override;
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeEntity3d* orthoProject(const AcGePlane& projectionPlane,
                               const AcGeTol& tol = AcGeContext::gTol) const override;

private:
    AcGePoint3d m_center;
    AcGeVector3d m_majorAxis = AcGeVector3d::kXAxis;
    AcGeVector3d m_minorAxis = AcGeVector3d::kYAxis;
    double m_majorRadius = 1.0;
    double m_minorRadius = 1.0;
    double m_startAng = 0.0;
    double m_endAng = AcGe::kTwoPi;
};
