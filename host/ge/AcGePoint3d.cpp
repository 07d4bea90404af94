// AcGePoint3d operations.
#include "ge/AcGePoint3d.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint2d.h"

#include <cmath>

// Carries out the point operations that need a matrix or a plane. Rotation and mirroring build a
// matrix and hand it to transformBy, which relies on the matrix-point product below. The changing
// methods work out the full result before assigning it to *this, then return *this for chaining.
// The projections and convert2d leave the point as it was and return a new value.
constinit const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

AcGePoint3d::AcGePoint3d(const AcGePlane& plane, const AcGePoint2d& pnt)
{
    set(plane, pnt);
}

AcGePoint3d& AcGePoint3d::set(const AcGePlane& plane, const AcGePoint2d& pnt)
{
    return *this = plane.evalPoint(pnt);
}

AcGePoint3d& AcGePoint3d::setToSum(const AcGePoint3d& p, const AcGeVector3d& v)
{
    return *this = p + v;
}

AcGePoint3d& AcGePoint3d::setToProduct(const AcGeMatrix3d& mat, const AcGePoint3d& p)
{
    return *this = mat * p;
}

AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p)
{
    const auto& e = m.entry;
    // The fourth column adds the translation, which the matrix-vector product leaves out.
    AcGePoint3d r(e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
                  e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
                  e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]);
    // Perspective rows are honoured; an affine matrix has w == 1.
    const double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
    // With w == 0 the undivided coordinates are returned instead of infinities. With w == 2, (4,
    // 6, 8) becomes (2, 3, 4).
    if (w != 1.0 && w != 0.0)
        r /= w;
    return r;
}

bool AcGePoint3d::isEqualTo(const AcGePoint3d& p, const AcGeTol& tol) const
{
    return distanceTo(p) <= tol.equalPoint();
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& mat)
{
    return *this = mat * *this;
}

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint)
{
    return transformBy(AcGeMatrix3d::rotation(angle, axis, wrtPoint));
}

AcGePoint3d& AcGePoint3d::mirror(const AcGePlane& plane)
{
    return transformBy(AcGeMatrix3d::mirroring(plane));
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& wrtPoint)
{
    // Scales the offset from wrtPoint: (3, 0, 0) about (1, 0, 0) by 2 gives (5, 0, 0).
    return *this = wrtPoint + (*this - wrtPoint) * factor;
}

AcGePoint3d AcGePoint3d::orthoProject(const AcGePlane& plane) const
{
    return plane.closestPointTo(*this);
}

AcGePoint3d AcGePoint3d::project(const AcGePlane& plane, const AcGeVector3d& projectDirection) const
{
    const AcGeVector3d n = plane.normal();
    const double denom = projectDirection.dotProduct(n);
    if (std::fabs(denom) <= 1e-300 || projectDirection.isZeroLength())
        return *this;
    // The length of n cancels between numerator and denominator, as does that of the direction.
    // For (0, 0, 5), the plane z = 0 and direction (1, 0, -1), the ratio is 5 / -1 = -5 and the
    // result is (5, 0, 0).
    return *this - projectDirection * ((*this - plane.pointOnPlane()).dotProduct(n) / denom);
}

AcGePoint2d AcGePoint3d::convert2d(const AcGePlane& plane) const
{
    return plane.paramOf(*this);
}
