// Circles and arcs: properties, parameters, transforms, extents, drawing and filing.
#include "db/AcDbCircle.h"

#include "db/AcDbDwgFiler.h"
#include "db/DbGeometry.h"
#include "db/DbSnapPoints.h"
#include "ge/AcGe.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "rx/AcRxClass.h"

#include <cmath>

// Implements circles and arcs as planar curves held by centre, unit normal and radius, with an arc
// adding a start and an end angle. Curve parameters are angles in radians in the plane of the
// normal, and points, distances, extents, drawing and snapping are worked out from them through
// the DbGeometry and DbSnapPoints helpers. An arc runs counterclockwise about its normal, and its
// sweep comes from totalAngle, so that arcs crossing the zero direction work like others. Both
// classes share one layout for their common filed fields, and both refuse transforms that don't
// scale uniformly.
ACRX_CONS_DEFINE_MEMBERS(AcDbCircle, AcDbCurve, L"CIRCLE")
ACRX_CONS_DEFINE_MEMBERS(AcDbArc, AcDbCurve, L"ARC")

namespace
{
// The length a radius gets through a transform (uniform scaling assumed: checked by the callers).
double ScaledRadius(const AcGeMatrix3d& xform, double radius)
{
    // The factor is a length and so positive, even for a mirroring transform: radius 3 scaled by 2
    // gives 6, mirrored or not.
    return radius * xform.scale();
}

// Writes the fields common to circle and arc. The order must match ReadCircular; the arc's angles
// follow after it.
void FileCircular(AcDbDwgFiler* filer, const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                  double thickness)
{
    filer->writePoint3d(center);
    filer->writeVector3d(normal);
    filer->writeDouble(radius);
    filer->writeDouble(thickness);
}

void ReadCircular(AcDbDwgFiler* filer, AcGePoint3d& center, AcGeVector3d& normal, double& radius,
                  double& thickness)
{
    filer->readPoint3d(&center);
    filer->readVector3d(&normal);
    filer->readDouble(&radius);
    filer->readDouble(&thickness);
    // Filed values don't pass through the constructors or setters, so the normal is brought back
    // to unit length here, with Z in place of a zero vector that can't be normalized.
    if (normal.isZeroLength())
        normal = AcGeVector3d::kZAxis;
    else
        normal.normalize();
    // The negated test also catches NaN. A filed radius of zero is kept, although setRadius
    // refuses one.
    if (!(radius >= 0.0))
        radius = 0.0;
}
} // namespace

// --- circle -----------------------------------------------------------------------------------------------

AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : m_center(center), m_normal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal()),
      m_radius(radius)
{
}

AcGePoint3d AcDbCircle::center() const
{
    assertReadEnabled();
    return m_center;
}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& center)
{
    assertWriteEnabled();
    m_center = center;
    return Acad::eOk;
}

double AcDbCircle::radius() const
{
    assertReadEnabled();
    return m_radius;
}

Acad::ErrorStatus AcDbCircle::setRadius(double radius)
{
    // NaN fails this comparison and is refused along with zero and negative values.
    if (!(radius > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_radius = radius;
    return Acad::eOk;
}

AcGeVector3d AcDbCircle::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Acad::eOk;
}

double AcDbCircle::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}

Acad::ErrorStatus AcDbCircle::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getPlane(AcGePlane& plane) const
{
    plane.set(m_center, m_normal);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getEndParam(double& param) const
{
    // Start and end parameters are a full turn apart and give the same point, as the curve is
    // closed.
    param = AcGe::kTwoPi;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getPointAtParam(double param, AcGePoint3d& point) const
{
    point = DbGeometry::PointAtAngle(m_center, m_normal, m_radius, param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    // Only the direction from the centre counts. The distance isn't compared with the radius, so a
    // point off the circle gets the parameter of its direction.
    param = DbGeometry::AngleOfPoint(m_center, m_normal, point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getDistAtParam(double param, double& dist) const
{
    // Arc length is angle times radius: radius 2 at parameter pi gives about 6.28. The parameter
    // isn't limited to one turn.
    dist = param * m_radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getArea(double& area) const
{
    area = AcGe::kPi * m_radius * m_radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subTransformBy(const AcGeMatrix3d& xform)
{
    // Unequal scaling would turn the circle into an ellipse, which these fields can't hold. The
    // check comes before any change, so a refusal leaves the circle as it was.
    if (!DbGeometry::ScalesUniformly(xform))
        return Acad::eNotApplicable;
    assertWriteEnabled();
    m_center.transformBy(xform);
    m_normal.transformBy(xform);
    // The transform scales the normal along with everything else, so its unit length has to be
    // restored.
    m_normal.normalize();
    m_radius = ScaledRadius(xform, m_radius);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents = AcDbExtents();
    DbGeometry::AddArcExtents(extents, m_center, m_normal, m_radius, 0.0, AcGe::kTwoPi);
    return Acad::eOk;
}

Adesk::Boolean AcDbCircle::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd != nullptr)
        wd->geometry().circle(m_center, m_radius, m_normal);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbCircle::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    FileCircular(filer, m_center, m_normal, m_radius, m_thickness);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    ReadCircular(filer, m_center, m_normal, m_radius, m_thickness);
    return filer->filerStatus();
}

// --- arc --------------------------------------------------------------------------------------------------

AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : AcDbArc(center, AcGeVector3d::kZAxis, radius, startAngle, endAngle)
{
}

AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : m_center(center), m_normal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal()),
      m_radius(radius), m_startAngle(DbGeometry::NormalizeAngle(startAngle)),
      m_endAngle(DbGeometry::NormalizeAngle(endAngle))
{
}

AcGePoint3d AcDbArc::center() const
{
    assertReadEnabled();
    return m_center;
}

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& center)
{
    assertWriteEnabled();
    m_center = center;
    return Acad::eOk;
}

double AcDbArc::radius() const
{
    assertReadEnabled();
    return m_radius;
}

Acad::ErrorStatus AcDbArc::setRadius(double radius)
{
    if (!(radius > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_radius = radius;
    return Acad::eOk;
}

AcGeVector3d AcDbArc::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Acad::eOk;
}

double AcDbArc::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}

Acad::ErrorStatus AcDbArc::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
    return Acad::eOk;
}

double AcDbArc::startAngle() const
{
    assertReadEnabled();
    return m_startAngle;
}

Acad::ErrorStatus AcDbArc::setStartAngle(double angle)
{
    assertWriteEnabled();
    m_startAngle = DbGeometry::NormalizeAngle(angle);
    return Acad::eOk;
}

double AcDbArc::endAngle() const
{
    assertReadEnabled();
    return m_endAngle;
}

Acad::ErrorStatus AcDbArc::setEndAngle(double angle)
{
    assertWriteEnabled();
    m_endAngle = DbGeometry::NormalizeAngle(angle);
    return Acad::eOk;
}

// Equal start and end angles make a full turn, as on the platform.
double AcDbArc::totalAngle() const
{
    // The difference is normalized so that an arc crossing zero keeps a positive sweep: from 350
    // to 10 degrees, -340 becomes 20. Equal angles give 0, which is read as a full turn, so an arc
    // of no length can't be expressed.
    const double sweep = DbGeometry::NormalizeAngle(m_endAngle - m_startAngle);
    return sweep == 0.0 ? AcGe::kTwoPi : sweep;
}

Acad::ErrorStatus AcDbArc::getPlane(AcGePlane& plane) const
{
    plane.set(m_center, m_normal);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getStartParam(double& param) const
{
    param = m_startAngle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndParam(double& param) const
{
    // Not the stored end angle: the parameter must grow along the arc. From 350 to 10 degrees the
    // range is 350 to 370.
    param = m_startAngle + totalAngle();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getPointAtParam(double param, AcGePoint3d& point) const
{
    point = DbGeometry::PointAtAngle(m_center, m_normal, m_radius, param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    // Measuring from the start makes the range test work across zero. On an arc from 350 to 10
    // degrees, a point at 5 has offset 15 and parameter 365, while one at 20 has offset 30, beyond
    // the sweep of 20, and is refused. The small tolerance admits the end point when rounding puts
    // it just past the sweep.
    const double offset =
        DbGeometry::NormalizeAngle(DbGeometry::AngleOfPoint(m_center, m_normal, point) - m_startAngle);
    if (offset > totalAngle() + 1e-10)
        return Acad::eInvalidInput;
    param = m_startAngle + offset;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getDistAtParam(double param, double& dist) const
{
    // Distance counts from the arc's start, not from the zero direction, so the start parameter
    // gives 0.
    dist = (param - m_startAngle) * m_radius;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subTransformBy(const AcGeMatrix3d& xform)
{
    if (!DbGeometry::ScalesUniformly(xform))
        return Acad::eNotApplicable;
    assertWriteEnabled();
    // The end points are taken while centre, normal and radius still hold their old values; once
    // these change, the old angles no longer lead to the old points.
    AcGePoint3d start = DbGeometry::PointAtAngle(m_center, m_normal, m_radius, m_startAngle);
    AcGePoint3d end = DbGeometry::PointAtAngle(m_center, m_normal, m_radius, m_startAngle + totalAngle());
    // Remembered now because the transformed ends of a full turn may differ by rounding, and would
    // then read as a tiny or nearly full arc.
    const bool fullTurn = totalAngle() >= AcGe::kTwoPi;
    start.transformBy(xform);
    end.transformBy(xform);
    m_center.transformBy(xform);
    m_normal.transformBy(xform);
    m_normal.normalize();
    m_radius = ScaledRadius(xform, m_radius);
    // A mirror reverses the direction of travel, so the ends change places to keep the sweep
    // counterclockwise about the new normal. A quarter from 0 to 90 degrees mirrored in X has its
    // ends at 180 and 90; swapped, it runs from 90 to 180.
    if (xform.det() < 0.0)
        std::swap(start, end);
    // The angles are measured afresh against the new centre and normal, since the zero direction
    // depends on the normal. For a full turn the end copies the start exactly, which totalAngle
    // reads as a whole turn.
    m_startAngle = DbGeometry::AngleOfPoint(m_center, m_normal, start);
    m_endAngle = fullTurn ? m_startAngle : DbGeometry::AngleOfPoint(m_center, m_normal, end);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents = AcDbExtents();
    // The sweep is passed on, not just the end points, because an arc can bulge past both ends:
    // from 0 to 180 degrees it reaches its top at 90.
    DbGeometry::AddArcExtents(extents, m_center, m_normal, m_radius, m_startAngle,
                              m_startAngle + totalAngle());
    return Acad::eOk;
}

Adesk::Boolean AcDbArc::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr)
        return Adesk::kTrue;
    const AcGePoint3d start = DbGeometry::PointAtAngle(m_center, m_normal, m_radius, m_startAngle);
    // The arc is given as a start vector from the centre and a sweep, so the stored end angle
    // isn't needed and a full turn draws whole.
    wd->geometry().circularArc(m_center, m_radius, m_normal, start - m_center, totalAngle());
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    FileCircular(filer, m_center, m_normal, m_radius, m_thickness);
    filer->writeDouble(m_startAngle);
    filer->writeDouble(m_endAngle);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    ReadCircular(filer, m_center, m_normal, m_radius, m_thickness);
    filer->readDouble(&m_startAngle);
    filer->readDouble(&m_endAngle);
    // Filed angles get the same normalizing as in the setters, on which totalAngle's test for
    // equal angles relies.
    m_startAngle = DbGeometry::NormalizeAngle(m_startAngle);
    m_endAngle = DbGeometry::NormalizeAngle(m_endAngle);
    return filer->filerStatus();
}

// --- snap points ------------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbCircle::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d&,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray&) const
{
    assertReadEnabled();
    DbSnapPoints snaps(osnapMode, pickPoint, viewXform);
    // A circle has no end points to offer, so the whole turn is added as one arc, with the last
    // argument true where the open arc passes false.
    snaps.AddArc(m_center, m_normal, m_radius, 0.0, AcGe::kTwoPi, true);
    snaps.AppendTo(snapPoints);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d&,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray&) const
{
    assertReadEnabled();
    const double sweep = totalAngle();
    DbSnapPoints snaps(osnapMode, pickPoint, viewXform);
    snaps.AddEnd(DbGeometry::PointAtAngle(m_center, m_normal, m_radius, m_startAngle));
    // Uses start plus sweep, as the end parameter does, so the end handed over matches the range
    // given to AddArc below.
    snaps.AddEnd(DbGeometry::PointAtAngle(m_center, m_normal, m_radius, m_startAngle + sweep));
    snaps.AddArc(m_center, m_normal, m_radius, m_startAngle, m_startAngle + sweep, false);
    snaps.AppendTo(snapPoints);
    return Acad::eOk;
}
