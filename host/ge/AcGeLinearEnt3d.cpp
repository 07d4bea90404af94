// AcGeLinearEnt3d and its lines, rays and segments: closed-form nearest points and intersections.
#include "ge/AcGeLine3d.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <cmath>

// Works out nearest points, crossings, projections and transforms for a base point plus a multiple
// of a vector. Queries first find a parameter as if the entity were unbounded; nearest-point
// queries then clamp it to the bounds, while crossings are rejected if it falls outside them. The
// vector is not normalised, so a parameter counts vector lengths, and distances are converted with
// that length.
const AcGeLine3d AcGeLine3d::kXAxis(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis);
const AcGeLine3d AcGeLine3d::kYAxis(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis);
const AcGeLine3d AcGeLine3d::kZAxis(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);

void AcGeLinearEnt3d::getLine(AcGeLine3d& line) const
{
    // The vector is passed on at its own length, so a parameter means the same point on the line
    // as on this entity.
    line.set(m_point, m_vec);
}

double AcGeLinearEnt3d::footParam(const AcGePoint3d& point) const
{
    const double len2 = m_vec.lengthSqrd();
    // Dividing by the squared length gives vector lengths: base at the origin, vector (4, 0, 0)
    // and point (2, 3, 0) give 8 / 16 = 0.5. A zero vector answers 0, the base point.
    return len2 > 0.0 ? (point - m_point).dotProduct(m_vec) / len2 : 0.0;
}

double AcGeLinearEnt3d::clampParam(double t) const
{
    // The lower bound holds for rays and segments, the upper one for segments alone.
    if (m_bounds != Bounds::kNone && t < 0.0)
        return 0.0;
    if (m_bounds == Bounds::kBoth && t > 1.0)
        return 1.0;
    return t;
}

bool AcGeLinearEnt3d::containsParam(double t, const AcGeTol& tol) const
{
    // The point tolerance measured along the entity, in parameter units.
    const double len = m_vec.length();
    // With a tolerance of 0.001 and a vector 100 long the slack is 0.00001, so the overshoot
    // allowed at an end is the same distance whatever the length.
    const double slack = len > 0.0 ? tol.equalPoint() / len : 0.0;
    if (m_bounds != Bounds::kNone && t < -slack)
        return false;
    return !(m_bounds == Bounds::kBoth && t > 1.0 + slack);
}

bool AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& intPt, const AcGeTol& tol) const
{
    if (m_vec.isZeroLength(tol) || line.m_vec.isZeroLength(tol) || m_vec.isParallelTo(line.m_vec, tol))
        return false;
    // Parameters of the mutually nearest points of the two carrying lines.
    const AcGeVector3d w = m_point - line.m_point;
    const double a = m_vec.dotProduct(m_vec);
    const double b = m_vec.dotProduct(line.m_vec);
    const double c = line.m_vec.dotProduct(line.m_vec);
    const double d = m_vec.dotProduct(w);
    const double e = line.m_vec.dotProduct(w);
    const double den = a * c - b * b;
    // The determinant shrinks to zero as the directions become parallel; this guards the divisions
    // below when rounding leaves nothing positive.
    if (den <= 0.0)
        return false;
    // Example: base (0, 0, 0) with vector (2, 0, 0) against base (1, -1, 0) with vector (0, 4, 0)
    // gives a = 4, b = 0, c = 16, d = -2, e = 4, so t = 32 / 64 = 0.5 and s = 16 / 64 = 0.25, both
    // at (1, 0, 0).
    const double t = (b * e - c * d) / den;
    const double s = (a * e - b * d) / den;
    const AcGePoint3d p = evalPoint(t);
    // Skew lines also have nearest points, so the two must coincide within the tolerance before
    // they count as a crossing.
    if (!p.isEqualTo(line.evalPoint(s), tol) || !containsParam(t, tol) || !line.containsParam(s, tol))
        return false;
    intPt = p;
    return true;
}

bool AcGeLinearEnt3d::intersectWith(const AcGePlanarEnt& plane, AcGePoint3d& intPt, const AcGeTol& tol) const
{
    const AcGeVector3d n = plane.normal();
    // A vector perpendicular to the normal runs parallel to the plane or lies in it; neither gives
    // a single crossing, and the division below would have a divisor near zero.
    if (m_vec.isZeroLength(tol) || m_vec.isPerpendicularTo(n, tol))
        return false;
    const double t = (plane.pointOnPlane() - m_point).dotProduct(n) / m_vec.dotProduct(n);
    if (!containsParam(t, tol))
        return false;
    // A bounded plane must contain the crossing as well.
    const AcGePoint3d hit = evalPoint(t);
    if (plane.isKindOf(AcGe::kBoundedPlane) && !plane.isOn(hit, tol))
        return false;
    intPt = hit;
    return true;
}

bool AcGeLinearEnt3d::projIntersectWith(const AcGeLinearEnt3d& line, const AcGeVector3d& projDir,
                                        AcGePoint3d& pntOnThisLine, AcGePoint3d& pntOnOtherLine,
                                        const AcGeTol& tol) const
{
    if (projDir.isZeroLength(tol))
        return false;
    const AcGeVector3d n = projDir.normal();
    // Both entities flattened onto the plane normal to the direction; the parameters found there are the
    // parameters of the original entities.
    const AcGeVector3d u = m_vec.orthoProject(n);
    const AcGeVector3d v = line.m_vec.orthoProject(n);
    if (u.isZeroLength(tol) || v.isZeroLength(tol) || u.isParallelTo(v, tol))
        return false;
    const AcGeVector3d w = (m_point - line.m_point).orthoProject(n);
    const double a = u.dotProduct(u);
    const double b = u.dotProduct(v);
    const double c = v.dotProduct(v);
    const double d = u.dotProduct(w);
    const double e = v.dotProduct(w);
    const double den = a * c - b * b;
    if (den <= 0.0)
        return false;
    // Same solution as in intersectWith, but without comparing the two points: they may lie apart
    // along the direction, which is why both are returned.
    const double t = (b * e - c * d) / den;
    const double s = (a * e - b * d) / den;
    if (!containsParam(t, tol) || !line.containsParam(s, tol))
        return false;
    pntOnThisLine = evalPoint(t);
    pntOnOtherLine = line.evalPoint(s);
    return true;
}

bool AcGeLinearEnt3d::isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const
{
    return m_vec.isParallelTo(line.m_vec, tol);
}

bool AcGeLinearEnt3d::isPerpendicularTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const
{
    return m_vec.isPerpendicularTo(line.m_vec, tol);
}

bool AcGeLinearEnt3d::isColinearTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const
{
    if (!isParallelTo(line, tol))
        return false;
    AcGeLine3d carrier;
    getLine(carrier);
    // Once the directions are parallel, one point of the other entity on the carrier settles it.
    // Using the unbounded line lets two separate segments on it count as collinear.
    return carrier.isOn(line.m_point, tol);
}

void AcGeLinearEnt3d::getInterval(AcGeInterval& interval) const
{
    switch (m_bounds)
    {
    case Bounds::kNone:
        interval.set();
        return;
    case Bounds::kBelow:
        interval.set(true, 0.0);
        return;
    case Bounds::kBoth:
        interval.set(0.0, 1.0);
        return;
    }
}

AcGePoint3d AcGeLinearEnt3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivs) const
{
    derivs.removeAll();
    // The position is linear in the parameter, so the first derivative is the vector and higher
    // ones vanish. A numDeriv of 0 leaves the array empty.
    for (int i = 1; i <= numDeriv; ++i)
        derivs.append(i == 1 ? m_vec : AcGeVector3d::kIdentity);
    return evalPoint(param);
}

double AcGeLinearEnt3d::paramOf(const AcGePoint3d& point, const AcGeTol&) const
{
    // A point beyond an end gets the parameter of that end, not of its unbounded foot.
    return clampParam(footParam(point));
}

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGePoint3d& point, const AcGeTol&) const
{
    return evalPoint(clampParam(footParam(point)));
}

AcGePoint3d AcGeLinearEnt3d::projClosestPointTo(const AcGePoint3d& point,
                                                const AcGeVector3d& projectDirection,
                                                const AcGeTol& tol) const
{
    if (projectDirection.isZeroLength(tol))
        return closestPointTo(point, tol);
    // Nearest point of the two after flattening onto a plane normal to the direction. A line along the
    // direction flattens to one point: every point of it qualifies and the base point is answered.
    const AcGeVector3d v = m_vec.orthoProject(projectDirection);
    const double len2 = v.lengthSqrd();
    if (v.isZeroLength(tol) || len2 <= 0.0)
        return evalPoint(clampParam(0.0));
    // The footParam formula on flattened vectors, so offsets along the direction do not count:
    // direction (0, 0, 1), base at the origin, vector (1, 0, 1) and point (2, 0, 9) give t = 2,
    // which on an unbounded line is (2, 0, 2).
    const double t = (point - m_point).orthoProject(projectDirection).dotProduct(v) / len2;
    return evalPoint(clampParam(t));
}

double AcGeLinearEnt3d::length(double fromParam, double toParam, double) const
{
    return std::fabs(toParam - fromParam) * m_vec.length();
}

AcGeEntity3d& AcGeLinearEnt3d::transformBy(const AcGeMatrix3d& mat)
{
    // The end of the vector is carried as a point so that the segment's end follows the matrix.
    const AcGePoint3d end = mat * (m_point + m_vec);
    // The base point is replaced only after the end has been computed from its old value.
    m_point = mat * m_point;
    m_vec = end - m_point;
    return *this;
}

AcGeEntity3d* AcGeLinearEnt3d::orthoProject(const AcGePlane& projectionPlane, const AcGeTol& tol) const
{
    if (m_vec.orthoProject(projectionPlane.normal()).isZeroLength(tol))
        return nullptr;
    return AcGeCurve3d::orthoProject(projectionPlane, tol);
}

bool AcGeLinearEnt3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    if (other.type() != type())
        return false;
    const auto& o = static_cast<const AcGeLinearEnt3d&>(other);
    // Compares the points at parameters 0 and 1, so two lines covering the same points from
    // different bases or with different vector lengths are unequal.
    return m_point.isEqualTo(o.m_point, tol) && (m_point + m_vec).isEqualTo(o.m_point + o.m_vec, tol);
}
