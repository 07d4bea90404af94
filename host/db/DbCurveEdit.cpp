// Curve edits of the plain curve entities: orthogonal projection onto a plane and splitting at points.
// Both go through the geometry library's curves and answer new entities that the caller owns.
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/DbGeometry.h"
#include "ge/AcGe.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLineSeg3d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// How far a cut point may lie from the curve, and how close to an end or another cut it cuts nothing.
constexpr double kOnCurveTolerance = 1e-6;
// Applies to line fractions (0 to 1) as well as to angles in radians, so the length it stands for
// grows with the curve.
constexpr double kParamTolerance = 1e-9;

std::unique_ptr<AcGeCurve3d> GeCurveOf(const AcDbCurve& curve)
{
    if (const AcDbLine* line = AcDbLine::cast(&curve))
        return std::make_unique<AcGeLineSeg3d>(line->startPoint(), line->endPoint());
    if (const AcDbArc* arc = AcDbArc::cast(&curve))
    {
        AcGeVector3d xAxis, yAxis;
        DbGeometry::PlaneAxes(arc->normal(), xAxis, yAxis);
        // The end is start plus sweep rather than the arc's own end angle, so it doesn't wrap at 2
        // pi: start 6.0 with a total of 1.0 runs from 6.0 to 7.0.
        return std::make_unique<AcGeCircArc3d>(arc->center(), arc->normal(), xAxis, arc->radius(),
                                               arc->startAngle(), arc->startAngle() + arc->totalAngle());
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(&curve))
    {
        AcGeVector3d xAxis, yAxis;
        DbGeometry::PlaneAxes(circle->normal(), xAxis, yAxis);
        return std::make_unique<AcGeCircArc3d>(circle->center(), circle->normal(), xAxis, circle->radius(),
                                               0.0, AcGe::kTwoPi);
    }
    if (const AcDbEllipse* ellipse = AcDbEllipse::cast(&curve))
    {
        const double major = ellipse->majorAxis().length();
        // The axes go in as unit vectors and the radii apart: a major axis of length 5 with ratio
        // 0.4 gives radii 5 and 2.
        return std::make_unique<AcGeEllipArc3d>(
            ellipse->center(), ellipse->majorAxis().normal(), ellipse->minorAxis().normal(), major,
            major * ellipse->radiusRatio(), ellipse->startAngle(), ellipse->endAngle());
    }
    return nullptr;
}

// Builds a new entity from a geometry curve, or answers null when no entity type here can hold it.
// The static_casts rest on type() naming the exact class.
AcDbCurve* DbCurveOf(const AcGeEntity3d& entity)
{
    switch (entity.type())
    {
    case AcGe::kLineSeg3d:
    {
        const auto& line = static_cast<const AcGeLineSeg3d&>(entity);
        return new AcDbLine(line.startPoint(), line.endPoint());
    }
    case AcGe::kCircArc3d:
    {
        const auto& arc = static_cast<const AcGeCircArc3d&>(entity);
        const double sweep = arc.endAng() - arc.startAng();
        if (sweep >= AcGe::kTwoPi - kParamTolerance)
            return new AcDbCircle(arc.center(), arc.normal(), arc.radius());
        // The geometry arc may measure its angles from another reference axis than the entity
        // does, so the start angle is taken anew from the start point; the sweep doesn't depend on
        // the axis and is kept.
        const double start = DbGeometry::AngleOfPoint(arc.center(), arc.normal(), arc.startPoint());
        return new AcDbArc(arc.center(), arc.normal(), arc.radius(), start, start + sweep);
    }
    case AcGe::kEllipArc3d:
    {
        const auto& arc = static_cast<const AcGeEllipArc3d&>(entity);
        // The entity's ratio is minor over major, so a curve whose minor radius is the larger
        // can't be passed on as it is.
        if (!(arc.majorRadius() > 0.0) || arc.minorRadius() > arc.majorRadius())
            return nullptr;
        auto* ellipse = new AcDbEllipse();
        if (ellipse->set(arc.center(), arc.normal(), arc.majorAxis() * arc.majorRadius(),
                         arc.minorRadius() / arc.majorRadius(), arc.startAng(), arc.endAng()) != Acad::eOk)
        {
            // No one owns the ellipse until it is returned, so a refused set() has to free it.
            delete ellipse;
            return nullptr;
        }
        return ellipse;
    }
    default:
        return nullptr;
    }
}

// The cut parameters strictly inside (lo, hi), sorted, near-equal ones once.
std::vector<double> SortedCuts(std::vector<double> cuts, double lo, double hi)
{
    std::vector<double> inside;
    for (double t : cuts)
        if (t > lo + kParamTolerance && t < hi - kParamTolerance)
            inside.push_back(t);
    std::sort(inside.begin(), inside.end());
    std::vector<double> unique;
    // Each value is measured against the last one kept, so neighbouring cuts differ by more than
    // the tolerance.
    for (double t : inside)
        if (unique.empty() || t - unique.back() > kParamTolerance)
            unique.push_back(t);
    return unique;
}

void SplitLine(const AcDbLine& line, const AcGePoint3dArray& points, AcDbVoidPtrArray& pieces)
{
    const AcGePoint3d start = line.startPoint();
    const AcGeVector3d along = line.endPoint() - start;
    const double lengthSq = along.lengthSqrd();
    std::vector<double> cuts;
    // A line of zero length skips the loop, which avoids dividing by zero, and comes out as one
    // piece.
    for (int i = 0; i < points.length() && lengthSq > 0.0; ++i)
    {
        // The foot of the perpendicular as a fraction of the line: on a line from x = 0 to x = 10,
        // points at 4 and 7 give 0.4 and 0.7, and with the ends added three pieces, 0 to 4, 4 to 7
        // and 7 to 10.
        const double t = (points[i] - start).dotProduct(along) / lengthSq;
        if ((start + along * t).distanceTo(points[i]) <= kOnCurveTolerance)
            cuts.push_back(t);
    }
    cuts = SortedCuts(cuts, 0.0, 1.0);
    cuts.insert(cuts.begin(), 0.0);
    cuts.push_back(1.0);
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
        pieces.append(new AcDbLine(start + along * cuts[i], start + along * cuts[i + 1]));
}

// Angles of the points on the circle, relative to from, in [0, 2 pi).
std::vector<double> RelativeAngles(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                                   double from, const AcGePoint3dArray& points)
{
    std::vector<double> angles;
    const AcGeVector3d unit = normal.normal();
    for (int i = 0; i < points.length(); ++i)
    {
        const AcGeVector3d offset = points[i] - center;
        if (std::fabs(offset.dotProduct(unit)) > kOnCurveTolerance ||
            std::fabs(offset.length() - radius) > kOnCurveTolerance)
            continue;
        // Measured from the start so that the values grow along the arc even through angle zero:
        // from 5.5, a point at 0.5 gives -5.0, normalized to 1.283.
        angles.push_back(
            DbGeometry::NormalizeAngle(DbGeometry::AngleOfPoint(center, normal, points[i]) - from));
    }
    return angles;
}

void SplitArc(const AcDbArc& arc, const AcGePoint3dArray& points, AcDbVoidPtrArray& pieces)
{
    const double start = arc.startAngle();
    const double total = arc.totalAngle();
    std::vector<double> cuts =
        SortedCuts(RelativeAngles(arc.center(), arc.normal(), arc.radius(), start, points), 0.0, total);
    cuts.insert(cuts.begin(), 0.0);
    cuts.push_back(total);
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
        pieces.append(
            new AcDbArc(arc.center(), arc.normal(), arc.radius(), start + cuts[i], start + cuts[i + 1]));
}

// The parameter of a point of the ellipse's plane: centre + major cos t + minor sin t.
double EllipseParam(const AcDbEllipse& ellipse, const AcGePoint3d& point)
{
    const AcGeVector3d offset = point - ellipse.center();
    const AcGeVector3d major = ellipse.majorAxis();
    const AcGeVector3d minor = ellipse.minorAxis();
    // Dividing by the squared lengths gives sin t and cos t. With axes of length 4 and 2, the
    // point (2.828, 1.414) gives 0.707 twice and so pi/4, though it is seen from the centre at
    // about 26.6 degrees.
    return std::atan2(offset.dotProduct(minor) / minor.lengthSqrd(),
                      offset.dotProduct(major) / major.lengthSqrd());
}

void SplitEllipse(const AcDbEllipse& ellipse, const AcGePoint3dArray& points, AcDbVoidPtrArray& pieces)
{
    const double start = ellipse.startAngle();
    const double total = ellipse.endAngle() - start;
    std::vector<double> cuts;
    for (int i = 0; i < points.length(); ++i)
    {
        const double t = EllipseParam(ellipse, points[i]);
        AcGePoint3d onCurve;
        // EllipseParam ignores any offset from the plane and any miss in radius, so the point is
        // compared with the curve at that parameter.
        if (ellipse.getPointAtParam(t, onCurve) != Acad::eOk ||
            onCurve.distanceTo(points[i]) > kOnCurveTolerance)
            continue;
        cuts.push_back(DbGeometry::NormalizeAngle(t - start));
    }
    const bool closed = ellipse.isClosed();
    // A closed ellipse has no end to protect, so the lower bound of -1 lets a cut at exactly 0
    // count.
    cuts = SortedCuts(cuts, closed ? -1.0 : 0.0, total);
    if (closed && cuts.size() >= 2)
    {
        for (size_t i = 0; i < cuts.size(); ++i)
        {
            // The last piece runs over the seam to the first cut one turn on: cuts 1 and 4 give 1
            // to 4 and 4 to 7.283.
            const double to = i + 1 < cuts.size() ? cuts[i + 1] : cuts.front() + AcGe::kTwoPi;
            pieces.append(new AcDbEllipse(ellipse.center(), ellipse.normal(), ellipse.majorAxis(),
                                          ellipse.radiusRatio(), start + cuts[i], start + to));
        }
        return;
    }
    // One cut doesn't divide a closed curve, so the ellipse comes out whole.
    if (closed)
        cuts.clear();
    cuts.insert(cuts.begin(), 0.0);
    cuts.push_back(total);
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
        pieces.append(new AcDbEllipse(ellipse.center(), ellipse.normal(), ellipse.majorAxis(),
                                      ellipse.radiusRatio(), start + cuts[i], start + cuts[i + 1]));
}

void SplitCircle(const AcDbCircle& circle, const AcGePoint3dArray& points, AcDbVoidPtrArray& pieces)
{
    std::vector<double> cuts = SortedCuts(
        RelativeAngles(circle.center(), circle.normal(), circle.radius(), 0.0, points), -1.0, AcGe::kTwoPi);
    if (cuts.size() < 2)
    {
        pieces.append(new AcDbCircle(circle.center(), circle.normal(), circle.radius()));
        return;
    }
    for (size_t i = 0; i < cuts.size(); ++i)
    {
        const double from = cuts[i];
        const double to = i + 1 < cuts.size() ? cuts[i + 1] : cuts.front() + AcGe::kTwoPi;
        pieces.append(new AcDbArc(circle.center(), circle.normal(), circle.radius(), from, to));
    }
}
} // namespace

Acad::ErrorStatus AcDbCurve::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const
{
    assertReadEnabled();
    // Stays null on each failure path, so the caller has something to free just with eOk.
    projCrv = nullptr;
    const std::unique_ptr<AcGeCurve3d> curve = GeCurveOf(*this);
    if (!curve)
        return Acad::eNotImplementedYet;
    const std::unique_ptr<AcGeEntity3d> projected(curve->orthoProject(plane));
    if (!projected)
        return Acad::eNotApplicable;
    projCrv = DbCurveOf(*projected);
    if (projCrv == nullptr)
        return Acad::eNotApplicable;
    projCrv->setPropertiesFrom(this);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray& points,
                                            AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    // The array may already hold the caller's items; properties are set just on what is appended
    // from here on.
    const int first = curveSegments.length();
    if (const AcDbLine* line = AcDbLine::cast(this))
        SplitLine(*line, points, curveSegments);
    else if (const AcDbArc* arc = AcDbArc::cast(this))
        SplitArc(*arc, points, curveSegments);
    else if (const AcDbCircle* circle = AcDbCircle::cast(this))
        SplitCircle(*circle, points, curveSegments);
    else if (const AcDbEllipse* ellipse = AcDbEllipse::cast(this))
        SplitEllipse(*ellipse, points, curveSegments);
    else
        return Acad::eNotApplicable;
    // The void pointers were stored as the derived types and are read as AcDbEntity, which needs
    // both to share one address.
    for (int i = first; i < curveSegments.length(); ++i)
        static_cast<AcDbEntity*>(curveSegments[i])->setPropertiesFrom(this);
    return Acad::eOk;
}
