// AcGeCurve3d: nearest-point queries and sampling that work for any bounded curve through evalPoint.
#include "ge/AcGeCurve3d.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePointOnCurve3d.h"

#include <algorithm>
#include <cmath>

namespace
{
// Samples taken over the interval before refining; enough to separate the local minima of the arcs,
// ellipses and splines used here.
constexpr int kSearchSamples = 128;
constexpr int kNewtonSteps = 20;
// Steps of the search for a parameter at an arc length (Newton, falling back on bisection).
constexpr int kLengthSteps = 100;

// Parameter of the curve point nearest to target, measured after removing the component along
// direction (a zero direction measures plain distance), over [lo, hi]. The best of the samples is
// polished by Newton steps on d/dt |P(t) - target|^2 = 0, kept within the neighbouring samples, which
// reaches full precision where a search on the distance alone stalls near the square root of it.
double nearestParam(const AcGeCurve3d& curve, double lo, double hi, const AcGePoint3d& target,
                    const AcGeVector3d& direction)
{
    const bool project = !direction.isZeroLength();
    auto flat = [&](const AcGeVector3d& v) { return project ? v.orthoProject(direction) : v; };
    auto distance2 = [&](double t) { return flat(curve.evalPoint(t) - target).lengthSqrd(); };

    const double step = (hi - lo) / kSearchSamples;
    int best = 0;
    double bestValue = distance2(lo);
    for (int i = 1; i <= kSearchSamples; ++i)
    {
        const double v = distance2(lo + step * i);
        if (v < bestValue)
        {
            bestValue = v;
            best = i;
        }
    }
    const double a = lo + step * (best > 0 ? best - 1 : 0);
    const double b = best < kSearchSamples ? lo + step * (best + 1) : hi;
    double t = best < kSearchSamples ? lo + step * best : hi;
    AcGeVector3dArray derivs;
    for (int i = 0; i < kNewtonSteps; ++i)
    {
        const AcGeVector3d d = flat(curve.evalPoint(t, 2, derivs) - target);
        const AcGeVector3d d1 = flat(derivs[0]);
        const AcGeVector3d d2 = flat(derivs[1]);
        const double g1 = d.dotProduct(d1);
        const double g2 = d1.dotProduct(d1) + d.dotProduct(d2);
        if (!(g2 > 0.0))
            break;
        const double next = std::clamp(t - g1 / g2, a, b);
        const bool settled = std::fabs(next - t) <= 1e-15 * (1.0 + std::fabs(t));
        t = next;
        if (settled)
            break;
    }
    return distance2(t) <= bestValue ? t : lo + step * best;
}

// Bounds for the search: unbounded ends are cut to a wide range around the defined one.
void searchRange(const AcGeInterval& iv, double& lo, double& hi)
{
    constexpr double kReach = 1e6;
    lo = iv.isBoundedBelow() ? iv.lowerBound() : (iv.isBoundedAbove() ? iv.upperBound() : 0.0) - kReach;
    hi = iv.isBoundedAbove() ? iv.upperBound() : (iv.isBoundedBelow() ? iv.lowerBound() : 0.0) + kReach;
}

double nearestParam(const AcGeCurve3d& curve, const AcGePoint3d& target, const AcGeVector3d& direction)
{
    AcGeInterval iv;
    curve.getInterval(iv);
    double lo, hi;
    searchRange(iv, lo, hi);
    return nearestParam(curve, lo, hi, target, direction);
}
} // namespace

double AcGeCurve3d::paramOf(const AcGePoint3d& point, const AcGeTol&) const
{
    return nearestParam(*this, point, AcGeVector3d::kIdentity);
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
    return evalPoint(nearestParam(*this, point, projectDirection));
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

AcGeEntity3d* AcGeCurve3d::orthoProject(const AcGePlane& projectionPlane, const AcGeTol&) const
{
    // Exact for curves whose transformBy is exact under any affine matrix (the splines).
    AcGeEntity3d* projected = copy();
    projected->transformBy(AcGeMatrix3d::projection(projectionPlane, projectionPlane.normal()));
    return projected;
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

double AcGeCurve3d::paramAtLength(double datumParam, double length, bool posParamDir, double tol) const
{
    AcGeInterval interval;
    getInterval(interval);
    // Search between the datum and the curve's end in the chosen direction (a unit of parameter per unit
    // of length beyond, for an unbounded end), by Newton steps on the arc length kept inside a bracket
    // that bisection narrows whenever a step would leave it.
    const double sign = posParamDir ? 1.0 : -1.0;
    double lo = datumParam;
    double hi = posParamDir ? (interval.isBoundedAbove() ? interval.upperBound() : datumParam + length)
                            : (interval.isBoundedBelow() ? interval.lowerBound() : datumParam - length);
    const auto along = [&](double t)
    { return sign * (t - datumParam) >= 0.0 ? this->length(datumParam, t) : 0.0; };
    if (!(length > 0.0))
        return datumParam;
    if (along(hi) <= length)
        return hi;
    double t = datumParam + sign * std::min(length, std::fabs(hi - datumParam));
    AcGeVector3dArray derivs;
    for (int i = 0; i < kLengthSteps; ++i)
    {
        const double error = along(t) - length;
        if (std::fabs(error) <= tol)
            return t;
        // Keep the bracket [lo, hi] (in the search direction) around the answer.
        if (error > 0.0)
            hi = t;
        else
            lo = t;
        evalPoint(t, 1, derivs);
        const double speed = derivs[0].length();
        double next = speed > 0.0 ? t - sign * error / speed : (lo + hi) / 2.0;
        if (!(sign * (next - lo) > 0.0 && sign * (hi - next) > 0.0))
            next = (lo + hi) / 2.0;
        t = next;
    }
    return t;
}

bool AcGeCurve3d::orderAngles(double& startAngle, double& endAngle)
{
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle))
        return false;
    if (endAngle < startAngle)
        endAngle += AcGe::kTwoPi * std::ceil((startAngle - endAngle) / AcGe::kTwoPi);
    return true;
}

bool AcGeCurve3d::keepCommon(const AcGeCurve3d& a, const AcGeCurve3d& b, const AcGePoint3d* candidates,
                             int count, int& numInt, AcGePoint3d& p1, AcGePoint3d& p2, const AcGeTol& tol)
{
    numInt = 0;
    for (int i = 0; i < count; ++i)
    {
        if (!a.isOn(candidates[i], tol) || !b.isOn(candidates[i], tol))
            continue;
        (numInt == 0 ? p1 : p2) = candidates[i];
        ++numInt;
    }
    return numInt > 0;
}

AcGePoint3d AcGeCurve3d::evalEllipse(const AcGePoint3d& center, const AcGeVector3d& u, const AcGeVector3d& v,
                                     double t, int numDeriv, AcGeVector3dArray& derivs)
{
    derivs.removeAll();
    for (int k = 1; k <= numDeriv; ++k)
    {
        const double a = t + k * AcGe::kHalfPi;
        derivs.append(u * std::cos(a) + v * std::sin(a));
    }
    return center + u * std::cos(t) + v * std::sin(t);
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
