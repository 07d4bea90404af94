// Output callbacks of the modeler: Body::triangulate reports each output polygon to an
// OutputTriangleCallback, Body::hideDisplay reports visible and hidden polylines to an
// OutputPolylineCallback.
#pragma once

#include "modeler/AModelerFace.h"

namespace AModeler
{
class OutputTriangleCallback
{
public:
    virtual ~OutputTriangleCallback() = default;
    // One output polygon (a triangle, or a convex quadrilateral when asked for): edge i starts at corner i,
    // so the corners are the edges' start points in order. The edges live only during the call.
    virtual void outputTriangle(Edge* edges[], int count) = 0;
    // The same polygons as triangle strips (points p0 p1 p2, then each further point makes a triangle with
    // the two before it); used when the caller asks for strips.
    virtual void outputTriStrip(const Point3d points[], int count)
    {
        (void)points;
        (void)count;
    }
};

class OutputPolylineCallback
{
public:
    virtual ~OutputPolylineCallback() = default;
    // One polyline of count points in model coordinates. edges[i] is the body edge that segment i lies on
    // (null where none); bulges are all 0 for a faceted body. closed: the last point joins the first.
    // visible: true for visible lines, false for hidden ones.
    virtual void outputPolyline(Edge* edges[], const Point3d points[], const double bulges[], int count,
                                bool closed, bool visible) = 0;
    // An arc; a faceted body never reports one.
    virtual void outputArc(Edge* edge, const Point3d& center, const Point3d& start, const Point3d& end,
                           const Vector3d& normal, bool visible)
    {
        (void)edge;
        (void)center;
        (void)start;
        (void)end;
        (void)normal;
        (void)visible;
    }
};
} // namespace AModeler
