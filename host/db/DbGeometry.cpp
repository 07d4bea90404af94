// Plane axes, angles and arc extents of the plain entities.
#include "db/DbGeometry.h"

#include "ge/AcGe.h"

#include <cmath>

namespace DbGeometry
{
void PlaneAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis)
{
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal);
    xAxis = toWorld.getCsXAxis();
    yAxis = toWorld.getCsYAxis();
}

AcGePoint3d PointAtAngle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double angle)
{
    AcGeVector3d x, y;
    PlaneAxes(normal, x, y);
    return center + x * (radius * std::cos(angle)) + y * (radius * std::sin(angle));
}

double AngleOfPoint(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGePoint3d& point)
{
    AcGeVector3d x, y;
    PlaneAxes(normal, x, y);
    const AcGeVector3d d = point - center;
    return NormalizeAngle(std::atan2(d.dotProduct(y), d.dotProduct(x)));
}

bool ScalesUniformly(const AcGeMatrix3d& xform)
{
    return xform.isUniScaledOrtho();
}

double NormalizeAngle(double angle)
{
    if (!std::isfinite(angle))
        return 0.0;
    double a = std::fmod(angle, AcGe::kTwoPi);
    if (a < 0.0)
        a += AcGe::kTwoPi;
    return a >= AcGe::kTwoPi ? 0.0 : a;
}

void AddArcExtents(AcDbExtents& extents, const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                   double startAngle, double endAngle)
{
    const double sweep = endAngle - startAngle;
    extents.addPoint(PointAtAngle(center, normal, radius, startAngle));
    extents.addPoint(PointAtAngle(center, normal, radius, endAngle));
    AcGeVector3d x, y;
    PlaneAxes(normal, x, y);
    // Along each world axis k the arc's coordinate is c + r (x_k cos t + y_k sin t): extreme at
    // t = atan2(y_k, x_k) and that plus pi, when inside the sweep.
    for (int k = 0; k < 3; ++k)
    {
        const double base = std::atan2(y[static_cast<unsigned>(k)], x[static_cast<unsigned>(k)]);
        for (double t : {base, base + AcGe::kPi})
        {
            const double offset = NormalizeAngle(t - startAngle);
            if (sweep >= AcGe::kTwoPi || offset <= sweep)
                extents.addPoint(PointAtAngle(center, normal, radius, startAngle + offset));
        }
    }
}
} // namespace DbGeometry
