// AcGeCurve3d: base of the 3D curves. A curve maps a parameter in its interval to a point; the
// nearest-point queries here work for any bounded curve by sampling and Newton refinement; the lines
// answer them in closed form, and so does the circular arc its plain nearest point.
#pragma once

#include "ge/AcGeArrays.h"
#include "ge/AcGeEntity3d.h"
#include "ge/AcGeInterval.h"

class AcGePlane;
class AcGePointOnCurve3d;

class AcGeCurve3d : public AcGeEntity3d
{
public:
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kCurve3d || AcGeEntity3d::isKindOf(id);
    }

    virtual void getInterval(AcGeInterval& interval) const = 0;
    virtual AcGePoint3d evalPoint(double param) const = 0;
    // The point and its first numDeriv derivatives with respect to the parameter (derivatives appended
    // to derivs after clearing it).
    virtual AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivs) const = 0;
    // The parameter of the curve point nearest to point.
    virtual double paramOf(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const;

    virtual AcGePoint3d closestPointTo(const AcGePoint3d& point,
                                       const AcGeTol& tol = AcGeContext::gTol) const;
    void getClosestPointTo(const AcGePoint3d& point, AcGePointOnCurve3d& pntOnCrv,
                           const AcGeTol& tol = AcGeContext::gTol) const;
    // The curve point whose projection along projectDirection is nearest to the projection of point:
    // the nearest point as seen looking along the direction.
    virtual AcGePoint3d projClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& projectDirection,
                                           const AcGeTol& tol = AcGeContext::gTol) const;
    void getProjClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& projectDirection,
                               AcGePointOnCurve3d& pntOnCrv, const AcGeTol& tol = AcGeContext::gTol) const;
    double distanceTo(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const
    {
        return point.distanceTo(closestPointTo(point, tol));
    }
    bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const override
    {
        return distanceTo(point, tol) <= tol.equalPoint();
    }

    // numSample points at equal parameter steps from the start to the end of a bounded curve, both
    // ends included (one point for numSample 1); nothing for an unbounded curve or numSample < 1.
    void getSamplePoints(int numSample, AcGePoint3dArray& pointArray) const;
    void getSamplePoints(int numSample, AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const;

    // A new curve: the orthogonal projection of this one onto the plane (the caller deletes it); null
    // when the projection is a single point. Lines and splines project to their own kind, arcs to arcs,
    // elliptical arcs or (seen edge-on) segments.
    virtual AcGeEntity3d* orthoProject(const AcGePlane& projectionPlane,
                                       const AcGeTol& tol = AcGeContext::gTol) const;

    bool hasStartPoint(AcGePoint3d& startPoint) const;
    bool hasEndPoint(AcGePoint3d& endPoint) const;
    virtual bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
    // Arc length between two parameters (numerical for curved curves).
    virtual double length(double fromParam, double toParam,
                          double tol = AcGeContext::gTol.equalPoint()) const;
    // The parameter at the given arc length from datumParam, forward (posParamDir) or backward, found
    // within tol of that length; for a bounded curve kept within its interval (a length beyond its end gives
    // the end's parameter).
    virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                                 double tol = AcGeContext::gTol.equalPoint()) const;

protected:
    AcGeCurve3d() = default;

    // Helpers of the arcs. An end angle below the start angle is raised by whole turns; false (angles
    // untouched) for a non-finite angle.
    static bool orderAngles(double& startAngle, double& endAngle);
    // Keeps the candidates that lie on both curves (within their bounds), in order, as p1 and p2;
    // answers numInt > 0.
    static bool keepCommon(const AcGeCurve3d& a, const AcGeCurve3d& b, const AcGePoint3d* candidates,
                           int count, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2, const AcGeTol& tol);
    // center + u cos(t) + v sin(t) with its first numDeriv derivatives (the k-th derivative is the
    // radius vector at t + k pi/2).
    static AcGePoint3d evalEllipse(const AcGePoint3d& center, const AcGeVector3d& u, const AcGeVector3d& v,
                                   double t, int numDeriv, AcGeVector3dArray& derivs);
};

using AcGeCurve3dArray = AcArray<AcGeCurve3d*>;
