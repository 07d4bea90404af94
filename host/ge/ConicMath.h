// The shared core of the circular and elliptical arcs: intersections of full circles and ellipses with
// lines and with each other (before any bounds apply), and orthogonal projection onto a plane. Internal
// to the geometry library.
#pragma once

#include "ge/AcGePoint3d.h"

class AcGeEntity3d;
class AcGePlane;

namespace GeConic
{
// A full ellipse center + a cos(t) u + b sin(t) v, with u and v perpendicular unit vectors.
struct Ellipse
{
    AcGePoint3d center;
    AcGeVector3d u;
    AcGeVector3d v;
    double a;
    double b;
};

// Points where the unbounded line point + s dir meets the ellipse; answers how many (0 to 2). A line in
// the ellipse's plane may cross it twice or touch it once (roots closer than tol.equalPoint() merge); a
// line through the plane meets it at most once.
int intersectLine(const Ellipse& e, const AcGePoint3d& point, const AcGeVector3d& dir, const AcGeTol& tol,
                  AcGePoint3d (&hits)[2]);

// Points common to two full circles (0 to 2; none for concentric or parallel, non-coplanar circles).
int intersectCircles(const AcGePoint3d& c1, const AcGeVector3d& n1, double r1, const AcGePoint3d& c2,
                     const AcGeVector3d& n2, double r2, const AcGeTol& tol, AcGePoint3d (&hits)[2]);

// A new curve: the orthogonal projection onto the plane of the arc of the ellipse from startAngle to
// endAngle: an elliptical arc, or a segment when the ellipse is seen edge-on; null when it projects to
// a point.
AcGeEntity3d* orthoProjectArc(const Ellipse& e, double startAngle, double endAngle, const AcGePlane& plane,
                              const AcGeTol& tol);
} // namespace GeConic
