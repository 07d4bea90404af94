// Conversions between the modeler's value types and the host geometry library's: the module builds
// modeler bodies from host points, vectors, planes and matrices and reads results back as host points.
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "modeler/AModelerGeometry.h"

namespace AModeler
{
Vector3d::Vector3d(const AcGeVector3d& v) : x(v.x), y(v.y), z(v.z) {}
AcGeVector3d Vector3d::toAcGe() const
{
    return {x, y, z};
}

Point3d::Point3d(const AcGePoint3d& p) : x(p.x), y(p.y), z(p.z) {}
AcGePoint3d Point3d::toAcGe() const
{
    return {x, y, z};
}

Plane::Plane(const AcGePlane& plane) : Plane(Point3d(plane.pointOnPlane()), Vector3d(plane.normal())) {}

Transf3d::Transf3d(const AcGeMatrix3d& matrix) : Transf3d(matrix.entry) {}

AcGeMatrix3d Transf3d::toAcGe() const
{
    AcGeMatrix3d r;
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            r.entry[i][j] = m[i][j];
    return r;
}
} // namespace AModeler
