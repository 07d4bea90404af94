// Intersections of the plain curve entities with each other (lines, arcs, circles), answered through the
// geometry library's curves, and of lines with lightweight polylines of straight segments and with ellipses;
// the subIntersectWith of AcDbLine, AcDbArc, AcDbCircle, AcDbPolyline and AcDbEllipse.
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/DbGeometry.h"
#include "ge/AcGe.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// One curve entity as the geometry library's curve: a line or segment, or a circle or arc. An arc's angles
// are taken from the X axis of its plane by the arbitrary-axis rule, as the entity measures them.
struct GeForm
{
    // FormOf fills at most one of the two, and IntersectCurves picks its case by which is set.
    std::unique_ptr<AcGeLinearEnt3d> line;
    std::unique_ptr<AcGeCircArc3d> arc;
};

// Answers false and leaves form untouched for an entity that is neither line, arc nor circle.
// Extending turns a segment into an infinite line and an arc into its full circle.
bool FormOf(const AcDbEntity& entity, bool extended, GeForm& form)
{
    if (const AcDbLine* line = AcDbLine::cast(&entity))
    {
        if (extended)
            form.line = std::make_unique<AcGeLine3d>(line->startPoint(), line->endPoint());
        else
            form.line = std::make_unique<AcGeLineSeg3d>(line->startPoint(), line->endPoint());
        return true;
    }
    if (const AcDbArc* arc = AcDbArc::cast(&entity))
    {
        AcGeVector3d xAxis, yAxis;
        DbGeometry::PlaneAxes(arc->normal(), xAxis, yAxis);
        const double start = arc->startAngle();
        const double end = extended ? start + AcGe::kTwoPi : start + arc->totalAngle();
        form.arc =
            std::make_unique<AcGeCircArc3d>(arc->center(), arc->normal(), xAxis, arc->radius(), start, end);
        return true;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(&entity))
    {
        AcGeVector3d xAxis, yAxis;
        DbGeometry::PlaneAxes(circle->normal(), xAxis, yAxis);
        form.arc = std::make_unique<AcGeCircArc3d>(circle->center(), circle->normal(), xAxis,
                                                   circle->radius(), 0.0, AcGe::kTwoPi);
        return true;
    }
    return false;
}

// A line (extended or not) against the straight segments of a lightweight polyline (never extended); a
// polyline with arc segments is not answered.
Acad::ErrorStatus IntersectLinePolyline(const AcGeLinearEnt3d& line, const AcDbPolyline& polyline,
                                        AcGePoint3dArray& points)
{
    const unsigned int count = polyline.numVerts();
    // Four vertices make four segments when closed, the last one back to vertex 0, and three when
    // open. The count is unsigned, so an empty open polyline needs its own case to avoid wrapping
    // round.
    const unsigned int segments = polyline.isClosed() ? count : (count > 0 ? count - 1 : 0);
    // Looked at before any hit is stored, so a polyline that is turned down leaves points as it
    // was. The bulge of an open polyline's last vertex belongs to no segment and isn't read.
    for (unsigned int i = 0; i < segments; ++i)
    {
        double bulge = 0.0;
        polyline.getBulgeAt(i, bulge);
        if (bulge != 0.0)
            return Acad::eNotImplementedYet;
    }
    for (unsigned int i = 0; i < segments; ++i)
    {
        AcGePoint3d start;
        AcGePoint3d end;
        polyline.getPointAt(i, start);
        polyline.getPointAt((i + 1) % count, end);
        AcGePoint3d hit;
        if (line.intersectWith(AcGeLineSeg3d(start, end), hit, AcGeContext::gTol))
            points.append(hit);
    }
    return Acad::eOk;
}

// A line (extended or not) against an ellipse or elliptical arc: where the line crosses the ellipse's plane,
// or, lying in it, the roots of the ellipse's equation along the line.
Acad::ErrorStatus IntersectLineEllipse(const AcGeLinearEnt3d& line, bool lineExtended,
                                       const AcDbEllipse& ellipse, AcGePoint3dArray& points)
{
    const AcGePoint3d center = ellipse.center();
    const AcGeVector3d major = ellipse.majorAxis();
    const AcGeVector3d minor = ellipse.minorAxis();
    const AcGeVector3d normal = ellipse.normal();
    const double a = major.length();
    const double b = minor.length();
    if (a <= 0.0 || b <= 0.0)
        return Acad::eOk;
    // Measured along u and v and divided by a and b, the ellipse becomes the unit circle, which
    // both cases below use.
    const AcGeVector3d u = major / a;
    const AcGeVector3d v = minor / b;
    const AcGePoint3d p0 = line.pointOnLine();
    const AcGeVector3d d = line.direction();
    const double tol = AcGeContext::gTol.equalPoint();
    // Takes a point already found on the full ellipse and stores it if it is within the segment
    // and within the arc's angles.
    const auto accept = [&](const AcGePoint3d& p)
    {
        if (!lineExtended && !line.isOn(p, AcGeContext::gTol))
            return;
        const double start = ellipse.startAngle();
        const double end = ellipse.endAngle();
        if (end - start < AcGe::kTwoPi - 1e-12)
        {
            // atan2 answers between -pi and pi, so the angle is raised by whole turns to the start
            // or beyond: on an arc from 5.5 to 7.0, a point at 0.5 becomes 6.783 and counts.
            double angle = std::atan2((p - center).dotProduct(v) / b, (p - center).dotProduct(u) / a);
            while (angle < start)
                angle += AcGe::kTwoPi;
            if (angle > end + 1e-12)
                return;
        }
        points.append(p);
    };
    const double z0 = (p0 - center).dotProduct(normal);
    const double dz = d.dotProduct(normal);
    if (std::fabs(dz) > 1e-12)
    {
        // The plane is reached where z0 + s dz = 0: a line at height 4 with direction (0, 0, -1)
        // gets s = 4.
        const AcGePoint3d p = p0 + d * (-z0 / dz);
        const double x = (p - center).dotProduct(u) / a;
        const double y = (p - center).dotProduct(v) / b;
        // The miss in unit-circle terms is turned into a length by the smaller radius: with radii
        // 4 and 2, a scaled distance of 1.001 counts as 0.002 off the curve.
        if (std::fabs(std::sqrt(x * x + y * y) - 1.0) * std::min(a, b) <= tol)
            accept(p);
        return Acad::eOk;
    }
    if (std::fabs(z0) > tol)
        return Acad::eOk;
    const double x0 = (p0 - center).dotProduct(u) / a;
    const double y0 = (p0 - center).dotProduct(v) / b;
    const double dx = d.dotProduct(u) / a;
    const double dy = d.dotProduct(v) / b;
    // Puts x0 + s dx and y0 + s dy into x^2 + y^2 = 1. For radii 2 and 1 and a line through the
    // centre along the major axis, dx = 0.5 gives qa = 0.25, qb = 0, qc = -1 and disc = 1, so s is
    // -2 and 2.
    const double qa = dx * dx + dy * dy;
    const double qb = 2.0 * (x0 * dx + y0 * dy);
    const double qc = x0 * x0 + y0 * y0 - 1.0;
    const double disc = qb * qb - 4.0 * qa * qc;
    if (qa <= 0.0 || disc < 0.0)
        return Acad::eOk;
    const double root = std::sqrt(disc);
    accept(p0 + d * ((-qb - root) / (2.0 * qa)));
    if (root > 0.0)
        accept(p0 + d * ((-qb + root) / (2.0 * qa)));
    return Acad::eOk;
}

void AppendHits(AcGePoint3dArray& points, int count, const AcGePoint3d& first, const AcGePoint3d& second)
{
    if (count > 0)
        points.append(first);
    if (count > 1)
        points.append(second);
}
} // namespace

namespace DbGeometry
{
// Appends to points without clearing them. A line against a polyline or ellipse is tried first, in
// either order; the remaining pairs need a GeForm on both sides, so a circle against a polyline
// ends as eNotApplicable.
Acad::ErrorStatus IntersectCurves(const AcDbEntity& first, const AcDbEntity& second, AcDb::Intersect intType,
                                  AcGePoint3dArray& points)
{
    GeForm a;
    GeForm b;
    const bool extendFirst = intType == AcDb::kExtendThis || intType == AcDb::kExtendBoth;
    const bool extendSecond = intType == AcDb::kExtendArg || intType == AcDb::kExtendBoth;
    // A line against a polyline or an ellipse, either way round.
    const AcDbEntity* other = &second;
    bool lineExtended = extendFirst;
    if (!FormOf(first, extendFirst, a) || !a.line)
    {
        other = &first;
        lineExtended = extendSecond;
        // A first entity that is an arc or circle has already filled a.arc, so the form is emptied
        // before the second one is tried.
        a = GeForm();
        FormOf(second, extendSecond, a);
    }
    if (a.line)
    {
        if (const AcDbPolyline* polyline = AcDbPolyline::cast(other))
            return IntersectLinePolyline(*a.line, *polyline, points);
        if (const AcDbEllipse* ellipse = AcDbEllipse::cast(other))
            return IntersectLineEllipse(*a.line, lineExtended, *ellipse, points);
    }
    // By now a may hold the second entity, so it is built again from the first.
    a = GeForm();
    if (!FormOf(first, extendFirst, a) || !FormOf(second, extendSecond, b))
        return Acad::eNotApplicable;
    int count = 0;
    AcGePoint3d p1;
    AcGePoint3d p2;
    if (a.line && b.line)
    {
        if (a.line->intersectWith(*b.line, p1, AcGeContext::gTol))
            points.append(p1);
        return Acad::eOk;
    }
    // The arc's intersectWith does the work in each of these pairs, so for a line against an arc
    // the two change places; the points are the same.
    if (a.arc && b.arc)
        a.arc->intersectWith(*b.arc, count, p1, p2, AcGeContext::gTol);
    else if (a.arc)
        a.arc->intersectWith(*b.line, count, p1, p2, AcGeContext::gTol);
    else
        b.arc->intersectWith(*a.line, count, p1, p2, AcGeContext::gTol);
    AppendHits(points, count, p1, p2);
    return Acad::eOk;
}
} // namespace DbGeometry

// This entity goes in first, so kExtendThis extends it. pEnt is dereferenced and must not be null;
// the markers are ignored.
Acad::ErrorStatus AcDbLine::subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                             AcGePoint3dArray& points, Adesk::GsMarker, Adesk::GsMarker) const
{
    assertReadEnabled();
    return DbGeometry::IntersectCurves(*this, *pEnt, intType, points);
}

Acad::ErrorStatus AcDbArc::subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                            AcGePoint3dArray& points, Adesk::GsMarker, Adesk::GsMarker) const
{
    assertReadEnabled();
    return DbGeometry::IntersectCurves(*this, *pEnt, intType, points);
}

Acad::ErrorStatus AcDbCircle::subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                               AcGePoint3dArray& points, Adesk::GsMarker,
                                               Adesk::GsMarker) const
{
    assertReadEnabled();
    return DbGeometry::IntersectCurves(*this, *pEnt, intType, points);
}

// Answered just against a line; the polyline itself is not extended, whatever intType says.
Acad::ErrorStatus AcDbPolyline::subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                                 AcGePoint3dArray& points, Adesk::GsMarker,
                                                 Adesk::GsMarker) const
{
    assertReadEnabled();
    return DbGeometry::IntersectCurves(*this, *pEnt, intType, points);
}

Acad::ErrorStatus AcDbEllipse::subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                                AcGePoint3dArray& points, Adesk::GsMarker,
                                                Adesk::GsMarker) const
{
    assertReadEnabled();
    return DbGeometry::IntersectCurves(*this, *pEnt, intType, points);
}
