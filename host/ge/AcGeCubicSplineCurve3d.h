// AcGeCubicSplineCurve3d: the C2 cubic spline through fit points, parameterised by accumulated chord
// length (parameter 0 at the first point), with given first derivatives at both ends.
#pragma once

#include "ge/AcGeCurve3d.h"

class AcGeCubicSplineCurve3d : public AcGeCurve3d
{
public:
    AcGeCubicSplineCurve3d() = default;
    // Repeated fit points (closer than tol.equalPoint()) are dropped; a single distinct point gives a
    // curve that is that point.
    AcGeCubicSplineCurve3d(const AcGePoint3dArray& fitPnts, const AcGeVector3d& startDeriv,
                           const AcGeVector3d& endDeriv, const AcGeTol& tol = AcGeContext::gTol);

    AcGe::EntityId type() const override { return AcGe::kCubicSplineCurve3d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kCubicSplineCurve3d || id == AcGe::kSplineEnt3d || AcGeCurve3d::isKindOf(id);
    }
    AcGeEntity3d* copy() const override { return new AcGeCubicSplineCurve3d(*this); }

    int numFitPoints() const { return m_points.length(); }
    AcGePoint3d fitPointAt(int index) const { return m_points[index]; }
    AcGeVector3d firstDerivAt(int index) const { return m_derivs[index]; }

    void getInterval(AcGeInterval& interval) const override;
    AcGePoint3d evalPoint(double param) const override;
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivs) const override;
    AcGeEntity3d& transformBy(const AcGeMatrix3d& mat) override;
    // The arc length by Gauss-Legendre quadrature over each span (a cubic's speed is smooth: exact to
    // rounding for the curves here).
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;

private:
    // Index of the span holding param (clamped to the first and last span).
    int spanAt(double param) const;

    AcGePoint3dArray m_points;
    AcGeVector3dArray m_derivs; // first derivative at each fit point
    AcGeDoubleArray m_knots;    // parameter of each fit point
};
