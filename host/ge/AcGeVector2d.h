// AcGeVector2d: a free 2D vector; comparisons as for AcGeVector3d.
#pragma once

#include "ge/AcGe.h"
#include "ge/AcGeContext.h"

// Provides the value type for 2D directions and offsets, with simple arithmetic inline and the
// work that needs square roots or trigonometry defined out of line. Only a forward declaration of
// the point is possible here, because AcGePoint2d.h includes this header. The compound operators
// and negate funnel through set and return the same object. Comparisons default to
// AcGeContext::gTol, which is read at the time of each call, so a change to it affects later
// comparisons.
class AcGePoint2d;

class AcGeVector2d
{
public:
    static const AcGeVector2d kIdentity; // the zero vector
    static const AcGeVector2d kXAxis;
    static const AcGeVector2d kYAxis;

    constexpr AcGeVector2d() = default;
    // Being constexpr lets the shared constants be initialised with constinit.
    constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    AcGeVector2d& set(double xx, double yy)
    {
        x = xx;
        y = yy;
        return *this;
    }

    AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator-() const { return {-x, -y}; }
    AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
    AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
    AcGeVector2d& operator+=(const AcGeVector2d& v) { return set(x + v.x, y + v.y); }
    AcGeVector2d& operator-=(const AcGeVector2d& v) { return set(x - v.x, y - v.y); }
    AcGeVector2d& operator*=(double s) { return set(x * s, y * s); }
    AcGeVector2d& operator/=(double s) { return set(x / s, y / s); }
    AcGeVector2d& negate() { return set(-x, -y); }
    bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }
    double operator[](unsigned i) const { return i == 0 ? x : y; }
    // Returns a reference, so writing through index 0 changes x and through any other index
    // changes y.
    double& operator[](unsigned i) { return i == 0 ? x : y; }

    double length() const;
    // Saves the square root, but the squares can overflow where length() does not.
    double lengthSqrd() const { return x * x + y * y; }
    double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
    // Angle of the vector from the X axis, counter-clockwise, 0 <= angle < 2pi.
    double angle() const;
    // Counter-clockwise angle from this vector to vec, 0 <= angle < 2pi.
    double angleTo(const AcGeVector2d& vec) const;
    // Returns a normalised copy; normalize changes this vector. When the length is within
    // tol.equalVector(), both give the vector unscaled, so a unit result is not assured.
    AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);
    AcGeVector2d& rotateBy(double angle);

    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeVector2d& vec, const AcGeTol& tol = AcGeContext::gTol) const;
    // Unlike isParallelTo, this rejects opposite directions: their unit vectors differ by a length
    // of 2.
    bool isCodirectionalTo(const AcGeVector2d& vec, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector2d& vec, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector2d& vec, const AcGeTol& tol = AcGeContext::gTol) const;

    AcGePoint2d asPoint() const;

    double x = 0.0;
    double y = 0.0;
};

inline AcGeVector2d operator*(double s, const AcGeVector2d& v)
{
    return v * s;
}
