// Geometry helpers shared by the plain entities: the axes of an entity's own plane (the platform's
// arbitrary-axis rule), transform checks, and extents of circular arcs.
#pragma once

#include "db/AcDbExtents.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace DbGeometry
{
// The X and Y axes of the plane with the normal, as the platform derives them (arbitrary-axis rule).
void PlaneAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis);
// The point at the angle (radians, counter-clockwise about the normal from the plane's X axis).
AcGePoint3d PointAtAngle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double angle);
// The angle of a point of the plane, in [0, 2 pi).
double AngleOfPoint(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGePoint3d& point);
// Radius-like lengths follow a transform only when it scales all directions alike.
bool ScalesUniformly(const AcGeMatrix3d& xform);
// The box of the arc from startAngle to endAngle (end > start; a full circle when end - start >= 2 pi).
void AddArcExtents(AcDbExtents& extents, const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                   double startAngle, double endAngle);
// The angle brought into [0, 2 pi).
double NormalizeAngle(double angle);
} // namespace DbGeometry
