// Value types of the modeler: vector helpers, planes and 4x4 transforms (viewing transforms included).
#include "modeler/AModelerGeometry.h"

#include "ge/AcGeMatrix3d.h"

#include <cstring>

namespace AModeler
{
const Vector3d Vector3d::kNull{0.0, 0.0, 0.0};
const Vector3d Vector3d::kXDir{1.0, 0.0, 0.0};
const Vector3d Vector3d::kYDir{0.0, 1.0, 0.0};
const Vector3d Vector3d::kZDir{0.0, 0.0, 1.0};
const Point3d Point3d::kOrigin{0.0, 0.0, 0.0};

namespace
{
// One setting for the whole process, true until a caller changes it.
bool g_keepInputBodies = true;
} // namespace

bool keepInputBodiesWhenBooleanOperationsFail()
{
    return g_keepInputBodies;
}
void setKeepInputBodiesWhenBooleanOperationsFail(bool keep)
{
    g_keepInputBodies = keep;
}

// Only a computed length of exactly zero is returned as is; a vector of length 1e-20 still comes
// out with length 1.
Vector3d Vector3d::normalize() const
{
    const double len = length();
    if (len == 0.0)
        return *this;
    return *this / len;
}

// Switching to world Y near the Z axis avoids a cross product of almost parallel vectors. (0,0,1)
// gives (1,0,0) and (1,0,0) gives (0,1,0); a null vector gives a null result.
Vector3d Vector3d::perpVector() const
{
    const Vector3d n = normalize();
    constexpr double kArbitraryAxisBound = 1.0 / 64.0;
    if (std::fabs(n.x) < kArbitraryAxisBound && std::fabs(n.y) < kArbitraryAxisBound)
        return (kYDir * n).normalize();
    return (kZDir * n).normalize();
}

// d is computed from the stored unit normal, so normal has to stay declared before d. Point
// (0,0,5) with normal (0,0,2) gives normal (0,0,1) and d = -5.
Plane::Plane(const Point3d& p, const Vector3d& n) : normal(n.normalize()), d(-(normal % p.asVector())) {}

Plane::Plane(const Point3d& p1, const Point3d& p2, const Point3d& p3) : Plane(p1, (p2 - p1) * (p3 - p1)) {}

Transf3d::Transf3d()
{
    std::memset(m, 0, sizeof(m));
    for (int i = 0; i < 4; ++i)
        m[i][i] = 1.0;
}

Transf3d::Transf3d(const double rows[4][4])
{
    std::memcpy(m, rows, sizeof(m));
}

// Starts from the identity, so the last row stays 0 0 0 1 in perspective too: the type and view
// point are only recorded, and applying the matrix does no perspective division.
Transf3d::Transf3d(ProjectionType type, const Point3d& viewPoint, const Point3d& target,
                   const Vector3d& upVector)
    : Transf3d()
{
    m_projection = type;
    m_viewPoint = viewPoint;
    Vector3d ez = (viewPoint - target).normalize();
    if (ez.isNull())
        ez = Vector3d::kZDir;
    // Removes the part of the up vector along ez. Nothing is left when the two are parallel, and
    // any perpendicular then serves.
    Vector3d ey = upVector - ez * (upVector % ez);
    if (ey.isNull())
        ey = ez.perpVector();
    ey = ey.normalize();
    const Vector3d ex = (ey * ez).normalize();
    const Vector3d axes[3] = {ex, ey, ez};
    for (int r = 0; r < 3; ++r)
    {
        m[r][0] = axes[r].x;
        m[r][1] = axes[r].y;
        m[r][2] = axes[r].z;
        // Sends the target to the origin: looking from (0,0,10) at (0,0,2), the third row is 0 0 1
        // -2 and the view point gets eye z 8.
        m[r][3] = -(axes[r] % target.asVector());
    }
}

Transf3d Transf3d::translation(const Vector3d& v)
{
    Transf3d t;
    t.m[0][3] = v.x;
    t.m[1][3] = v.y;
    t.m[2][3] = v.z;
    return t;
}

// Turns by the right-hand rule, angle in radians: a quarter turn about Z takes (1,0,0) to (0,1,0).
// The axis may have any length but must not be null, since the terms rely on a unit u.
Transf3d Transf3d::rotation(double angle, const Vector3d& axis, const Point3d& center)
{
    const Vector3d u = axis.normalize();
    const double c = std::cos(angle), s = std::sin(angle), k = 1.0 - c;
    Transf3d r;
    r.m[0][0] = c + u.x * u.x * k;
    r.m[0][1] = u.x * u.y * k - u.z * s;
    r.m[0][2] = u.x * u.z * k + u.y * s;
    r.m[1][0] = u.y * u.x * k + u.z * s;
    r.m[1][1] = c + u.y * u.y * k;
    r.m[1][2] = u.y * u.z * k - u.x * s;
    r.m[2][0] = u.z * u.x * k - u.y * s;
    r.m[2][1] = u.z * u.y * k + u.x * s;
    r.m[2][2] = c + u.z * u.z * k;
    return translation(center.asVector()) * r * translation(-center.asVector());
}

Transf3d Transf3d::scaling(double s, const Point3d& center)
{
    Transf3d t;
    for (int i = 0; i < 3; ++i)
        t.m[i][i] = s;
    // Read from right to left: centre to origin, scale, back. With s = 2 about (1,0,0), the point
    // (3,0,0) goes to 2, 4 and then x = 5.
    return translation(center.asVector()) * t * translation(-center.asVector());
}

// The product is built from bare entries, so it has the parallel type and the default view point
// whatever the operands had.
Transf3d Transf3d::operator*(const Transf3d& t) const
{
    return Transf3d(toAcGe() * t.toAcGe());
}

Point3d Transf3d::operator*(const Point3d& p) const
{
    const double x = m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3];
    const double y = m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3];
    const double z = m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3];
    const double w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    // Affine matrices give w = 1 and skip the division; a point with w = 0 is returned undivided.
    if (w != 0.0 && w != 1.0)
        return {x / w, y / w, z / w};
    return {x, y, z};
}

Vector3d Transf3d::operator*(const Vector3d& v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Negative for a transform that mirrors; its size is the volume factor, 8 for a uniform scaling by
// 2.
double Transf3d::determinant3x3() const
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool Transf3d::isIdentity(double tol) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(m[i][j] - (i == j ? 1.0 : 0.0)) > tol)
                return false;
    return true;
}

Transf3d Transf3d::inverse() const
{
    // A singular matrix gives the identity.
    AcGeMatrix3d inv;
    if (!toAcGe().inverse(inv, 1e-300))
        return Transf3d();
    return Transf3d(inv);
}

// The row serves as the inverse's column because a rotation's inverse is its transpose, so this
// holds for rotations with uniform scaling at most.
Vector3d Transf3d::viewDirection() const
{
    // Eye +Z (towards the viewer) taken back to world: the third row of the rotation part.
    const Vector3d dir(m[2][0], m[2][1], m[2][2]);
    if (dir.isNull())
        return Vector3d::kZDir;
    return dir.normalize();
}
} // namespace AModeler
