// AcGeMatrix3d: a 4x4 homogeneous transform, row-major, acting on column vectors: a point p maps to
// entry * (p, 1). Columns 0..2 of the upper 3x3 are the images of the X, Y and Z axes, column 3 the
// translation. A product A * B applies B first.
#pragma once

#include "ge/AcGePoint3d.h"

class AcGeLine3d;
class AcGePlane;
class AcGeScale3d;

class AcGeMatrix3d
{
public:
    static const AcGeMatrix3d kIdentity;

    // The identity. Constant-initialised, so kIdentity is valid in other static initialisers.
    constexpr AcGeMatrix3d() : entry{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}

    AcGeMatrix3d& setToIdentity();
    AcGeMatrix3d operator*(const AcGeMatrix3d& mat) const;
    AcGeMatrix3d& operator*=(const AcGeMatrix3d& mat);
    // this = left * this (left applied after this).
    AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left);
    // this = this * right (right applied before this).
    AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right);
    AcGeMatrix3d& setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b);

    AcGeMatrix3d& invert();
    // The inverse; a singular matrix (|det| not above 1e-300 after pivoting) comes back unchanged.
    AcGeMatrix3d inverse() const;
    AcGeMatrix3d inverse(const AcGeTol& tol) const;
    // Answers false and leaves inv unchanged when the matrix is singular under tol.equalVector().
    bool inverse(AcGeMatrix3d& inv, double tol) const;
    AcGeMatrix3d& transposeIt();
    AcGeMatrix3d transpose() const;

    bool operator==(const AcGeMatrix3d& mat) const { return isEqualTo(mat); }
    bool operator!=(const AcGeMatrix3d& mat) const { return !isEqualTo(mat); }
    // Every entry within tol.equalVector() of the other's.
    bool isEqualTo(const AcGeMatrix3d& mat, const AcGeTol& tol = AcGeContext::gTol) const;
    // The upper 3x3 has mutually perpendicular columns of one common length.
    bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    // The upper 3x3 has mutually perpendicular columns.
    bool isScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
    double det() const;
    // The largest length of the images of the three axes.
    double scale() const;
    // The largest absolute entry.
    double norm() const;

    AcGeMatrix3d& setTranslation(const AcGeVector3d& vec);
    AcGeVector3d translation() const;
    AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                 const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                        AcGeVector3d& zAxis) const;
    AcGePoint3d getCsOrigin() const;
    AcGeVector3d getCsXAxis() const;
    AcGeVector3d getCsYAxis() const;
    AcGeVector3d getCsZAxis() const;

    AcGeMatrix3d& setToTranslation(const AcGeVector3d& vec);
    // Counter-clockwise rotation by angle (radians) about axis, seen looking against the axis, through
    // center.
    AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis,
                                const AcGePoint3d& center = AcGePoint3d::kOrigin);
    AcGeMatrix3d& setToScaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    AcGeMatrix3d& setToScaling(const AcGeScale3d& scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    // Reflection in a plane (det -1), through a point (det -1) or about a line (a half turn, det +1).
    AcGeMatrix3d& setToMirroring(const AcGePlane& plane);
    AcGeMatrix3d& setToMirroring(const AcGePoint3d& point);
    AcGeMatrix3d& setToMirroring(const AcGeLine3d& line);
    // Parallel projection onto a plane along a direction.
    AcGeMatrix3d& setToProjection(const AcGePlane& projectionPlane, const AcGeVector3d& projectDir);
    // Maps the coordinate system (fromOrigin, fromX, fromY, fromZ) onto (toOrigin, toX, toY, toZ):
    // to-system * inverse(from-system).
    AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                     const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                     const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                     const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
    // World to the plane's coordinate system (plane coordinates x, y along the plane, z along the
    // normal); planeToWorld is its inverse. The normal-only form puts the origin at the world origin and
    // takes the X axis by the arbitrary-axis rule (perpVector of the normal).
    AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);
    AcGeMatrix3d& setToWorldToPlane(const AcGePlane& plane);
    AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);
    AcGeMatrix3d& setToPlaneToWorld(const AcGePlane& plane);

    static AcGeMatrix3d translation(const AcGeVector3d& vec);
    static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                                 const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d scaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d scaling(const AcGeScale3d& scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d mirroring(const AcGePlane& plane);
    static AcGeMatrix3d mirroring(const AcGePoint3d& point);
    static AcGeMatrix3d mirroring(const AcGeLine3d& line);
    static AcGeMatrix3d projection(const AcGePlane& projectionPlane, const AcGeVector3d& projectDir);
    static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                      const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                      const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                      const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
    static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
    static AcGeMatrix3d worldToPlane(const AcGePlane& plane);
    static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
    static AcGeMatrix3d planeToWorld(const AcGePlane& plane);

    double operator()(unsigned row, unsigned col) const { return entry[row][col]; }
    double& operator()(unsigned row, unsigned col) { return entry[row][col]; }

    double entry[4][4];
};
