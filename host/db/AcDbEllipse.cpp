// Ellipses: parameters, transforms, extents, drawing and filing.
#include "db/AcDbEllipse.h"

#include "db/AcDbDwgFiler.h"
#include "db/DbGeometry.h"
#include "ge/AcGe.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "rx/AcRxClass.h"

#include <cmath>

// Keeps an elliptical arc as a centre, a unit normal, a full-length major axis, a ratio and a
// parameter range; the minor axis is derived whenever it is needed. Drawing and extents both go
// through samplePoints, which calls getPointAtParam, so they see the same chain of points. set
// tests its arguments before storing them, while dwgInFields replaces certain unusable values
// after reading. Filing depends on the writer and the reader keeping one field order.
ACRX_CONS_DEFINE_MEMBERS(AcDbEllipse, AcDbCurve, L"ELLIPSE")

namespace
{
// Samples per full turn for drawing and extents.
constexpr int kEllipseSamples = 72;
} // namespace

// --- ellipse ----------------------------------------------------------------------------------------------

AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                         const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                         double endAngle)
{
    set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}

// The major axis must lie in the plane of the normal and the ratio in (0, 1].
Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                                   const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                                   double endAngle)
{
    // Everything is tested before anything is stored, so a refused call leaves the ellipse as it
    // was. The ratio test is written as a negated range so that NaN fails it too. Both vectors are
    // normalized for the dot product, which makes the tolerance independent of their lengths.
    if (unitNormal.isZeroLength() || majorAxis.isZeroLength() || !(radiusRatio > 0.0 && radiusRatio <= 1.0) ||
        std::fabs(unitNormal.normal().dotProduct(majorAxis.normal())) > 1e-6)
        return Acad::eInvalidInput;
    // An object without an id, such as one still under construction, is not open for write, so the
    // check is made only once an id exists.
    if (!objectId().isNull())
        assertWriteEnabled();
    m_center = center;
    m_normal = unitNormal.normal();
    // The major axis keeps its length, since that length is the major radius; only the normal is
    // reduced to a unit vector.
    m_major = majorAxis;
    m_ratio = radiusRatio;
    m_start = startAngle;
    // An end at or before the start is moved on by one turn, so a range of 270 to 90 degrees is
    // stored as 270 to 450, a sweep of 180. Equal angles give the full ellipse.
    m_end = endAngle > startAngle ? endAngle : endAngle + AcGe::kTwoPi;
    return Acad::eOk;
}

AcGePoint3d AcDbEllipse::center() const
{
    assertReadEnabled();
    return m_center;
}

AcGeVector3d AcDbEllipse::normal() const
{
    assertReadEnabled();
    return m_normal;
}

AcGeVector3d AcDbEllipse::majorAxis() const
{
    assertReadEnabled();
    return m_major;
}

AcGeVector3d AcDbEllipse::minorAxis() const
{
    assertReadEnabled();
    // The normal is a unit vector perpendicular to the major axis, so the cross product has the
    // major axis's length. With normal Z, major (4,0,0) and ratio 0.5 it is (0,4,0), scaled to
    // (0,2,0).
    return m_normal.crossProduct(m_major) * m_ratio;
}

double AcDbEllipse::radiusRatio() const
{
    assertReadEnabled();
    return m_ratio;
}

double AcDbEllipse::startAngle() const
{
    assertReadEnabled();
    return m_start;
}

double AcDbEllipse::endAngle() const
{
    assertReadEnabled();
    return m_end;
}

Adesk::Boolean AcDbEllipse::isClosed() const
{
    // The small tolerance lets a full turn that lost a little to rounding still count as closed.
    return m_end - m_start >= AcGe::kTwoPi - 1e-10;
}

Acad::ErrorStatus AcDbEllipse::getStartParam(double& param) const
{
    param = m_start;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getEndParam(double& param) const
{
    param = m_end;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getPointAtParam(double param, AcGePoint3d& point) const
{
    // The parameter is not the angle seen from the centre: with major (4,0,0), normal Z and ratio
    // 0.5, pi/4 gives about (2.83, 1.41), which lies near 27 degrees. Values outside the stored
    // range are evaluated as well.
    point =
        m_center + m_major * std::cos(param) + m_normal.crossProduct(m_major) * (m_ratio * std::sin(param));
    return Acad::eOk;
}

std::vector<AcGePoint3d> AcDbEllipse::samplePoints() const
{
    // The step count follows the sweep: a quarter turn gives 18 steps and 19 points. At least two
    // steps are taken, so even a tiny arc has a point between its ends.
    const int steps =
        std::max(2, static_cast<int>(std::ceil((m_end - m_start) / AcGe::kTwoPi * kEllipseSamples)));
    std::vector<AcGePoint3d> points;
    // The loop includes both ends, so a closed ellipse repeats its first point and the polyline
    // closes.
    for (int i = 0; i <= steps; ++i)
    {
        AcGePoint3d p;
        getPointAtParam(m_start + (m_end - m_start) * i / steps, p);
        points.push_back(p);
    }
    return points;
}

Acad::ErrorStatus AcDbEllipse::subTransformBy(const AcGeMatrix3d& xform)
{
    // Only a uniformly scaled orthogonal matrix keeps the axes perpendicular and their ratio
    // unchanged, which is why m_ratio needs no update below.
    if (!xform.isUniScaledOrtho())
        return Acad::eNotApplicable;
    assertWriteEnabled();
    m_center.transformBy(xform);
    m_major.transformBy(xform);
    m_normal.transformBy(xform);
    // A scaling matrix also stretches the normal; it must be a unit vector again or minorAxis
    // would come out at the wrong length.
    m_normal.normalize();
    if (xform.det() < 0.0)
    {
        // Under a mirror the transformed normal and major axis give the point of parameter t at the image
        // of the point of -t: the parameter range is reversed.
        const double start = -m_end, end = -m_start;
        // Both new limits are computed before either is stored, as each depends on the other's old
        // value. A range of 0 to pi/2 becomes -pi/2 to 0, so the end stays above the start.
        m_start = start;
        m_end = end;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // Starting from a fresh box keeps whatever the caller passed in out of the result. The box
    // encloses the samples, at most 5 degrees of parameter apart, so it can fall short of the
    // curve by about 0.1 percent of its half-width.
    extents = AcDbExtents();
    for (const AcGePoint3d& p : samplePoints())
        extents.addPoint(p);
    return Acad::eOk;
}

Adesk::Boolean AcDbEllipse::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr)
        return Adesk::kTrue;
    const std::vector<AcGePoint3d> points = samplePoints();
    wd->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data(), &m_normal);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbEllipse::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // dwgInFields reads these values back in this same order, so a change here needs the same
    // change there.
    filer->writePoint3d(m_center);
    filer->writeVector3d(m_normal);
    filer->writeVector3d(m_major);
    filer->writeDouble(m_ratio);
    filer->writeDouble(m_start);
    filer->writeDouble(m_end);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbEllipse::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->readPoint3d(&m_center);
    filer->readVector3d(&m_normal);
    filer->readVector3d(&m_major);
    filer->readDouble(&m_ratio);
    filer->readDouble(&m_start);
    filer->readDouble(&m_end);
    // A zero normal would make the cross product vanish and flatten the ellipse to a line.
    if (m_normal.isZeroLength())
        m_normal = AcGeVector3d::kZAxis;
    if (!(m_ratio > 0.0 && m_ratio <= 1.0))
        m_ratio = 1.0;
    // A range that is not finite, is empty or reversed, or exceeds one turn is replaced as a whole
    // by the full ellipse. The finite tests also catch NaN.
    if (!std::isfinite(m_start) || !std::isfinite(m_end) || !(m_end > m_start) ||
        m_end - m_start > AcGe::kTwoPi)
    {
        m_start = 0.0;
        m_end = AcGe::kTwoPi;
    }
    return filer->filerStatus();
}
