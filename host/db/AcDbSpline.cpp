// AcDbSpline: the fit of the cubic spline, its parameter, distance, derivative and projection queries,
// transforms, extents, drawing and filing.
#include "db/AcDbSpline.h"

#include "db/AcDbDwgFiler.h"
#include "db/DbGeometry.h"
#include "ge/AcGeInterval.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "rx/AcRxClass.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Fits a cubic spline through a list of points and answers curve queries from the result. The fit
// points and end tangents are the source data; m_curve is derived from them, and the methods that
// edit points or tangents end in refit() to bring it up to date. A transform or a projection
// carries the fitted curve over directly instead. Only the source data is filed, so reading has to
// rebuild the curve. Drawing and extents both work from the same sampled points.
ACRX_CONS_DEFINE_MEMBERS(AcDbSpline, AcDbCurve, L"SPLINE")

namespace
{
// Points per span when the curve is drawn or measured for its extents.
constexpr int kSamplesPerSpan = 32;
// A parameter or distance this far beyond an end (relative to the curve's length) still counts as the end.
constexpr double kEndRounding = 1e-9;

// The unit direction of a tangent, or of the chord when the tangent is zero.
AcGeVector3d EndDerivative(const AcGeVector3d& tangent, const AcGePoint3d& from, const AcGePoint3d& to)
{
    // Only the direction of a given tangent counts, not its length. With a zero tangent, points
    // (0,0,0) and (3,4,0) give (0.6,0.8,0); coincident points have no chord to normalise and give
    // a default vector.
    if (!tangent.isZeroLength())
        return tangent.normal();
    const AcGeVector3d chord = to - from;
    return chord.isZeroLength() ? AcGeVector3d() : chord.normal();
}
} // namespace

AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                       const AcGeVector3d& endTangent, int order, double fitTolerance)
    : m_startTangent(startTangent), m_endTangent(endTangent), m_order(order), m_fitTolerance(fitTolerance)
{
    for (int i = 0; i < fitPoints.length(); ++i)
        m_fitPoints.push_back(fitPoints[i]);
    refit();
}

// Rebuilds m_curve from the fit points and tangents. Call it after any change to either, or the
// queries go on answering for the old shape.
void AcDbSpline::refit()
{
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : m_fitPoints)
        points.append(p);
    // An end direction may need the chord between two points, and with fewer than two the index
    // last - 1 below would wrap round.
    if (m_fitPoints.size() < 2)
    {
        m_curve = AcGeCubicSplineCurve3d(points, AcGeVector3d(), AcGeVector3d());
        return;
    }
    const std::size_t last = m_fitPoints.size() - 1;
    // The start chord runs from the first point to the second, the end chord from the last but one
    // to the last, so both follow the direction of travel. With just two points they are the same
    // chord.
    m_curve = AcGeCubicSplineCurve3d(points, EndDerivative(m_startTangent, m_fitPoints[0], m_fitPoints[1]),
                                     EndDerivative(m_endTangent, m_fitPoints[last - 1], m_fitPoints[last]));
}

int AcDbSpline::numFitPoints() const
{
    assertReadEnabled();
    return static_cast<int>(m_fitPoints.size());
}

Acad::ErrorStatus AcDbSpline::getFitPointAt(int index, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (index < 0 || index >= static_cast<int>(m_fitPoints.size()))
        return Acad::eInvalidIndex;
    point = m_fitPoints[static_cast<size_t>(index)];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setFitPointAt(int index, const AcGePoint3d& point)
{
    // An index equal to the number of points is accepted here and appends, unlike in getFitPointAt
    // and removeFitPointAt.
    if (index < 0 || index > static_cast<int>(m_fitPoints.size()))
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    if (index == static_cast<int>(m_fitPoints.size()))
        m_fitPoints.push_back(point);
    else
        m_fitPoints[static_cast<size_t>(index)] = point;
    refit();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::insertFitPointAt(int index, const AcGePoint3d& point)
{
    if (index < 0 || index > static_cast<int>(m_fitPoints.size()))
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_fitPoints.insert(m_fitPoints.begin() + index, point);
    refit();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::removeFitPointAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_fitPoints.size()))
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_fitPoints.erase(m_fitPoints.begin() + index);
    refit();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getFitTangents(AcGeVector3d& startTangent, AcGeVector3d& endTangent) const
{
    assertReadEnabled();
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setFitTangents(const AcGeVector3d& startTangent, const AcGeVector3d& endTangent)
{
    assertWriteEnabled();
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    refit();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getEndParam(double& param) const
{
    AcGeInterval interval;
    m_curve.getInterval(interval);
    param = interval.upperBound();
    return Acad::eOk;
}

// Tells whether a parameter lies on the curve, with a little room for rounding at both ends. The
// 1.0 keeps some room even when the end is 0; an end of 99 allows 1e-7 either way. A NaN fails
// both comparisons and is refused.
bool AcDbSpline::onInterval(double param) const
{
    double end = 0.0;
    getEndParam(end);
    const double rounding = kEndRounding * (1.0 + end);
    return param >= -rounding && param <= end + rounding;
}

Acad::ErrorStatus AcDbSpline::getPointAtParam(double param, AcGePoint3d& point) const
{
    if (!onInterval(param))
        return Acad::eInvalidInput;
    point = m_curve.evalPoint(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    // paramOf gives a parameter for points off the curve too, so the point there is compared with
    // the given one; param is left untouched when they are too far apart.
    const double found = m_curve.paramOf(point);
    if (m_curve.evalPoint(found).distanceTo(point) > kOnCurveDistance)
        return Acad::eInvalidInput;
    param = found;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getDistAtParam(double param, double& dist) const
{
    if (!onInterval(param))
        return Acad::eInvalidInput;
    dist = m_curve.length(0.0, param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getParamAtDist(double dist, double& param) const
{
    double end = 0.0;
    getEndParam(end);
    const double length = m_curve.length(0.0, end);
    const double rounding = kEndRounding * (1.0 + length);
    // Written as a negated range test so that a NaN distance is refused as well.
    if (!(dist >= -rounding && dist <= length + rounding))
        return Acad::eInvalidInput;
    // Clamping brings a distance accepted through rounding back onto the curve: with length 9 the
    // margin is 1e-8, so 9.000000005 passes the test and is looked up as 9.
    param = m_curve.paramAtLength(0.0, std::clamp(dist, 0.0, length));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    if (!onInterval(param))
        return Acad::eInvalidInput;
    AcGeVector3dArray derivs;
    m_curve.evalPoint(param, 1, derivs);
    // The returned point is not needed; the first derivative is the first entry of the array.
    firstDeriv = derivs[0];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean) const
{
    // The flag for extending the curve is unnamed and has no effect.
    if (m_fitPoints.empty())
        return Acad::eDegenerateGeometry;
    pointOnCurve = m_curve.closestPointTo(givenPoint);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const
{
    // Cleared first, so that each failure below leaves the caller with a null pointer. On success
    // the caller receives a newly allocated spline.
    projectedCurve = nullptr;
    if (m_fitPoints.size() < 2)
        return Acad::eDegenerateGeometry;
    // The projection is a new object that this function owns; its curve is copied into the new
    // spline before it is released.
    const std::unique_ptr<AcGeEntity3d> flat(m_curve.orthoProject(plane));
    const auto* curve = dynamic_cast<const AcGeCubicSplineCurve3d*>(flat.get());
    if (curve == nullptr)
        return Acad::eDegenerateGeometry;
    AcGeInterval interval;
    curve->getInterval(interval);
    // Seen end-on the curve has no length: no curve.
    if (!(curve->length(interval.lowerBound(), interval.upperBound()) > kOnCurveDistance))
        return Acad::eDegenerateGeometry;
    auto* spline = new AcDbSpline();
    const AcGeVector3d normal = plane.normal();
    for (const AcGePoint3d& p : m_fitPoints)
        spline->m_fitPoints.push_back(p.orthoProject(plane));
    // Drops the part of each tangent along the plane normal. A tangent parallel to the normal
    // becomes zero, which a later refit() takes as a request for the chord direction.
    spline->m_startTangent = m_startTangent.orthoProject(normal);
    spline->m_endTangent = m_endTangent.orthoProject(normal);
    spline->m_order = m_order;
    spline->m_fitTolerance = m_fitTolerance;
    // The exact projection, not a new fit through the projected points (whose chords differ).
    spline->m_curve = *curve;
    projectedCurve = spline;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (AcGePoint3d& p : m_fitPoints)
        p.transformBy(xform);
    m_startTangent.transformBy(xform);
    m_endTangent.transformBy(xform);
    // Moved by the same matrix as the points and tangents, so no refit is needed; without this
    // line queries and drawing would stay at the old place.
    m_curve.transformBy(xform);
    return Acad::eOk;
}

std::vector<AcGePoint3d> AcDbSpline::samplePoints() const
{
    // A lone point is returned as it is: it still gives extents, but subWorldDraw needs two points
    // and draws nothing.
    if (m_fitPoints.size() < 2)
        return m_fitPoints;
    double end = 0.0;
    getEndParam(end);
    // Four fit points make three spans, so 96 steps and 97 points with both ends included. The
    // steps are even in parameter over the whole curve: with an end of 12, i = 48 evaluates at 6.
    const int count = kSamplesPerSpan * (m_curve.numFitPoints() - 1);
    std::vector<AcGePoint3d> points;
    points.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i)
        points.push_back(m_curve.evalPoint(end * i / count));
    return points;
}

Acad::ErrorStatus AcDbSpline::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // Starts from fresh extents, so whatever the caller passed in does not widen the box.
    extents = AcDbExtents();
    const std::vector<AcGePoint3d> points = samplePoints();
    for (const AcGePoint3d& p : points)
        extents.addPoint(p);
    return points.empty() ? Acad::eInvalidExtents : Acad::eOk;
}

Adesk::Boolean AcDbSpline::subWorldDraw(AcGiWorldDraw* wd)
{
    const std::vector<AcGePoint3d> points = samplePoints();
    if (wd != nullptr && points.size() >= 2)
        wd->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data());
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbSpline::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The order of these items is the file format: dwgInFields reads them in the same sequence, so
    // a change here needs the same change there.
    filer->writeInt32(m_order);
    filer->writeDouble(m_fitTolerance);
    filer->writeVector3d(m_startTangent);
    filer->writeVector3d(m_endTangent);
    DbGeometry::WritePointList(filer, m_fitPoints);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSpline::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->readInt32(&m_order);
    filer->readDouble(&m_fitTolerance);
    filer->readVector3d(&m_startTangent);
    filer->readVector3d(&m_endTangent);
    DbGeometry::ReadPointList(filer, m_fitPoints);
    // The fitted curve is not among the filed items, so it is rebuilt once the points and tangents
    // are in.
    refit();
    return filer->filerStatus();
}
