// AcDbCurve: the base of entities that are curves (lines, arcs, circles, ellipses, splines, polylines). The
// parameter and point queries answer eNotImplementedYet unless the curve class gives them.
#pragma once

#include "db/AcDbEntity.h"
#include "ge/AcGePlane.h"

class AcDbCurve : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbCurve);

    virtual Adesk::Boolean isClosed() const;
    virtual Adesk::Boolean isPeriodic() const;
    virtual Acad::ErrorStatus getStartParam(double& param) const;
    virtual Acad::ErrorStatus getEndParam(double& param) const;
    virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
    virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
    virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
    virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const;
    virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const;
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean extend = Adesk::kFalse) const;
    virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const;
    virtual Acad::ErrorStatus getArea(double& area) const;
    // A new curve (the caller deletes it): this one projected orthogonally onto the plane.
    virtual Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane,
                                                     AcDbCurve*& projectedCurve) const;
    // The plane of a planar curve.
    virtual Acad::ErrorStatus getPlane(AcGePlane& plane) const;
    virtual Adesk::Boolean isPlanar() const;

protected:
    AcDbCurve() = default;
};
