// AcGeEllipArc3d: construction, evaluation and transformation of elliptical arcs.
#include "ge/AcGeEllipArc3d.h"

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeMatrix3d.h"

#include <cmath>

AcGeEllipArc3d& AcGeEllipArc3d::set(const AcGePoint3d& center, const AcGeVector3d& majorAxis,
                                    const AcGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle)
{
    const AcGeVector3d major = majorAxis.normal();
    const AcGeVector3d n = major.crossProduct(minorAxis).normal();
    if (major.isZeroLength() || n.isZeroLength())
        return *this;
    m_center = center;
    m_majorAxis = major;
    m_minorAxis = n.crossProduct(major);
    m_majorRadius = majorRadius;
    m_minorRadius = minorRadius;
    return setAngles(startAngle, endAngle);
}

AcGeEllipArc3d& AcGeEllipArc3d::set(const AcGeCircArc3d& arc)
{
    return set(arc.center(), arc.refVec(), arc.normal().crossProduct(arc.refVec()), arc.radius(),
               arc.radius(), arc.startAng(), arc.endAng());
}

AcGeEllipArc3d& AcGeEllipArc3d::setAngles(double startAngle, double endAngle)
{
    if (!orderAngles(startAngle, endAngle))
        return *this;
    m_startAng = startAngle;
    m_endAng = endAngle;
    return *this;
}

bool AcGeEllipArc3d::isCircular(const AcGeTol& tol) const
{
    return std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint();
}

AcGePoint3d AcGeEllipArc3d::evalPoint(double param) const
{
    AcGeVector3dArray derivs;
    return evalPoint(param, 0, derivs);
}

AcGePoint3d AcGeEllipArc3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivs) const
{
    return evalEllipse(m_center, m_majorAxis * m_majorRadius, m_minorAxis * m_minorRadius, param, numDeriv,
                       derivs);
}

bool AcGeEllipArc3d::isClosed(const AcGeTol&) const
{
    return m_endAng - m_startAng >= AcGe::kTwoPi;
}

AcGeEntity3d& AcGeEllipArc3d::transformBy(const AcGeMatrix3d& mat)
{
    const AcGeVector3d major = mat * (m_majorAxis * m_majorRadius);
    const AcGeVector3d minor = mat * (m_minorAxis * m_minorRadius);
    if (major.isZeroLength() || minor.isZeroLength() || major.isParallelTo(minor))
        return *this;
    m_center = mat * m_center;
    m_majorRadius = major.length();
    m_minorRadius = minor.length();
    m_majorAxis = major.normal();
    // The minor axis keeps its side of the major axis, so a mirror turns the normal.
    m_minorAxis = minor.normal();
    return *this;
}
