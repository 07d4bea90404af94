// AcGePlanarEnt and AcGePlane: frames, distances, projections and intersections of planes.
#include "ge/AcGePlane.h"

#include "ge/AcGeLine3d.h"
#include "ge/AcGeLinearEnt3d.h"
#include "ge/AcGeMatrix3d.h"

#include <cmath>

const AcGePlane AcGePlane::kXYPlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
const AcGePlane AcGePlane::kYZPlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
const AcGePlane AcGePlane::kZXPlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis);

void AcGePlanarEnt::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const
{
    origin = m_origin;
    axis1 = m_uAxis;
    axis2 = m_vAxis;
}

void AcGePlanarEnt::getCoefficients(double& a, double& b, double& c, double& d) const
{
    const AcGeVector3d n = normal();
    a = n.x;
    b = n.y;
    c = n.z;
    d = -n.dotProduct(m_origin.asVector());
}

AcGePoint2d AcGePlanarEnt::paramOf(const AcGePoint3d& point) const
{
    const AcGeVector3d w = point - m_origin;
    return {w.dotProduct(m_uAxis), w.dotProduct(m_vAxis)};
}

AcGePoint3d AcGePlanarEnt::closestPointTo(const AcGePoint3d& point, const AcGeTol&) const
{
    const AcGeVector3d n = normal();
    return point - n * (point - m_origin).dotProduct(n);
}

bool AcGePlanarEnt::project(const AcGePoint3d& p, const AcGeVector3d& dir, AcGePoint3d& projP,
                            const AcGeTol& tol) const
{
    const AcGeVector3d n = normal();
    if (dir.isZeroLength(tol) || dir.isPerpendicularTo(n, tol))
        return false;
    projP = p - dir * ((p - m_origin).dotProduct(n) / dir.dotProduct(n));
    return true;
}

bool AcGePlanarEnt::intersectWith(const AcGeLinearEnt3d& linEnt, AcGePoint3d& point, const AcGeTol& tol) const
{
    return linEnt.intersectWith(*this, point, tol);
}

bool AcGePlanarEnt::isParallelTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol) const
{
    return linEnt.direction().isPerpendicularTo(normal(), tol);
}

bool AcGePlanarEnt::isParallelTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol) const
{
    return normal().isParallelTo(otherPlnEnt.normal(), tol);
}

bool AcGePlanarEnt::isPerpendicularTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol) const
{
    return linEnt.direction().isParallelTo(normal(), tol);
}

bool AcGePlanarEnt::isPerpendicularTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol) const
{
    return normal().isPerpendicularTo(otherPlnEnt.normal(), tol);
}

bool AcGePlanarEnt::isCoplanarTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol) const
{
    // The carrying planes, also for bounded ones.
    return isParallelTo(otherPlnEnt, tol) &&
           std::fabs((otherPlnEnt.m_origin - m_origin).dotProduct(normal())) <= tol.equalPoint();
}

AcGeEntity3d& AcGePlanarEnt::transformBy(const AcGeMatrix3d& mat)
{
    // The normal is carried as a plane normal (inverse transpose: Mu x Mv over det M), so the side
    // it points to maps to the side the new normal points to, also under a mirror. The u axis is
    // carried as a vector; v completes the right-handed frame.
    const AcGeVector3d mu = mat * m_uAxis;
    const AcGeVector3d u = mu.normal();
    AcGeVector3d n = mu.crossProduct(mat * m_vAxis).normal();
    if (u.isZeroLength() || n.isZeroLength())
        return *this;
    if (mat.det() < 0.0)
        n.negate();
    setFrame(mat * m_origin, u, n.crossProduct(u));
    return *this;
}

bool AcGePlanarEnt::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    if (other.type() != type())
        return false;
    const auto& o = static_cast<const AcGePlanarEnt&>(other);
    return m_origin.isEqualTo(o.m_origin, tol) && m_uAxis.isEqualTo(o.m_uAxis, tol) &&
           m_vAxis.isEqualTo(o.m_vAxis, tol);
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal)
{
    const AcGeVector3d n = normal.normal();
    if (n.isZeroLength())
        return *this;
    const AcGeVector3d u = n.perpVector().normal();
    setFrame(origin, u, n.crossProduct(u));
    return *this;
}

AcGePlane& AcGePlane::set(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV)
{
    return set(org, pntU - org, pntV - org);
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
{
    // The u axis is kept; the v axis is made perpendicular to it within the plane of the two.
    const AcGeVector3d u = uAxis.normal();
    const AcGeVector3d n = u.crossProduct(vAxis).normal();
    if (u.isZeroLength() || n.isZeroLength())
        return *this;
    setFrame(origin, u, n.crossProduct(u));
    return *this;
}

AcGePlane& AcGePlane::set(double a, double b, double c, double d)
{
    const AcGeVector3d n(a, b, c);
    const double len2 = n.lengthSqrd();
    if (n.isZeroLength() || len2 <= 0.0)
        return *this;
    return set((n * (-d / len2)).asPoint(), n);
}

double AcGePlane::signedDistanceTo(const AcGePoint3d& point) const
{
    return (point - m_origin).dotProduct(normal());
}

bool AcGePlane::intersectWith(const AcGePlane& otherPlane, AcGeLine3d& line, const AcGeTol& tol) const
{
    const AcGeVector3d n1 = normal();
    const AcGeVector3d n2 = otherPlane.normal();
    if (n1.isParallelTo(n2, tol))
        return false;
    // The point of the common line nearest the world origin lies in the span of the two normals.
    const double h1 = n1.dotProduct(m_origin.asVector());
    const double h2 = n2.dotProduct(otherPlane.m_origin.asVector());
    const double c = n1.dotProduct(n2);
    const double den = 1.0 - c * c;
    const AcGeVector3d p = n1 * ((h1 - h2 * c) / den) + n2 * ((h2 - h1 * c) / den);
    line.set(p.asPoint(), n1.crossProduct(n2).normal());
    return true;
}
