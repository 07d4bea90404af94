// AcGeBoundedPlane: parallelogram coordinates and nearest points.
#include "ge/AcGeBoundedPlane.h"

#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"

// Both degenerate checks come before the first write, so a rejected call keeps the old origin,
// frame and edges together.
AcGeBoundedPlane& AcGeBoundedPlane::set(const AcGePoint3d& origin, const AcGeVector3d& uVec,
                                        const AcGeVector3d& vVec)
{
    const AcGeVector3d u = uVec.normal();
    const AcGeVector3d n = u.crossProduct(vVec).normal();
    if (u.isZeroLength() || n.isZeroLength())
        return *this;
    // The frame's second axis is n x u, perpendicular to uVec on vVec's side; the raw, possibly
    // oblique edges are stored separately because edgeParams measures along them.
    setFrame(origin, u, n.crossProduct(u));
    m_uVec = uVec;
    m_vVec = vVec;
    return *this;
}

void AcGeBoundedPlane::edgeParams(const AcGePoint3d& point, double& s, double& t) const
{
    // Solve w = s uVec + t vVec in the plane (Cramer on the Gram matrix).
    const AcGeVector3d w = point - m_origin;
    const double uu = m_uVec.dotProduct(m_uVec);
    const double uv = m_uVec.dotProduct(m_vVec);
    const double vv = m_vVec.dotProduct(m_vVec);
    const double wu = w.dotProduct(m_uVec);
    const double wv = w.dotProduct(m_vVec);
    // With uVec (2,0,0), vVec (1,1,0) and w (3,1,0), det is 4*2 - 2*2 = 4, giving s = t = 1, the
    // far corner.
    const double det = uu * vv - uv * uv;
    s = det != 0.0 ? (wu * vv - wv * uv) / det : 0.0;
    t = det != 0.0 ? (wv * uu - wu * uv) / det : 0.0;
}

AcGePoint3d AcGeBoundedPlane::closestPointTo(const AcGePoint3d& point, const AcGeTol& tol) const
{
    double s, t;
    edgeParams(point, s, t);
    if (s >= 0.0 && s <= 1.0 && t >= 0.0 && t <= 1.0)
        return m_origin + m_uVec * s + m_vVec * t;
    // Outside: the nearest point of the four edges.
    const AcGePoint3d far = m_origin + m_uVec + m_vVec;
    // Clamping s and t would miss the nearest point when the edges are oblique, so each side is
    // tried; the last two run back from the far corner.
    const AcGeLineSeg3d edges[4] = {{m_origin, m_uVec}, {m_origin, m_vVec}, {far, -m_uVec}, {far, -m_vVec}};
    AcGePoint3d best = edges[0].closestPointTo(point, tol);
    for (int i = 1; i < 4; ++i)
    {
        const AcGePoint3d p = edges[i].closestPointTo(point, tol);
        if (p.distanceTo(point) < best.distanceTo(point))
            best = p;
    }
    return best;
}

AcGeEntity3d& AcGeBoundedPlane::transformBy(const AcGeMatrix3d& mat)
{
    // Going through set rebuilds the frame, but a matrix that collapses the edges leaves the
    // parallelogram untransformed.
    return set(mat * m_origin, mat * m_uVec, mat * m_vVec);
}

bool AcGeBoundedPlane::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    if (!AcGePlanarEnt::isEqualTo(other, tol))
        return false;
    // This cast depends on the base comparison having rejected other kinds of entity.
    const auto& o = static_cast<const AcGeBoundedPlane&>(other);
    return m_uVec.isEqualTo(o.m_uVec, tol) && m_vVec.isEqualTo(o.m_vVec, tol);
}
