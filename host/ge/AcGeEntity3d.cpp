// AcGeEntity3d: the rigid and scaling moves shared by every entity, expressed through transformBy.
#include "ge/AcGeEntity3d.h"

#include "ge/AcGeMatrix3d.h"

AcGeEntity3d& AcGeEntity3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint)
{
    return transformBy(AcGeMatrix3d::rotation(angle, axis, wrtPoint));
}

AcGeEntity3d& AcGeEntity3d::mirror(const AcGePlane& plane)
{
    return transformBy(AcGeMatrix3d::mirroring(plane));
}

AcGeEntity3d& AcGeEntity3d::scaleBy(double factor, const AcGePoint3d& wrtPoint)
{
    return transformBy(AcGeMatrix3d::scaling(factor, wrtPoint));
}

AcGeEntity3d& AcGeEntity3d::translateBy(const AcGeVector3d& vec)
{
    return transformBy(AcGeMatrix3d::translation(vec));
}
