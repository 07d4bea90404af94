// Rays: base point and direction, parameters, transform, drawing and filing.
#include "db/AcDbRay.h"

#include "db/AcDbDwgFiler.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "rx/AcRxClass.h"

// Keeps a half line as a base point and a unit direction, and derives the second point, the point
// at a parameter and the drawn ray from those two. Filing puts both after the base class fields,
// base point first, and reads them back in that order.
ACRX_CONS_DEFINE_MEMBERS(AcDbRay, AcDbCurve, L"RAY")

AcGePoint3d AcDbRay::basePoint() const
{
    assertReadEnabled();
    return m_base;
}

void AcDbRay::setBasePoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_base = point;
}

AcGeVector3d AcDbRay::unitDir() const
{
    assertReadEnabled();
    return m_direction;
}

void AcDbRay::setUnitDir(const AcGeVector3d& direction)
{
    // A zero vector has no direction to normalise, so the old one stays and write access is not
    // even asked for.
    if (direction.isZeroLength())
        return;
    assertWriteEnabled();
    m_direction = direction.normal();
}

AcGePoint3d AcDbRay::secondPoint() const
{
    assertReadEnabled();
    return m_base + m_direction;
}

Acad::ErrorStatus AcDbRay::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getPointAtParam(double param, AcGePoint3d& point) const
{
    if (param < 0.0)
        return Acad::eInvalidInput;
    point = m_base + m_direction * param;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Must be taken before m_base is overwritten. Scaling by 2 about the origin with base (1,0,0)
    // and direction (1,0,0) gives second (4,0,0) and base (2,0,0); their difference normalises
    // back to (1,0,0).
    const AcGePoint3d second = xform * (m_base + m_direction);
    m_base.transformBy(xform);
    // A matrix that brings both points together leaves no direction, so the old one is kept.
    if (!(second - m_base).isZeroLength())
        m_direction = (second - m_base).normal();
    return Acad::eOk;
}

Adesk::Boolean AcDbRay::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd != nullptr)
        wd->geometry().ray(m_base, m_base + m_direction);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbRay::dwgOutFields(AcDbDwgFiler* filer) const
{
    const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writePoint3d(m_base);
    filer->writeVector3d(m_direction);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRay::dwgInFields(AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->readPoint3d(&m_base);
    filer->readVector3d(&m_direction);
    return filer->filerStatus();
}
