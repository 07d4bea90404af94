// GeomHelper's helpers that do not draw: coordinate systems from a normal or a view, an up vector for a
// direction, the extents of a set of entities, rounding to decimals and the horizontal-alignment keyword.
#include "geometry/GeomHelper.h"

#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObject.h"
#include "ge/AcGeContext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace
{
// Decimals beyond this add nothing to a double's text.
constexpr int kMaxRoundDecimals = 30;
} // namespace

AcGeVector3d GeomHelper::CalcUpVector(const AcGeVector3d& direction)
{
    if (direction.isCodirectionalTo(-AcGeVector3d::kZAxis, AcGeContext::gTol))
        return AcGeVector3d::kYAxis;
    if (direction.isParallelTo(AcGeVector3d::kXAxis, AcGeContext::gTol))
        return AcGeVector3d::kZAxis;
    AcGeVector3d up = direction.crossProduct(AcGeVector3d::kXAxis);
    if (up.z < 0.0)
        up = -up;
    return up.normal();
}

AcGeMatrix3d GeomHelper::GetCoordinateSystemFromNormalVector(const AcGeVector3d& normal)
{
    AcGeVector3d zAxis = normal.normal();
    AcGeVector3d xAxis = AcGeVector3d::kZAxis.crossProduct(normal);
    AcGeVector3d yAxis;
    if (!xAxis.isZeroLength())
    {
        xAxis.normalize();
        yAxis = zAxis.crossProduct(xAxis);
    }
    else if (normal.z < 0.0)
    {
        // Looking up from below: X turns round so that the system stays right-handed with +Y kept.
        xAxis = -AcGeVector3d::kXAxis;
        yAxis = AcGeVector3d::kYAxis;
        zAxis = -AcGeVector3d::kZAxis;
    }
    else
    {
        xAxis = AcGeVector3d::kXAxis;
        yAxis = AcGeVector3d::kYAxis;
        zAxis = AcGeVector3d::kZAxis;
    }
    AcGeMatrix3d system;
    system.setCoordSystem(AcGePoint3d::kOrigin, xAxis, yAxis, zAxis);
    return system;
}

AcGeMatrix3d GeomHelper::GetModelToViewTransform(const AcGePoint3d& target, const AcGeVector3d& viewDirection,
                                                 double scale, const AcGeMatrix3d& placement)
{
    const AcGeMatrix3d toView = GetCoordinateSystemFromNormalVector(viewDirection.normal()).inverse();
    const AcGePoint3d p = toView * target;
    return placement * AcGeMatrix3d::translation(AcGePoint3d::kOrigin - p) * AcGeMatrix3d::scaling(scale, p) *
           toView;
}

void GeomHelper::GetExtents(const AcDbObjectIdArray& ids, AcDbExtents& extents)
{
    for (const AcDbObjectId& id : ids)
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || entity == nullptr)
            continue;
        AcDbExtents box;
        if (entity->getGeomExtents(box) == Acad::eOk)
            extents.addExt(box);
        entity->close();
    }
}

GeomHelper::HorzAlign GeomHelper::HorzAlignment(const wchar_t* keyword)
{
    if (keyword == nullptr)
        return kRight;
    if (std::wcscmp(keyword, L"Left") == 0)
        return kLeft;
    if (std::wcscmp(keyword, L"Center") == 0)
        return kCenter;
    return kRight;
}

double GeomHelper::Round(double value, int decimals)
{
    // Fixed-point text with that many decimals, read back: the value as it would be printed.
    char text[512];
    std::snprintf(text, sizeof(text), "%.*f", std::clamp(decimals, 0, kMaxRoundDecimals), value);
    return std::strtod(text, nullptr);
}
