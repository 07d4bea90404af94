// AcGePoint3d: a position in 3D. Points compare by distance against AcGeTol::equalPoint.
#pragma once

#include "ge/AcGeVector3d.h"

class AcGePlane;
class AcGePoint2d;

class AcGePoint3d
{
public:
    static const AcGePoint3d kOrigin;

    constexpr AcGePoint3d() = default;
    constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    // The point of the plane with the given plane coordinates (along the plane's own axes).
    AcGePoint3d(const AcGePlane& plane, const AcGePoint2d& pnt);

    AcGePoint3d& set(double xx, double yy, double zz)
    {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    AcGePoint3d& set(const AcGePlane& plane, const AcGePoint2d& pnt);
    AcGePoint3d& setToSum(const AcGePoint3d& p, const AcGeVector3d& v);
    AcGePoint3d& setToProduct(const AcGeMatrix3d& mat, const AcGePoint3d& p);

    AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    AcGePoint3d& operator+=(const AcGeVector3d& v) { return set(x + v.x, y + v.y, z + v.z); }
    AcGePoint3d& operator-=(const AcGeVector3d& v) { return set(x - v.x, y - v.y, z - v.z); }
    AcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGePoint3d operator/(double s) const { return {x / s, y / s, z / s}; }
    AcGePoint3d& operator*=(double s) { return set(x * s, y * s, z * s); }
    AcGePoint3d& operator/=(double s) { return set(x / s, y / s, z / s); }
    // Equality under AcGeContext::gTol, as the platform's operators.
    bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }
    double operator[](unsigned i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](unsigned i) { return i == 0 ? x : i == 1 ? y : z; }

    double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
    bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;

    AcGePoint3d& transformBy(const AcGeMatrix3d& mat);
    AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint = kOrigin);
    AcGePoint3d& mirror(const AcGePlane& plane);
    AcGePoint3d& scaleBy(double factor, const AcGePoint3d& wrtPoint = kOrigin);
    // Foot of the perpendicular from the point onto the plane.
    AcGePoint3d orthoProject(const AcGePlane& plane) const;
    // Where the line through the point along projectDirection meets the plane; the point itself when
    // the direction is parallel to the plane or zero.
    AcGePoint3d project(const AcGePlane& plane, const AcGeVector3d& projectDirection) const;
    // Plane coordinates of the point along the plane's own axes (after orthogonal projection).
    AcGePoint2d convert2d(const AcGePlane& plane) const;

    AcGeVector3d asVector() const { return {x, y, z}; }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline AcGePoint3d operator*(double s, const AcGePoint3d& p)
{
    return p * s;
}
AcGePoint3d operator*(const AcGeMatrix3d& mat, const AcGePoint3d& p);
