// AcDbSpline: a curve through fit points with given end tangents. The stand-in fits the geometry library's
// cubic spline (AcGeCubicSplineCurve3d) through the points, parameterised by accumulated chord length, with
// the unit tangents as its end derivatives (a zero tangent takes the direction of its end's chord), and
// answers the parameter, distance, derivative and projection queries from it. The order and the fit
// tolerance are kept and filed; the fit is always the interpolating cubic.
#pragma once

#include "db/AcDbCurve.h"
#include "ge/AcGeCubicSplineCurve3d.h"

#include <vector>

class AcDbSpline : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(AcDbSpline);

    AcDbSpline() = default;
    AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
               const AcGeVector3d& endTangent, int order = 4, double fitTolerance = 0.0);

    int numFitPoints() const;
    Acad::ErrorStatus getFitPointAt(int index, AcGePoint3d& point) const;
    // Index numFitPoints appends a point.
    Acad::ErrorStatus setFitPointAt(int index, const AcGePoint3d& point);
    Acad::ErrorStatus insertFitPointAt(int index, const AcGePoint3d& point);
    Acad::ErrorStatus removeFitPointAt(int index);
    Acad::ErrorStatus getFitTangents(AcGeVector3d& startTangent, AcGeVector3d& endTangent) const;
    Acad::ErrorStatus setFitTangents(const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);

    // Parameters run from 0 at the first fit point to the chord length through all of them at the last. A
    // parameter or a distance outside the curve (beyond a rounding) answers eInvalidInput.
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    // eInvalidInput for a point farther than kOnCurveDistance from the curve.
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    using AcDbCurve::getFirstDeriv;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    // A spline of the projected fit data whose curve is exactly this curve projected; eDegenerateGeometry
    // when the projection has no length (a curve seen end-on), or without two fit points.
    Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane,
                                             AcDbCurve*& projectedCurve) const override;

    // How near a point must lie to count as on the curve.
    static constexpr double kOnCurveDistance = 1e-6;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    // Fits the curve to the fit data again.
    void refit();
    // The curve's points at equal parameter steps, for drawing and extents.
    std::vector<AcGePoint3d> samplePoints() const;
    // Whether param lies on the curve's interval, within a rounding.
    bool onInterval(double param) const;

    std::vector<AcGePoint3d> m_fitPoints;
    AcGeVector3d m_startTangent;
    AcGeVector3d m_endTangent;
    int m_order = 4;
    double m_fitTolerance = 0.0;
    AcGeCubicSplineCurve3d m_curve;
};
