// AnnotationFrame: the frame shapes both part annotations draw about their text, in the text's own frame
// (centre c, unit axes X and Y, normal N): the tag box with cut corners and the room-tag box with rounded
// corners (both 1.25 w by 1.15 h with row lines between text paragraphs), the oval, and the arrow polyline
// of leaders and up/down marks.
#pragma once

#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/adesk.h"

class AcDbEllipse;
class AcDbPolyline;
class AcGiWorldDraw;

struct AnnotationFrame
{
    AcGePoint3d center;
    AcGeVector3d xAxis;
    AcGeVector3d yAxis;
    AcGeVector3d normal;

    // The point (x, y) of the frame.
    AcGePoint3d At(double x, double y) const { return center + xAxis * x + yAxis * y; }

    // Box sizes of a text w wide and h high: box width, height and corner size.
    static double BoxWidth(double w) { return 1.25 * w; }
    static double BoxHeight(double h) { return 1.15 * h; }
    static double CornerSize(double w, double h);

    // The 9 vertices of the box with cut corners (closed by its first vertex).
    void CutCornerBoxVertices(double w, double h, AcGePoint3dArray& points) const;
    // The four corners (±W/2, ±H/2).
    void BoxCorners(double w, double h, AcGePoint3dArray& points) const;
    void DrawCutCornerBox(AcGiWorldDraw* worldDraw, double w, double h) const;
    void DrawRoundedBox(AcGiWorldDraw* worldDraw, double w, double h) const;
    // One line across the box per paragraph break, dividing it into equal rows.
    void DrawRowLines(AcGiWorldDraw* worldDraw, double w, double h, int paragraphBreaks) const;

    // The oval of (a, b) about p: radius ratio b/a within 0.01 ... 1 (above 1: ratio 1, major axis b·u);
    // false, leaving the ellipse alone, when the host refuses it as degenerate.
    static bool OvalEllipse(AcDbEllipse& ellipse, double a, double b, const AcGePoint3d& p,
                            const AcGeVector3d& u, const AcGeVector3d& normal);
};

// The number of paragraph breaks ("\P") in a text's contents.
int CountParagraphBreaks(const wchar_t* contents);

// Draws a closed or open outline as one polyline (no normal, no marker) and answers the host's result.
Adesk::Boolean DrawOutline(AcGiWorldDraw* worldDraw, const AcGePoint3dArray& points);

// Makes the lightweight polyline lie in the plane through point with the given normal (+Z for a normal of
// no length); PlaneVertex gives a point's vertex in that plane (its foot along the normal).
void SetPolylinePlane(AcDbPolyline& polyline, const AcGeVector3d& normal, const AcGePoint3d& point);
AcGePoint2d PlaneVertex(const AcDbPolyline& polyline, const AcGePoint3d& point);

// A lightweight polyline from tip to tail in the plane through tip with the given normal (the annotation's
// own plane): with an arrowhead of the given length (width 0 to length/3) when the length is below the
// distance, else one plain segment.
Adesk::Boolean DrawArrowLine(AcGiWorldDraw* worldDraw, const AcGePoint3d& tip, const AcGePoint3d& tail,
                             double headLength, const AcGeVector3d& normal);
