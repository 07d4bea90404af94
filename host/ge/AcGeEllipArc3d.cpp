// AcGeEllipArc3d: construction, evaluation and transformation of elliptical arcs.
#include "ge/AcGeEllipArc3d.h"

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLinearEnt3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/ConicMath.h"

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

bool AcGeEllipArc3d::intersectWith(const AcGeLinearEnt3d& line, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                                   const AcGeTol& tol) const
{
    AcGePoint3d hits[2];
    const GeConic::Ellipse ellipse{m_center, m_majorAxis, m_minorAxis, m_majorRadius, m_minorRadius};
    const int found = GeConic::intersectLine(ellipse, line.pointOnLine(), line.direction(), tol, hits);
    return keepCommon(*this, line, hits, found, numInt, p1, p2, tol);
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
    // The carried semi-axes p and q are conjugate semi-diameters of the image: c + p cos t + q sin t.
    // Its principal axes sit at the t0 where |p cos t + q sin t| is extreme, tan 2t0 = 2 p.q / (p.p - q.q);
    // re-parameterised from there the arc keeps its points, with both angles moved by -t0.
    const AcGeVector3d p = mat * (m_majorAxis * m_majorRadius);
    const AcGeVector3d q = mat * (m_minorAxis * m_minorRadius);
    if (p.isZeroLength() || q.isZeroLength() || p.isParallelTo(q))
        return *this;
    double t0 = 0.5 * std::atan2(2.0 * p.dotProduct(q), p.dotProduct(p) - q.dotProduct(q));
    AcGeVector3d major = p * std::cos(t0) + q * std::sin(t0);
    AcGeVector3d minor = q * std::cos(t0) - p * std::sin(t0);
    if (major.length() < minor.length())
    {
        // The other principal direction is the longer one: a quarter turn further on.
        t0 += AcGe::kHalfPi;
        const AcGeVector3d swap = major;
        major = minor;
        minor = -swap;
    }
    m_center = mat * m_center;
    m_majorRadius = major.length();
    m_minorRadius = minor.length();
    m_majorAxis = major.normal();
    // The minor axis keeps its side of the major axis, so a mirror turns the normal.
    m_minorAxis = minor.normal();
    m_startAng -= t0;
    m_endAng -= t0;
    return *this;
}

AcGeEntity3d* AcGeEllipArc3d::orthoProject(const AcGePlane& projectionPlane, const AcGeTol& tol) const
{
    return GeConic::orthoProjectArc({m_center, m_majorAxis, m_minorAxis, m_majorRadius, m_minorRadius},
                                    m_startAng, m_endAng, projectionPlane, tol);
}

bool AcGeEllipArc3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    if (other.type() != type())
        return false;
    const auto& o = static_cast<const AcGeEllipArc3d&>(other);
    return m_center.isEqualTo(o.m_center, tol) && m_majorAxis.isEqualTo(o.m_majorAxis, tol) &&
           m_minorAxis.isEqualTo(o.m_minorAxis, tol) && valuesEqual(m_majorRadius, o.m_majorRadius, tol) &&
           valuesEqual(m_minorRadius, o.m_minorRadius, tol) && valuesEqual(m_startAng, o.m_startAng, tol) &&
           valuesEqual(m_endAng, o.m_endAng, tol);
}
