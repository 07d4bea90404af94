// The curve base: the default answers of the curve queries.
#include "db/AcDbCurve.h"

#include "rx/AcRxClass.h"

// Gives the answers a curve class inherits for the queries it does not override. The basic queries
// fail with a status, while end points, point at distance and derivative at a point are composed
// from them through virtual calls. A class that overrides getStartParam, getEndParam and
// getPointAtParam thus gets both end points with no further code.
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)

Adesk::Boolean AcDbCurve::isClosed() const
{
    return Adesk::kFalse;
}
Adesk::Boolean AcDbCurve::isPeriodic() const
{
    return Adesk::kFalse;
}
Acad::ErrorStatus AcDbCurve::getStartParam(double&) const
{
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getEndParam(double&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const
{
    double param = 0.0;
    Acad::ErrorStatus es = getStartParam(param);
    return es != Acad::eOk ? es : getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const
{
    double param = 0.0;
    Acad::ErrorStatus es = getEndParam(param);
    return es != Acad::eOk ? es : getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const
{
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d&, double&) const
{
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getDistAtParam(double, double&) const
{
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getParamAtDist(double, double&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& point) const
{
    // Needs getParamAtDist, not its inverse: a class that overrides getDistAtParam alone still
    // gets eNotImplementedYet here.
    double param = 0.0;
    const Acad::ErrorStatus es = getParamAtDist(dist, param);
    return es != Acad::eOk ? es : getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(double, AcGeVector3d&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    double param = 0.0;
    const Acad::ErrorStatus es = getParamAtPoint(point, param);
    // The double argument selects the parameter overload, so there is no recursion. A derived
    // class that overrides one overload hides the other unless it adds a using declaration.
    return es != Acad::eOk ? es : getFirstDeriv(param, firstDeriv);
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d&, AcGePoint3d&, Adesk::Boolean) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getOffsetCurves(double, AcDbVoidPtrArray&) const
{
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getArea(double&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getOrthoProjectedCurve(const AcGePlane&, AcDbCurve*& projectedCurve) const
{
    // Cleared even though the call fails, so that a caller who deletes the result never deletes an
    // uninitialised pointer.
    projectedCurve = nullptr;
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getPlane(AcGePlane&) const
{
    return Acad::eNotApplicable;
}
Adesk::Boolean AcDbCurve::isPlanar() const
{
    return Adesk::kFalse;
}
