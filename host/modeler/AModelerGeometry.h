// The modeler's own value types: points, vectors, lines, planes and 4x4 transforms, with the enumerations
// that describe triangulation and hidden-line output. Plain doubles, no library behind them.
#pragma once

#include <cmath>

// The host's geometry types convert to and from the modeler's (AModelerGeConversions.cpp).
class AcGeMatrix3d;
class AcGePlane;
class AcGePoint3d;
class AcGeVector3d;

namespace AModeler
{
class Vector3d
{
public:
    double x = 0.0, y = 0.0, z = 0.0;

    constexpr Vector3d() = default;
    constexpr Vector3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
    explicit Vector3d(const AcGeVector3d& v);
    AcGeVector3d toAcGe() const;

    static const Vector3d kNull;
    static const Vector3d kXDir;
    static const Vector3d kYDir;
    static const Vector3d kZDir;

    Vector3d operator+(const Vector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vector3d operator-(const Vector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3d operator-() const { return {-x, -y, -z}; }
    Vector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    Vector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    Vector3d& operator+=(const Vector3d& v) { return *this = *this + v; }
    Vector3d& operator-=(const Vector3d& v) { return *this = *this - v; }
    Vector3d& operator*=(double s) { return *this = *this * s; }
    // Dot product.
    double operator%(const Vector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    // Cross product.
    Vector3d operator*(const Vector3d& v) const
    {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    double dot(const Vector3d& v) const { return *this % v; }
    Vector3d cross(const Vector3d& v) const { return *this * v; }
    double length() const { return std::sqrt(x * x + y * y + z * z); }
    double lengthSqrd() const { return x * x + y * y + z * z; }
    // The unit vector; the null vector stays null.
    Vector3d normalize() const;
    bool isNull(double tol = 1e-12) const { return length() <= tol; }
    // A unit vector perpendicular to this one (arbitrary-axis rule: world Y x v when v is near world Z,
    // world Z x v otherwise).
    Vector3d perpVector() const;
    bool isEqual(const Vector3d& v, double tol = 1e-10) const { return (*this - v).length() <= tol; }
};

inline Vector3d operator*(double s, const Vector3d& v)
{
    return v * s;
}

class Point3d
{
public:
    double x = 0.0, y = 0.0, z = 0.0;

    constexpr Point3d() = default;
    constexpr Point3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
    explicit Point3d(const AcGePoint3d& p);
    AcGePoint3d toAcGe() const;

    static const Point3d kOrigin;

    Point3d operator+(const Vector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Point3d operator-(const Vector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3d operator-(const Point3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    Point3d& operator+=(const Vector3d& v) { return *this = *this + v; }
    Point3d& operator-=(const Vector3d& v) { return *this = *this - v; }
    Vector3d asVector() const { return {x, y, z}; }
    double distanceTo(const Point3d& p) const { return (*this - p).length(); }
    bool isEqual(const Point3d& p, double tol = 1e-10) const { return distanceTo(p) <= tol; }
};

// A line through a point along a vector; the modeler's primitives read the vector's length as well
// (a cylinder's axis runs from the point to point + vector).
class Line3d
{
public:
    Point3d point;
    Vector3d vector;

    Line3d() = default;
    Line3d(const Point3d& p, const Vector3d& v) : point(p), vector(v) {}
    Line3d(const Point3d& p1, const Point3d& p2) : point(p1), vector(p2 - p1) {}
};

// A plane n.p + d = 0 with a unit normal; the positive side is the side the normal points to.
class Plane
{
public:
    Vector3d normal = Vector3d::kZDir;
    double d = 0.0;

    Plane() = default;
    Plane(const Point3d& p, const Vector3d& n);
    Plane(const Point3d& p1, const Point3d& p2, const Point3d& p3);
    explicit Plane(const AcGePlane& plane);

    double signedDistance(const Point3d& p) const { return normal % p.asVector() + d; }
    Point3d pointOnPlane() const { return Point3d::kOrigin + normal * -d; }
    bool isValid() const { return !normal.isNull(); }
};

// A 4x4 transform acting on column vectors (p' = M p); rows are stored row by row, as the host's matrices.
class Transf3d
{
public:
    // How a viewing transform projects: parallel along the viewing direction or in perspective from the
    // view point.
    enum ProjectionType
    {
        kParallel = 0,
        kPerspective = 1,
    };

    // The identity: as a viewing transform it looks down the world Z axis from above (plan view).
    Transf3d();
    explicit Transf3d(const double rows[4][4]);
    // The host's matrix, entry for entry (both act on column vectors).
    explicit Transf3d(const AcGeMatrix3d& matrix);
    AcGeMatrix3d toAcGe() const;
    // A viewing transform: world to eye coordinates, eye z running from the target towards the view point,
    // eye y along the up vector made perpendicular to that, eye x = y x z; the target maps to the origin.
    Transf3d(ProjectionType type, const Point3d& viewPoint, const Point3d& target, const Vector3d& upVector);

    static Transf3d translation(const Vector3d& v);
    static Transf3d rotation(double angle, const Vector3d& axis, const Point3d& center = Point3d::kOrigin);
    static Transf3d scaling(double s, const Point3d& center = Point3d::kOrigin);

    Transf3d operator*(const Transf3d& t) const;
    Point3d operator*(const Point3d& p) const;
    // A direction: the linear part only.
    Vector3d operator*(const Vector3d& v) const;

    double operator()(int row, int col) const { return m[row][col]; }
    double& operator()(int row, int col) { return m[row][col]; }
    double determinant3x3() const;
    bool isIdentity(double tol = 1e-12) const;
    Transf3d inverse() const;

    ProjectionType projectionType() const { return m_projection; }
    // The direction from the scene towards the viewer, in world coordinates (world +Z for the identity).
    Vector3d viewDirection() const;
    Point3d viewPoint() const { return m_viewPoint; }

private:
    double m[4][4];
    ProjectionType m_projection = kParallel;
    Point3d m_viewPoint{0.0, 0.0, 1.0};
};

// What Body::contains answers for a point: outside, on the boundary (at a vertex, on an edge, in a face)
// or inside. The values are fixed: callers compare with the numbers.
enum PointInBodyLocation
{
    kPointOutside = 0,
    kPointAtVertex = 1,
    kPointOnEdge = 2,
    kPointOnFace = 3,
    kPointInside = 4,
};

// How Body::triangulate reports faces: every face as triangles, or convex quadrilaterals kept whole and the
// rest as triangles.
enum TriangulationType
{
    kGenerateTriangles = 0,
    kGenerateTrianglesAndQuads = 1,
};

// Drawing improvement asked of Body::hideDisplay. This modeler reports every edge's maximal visible and
// hidden runs as 2-point polylines in both modes.
enum HiddenLineDrawingImprove
{
    kNoDrawingImprove = 0,
    kConnectDrawingImprove = 1,
};

// Modeler-wide flag read by the module before a boolean or a section: when set, a failed operation leaves
// its input bodies unchanged; when clear, the body operated on is left empty. Either way it throws.
bool keepInputBodiesWhenBooleanOperationsFail();
void setKeepInputBodiesWhenBooleanOperationsFail(bool keep);
} // namespace AModeler
