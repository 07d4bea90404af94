// Intersections of the plain curve entities with each other (lines, arcs, circles), answered through the
// geometry library's curves; the subIntersectWith of AcDbLine, AcDbArc and AcDbCircle.
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/DbGeometry.h"
#include "ge/AcGe.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

#include <memory>

namespace
{
// One curve entity as the geometry library's curve: a line or segment, or a circle or arc. An arc's angles
// are taken from the X axis of its plane by the arbitrary-axis rule, as the entity measures them.
struct GeForm
{
    std::unique_ptr<AcGeLinearEnt3d> line;
    std::unique_ptr<AcGeCircArc3d> arc;
};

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
Acad::ErrorStatus IntersectCurves(const AcDbEntity& first, const AcDbEntity& second, AcDb::Intersect intType,
                                  AcGePoint3dArray& points)
{
    GeForm a;
    GeForm b;
    const bool extendFirst = intType == AcDb::kExtendThis || intType == AcDb::kExtendBoth;
    const bool extendSecond = intType == AcDb::kExtendArg || intType == AcDb::kExtendBoth;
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
