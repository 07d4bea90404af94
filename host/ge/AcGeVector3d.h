// AcGeVector3d: a free 3D vector (direction and length). Comparisons take an AcGeTol and use its
// equalVector; the defaults come from AcGeContext::gTol.
#pragma once

#include "ge/AcGe.h"
#include "ge/AcGeContext.h"

class AcGeMatrix3d;
class AcGePlanarEnt;
class AcGePoint3d;
class AcGePlane;

class AcGeVector3d
{
public:
    static const AcGeVector3d kIdentity; // the zero vector
    static const AcGeVector3d kXAxis;
    static const AcGeVector3d kYAxis;
    static const AcGeVector3d kZAxis;

    constexpr AcGeVector3d() = default;
    constexpr AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    AcGeVector3d& set(double xx, double yy, double zz)
    {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    AcGeVector3d& setToSum(const AcGeVector3d& a, const AcGeVector3d& b);
    // This = the linear part of the matrix applied to the vector (translation ignored).
    AcGeVector3d& setToProduct(const AcGeMatrix3d& mat, const AcGeVector3d& vec);
    AcGeVector3d& setToProduct(const AcGeVector3d& vec, double scale);

    AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-() const { return {-x, -y, -z}; }
    AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    AcGeVector3d& operator+=(const AcGeVector3d& v) { return set(x + v.x, y + v.y, z + v.z); }
    AcGeVector3d& operator-=(const AcGeVector3d& v) { return set(x - v.x, y - v.y, z - v.z); }
    AcGeVector3d& operator*=(double s) { return set(x * s, y * s, z * s); }
    AcGeVector3d& operator/=(double s) { return set(x / s, y / s, z / s); }
    AcGeVector3d& negate() { return set(-x, -y, -z); }
    // Equality under AcGeContext::gTol, as the platform's operators.
    bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }
    double operator[](unsigned i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](unsigned i) { return i == 0 ? x : i == 1 ? y : z; }

    double length() const;
    double lengthSqrd() const { return x * x + y * y + z * z; }
    double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    AcGeVector3d crossProduct(const AcGeVector3d& v) const
    {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    // Unit vector in the same direction; a vector not longer than tol.equalVector() comes back
    // unchanged (the platform reports a zero vector instead of dividing by zero).
    AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol);
    AcGeVector3d& normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag);

    // Angle between the two vectors, 0..pi.
    double angleTo(const AcGeVector3d& vec) const;
    // Angle from this vector to vec, counter-clockwise about refVec: 0 <= angle < 2pi. When the cross
    // product of the two vectors points against refVec, the angle is 2pi minus the unsigned angle.
    double angleTo(const AcGeVector3d& vec, const AcGeVector3d& refVec) const;
    // Angle of this vector's projection onto the plane, measured from the plane's first axis
    // counter-clockwise about its normal: 0 <= angle < 2pi (0 when the projection has no length).
    double angleOnPlane(const AcGePlanarEnt& plane) const;
    // The platform's perpendicular vector (see AcGeContext::gOrthoVector; default is the arbitrary-axis
    // rule: when |x| < 1/64 and |y| < 1/64 the result is Y-axis x this, otherwise Z-axis x this). The
    // result is not normalised; a zero vector gives the zero vector.
    AcGeVector3d perpVector() const;

    AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
    AcGeVector3d& transformBy(const AcGeMatrix3d& mat);
    AcGeVector3d& mirror(const AcGeVector3d& normalToPlane);
    // Component in the plane with the given normal (orthogonal projection).
    AcGeVector3d orthoProject(const AcGeVector3d& planeNormal) const;
    // Projection onto the plane with the given normal along projectDirection; the vector itself when
    // the direction lies in the plane.
    AcGeVector3d project(const AcGeVector3d& planeNormal, const AcGeVector3d& projectDirection) const;

    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
    // Directions compare by their unit vectors; a zero vector is parallel, perpendicular or
    // codirectional to nothing.
    bool isParallelTo(const AcGeVector3d& vec, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector3d& vec, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector3d& vec, const AcGeTol& tol = AcGeContext::gTol) const;
    // |this - vec| <= tol.equalVector().
    bool isEqualTo(const AcGeVector3d& vec, const AcGeTol& tol = AcGeContext::gTol) const;

    // Index (0, 1, 2) of the coordinate of largest magnitude.
    unsigned largestElement() const;
    AcGePoint3d asPoint() const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline AcGeVector3d operator*(double s, const AcGeVector3d& v)
{
    return v * s;
}
// The linear part of the matrix applied to the vector.
AcGeVector3d operator*(const AcGeMatrix3d& mat, const AcGeVector3d& vec);
