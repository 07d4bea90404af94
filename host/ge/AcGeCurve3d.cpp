// AcGeCurve3d: nearest-point queries and sampling that work for any bounded curve through evalPoint.
#include "ge/AcGeCurve3d.h"

#include "ge/AcGePointOnCurve3d.h"

#include <cmath>
#include <functional>

namespace
{
// Samples taken over the interval before refining; enough to separate the local minima of the arcs,
// ellipses and splines used here.
constexpr int kSearchSamples = 128;
constexpr int kRefineSteps = 80;

// Parameter minimising f over [lo, hi]: best of the samples, then golden-section search between its
// neighbours.
double minimiseOver(double lo, double hi, const std::function<double(double)>& f)
{
    const double step = (hi - lo) / kSearchSamples;
    int best = 0;
    double bestValue = f(lo);
    for (int i = 1; i <= kSearchSamples; ++i)
    {
        const double v = f(lo + step * i);
        if (v < bestValue)
        {
            bestValue = v;
            best = i;
        }
    }
    double a = lo + step * (best > 0 ? best - 1 : 0);
    double b = lo + step * (best < kSearchSamples ? best + 1 : kSearchSamples);
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double c = b - g * (b - a);
    double d = a + g * (b - a);
    double fc = f(c);
    double fd = f(d);
    for (int i = 0; i < kRefineSteps && b - a > 0.0; ++i)
    {
        if (fc < fd)
        {
            b = d;
            d = c;
            fd = fc;
            c = b - g * (b - a);
            fc = f(c);
        }
        else
        {
            a = c;
            c = d;
            fc = fd;
            d = a + g * (b - a);
            fd = f(d);
        }
    }
    const double t = 0.5 * (a + b);
    // The refinement never does worse than the best sample.
    return f(t) <= bestValue ? t : lo + step * best;
}

// Bounds for the search: unbounded ends are cut to a wide range around the defined one.
void searchRange(const AcGeInterval& iv, double& lo, double& hi)
{
    constexpr double kReach = 1e6;
    lo = iv.isBoundedBelow() ? iv.lowerBound() : (iv.isBoundedAbove() ? iv.upperBound() : 0.0) - kReach;
    hi = iv.isBoundedAbove() ? iv.upperBound() : (iv.isBoundedBelow() ? iv.lowerBound() : 0.0) + kReach;
}
} // namespace

double AcGeCurve3d::paramOf(const AcGePoint3d& point, const AcGeTol&) const
{
    AcGeInterval iv;
    getInterval(iv);
    double lo, hi;
    searchRange(iv, lo, hi);
    return minimiseOver(lo, hi, [&](double t) { return (evalPoint(t) - point).lengthSqrd(); });
}

AcGePoint3d AcGeCurve3d::closestPointTo(const AcGePoint3d& point, const AcGeTol& tol) const
{
    return evalPoint(paramOf(point, tol));
}

void AcGeCurve3d::getClosestPointTo(const AcGePoint3d& point, AcGePointOnCurve3d& pntOnCrv,
                                    const AcGeTol& tol) const
{
    pntOnCrv.setCurve(*this);
    pntOnCrv.setParameter(paramOf(closestPointTo(point, tol), tol));
}

AcGePoint3d AcGeCurve3d::projClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& projectDirection,
                                            const AcGeTol& tol) const
{
    if (projectDirection.isZeroLength(tol))
        return closestPointTo(point, tol);
    AcGeInterval iv;
    getInterval(iv);
    double lo, hi;
    searchRange(iv, lo, hi);
    const double t = minimiseOver(
        lo, hi, [&](double s) { return (evalPoint(s) - point).orthoProject(projectDirection).lengthSqrd(); });
    return evalPoint(t);
}

void AcGeCurve3d::getProjClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& projectDirection,
                                        AcGePointOnCurve3d& pntOnCrv, const AcGeTol& tol) const
{
    pntOnCrv.setCurve(*this);
    pntOnCrv.setParameter(paramOf(projClosestPointTo(point, projectDirection, tol), tol));
}

void AcGeCurve3d::getSamplePoints(int numSample, AcGePoint3dArray& pointArray) const
{
    AcGeDoubleArray params;
    getSamplePoints(numSample, pointArray, params);
}

void AcGeCurve3d::getSamplePoints(int numSample, AcGePoint3dArray& pointArray,
                                  AcGeDoubleArray& paramArray) const
{
    AcGeInterval iv;
    getInterval(iv);
    if (numSample < 1 || !iv.isBounded())
        return;
    const double lo = iv.lowerBound();
    const double step = numSample > 1 ? iv.length() / (numSample - 1) : 0.0;
    for (int i = 0; i < numSample; ++i)
    {
        // The last sample is the end parameter exactly, not lo + step * (n - 1) with its rounding.
        const double t = i == numSample - 1 && numSample > 1 ? iv.upperBound() : lo + step * i;
        pointArray.append(evalPoint(t));
        paramArray.append(t);
    }
}

bool AcGeCurve3d::hasStartPoint(AcGePoint3d& startPoint) const
{
    AcGeInterval iv;
    getInterval(iv);
    if (!iv.isBoundedBelow())
        return false;
    startPoint = evalPoint(iv.lowerBound());
    return true;
}

bool AcGeCurve3d::hasEndPoint(AcGePoint3d& endPoint) const
{
    AcGeInterval iv;
    getInterval(iv);
    if (!iv.isBoundedAbove())
        return false;
    endPoint = evalPoint(iv.upperBound());
    return true;
}

bool AcGeCurve3d::isClosed(const AcGeTol& tol) const
{
    AcGePoint3d s, e;
    return hasStartPoint(s) && hasEndPoint(e) && s.isEqualTo(e, tol);
}

double AcGeCurve3d::length(double fromParam, double toParam, double) const
{
    // Chord sum over fine steps; enough for the smooth curves here.
    constexpr int kSteps = 1024;
    double len = 0.0;
    AcGePoint3d prev = evalPoint(fromParam);
    for (int i = 1; i <= kSteps; ++i)
    {
        const AcGePoint3d p = evalPoint(fromParam + (toParam - fromParam) * i / kSteps);
        len += p.distanceTo(prev);
        prev = p;
    }
    return len;
}

AcGePoint3d AcGePointOnCurve3d::point() const
{
    return m_curve ? m_curve->evalPoint(m_param) : AcGePoint3d::kOrigin;
}

AcGeVector3d AcGePointOnCurve3d::deriv(int order) const
{
    if (!m_curve || order < 1)
        return AcGeVector3d::kIdentity;
    AcGeVector3dArray derivs;
    m_curve->evalPoint(m_param, order, derivs);
    return derivs.length() >= order ? derivs[order - 1] : AcGeVector3d::kIdentity;
}
