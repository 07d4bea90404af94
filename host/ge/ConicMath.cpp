// Closed-form line-ellipse and circle-circle intersections in the plane of the conic.
#include "ge/ConicMath.h"

#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <algorithm>
#include <cmath>

namespace GeConic
{
namespace
{
// Distance-like gap between a point of the plane with unit-circle coordinates (x, y) and the ellipse.
double radialGap(const Ellipse& e, double x, double y)
{
    return std::fabs(std::hypot(x, y) - 1.0) * std::max(std::fabs(e.a), std::fabs(e.b));
}
} // namespace

int intersectLine(const Ellipse& e, const AcGePoint3d& point, const AcGeVector3d& dir, const AcGeTol& tol,
                  AcGePoint3d (&hits)[2])
{
    if (dir.isZeroLength(tol) || e.a == 0.0 || e.b == 0.0)
        return 0;
    const AcGeVector3d n = e.u.crossProduct(e.v);
    const AcGeVector3d q = point - e.center;
    if (!dir.isPerpendicularTo(n, tol))
    {
        // Through the plane: one candidate, kept when it lies on the ellipse.
        const AcGePoint3d x = point + dir * (-q.dotProduct(n) / dir.dotProduct(n));
        const AcGeVector3d w = x - e.center;
        if (radialGap(e, w.dotProduct(e.u) / e.a, w.dotProduct(e.v) / e.b) > tol.equalPoint())
            return 0;
        hits[0] = x;
        return 1;
    }
    if (std::fabs(q.dotProduct(n)) > tol.equalPoint())
        return 0;
    // In the plane: the unit circle in coordinates scaled by the semi-axes, x(s)^2 + y(s)^2 = 1.
    const double x0 = q.dotProduct(e.u) / e.a, dx = dir.dotProduct(e.u) / e.a;
    const double y0 = q.dotProduct(e.v) / e.b, dy = dir.dotProduct(e.v) / e.b;
    const double A = dx * dx + dy * dy;
    const double B = 2.0 * (x0 * dx + y0 * dy);
    const double C = x0 * x0 + y0 * y0 - 1.0;
    const double foot = -B / (2.0 * A);
    const double disc = B * B - 4.0 * A * C;
    if (disc < 0.0)
    {
        // Missing by no more than the tolerance counts as touching.
        if (radialGap(e, x0 + dx * foot, y0 + dy * foot) > tol.equalPoint())
            return 0;
        hits[0] = point + dir * foot;
        return 1;
    }
    const double half = std::sqrt(disc) / (2.0 * A);
    if (2.0 * half * dir.length() <= tol.equalPoint())
    {
        hits[0] = point + dir * foot;
        return 1;
    }
    hits[0] = point + dir * (foot - half);
    hits[1] = point + dir * (foot + half);
    return 2;
}

int intersectCircles(const AcGePoint3d& c1, const AcGeVector3d& n1, double r1, const AcGePoint3d& c2,
                     const AcGeVector3d& n2, double r2, const AcGeTol& tol, AcGePoint3d (&hits)[2])
{
    const AcGePlane plane1(c1, n1);
    const AcGePlane plane2(c2, n2);
    AcGePoint3d o;
    AcGeVector3d u, v;
    plane1.getCoordSystem(o, u, v);
    const Ellipse circle1{c1, u, v, r1, r1};
    if (!n1.isParallelTo(n2, tol))
    {
        // Different planes: the circles can only meet on the planes' common line.
        AcGeLine3d common;
        if (!plane1.intersectWith(plane2, common, tol))
            return 0;
        AcGePoint3d onFirst[2];
        int count = 0;
        const int found = intersectLine(circle1, common.pointOnLine(), common.direction(), tol, onFirst);
        for (int i = 0; i < found; ++i)
            if (std::fabs(onFirst[i].distanceTo(c2) - std::fabs(r2)) <= tol.equalPoint())
                hits[count++] = onFirst[i];
        return count;
    }
    if (!plane1.isOn(c2, tol))
        return 0;
    const AcGeVector3d d = c2 - c1;
    const double dist = d.length();
    if (dist <= tol.equalPoint())
        return 0;
    const double R1 = std::fabs(r1), R2 = std::fabs(r2);
    if (dist > R1 + R2 + tol.equalPoint() || dist < std::fabs(R1 - R2) - tol.equalPoint())
        return 0;
    // Radical line at distance a from c1 along d; half chord h across it.
    const double a = (dist * dist + R1 * R1 - R2 * R2) / (2.0 * dist);
    const double h = std::sqrt(std::max(0.0, R1 * R1 - a * a));
    const AcGeVector3d along = d / dist;
    const AcGePoint3d base = c1 + along * a;
    if (h <= 0.5 * tol.equalPoint())
    {
        hits[0] = base;
        return 1;
    }
    const AcGeVector3d across = n1.normal().crossProduct(along);
    hits[0] = base + across * h;
    hits[1] = base - across * h;
    return 2;
}

AcGeEntity3d* orthoProjectArc(const Ellipse& e, double startAngle, double endAngle, const AcGePlane& plane,
                              const AcGeTol& tol)
{
    const AcGeMatrix3d m = AcGeMatrix3d::projection(plane, plane.normal());
    const AcGeVector3d p = m * (e.u * e.a);
    const AcGeVector3d q = m * (e.v * e.b);
    if (!p.isZeroLength(tol) && !q.isZeroLength(tol) && !p.isParallelTo(q, tol))
    {
        auto* arc = new AcGeEllipArc3d(e.center, e.u, e.v, e.a, e.b, startAngle, endAngle);
        arc->transformBy(m);
        return arc;
    }
    // Edge-on: the points c + d f(t), f(t) = p.d cos t + q.d sin t along the one image direction d. The
    // extremes of f over the arc are at its ends or where f' = 0 (t* = atan2(q.d, p.d), t* + pi, ...).
    const AcGeVector3d d = (p.length() >= q.length() ? p : q).normal();
    if (d.isZeroLength(tol))
        return nullptr;
    const double a = p.dotProduct(d), b = q.dotProduct(d);
    auto f = [&](double t) { return a * std::cos(t) + b * std::sin(t); };
    double lo = std::min(f(startAngle), f(endAngle));
    double hi = std::max(f(startAngle), f(endAngle));
    const double tStar = std::atan2(b, a);
    for (double t = tStar + AcGe::kPi * std::ceil((startAngle - tStar) / AcGe::kPi); t <= endAngle;
         t += AcGe::kPi)
    {
        lo = std::min(lo, f(t));
        hi = std::max(hi, f(t));
    }
    if (hi - lo <= tol.equalPoint())
        return nullptr;
    const AcGePoint3d c = m * e.center;
    return new AcGeLineSeg3d(c + d * lo, c + d * hi);
}
} // namespace GeConic
