// AcGeScale3d: three scale factors along the coordinate axes (block-reference style scaling).
#pragma once

#include "ge/AcGeContext.h"

class AcGeMatrix3d;

class AcGeScale3d
{
public:
    static const AcGeScale3d kIdentity;

    constexpr AcGeScale3d() = default;
    constexpr explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
    constexpr AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

    AcGeScale3d& set(double x, double y, double z)
    {
        sx = x;
        sy = y;
        sz = z;
        return *this;
    }
    AcGeScale3d operator*(const AcGeScale3d& s) const { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
    AcGeScale3d operator*(double f) const { return {sx * f, sy * f, sz * f}; }
    AcGeScale3d& operator*=(const AcGeScale3d& s) { return set(sx * s.sx, sy * s.sy, sz * s.sz); }
    AcGeScale3d& operator*=(double f) { return set(sx * f, sy * f, sz * f); }
    double operator[](unsigned i) const { return i == 0 ? sx : i == 1 ? sy : sz; }
    double& operator[](unsigned i) { return i == 0 ? sx : i == 1 ? sy : sz; }
    bool operator==(const AcGeScale3d& s) const { return isEqualTo(s); }
    bool operator!=(const AcGeScale3d& s) const { return !isEqualTo(s); }
    bool isEqualTo(const AcGeScale3d& s, const AcGeTol& tol = AcGeContext::gTol) const;
    // All three factors equal (within tol.equalPoint()).
    bool isProportional(const AcGeTol& tol = AcGeContext::gTol) const;

    // The diagonal scaling matrix.
    AcGeMatrix3d& getMatrix(AcGeMatrix3d& mat) const;
    // The lengths of the images of the three axes under the matrix.
    AcGeScale3d& extractScale(const AcGeMatrix3d& mat);
    AcGeScale3d& removeScale(AcGeMatrix3d& mat);

    double sx = 1.0;
    double sy = 1.0;
    double sz = 1.0;
};

inline AcGeScale3d operator*(double f, const AcGeScale3d& s)
{
    return s * f;
}
