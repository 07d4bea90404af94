// The frame shapes of the part annotations: boxes, row lines, ovals and arrow lines.
#include "annotation/AnnotationFrame.h"

#include "db/AcDbEllipse.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"

#include <algorithm>
#include <cwchar>

namespace
{
// Turns a text's width and height into strokes in the text's own plane: the sizes are scaled to a
// box, its points are placed through At, and the shapes go to the draw geometry. Vertex lists are
// built apart from drawing, so the cut-corner outline can be had without a draw context. For an
// arrow, the polyline's plane must be set before vertices are added, because PlaneVertex reads the
// normal back from the polyline.
constexpr double kCornerFraction = 0.125;
constexpr double kMinimumOvalRatio = 0.01;
constexpr double kQuarterTurn = 1.57079632679489661923;

Adesk::Boolean DrawSegment(AcGiWorldDraw* worldDraw, const AcGePoint3d& from, const AcGePoint3d& to)
{
    const AcGePoint3d points[2] = {from, to};
    return worldDraw->geometry().polyline(2, points);
}
} // namespace

// An eighth of the shorter box side: a text 10 by 4 gives a box 12.5 by 4.6 and a corner of 0.575.
// Two corners take a quarter of that side, so a straight piece is left between them.
double AnnotationFrame::CornerSize(double w, double h)
{
    return kCornerFraction * std::min(BoxWidth(w), BoxHeight(h));
}

void AnnotationFrame::CutCornerBoxVertices(double w, double h, AcGePoint3dArray& points) const
{
    const double x = BoxWidth(w) / 2.0;
    const double y = BoxHeight(h) / 2.0;
    const double r = CornerSize(w, h);
    // Emptied first so that points[0] below is this box's own first vertex even when the caller
    // reuses the array.
    points.setLogicalLength(0);
    points.append(At(-x + r, y));
    points.append(At(-x, y - r));
    points.append(At(-x, -y + r));
    points.append(At(-x + r, -y));
    points.append(At(x - r, -y));
    points.append(At(x, -y + r));
    points.append(At(x, y - r));
    points.append(At(x - r, y));
    // A polyline joins only the points it is given; without this repeat the top side would be
    // missing.
    points.append(points[0]);
}

// The corners go row by row, top left, top right, bottom left, bottom right. Joined in this order
// they would cross the box instead of outlining it.
void AnnotationFrame::BoxCorners(double w, double h, AcGePoint3dArray& points) const
{
    const double x = BoxWidth(w) / 2.0;
    const double y = BoxHeight(h) / 2.0;
    points.setLogicalLength(0);
    points.append(At(-x, y));
    points.append(At(x, y));
    points.append(At(-x, -y));
    points.append(At(x, -y));
}

void AnnotationFrame::DrawCutCornerBox(AcGiWorldDraw* worldDraw, double w, double h) const
{
    AcGePoint3dArray points;
    CutCornerBoxVertices(w, h, points);
    DrawOutline(worldDraw, points);
}

void AnnotationFrame::DrawRoundedBox(AcGiWorldDraw* worldDraw, double w, double h) const
{
    const double x = BoxWidth(w) / 2.0;
    const double y = BoxHeight(h) / 2.0;
    const double r = CornerSize(w, h);
    DrawSegment(worldDraw, At(-x, y - r), At(-x, -y + r));
    DrawSegment(worldDraw, At(-x + r, -y), At(x - r, -y));
    DrawSegment(worldDraw, At(x, -y + r), At(x, y - r));
    DrawSegment(worldDraw, At(x - r, y), At(-x + r, y));
    // Each arc starts at the given axis direction and sweeps a quarter turn about the normal. This
    // one runs from the top side's left end to the left side's upper end; the next three start a
    // quarter turn further on each time.
    worldDraw->geometry().circularArc(At(-x + r, y - r), r, normal, yAxis, kQuarterTurn);
    worldDraw->geometry().circularArc(At(-x + r, -y + r), r, normal, -xAxis, kQuarterTurn);
    worldDraw->geometry().circularArc(At(x - r, -y + r), r, normal, -yAxis, kQuarterTurn);
    worldDraw->geometry().circularArc(At(x - r, y - r), r, normal, xAxis, kQuarterTurn);
}

void AnnotationFrame::DrawRowLines(AcGiWorldDraw* worldDraw, double w, double h, int paragraphBreaks) const
{
    if (paragraphBreaks < 1)
        return;
    const double x = BoxWidth(w) / 2.0;
    const double height = BoxHeight(h);
    for (int i = 1; i <= paragraphBreaks; ++i)
    {
        // A height of 4.6 with 2 breaks gives lines at about 0.77 and -0.77, which makes three
        // rows of about 1.53.
        const double y = height / 2.0 - i * height / (paragraphBreaks + 1);
        DrawSegment(worldDraw, At(-x, y), At(x, y));
    }
}

bool AnnotationFrame::OvalEllipse(AcDbEllipse& ellipse, double a, double b, const AcGePoint3d& p,
                                  const AcGeVector3d& u, const AcGeVector3d& normal)
{
    // A zero a gets a ratio above 1 so that the branch below takes b for the axis. With a = 4, b =
    // 2 the ratio is 0.5 on an axis of 4; with a = 2, b = 3 the result is a circle of radius 3.
    double ratio = a != 0.0 ? b / a : 2.0;
    AcGeVector3d major = u * a;
    if (ratio > 1.0)
    {
        ratio = 1.0;
        major = u * b;
    }
    ratio = std::max(ratio, kMinimumOvalRatio);
    return ellipse.set(p, normal, major, ratio) == Acad::eOk;
}

int CountParagraphBreaks(const wchar_t* contents)
{
    int count = 0;
    // Stepping over both characters of a match keeps it from being found again. "A\PB\PC" counts
    // 2, and a null text counts 0.
    for (const wchar_t* found = contents; found != nullptr && (found = std::wcsstr(found, L"\\P")) != nullptr;
         found += 2)
        ++count;
    return count;
}

Adesk::Boolean DrawOutline(AcGiWorldDraw* worldDraw, const AcGePoint3dArray& points)
{
    return worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr());
}

void SetPolylinePlane(AcDbPolyline& polyline, const AcGeVector3d& normal, const AcGePoint3d& point)
{
    // The normal comes first, since the elevation is the point's height along the normal the
    // polyline then holds.
    polyline.setNormal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal);
    polyline.setElevation((AcGeMatrix3d::worldToPlane(polyline.normal()) * point).z);
}

AcGePoint2d PlaneVertex(const AcDbPolyline& polyline, const AcGePoint3d& point)
{
    const AcGePoint3d inPlane = AcGeMatrix3d::worldToPlane(polyline.normal()) * point;
    return AcGePoint2d(inPlane.x, inPlane.y);
}

Adesk::Boolean DrawArrowLine(AcGiWorldDraw* worldDraw, const AcGePoint3d& tip, const AcGePoint3d& tail,
                             double headLength, const AcGeVector3d& normal)
{
    const double distance = tip.distanceTo(tail);
    AcDbPolyline line;
    SetPolylinePlane(line, normal, tip);
    unsigned int index = 0;
    if (headLength < distance)
    {
        // A non-negative head shorter than the distance means the distance is not zero, so the
        // division holds. With distance 10 and head 3, the neck lies 3 from the tip and the width
        // there is 1.
        const AcGePoint3d neck = tip + (tail - tip) * (headLength / distance);
        line.addVertexAt(index++, PlaneVertex(line, tip), 0.0, 0.0, headLength / 3.0);
        line.addVertexAt(index++, PlaneVertex(line, neck));
    }
    else
    {
        line.addVertexAt(index++, PlaneVertex(line, tip));
    }
    line.addVertexAt(index, PlaneVertex(line, tail));
    return worldDraw->geometry().pline(line);
}
