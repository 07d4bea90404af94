// AcGeVector2d and AcGePoint2d operations.
#include "ge/AcGePoint2d.h"

#include <cmath>

// Implements the 2D vector and point operations together, since each type returns or takes the
// other. Angles come from atan2 and pass through wrapAngle. The direction tests reject vectors of
// no length, normalise both sides and compare the result with equalVector, whereas points compare
// by distance with equalPoint.
constinit const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
constinit const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
constinit const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);
constinit const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);

namespace
{
double wrapAngle(double a)
{
    // atan2 gives -pi to pi, so only negative angles need a turn added: -pi/2 becomes 3pi/2.
    if (a < 0.0)
        a += AcGe::kTwoPi;
    // A tiny negative angle such as -1e-20 rounds to exactly 2pi after the addition; returning 0
    // keeps the upper bound exclusive.
    return a >= AcGe::kTwoPi ? 0.0 : a;
}
} // namespace

double AcGeVector2d::length() const
{
    // hypot avoids overflow in the squares, so x = 1e200 still has a finite length.
    return std::hypot(x, y);
}

double AcGeVector2d::angle() const
{
    return wrapAngle(std::atan2(y, x));
}

double AcGeVector2d::angleTo(const AcGeVector2d& vec) const
{
    // Cross and dot product share the factor of both lengths, so neither vector need be unit. From
    // (1, 0) to (0, -1) they are -1 and 0, giving 3pi/2.
    return wrapAngle(std::atan2(x * vec.y - y * vec.x, dotProduct(vec)));
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const
{
    AcGeVector2d v = *this;
    return v.normalize(tol);
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol)
{
    const double len = length();
    return len <= tol.equalVector() ? *this : (*this /= len);
}

AcGeVector2d& AcGeVector2d::rotateBy(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Both arguments are computed before set writes x, so the new y still uses the old x.
    return set(c * x - s * y, s * x + c * y);
}

bool AcGeVector2d::isUnitLength(const AcGeTol& tol) const
{
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector2d::isZeroLength(const AcGeTol& tol) const
{
    return length() <= tol.equalVector();
}

bool AcGeVector2d::isParallelTo(const AcGeVector2d& vec, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || vec.isZeroLength(tol))
        return false;
    const AcGeVector2d a = normal(tol);
    const AcGeVector2d b = vec.normal(tol);
    // The cross product of unit vectors is the sine of their angle; fabs lets opposite directions
    // count as parallel.
    return std::fabs(a.x * b.y - a.y * b.x) <= tol.equalVector();
}

bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& vec, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || vec.isZeroLength(tol))
        return false;
    return (normal(tol) - vec.normal(tol)).length() <= tol.equalVector();
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& vec, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || vec.isZeroLength(tol))
        return false;
    return std::fabs(normal(tol).dotProduct(vec.normal(tol))) <= tol.equalVector();
}

bool AcGeVector2d::isEqualTo(const AcGeVector2d& vec, const AcGeTol& tol) const
{
    return (*this - vec).length() <= tol.equalVector();
}

AcGePoint2d AcGeVector2d::asPoint() const
{
    return {x, y};
}

bool AcGePoint2d::isEqualTo(const AcGePoint2d& p, const AcGeTol& tol) const
{
    return distanceTo(p) <= tol.equalPoint();
}

AcGePoint2d& AcGePoint2d::rotateBy(double angle, const AcGePoint2d& wrtPoint)
{
    AcGeVector2d v = *this - wrtPoint;
    // Rotates the offset, then adds the centre back: (2, 1) about (1, 1) by pi/2 gives about (1,
    // 2).
    return *this = wrtPoint + v.rotateBy(angle);
}

AcGePoint2d& AcGePoint2d::scaleBy(double factor, const AcGePoint2d& wrtPoint)
{
    return *this = wrtPoint + (*this - wrtPoint) * factor;
}
