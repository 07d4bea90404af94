// Lines: properties, parameters, transform, extents, drawing and filing.
#include "db/AcDbLine.h"

#include "db/AcDbDwgFiler.h"
#include "db/DbSnapPoints.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "rx/AcRxClass.h"

#include <algorithm>

// Keeps a segment as two points, a normal and a thickness, and answers the curve queries from
// them. A parameter here equals the distance from the start, so parameters, distances and the
// derivative fit together without conversion. getClosestPointTo does the projection and
// getParamAtPoint builds on it. Transform, extents, drawing and filing work on the same fields,
// and the two filing methods must keep one field order.
ACRX_CONS_DEFINE_MEMBERS(AcDbLine, AcDbCurve, L"LINE")

AcGePoint3d AcDbLine::startPoint() const
{
    assertReadEnabled();
    return m_start;
}

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_start = point;
    return Acad::eOk;
}

AcGePoint3d AcDbLine::endPoint() const
{
    assertReadEnabled();
    return m_end;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_end = point;
    return Acad::eOk;
}

AcGeVector3d AcDbLine::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& normal)
{
    // A zero vector has no direction to normalise, so it is refused before the line is opened for
    // change.
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Unit length matters because subGetGeomExtents multiplies the normal by the thickness to get
    // an offset.
    m_normal = normal.normal();
    return Acad::eOk;
}

double AcDbLine::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}

Acad::ErrorStatus AcDbLine::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndParam(double& param) const
{
    param = m_start.distanceTo(m_end);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getPointAtParam(double param, AcGePoint3d& point) const
{
    const double length = m_start.distanceTo(m_end);
    // The slack of 1e-10 at both ends lets through a parameter that misses 0 or the length by
    // rounding.
    if (param < -1e-10 || param > length + 1e-10)
        return Acad::eInvalidInput;
    // With length 10 and parameter 2.5 the factor is 0.25, a quarter of the way to the end. A
    // zero-length line gives its start instead of dividing by zero.
    point = length > 0.0 ? m_start + (m_end - m_start) * (param / length) : m_start;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    AcGePoint3d onLine;
    // The search is not extended, so a point in line with the segment but past an end comes back
    // as that end and fails the comparison below.
    getClosestPointTo(point, onLine);
    if (!onLine.isEqualTo(point))
        return Acad::eInvalidInput;
    param = m_start.distanceTo(onLine);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getDistAtParam(double param, double& dist) const
{
    dist = param;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getFirstDeriv(double, AcGeVector3d& firstDeriv) const
{
    // A unit vector, the same at any parameter, because moving the parameter by 1 moves the point
    // by 1.
    firstDeriv = (m_end - m_start).normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                              Adesk::Boolean extend) const
{
    const AcGeVector3d dir = m_end - m_start;
    const double lengthSqrd = dir.lengthSqrd();
    // Projects the point on the line as a fraction t of the segment. From (0,0,0) to (4,0,0), the
    // point (6,3,0) gives 24 / 16 = 1.5; clamped to 1 the result is the end (4,0,0), extended it
    // is (6,0,0). A zero-length line takes t = 0, its start.
    double t = lengthSqrd > 0.0 ? (givenPoint - m_start).dotProduct(dir) / lengthSqrd : 0.0;
    if (!extend)
        t = std::clamp(t, 0.0, 1.0);
    pointOnCurve = m_start + dir * t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    AcGeVector3d normal = m_normal;
    normal.transformBy(xform);
    // A matrix that flattens the normal to zero leaves the former normal in place, so the field
    // keeps a usable direction.
    if (!normal.isZeroLength())
        m_normal = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents = AcDbExtents();
    extents.addPoint(m_start);
    extents.addPoint(m_end);
    // The thickness sweeps the segment along the normal, so the swept ends count too; a negative
    // thickness extends the box the other way.
    if (m_thickness != 0.0)
    {
        extents.addPoint(m_start + m_normal * m_thickness);
        extents.addPoint(m_end + m_normal * m_thickness);
    }
    return Acad::eOk;
}

Adesk::Boolean AcDbLine::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr)
        return Adesk::kTrue;
    const AcGePoint3d points[2] = {m_start, m_end};
    wd->geometry().polyline(2, points, &m_normal);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbLine::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // dwgInFields reads these four fields in the same order, after the base class part.
    filer->writePoint3d(m_start);
    filer->writePoint3d(m_end);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_thickness);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->readPoint3d(&m_start);
    filer->readPoint3d(&m_end);
    filer->readVector3d(&m_normal);
    filer->readDouble(&m_thickness);
    // A normal of z 1 (most lines lie in the plan) is not zero: no length to work out.
    if (m_normal.z != 1.0 && m_normal.isZeroLength())
        m_normal = AcGeVector3d::kZAxis;
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker,
                                              const AcGePoint3d& pickPoint, const AcGePoint3d&,
                                              const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                              AcDbIntArray&) const
{
    assertReadEnabled();
    DbSnapPoints snaps(osnapMode, pickPoint, viewXform);
    snaps.AddEnd(m_start);
    snaps.AddEnd(m_end);
    snaps.AddSegment(m_start, m_end);
    // The candidates gather in the local collector and reach the caller's array here.
    snaps.AppendTo(snapPoints);
    return Acad::eOk;
}
