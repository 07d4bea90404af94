// AcGeMatrix3d: products, inversion and the platform's transform builders.
#include "ge/AcGeMatrix3d.h"

#include "ge/AcGeLine3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeScale3d.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Pivot magnitude below which Gauss-Jordan elimination treats the matrix as singular.
constexpr double kSingularPivot = 1e-300;

// Gauss-Jordan elimination with partial pivoting; false for a singular matrix.
bool invertInto(const double (&src)[4][4], double (&dst)[4][4], double pivotLimit)
{
    double a[4][4];
    // Elimination overwrites its input, so it runs on a copy and src stays intact for callers that
    // pass their own entry array.
    std::copy(&src[0][0], &src[0][0] + 16, &a[0][0]);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            dst[i][j] = i == j ? 1.0 : 0.0;
    for (int col = 0; col < 4; ++col)
    {
        // Taking the largest remaining entry as pivot also handles zeros on the diagonal: a
        // quarter turn about Z has 0 at [0][0], so row 1, which holds the 1, is swapped up.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        // The negated comparison also rejects a NaN pivot, which a plain <= test would let
        // through. By now dst may be half reduced, so callers must discard it on false.
        if (!(std::fabs(a[pivot][col]) > pivotLimit))
            return false;
        if (pivot != col)
            for (int j = 0; j < 4; ++j)
            {
                // Each row operation is applied to both arrays; once a has become the identity,
                // dst holds the inverse.
                std::swap(a[pivot][j], a[col][j]);
                std::swap(dst[pivot][j], dst[col][j]);
            }
        const double inv = 1.0 / a[col][col];
        for (int j = 0; j < 4; ++j)
        {
            a[col][j] *= inv;
            dst[col][j] *= inv;
        }
        // Rows above the pivot are cleared as well as those below, so no back substitution is
        // needed afterwards.
        for (int r = 0; r < 4; ++r)
        {
            if (r == col || a[r][col] == 0.0)
                continue;
            // The factor is saved first because the inner loop zeroes a[r][col] when j reaches
            // col; reading it from the array would leave the later columns unreduced.
            const double f = a[r][col];
            for (int j = 0; j < 4; ++j)
            {
                a[r][j] -= f * a[col][j];
                dst[r][j] -= f * dst[col][j];
            }
        }
    }
    return true;
}

// Takes the upper three entries of a column and drops the bottom row, so column 3 yields the
// translation.
AcGeVector3d column(const AcGeMatrix3d& m, int c)
{
    return {m.entry[0][c], m.entry[1][c], m.entry[2][c]};
}
} // namespace

// constinit makes the build fail if the default constructor ever stops being usable for constant
// initialisation.
constinit const AcGeMatrix3d AcGeMatrix3d::kIdentity;

// Resets the bottom row too. The setTo... builders rely on this, since they then write only the
// upper three rows.
AcGeMatrix3d& AcGeMatrix3d::setToIdentity()
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            entry[i][j] = i == j ? 1.0 : 0.0;
    return *this;
}

// The product is built in a local matrix, so the in-place forms below can assign it over one of
// their own operands, even for m *= m. Example of the order: translation by (1,0,0) times scaling
// by 2 sends (1,0,0) to (3,0,0), scaled first and then moved.
AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& mat) const
{
    AcGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += entry[i][k] * mat.entry[k][j];
            r.entry[i][j] = s;
        }
    return r;
}

AcGeMatrix3d& AcGeMatrix3d::operator*=(const AcGeMatrix3d& mat)
{
    return *this = *this * mat;
}

AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left)
{
    return *this = left * *this;
}

AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right)
{
    return *this = *this * right;
}

AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b)
{
    return *this = a * b;
}

// Gives no sign of failure: a singular matrix simply keeps its entries. Use the bool overload of
// inverse where the caller must know.
AcGeMatrix3d& AcGeMatrix3d::invert()
{
    double inv[4][4];
    if (invertInto(entry, inv, kSingularPivot))
        std::copy(&inv[0][0], &inv[0][0] + 16, &entry[0][0]);
    return *this;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const
{
    AcGeMatrix3d m = *this;
    return m.invert();
}

// tol.equalVector() becomes the pivot limit. The bool result can be dropped because m starts as a
// copy of this matrix and keeps that value on failure.
AcGeMatrix3d AcGeMatrix3d::inverse(const AcGeTol& tol) const
{
    AcGeMatrix3d m = *this;
    inverse(m, tol.equalVector());
    return m;
}

bool AcGeMatrix3d::inverse(AcGeMatrix3d& inv, double tol) const
{
    // Elimination writes its output from the start, so it goes to a local buffer; this is what
    // keeps inv unchanged on failure.
    double r[4][4];
    // The limit applies to the size of each pivot, not to the determinant: scaling by 0.5 fails
    // with tol 0.6. The floor keeps a zero or negative tol from admitting a zero pivot.
    if (!invertInto(entry, r, std::max(tol, kSingularPivot)))
        return false;
    std::copy(&r[0][0], &r[0][0] + 16, &inv.entry[0][0]);
    return true;
}

AcGeMatrix3d& AcGeMatrix3d::transposeIt()
{
    // j starts past the diagonal so that each pair is swapped once; a full loop would swap every
    // pair back.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            std::swap(entry[i][j], entry[j][i]);
    return *this;
}

AcGeMatrix3d AcGeMatrix3d::transpose() const
{
    AcGeMatrix3d m = *this;
    return m.transposeIt();
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& mat, const AcGeTol& tol) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(entry[i][j] - mat.entry[i][j]) > tol.equalVector())
                return false;
    return true;
}

bool AcGeMatrix3d::isScaledOrtho(const AcGeTol& tol) const
{
    const AcGeVector3d x = column(*this, 0);
    const AcGeVector3d y = column(*this, 1);
    const AcGeVector3d z = column(*this, 2);
    return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const
{
    if (!isScaledOrtho(tol))
        return false;
    // Equal lengths compared relative to the scale, so a uniform scaling by 1000 still qualifies.
    const double lx = column(*this, 0).length();
    const double ly = column(*this, 1).length();
    const double lz = column(*this, 2).length();
    // The limit grows with the longest axis but never falls below equalPoint: with equalPoint
    // 1e-10, axes of length 1000 may differ by 1e-7.
    const double limit = tol.equalPoint() * std::max(1.0, std::max(lx, std::max(ly, lz)));
    // All three pairs are tested because closeness does not carry over: lx and lz can each be
    // within the limit of ly and still be twice the limit apart.
    return std::fabs(lx - ly) <= limit && std::fabs(ly - lz) <= limit && std::fabs(lz - lx) <= limit;
}

bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const
{
    return std::fabs(det()) <= tol.equalVector();
}

double AcGeMatrix3d::det() const
{
    // Laplace expansion over 2x2 minors of the top and bottom row pairs.
    const auto& m = entry;
    // s0 to s5 are the minors of rows 0 and 1 for column pairs 01, 02, 03, 12, 13, 23.
    const double s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    const double s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    const double s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    const double s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    const double s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    const double s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    // c5 down to c0 are the minors of rows 2 and 3 over the complementary columns, so s0 (columns
    // 0, 1) pairs with c5 (columns 2, 3).
    const double c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    const double c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    const double c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    const double c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    const double c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    const double c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    // With a bottom row of 0 0 0 1, c3, c1 and c0 vanish and the translation drops out, leaving
    // the determinant of the upper 3x3. For diag(2, 3, 4, 1) only s0 * c5 = 6 * 4 = 24 remains.
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

// Lengths lose the sign, so a mirror reports 1 and scale factors (2, -3, 1) report 3.
double AcGeMatrix3d::scale() const
{
    return std::max(column(*this, 0).length(),
                    std::max(column(*this, 1).length(), column(*this, 2).length()));
}

// Covers the translation and the bottom row too, so a pure move by (0, 0, 50) has norm 50.
double AcGeMatrix3d::norm() const
{
    double n = 0.0;
    for (const auto& row : entry)
        for (double v : row)
            n = std::max(n, std::fabs(v));
    return n;
}

// Replaces only the translation and keeps the 3x3 part; the builders call it last for that reason.
AcGeMatrix3d& AcGeMatrix3d::setTranslation(const AcGeVector3d& vec)
{
    entry[0][3] = vec.x;
    entry[1][3] = vec.y;
    entry[2][3] = vec.z;
    return *this;
}

AcGeVector3d AcGeMatrix3d::translation() const
{
    return column(*this, 3);
}

// Writes all sixteen entries, so no reset is needed first. The axes are stored as given, neither
// normalised nor checked for being perpendicular.
AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis)
{
    const AcGeVector3d cols[4] = {xAxis, yAxis, zAxis, origin.asVector()};
    for (int c = 0; c < 4; ++c)
    {
        entry[0][c] = cols[c].x;
        entry[1][c] = cols[c].y;
        entry[2][c] = cols[c].z;
        entry[3][c] = c == 3 ? 1.0 : 0.0;
    }
    return *this;
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const
{
    origin = getCsOrigin();
    xAxis = getCsXAxis();
    yAxis = getCsYAxis();
    zAxis = getCsZAxis();
}

AcGePoint3d AcGeMatrix3d::getCsOrigin() const
{
    return column(*this, 3).asPoint();
}

AcGeVector3d AcGeMatrix3d::getCsXAxis() const
{
    return column(*this, 0);
}

AcGeVector3d AcGeMatrix3d::getCsYAxis() const
{
    return column(*this, 1);
}

AcGeVector3d AcGeMatrix3d::getCsZAxis() const
{
    return column(*this, 2);
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& vec)
{
    setToIdentity();
    return setTranslation(vec);
}

// Example: a quarter turn about Z through (1,0,0) carries the center to (0,1,0), so the
// translation becomes (1,-1,0) and brings it back to (1,0,0).
AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center)
{
    setToIdentity();
    const AcGeVector3d u = axis.normal();
    // A zero axis defines no rotation, and the matrix stays the identity set above.
    if (u.isZeroLength())
        return *this;
    // Rodrigues: R = cI + s[u]x + (1 - c) u u^T.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    entry[0][0] = c + t * u.x * u.x;
    entry[0][1] = t * u.x * u.y - s * u.z;
    entry[0][2] = t * u.x * u.z + s * u.y;
    entry[1][0] = t * u.x * u.y + s * u.z;
    entry[1][1] = c + t * u.y * u.y;
    entry[1][2] = t * u.y * u.z - s * u.x;
    entry[2][0] = t * u.x * u.z - s * u.y;
    entry[2][1] = t * u.y * u.z + s * u.x;
    entry[2][2] = c + t * u.z * u.z;
    // Keep the center fixed: translation = center - R * center.
    return setTranslation(center.asVector() - *this * center.asVector());
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double scale, const AcGePoint3d& center)
{
    // Wrapping the factor selects the other overload; a plain double would call this one again.
    return setToScaling(AcGeScale3d(scale), center);
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(const AcGeScale3d& scale, const AcGePoint3d& center)
{
    setToIdentity();
    entry[0][0] = scale.sx;
    entry[1][1] = scale.sy;
    entry[2][2] = scale.sz;
    // The translation is still zero here, so the product is the scaled center alone. Scaling by 2
    // about (3,0,0) gives 3 - 6 = -3, and the center maps to 6 - 3 = 3.
    return setTranslation(center.asVector() - *this * center.asVector());
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane& plane)
{
    // I - 2 n n^T about a plane through the origin, then moved to pass through the plane's point.
    setToIdentity();
    // The formula is a reflection only for a unit n, which the perpendicular unit axes of the
    // plane's frame provide.
    const AcGeVector3d n = plane.normal();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            entry[i][j] -= 2.0 * n[i] * n[j];
    // For the plane z = 5 the translation is (0,0,10), so z = 7 maps to -7 + 10 = 3.
    return setTranslation(n * (2.0 * plane.pointOnPlane().asVector().dotProduct(n)));
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& point)
{
    // Negating about the world origin and then adding twice the point gives 2p - x, which leaves p
    // itself in place.
    setToScaling(-1.0);
    return setTranslation(point.asVector() * 2.0);
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGeLine3d& line)
{
    // A half turn about the line: 2 d d^T - I, keeping the line's points fixed.
    setToIdentity();
    const AcGeVector3d d = line.direction();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            entry[i][j] = 2.0 * d[i] * d[j] - (i == j ? 1.0 : 0.0);
    const AcGeVector3d p = line.pointOnLine().asVector();
    // Any point of the line gives the same translation, because the half turn leaves d unchanged.
    return setTranslation(p - *this * p);
}

AcGeMatrix3d& AcGeMatrix3d::setToProjection(const AcGePlane& projectionPlane, const AcGeVector3d& projectDir)
{
    // p' = p - d ((p - o).n / d.n); a direction within the plane gives the identity.
    setToIdentity();
    const AcGeVector3d n = projectionPlane.normal();
    const double dn = projectDir.dotProduct(n);
    // This guards the divisions by dn below.
    if (std::fabs(dn) <= AcGeContext::gTol.equalVector())
        return *this;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            entry[i][j] -= projectDir[i] * n[j] / dn;
    const double on = projectionPlane.pointOnPlane().asVector().dotProduct(n);
    // The length of projectDir cancels through dn. For the plane z = 5 and direction (0,0,-2), dn
    // is -2, entry[2][2] becomes 0 and the translation (0,0,5), so every point lands at z = 5. The
    // result flattens space along the direction and has no inverse.
    return setTranslation(projectDir * (on / dn));
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                               const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                               const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis)
{
    AcGeMatrix3d from;
    from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
    setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
    // Undoes the from-system first, then applies the to-system: with world axes and origins
    // (1,0,0) and (5,0,0), the point (2,0,0) goes to (1,0,0) and on to (6,0,0). The from axes must
    // be linearly independent, since inverse() returns a singular matrix unchanged.
    return postMultBy(from.inverse());
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal)
{
    return setToPlaneToWorld(normal).invert();
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGePlane& plane)
{
    // The plane's frame is made of perpendicular unit axes, so the inversion does not meet a
    // singular matrix.
    return setToPlaneToWorld(plane).invert();
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal)
{
    // A zero normal leaves the temporary plane at its default, the XY plane.
    return setToPlaneToWorld(AcGePlane(AcGePoint3d::kOrigin, normal));
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGePlane& plane)
{
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    // The normal is u x v, so the frame is right-handed and the matrix does not mirror.
    return setCoordSystem(origin, u, v, plane.normal());
}

// This and the static builders below run the matching setTo... member on a temporary and return a
// copy, so no reference to the temporary escapes.
AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& vec)
{
    return AcGeMatrix3d().setToTranslation(vec);
}

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center)
{
    return AcGeMatrix3d().setToRotation(angle, axis, center);
}

AcGeMatrix3d AcGeMatrix3d::scaling(double scale, const AcGePoint3d& center)
{
    return AcGeMatrix3d().setToScaling(scale, center);
}

AcGeMatrix3d AcGeMatrix3d::scaling(const AcGeScale3d& scale, const AcGePoint3d& center)
{
    return AcGeMatrix3d().setToScaling(scale, center);
}

// Each mirroring is its own inverse: applying it twice restores the point, up to rounding.
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& plane)
{
    return AcGeMatrix3d().setToMirroring(plane);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& point)
{
    return AcGeMatrix3d().setToMirroring(point);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGeLine3d& line)
{
    return AcGeMatrix3d().setToMirroring(line);
}

AcGeMatrix3d AcGeMatrix3d::projection(const AcGePlane& projectionPlane, const AcGeVector3d& projectDir)
{
    return AcGeMatrix3d().setToProjection(projectionPlane, projectDir);
}

AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                         const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                         const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis)
{
    return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis,
                                             toYAxis, toZAxis);
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal)
{
    return AcGeMatrix3d().setToWorldToPlane(normal);
}

// The z of a mapped point is its signed distance from the plane, positive on the normal's side.
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGePlane& plane)
{
    return AcGeMatrix3d().setToWorldToPlane(plane);
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal)
{
    return AcGeMatrix3d().setToPlaneToWorld(normal);
}

// A point (u, v, 0) maps to the same place as the plane's evalPoint for (u, v).
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGePlane& plane)
{
    return AcGeMatrix3d().setToPlaneToWorld(plane);
}
