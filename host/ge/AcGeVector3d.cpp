// AcGeVector3d operations and the global geometry context.
#include "ge/AcGeVector3d.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlanarEnt.h"

#include <cmath>

namespace
{
// Below 1/64 in both x and y a direction counts as "near the Z axis" for the arbitrary-axis rule.
constexpr double kArbitraryAxisLimit = 1.0 / 64.0;

// The arbitrary-axis rule: Y-axis x v for a v near the Z axis, Z-axis x v otherwise.
void arbitraryAxisOrthoVector(const AcGeVector3d& v, AcGeVector3d& perp)
{
    // The limits apply to the raw coordinates, so the vector's length matters as well as its
    // direction. (0.01, 0.01, 1) counts as near, since 1/64 is 0.015625.
    const bool nearZ = std::fabs(v.x) < kArbitraryAxisLimit && std::fabs(v.y) < kArbitraryAxisLimit;
    // Switching axis avoids a cross product with a nearly parallel vector, which would all but
    // vanish. (0, 0, 1) gives (1, 0, 0), and (1, 0, 0) gives (0, 1, 0).
    perp = (nearZ ? AcGeVector3d::kYAxis : AcGeVector3d::kZAxis).crossProduct(v);
}
} // namespace

// Shared, changeable default for the comparisons; constinit makes it ready before any dynamic
// initialiser runs.
constinit AcGeTol AcGeContext::gTol;
// perpVector calls through this pointer, so replacing it changes the perpendicular vectors it
// returns.
void (*AcGeContext::gOrthoVector)(const AcGeVector3d&, AcGeVector3d&) = arbitraryAxisOrthoVector;

constinit const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
constinit const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
constinit const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
constinit const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);

AcGeVector3d& AcGeVector3d::setToSum(const AcGeVector3d& a, const AcGeVector3d& b)
{
    return *this = a + b;
}

AcGeVector3d& AcGeVector3d::setToProduct(const AcGeMatrix3d& mat, const AcGeVector3d& vec)
{
    return *this = mat * vec;
}

AcGeVector3d& AcGeVector3d::setToProduct(const AcGeVector3d& vec, double scale)
{
    return *this = vec * scale;
}

AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v)
{
    const auto& e = m.entry;
    // The fourth column is left out because a free vector has no position to translate. The bottom
    // row is not used either, so there is no division by w.
    return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z, e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
            e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}

double AcGeVector3d::length() const
{
    return std::sqrt(lengthSqrd());
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const
{
    AcGeVector3d v = *this;
    return v.normalize(tol);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol)
{
    // Needed only to call the overload below; the outcome is dropped, so a caller who must know
    // about a zero vector should pass its own flag.
    AcGe::ErrorCondition flag;
    return normalize(tol, flag);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag)
{
    const double len = length();
    // Leaves the vector unscaled and reports k0This, which avoids dividing by a length of zero.
    if (len <= tol.equalVector())
    {
        flag = AcGe::k0This;
        return *this;
    }
    flag = AcGe::kOk;
    return *this /= len;
}

double AcGeVector3d::angleTo(const AcGeVector3d& vec) const
{
    // atan2 of |a x b| and a.b keeps full precision near 0 and pi, where acos does not.
    return std::atan2(crossProduct(vec).length(), dotProduct(vec));
}

double AcGeVector3d::angleTo(const AcGeVector3d& vec, const AcGeVector3d& refVec) const
{
    const double angle = angleTo(vec);
    // A zero product keeps the unsigned angle; this covers parallel vectors and a refVec
    // perpendicular to the cross product. From X to Y about (0, 0, -1) the product is -1, so pi/2
    // turns into 3pi/2.
    if (crossProduct(vec).dotProduct(refVec) >= 0.0)
        return angle;
    const double reflex = AcGe::kTwoPi - angle;
    // For a very small angle the subtraction rounds back to 2pi, which is mapped to 0 to keep the
    // range half open.
    return reflex >= AcGe::kTwoPi ? 0.0 : reflex;
}

double AcGeVector3d::angleOnPlane(const AcGePlanarEnt& plane) const
{
    AcGePoint3d origin;
    AcGeVector3d uAxis, vAxis;
    // The origin is fetched only because the call requires it; a free vector's angle depends on
    // the axes alone.
    plane.getCoordSystem(origin, uAxis, vAxis);
    const double u = dotProduct(uAxis);
    const double v = dotProduct(vAxis);
    if (u == 0.0 && v == 0.0)
        return 0.0;
    const double angle = std::atan2(v, u);
    return angle < 0.0 ? angle + AcGe::kTwoPi : angle;
}

AcGeVector3d AcGeVector3d::perpVector() const
{
    AcGeVector3d perp;
    AcGeContext::gOrthoVector(*this, perp);
    return perp;
}

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis)
{
    return transformBy(AcGeMatrix3d::rotation(angle, axis));
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& mat)
{
    return *this = mat * *this;
}

AcGeVector3d& AcGeVector3d::mirror(const AcGeVector3d& normalToPlane)
{
    const AcGeVector3d n = normalToPlane.normal();
    // normal() hands back a too short vector unscaled, so this second test catches it and no
    // mirroring takes place.
    if (n.isZeroLength())
        return *this;
    // Subtracting the normal component twice reverses it, which is right only for a unit n. (1, 2,
    // 3) with normal (0, 0, 5) uses n = (0, 0, 1) and gives (1, 2, -3).
    return *this -= n * (2.0 * dotProduct(n));
}

AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal) const
{
    const AcGeVector3d n = planeNormal.normal();
    if (n.isZeroLength())
        return *this;
    // Subtracts the normal component once: (1, 2, 3) with normal (0, 0, 1) gives (1, 2, 0).
    return *this - n * dotProduct(n);
}

AcGeVector3d AcGeVector3d::project(const AcGeVector3d& planeNormal,
                                   const AcGeVector3d& projectDirection) const
{
    // Move along the direction until the component along the normal vanishes.
    const double denom = projectDirection.dotProduct(planeNormal);
    // A zero direction or zero normal also ends here, since either makes the dot product 0.
    if (std::fabs(denom) <= 1e-300)
        return *this;
    // The normal need not be unit, as its length cancels in the ratio. (1, 0, 2) with normal (0,
    // 0, 1) along (1, 0, 1) has ratio 2 and gives (-1, 0, 0).
    return *this - projectDirection * (dotProduct(planeNormal) / denom);
}

bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const
{
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector3d::isZeroLength(const AcGeTol& tol) const
{
    return length() <= tol.equalVector();
}

bool AcGeVector3d::isParallelTo(const AcGeVector3d& vec, const AcGeTol& tol) const
{
    // Without this test a vector of almost no length would stay unscaled in normal(), and its tiny
    // cross product would pass as parallel.
    if (isZeroLength(tol) || vec.isZeroLength(tol))
        return false;
    return normal(tol).crossProduct(vec.normal(tol)).length() <= tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& vec, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || vec.isZeroLength(tol))
        return false;
    // Compares unit vectors, so length is ignored but sense counts: (1, 0, 0) and (5, 0, 0) match,
    // (1, 0, 0) and (-1, 0, 0) do not.
    return (normal(tol) - vec.normal(tol)).length() <= tol.equalVector();
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& vec, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || vec.isZeroLength(tol))
        return false;
    // The dot product of unit vectors is the cosine of their angle, so the tolerance does not
    // depend on the original lengths.
    return std::fabs(normal(tol).dotProduct(vec.normal(tol))) <= tol.equalVector();
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& vec, const AcGeTol& tol) const
{
    return (*this - vec).length() <= tol.equalVector();
}

unsigned AcGeVector3d::largestElement() const
{
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const double az = std::fabs(z);
    // Ties go to the lower index: (2, -2, 1) gives 0, (0, -3, 3) gives 1, and the zero vector
    // gives 0.
    if (ax >= ay && ax >= az)
        return 0;
    return ay >= az ? 1 : 2;
}

AcGePoint3d AcGeVector3d::asPoint() const
{
    return {x, y, z};
}
