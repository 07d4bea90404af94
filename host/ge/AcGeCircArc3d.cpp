// AcGeCircArc3d: construction (centre form and three-point form), evaluation and nearest points.
#include "ge/AcGeCircArc3d.h"

#include "ge/AcGeLinearEnt3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/ConicMath.h"

#include <cmath>

// Stores an arc as centre, unit normal, unit reference vector, radius and angle range, and answers
// evaluation, nearest-point, intersection and projection queries from those. The three-point form
// reduces to the centre form, which goes through setAxes and setAngles. Queries take their second
// in-plane direction from the normal and reference vector, so those two must stay unit length and
// perpendicular. Intersections first find candidates on the full circle, then keep those the
// bounded curves pass through, a test that runs back through paramOf and evalPoint.
AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
{
    return set(center, normal, normal.perpVector(), radius, 0.0, AcGe::kTwoPi);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal,
                                  const AcGeVector3d& refVec, double radius, double startAngle,
                                  double endAngle)
{
    // Checked before any member is written: setAxes would also refuse a zero normal, but by then
    // the centre would have moved.
    if (normal.isZeroLength())
        return *this;
    m_center = center;
    setAxes(normal, refVec);
    m_radius = radius;
    // A non-finite angle keeps the previous angle range, although centre, axes and radius are
    // already new.
    return setAngles(startAngle, endAngle);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt,
                                  const AcGePoint3d& endPoint)
{
    AcGe::ErrorCondition error;
    return set(startPoint, pnt, endPoint, error);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt,
                                  const AcGePoint3d& endPoint, AcGe::ErrorCondition& error)
{
    // Circumcentre of the triangle: start + (|u|^2 (v x w) + |v|^2 (w x u)) / (2 |w|^2), w = u x v.
    const AcGeVector3d u = pnt - startPoint;
    const AcGeVector3d v = endPoint - startPoint;
    const AcGeVector3d w = u.crossProduct(v);
    // A zero w would make the divisor of the centre formula zero.
    if (u.isZeroLength() || v.isZeroLength() || w.isZeroLength() || u.isParallelTo(v))
    {
        error = AcGe::kLinearlyDependentArg1Arg2Arg3;
        return *this;
    }
    error = AcGe::kOk;
    // For (1,0,0), (0,1,0), (-1,0,0): u = (-1,1,0), v = (-2,0,0), w = (0,0,2), so the offset is
    // (-8,0,0) / 8 and the centre is the origin.
    const AcGePoint3d center =
        startPoint +
        (v.crossProduct(w) * u.lengthSqrd() + w.crossProduct(u) * v.lengthSqrd()) / (2.0 * w.lengthSqrd());
    const AcGeVector3d n = w.normal();
    const AcGeVector3d s = startPoint - center;
    return set(center, n, s, s.length(), 0.0, s.angleTo(endPoint - center, n));
}

AcGeCircArc3d& AcGeCircArc3d::setCenter(const AcGePoint3d& center)
{
    m_center = center;
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec)
{
    const AcGeVector3d n = normal.normal();
    if (n.isZeroLength())
        return *this;
    // Only the part of refVec across the normal counts: normal (0,0,2) with refVec (3,0,4) gives
    // (1,0,0).
    AcGeVector3d r = refVec.orthoProject(n).normal();
    if (r.isZeroLength())
        r = n.perpVector().normal();
    m_normal = n;
    m_refVec = r;
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setRadius(double radius)
{
    m_radius = radius;
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAngles(double startAngle, double endAngle)
{
    // Works on the by-value parameters: 3pi/2 to pi/2 is stored as 3pi/2 to 5pi/2. Equal angles
    // stay a zero sweep.
    if (!orderAngles(startAngle, endAngle))
        return *this;
    m_startAng = startAngle;
    m_endAng = endAngle;
    return *this;
}

AcGePlane AcGeCircArc3d::getPlane() const
{
    return AcGePlane(m_center, m_refVec, yAxis());
}

void AcGeCircArc3d::getPlane(AcGePlane& plane) const
{
    plane = getPlane();
}

bool AcGeCircArc3d::isInside(const AcGePoint3d& point, const AcGeTol& tol) const
{
    // Strict by the tolerance, so a point on the circumference is not inside. The arc's angle
    // range plays no part.
    return (point - m_center).orthoProject(m_normal).length() < m_radius - tol.equalPoint();
}

bool AcGeCircArc3d::intersectWith(const AcGeLinearEnt3d& line, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const
{
    AcGePoint3d hits[2];
    const GeConic::Ellipse circle{m_center, m_refVec, yAxis(), m_radius, m_radius};
    const int found = GeConic::intersectLine(circle, line.pointOnLine(), line.direction(), tol, hits);
    // Drops hits outside the arc's angles or the linear entity's bounds; p1 and p2 are written
    // only for hits that are kept.
    return keepCommon(*this, line, hits, found, numInt, p1, p2, tol);
}

bool AcGeCircArc3d::intersectWith(const AcGeCircArc3d& arc, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const
{
    AcGePoint3d hits[2];
    const int found = GeConic::intersectCircles(m_center, m_normal, m_radius, arc.m_center, arc.m_normal,
                                                arc.m_radius, tol, hits);
    return keepCommon(*this, arc, hits, found, numInt, p1, p2, tol);
}

AcGePoint3d AcGeCircArc3d::evalPoint(double param) const
{
    AcGeVector3dArray derivs;
    return evalPoint(param, 0, derivs);
}

AcGePoint3d AcGeCircArc3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivs) const
{
    // The parameter is not clamped, so values outside the angle range continue round the circle.
    return evalEllipse(m_center, m_refVec * m_radius, yAxis() * m_radius, param, numDeriv, derivs);
}

double AcGeCircArc3d::paramOf(const AcGePoint3d& point, const AcGeTol&) const
{
    // Angle of the point about the normal, taken into [start, start + 2pi); outside the arc the nearer end.
    const AcGeVector3d v = (point - m_center).orthoProject(m_normal);
    // A point on the axis is equally far from the whole arc, so the start angle stands for all of
    // them.
    if (v.isZeroLength())
        return m_startAng;
    double a = m_refVec.angleTo(v, m_normal);
    // With start 3pi/2, an angle of pi/2 gains ceil(0.5) = 1 turn and becomes 5pi/2.
    a += AcGe::kTwoPi * std::ceil((m_startAng - a) / AcGe::kTwoPi);
    // For an arc from 0 to pi/2, a point at 7pi/4 is 5pi/4 past the end but pi/4 short of the
    // start, so the start angle wins.
    if (a <= m_endAng)
        return a;
    // Beyond the end: compare the angular gaps to the end and (a turn later) to the start.
    return a - m_endAng <= m_startAng + AcGe::kTwoPi - a ? m_endAng : m_startAng;
}

AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& point, const AcGeTol& tol) const
{
    return evalPoint(paramOf(point, tol));
}

bool AcGeCircArc3d::isClosed(const AcGeTol&) const
{
    // Judged by sweep, not by comparing end points, so a zero-sweep arc is not closed.
    return m_endAng - m_startAng >= AcGe::kTwoPi;
}

double AcGeCircArc3d::length(double fromParam, double toParam, double) const
{
    // Exact, since the parameter is in radians: radius 2 from 0 to pi/2 gives pi. Swapped
    // parameters give the same length.
    return std::fabs(toParam - fromParam) * m_radius;
}

AcGeEntity3d& AcGeCircArc3d::transformBy(const AcGeMatrix3d& mat)
{
    const AcGeVector3d ref = mat * m_refVec;
    const AcGeVector3d n = ref.crossProduct(mat * yAxis());
    // A matrix that flattens the axes leaves the arc unchanged, as no member has been written yet.
    if (ref.isZeroLength() || n.isZeroLength())
        return *this;
    m_center = mat * m_center;
    // Needs ref before it is normalised: its length is the scale factor, so a uniform scale of 3
    // turns radius 2 into 6.
    m_radius *= ref.length();
    // The normal follows the carried axes, so a mirror keeps the arc's points and turns its normal.
    m_normal = n.normal();
    m_refVec = ref.normal();
    return *this;
}

AcGeEntity3d* AcGeCircArc3d::orthoProject(const AcGePlane& projectionPlane, const AcGeTol& tol) const
{
    // In a plane parallel to the arc's the image is the same arc moved; otherwise an ellipse or a segment.
    if (m_normal.isParallelTo(projectionPlane.normal(), tol))
        return AcGeCurve3d::orthoProject(projectionPlane, tol);
    return GeConic::orthoProjectArc({m_center, m_refVec, yAxis(), m_radius, m_radius}, m_startAng, m_endAng,
                                    projectionPlane, tol);
}

bool AcGeCircArc3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    // Must precede the static_cast, which does no checking of its own.
    if (other.type() != type())
        return false;
    const auto& o = static_cast<const AcGeCircArc3d&>(other);
    // Compares the stored form, not the point set: full circles over 0 to 2pi and 2pi to 4pi
    // differ.
    return m_center.isEqualTo(o.m_center, tol) && m_normal.isEqualTo(o.m_normal, tol) &&
           m_refVec.isEqualTo(o.m_refVec, tol) && valuesEqual(m_radius, o.m_radius, tol) &&
           valuesEqual(m_startAng, o.m_startAng, tol) && valuesEqual(m_endAng, o.m_endAng, tol);
}
