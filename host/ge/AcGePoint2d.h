// AcGePoint2d: a position in 2D; comparisons as for AcGePoint3d.
#pragma once

#include "ge/AcGeVector2d.h"

// Keeps a 2D position apart from a free vector: point minus point gives a vector, while point plus
// or minus a vector gives a point. The compound operators write through set, which returns the
// same object for chaining. Equality goes through isEqualTo, so it is a distance test under the
// current AcGeContext::gTol and not an exact match of coordinates.
class AcGePoint2d
{
public:
    static const AcGePoint2d kOrigin;

    constexpr AcGePoint2d() = default;
    constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    AcGePoint2d& set(double xx, double yy)
    {
        x = xx;
        y = yy;
        return *this;
    }

    AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
    AcGePoint2d& operator+=(const AcGeVector2d& v) { return set(x + v.x, y + v.y); }
    AcGePoint2d& operator-=(const AcGeVector2d& v) { return set(x - v.x, y - v.y); }
    AcGePoint2d operator*(double s) const { return {x * s, y * s}; }
    AcGePoint2d operator/(double s) const { return {x / s, y / s}; }
    bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }
    // Index 0 is x and every other index gives y; there is no range check.
    double operator[](unsigned i) const { return i == 0 ? x : y; }
    double& operator[](unsigned i) { return i == 0 ? x : y; }

    double distanceTo(const AcGePoint2d& p) const { return (*this - p).length(); }
    bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGePoint2d& rotateBy(double angle, const AcGePoint2d& wrtPoint = kOrigin);
    AcGePoint2d& scaleBy(double factor, const AcGePoint2d& wrtPoint = kOrigin);

    AcGeVector2d asVector() const { return {x, y}; }

    double x = 0.0;
    double y = 0.0;
};
