// GiTessellator: turns one display-list item into world-coordinate line runs and faces (circles and arcs
// as chords of at most 5 degrees), for the renderer and for the display list's extents. Malformed input
// (short face lists, indices outside the vertex list) yields what is well formed and nothing else.
#pragma once

#include "ge/AcGePoint3d.h"
#include "gi/GiDisplayList.h"

#include <vector>

// A planar face: its outer loop first, then its holes.
struct GiFace
{
    std::vector<std::vector<AcGePoint3d>> loops;
};

struct GiShape
{
    // Runs of connected points; a run of one point is a dot.
    std::vector<std::vector<AcGePoint3d>> lines;
    std::vector<GiFace> faces;
    // Points that bound the item without being drawn as lines (the box of a text).
    std::vector<AcGePoint3d> boundsOnly;
};

// Appends the item's shape in world coordinates. Infinite lines and eye or device coordinate
// primitives have no world shape and add nothing.
void GiTessellate(const GiDisplayItem& item, GiShape& shape);

// The points of an arc about centre, from centre + startVector (its length is the radius) turning
// sweepAngle radians counter-clockwise about normal; chords of at most 5 degrees, both ends included.
std::vector<AcGePoint3d> GiArcPoints(const AcGePoint3d& center, const AcGeVector3d& normal,
                                     const AcGeVector3d& startVector, double sweepAngle);

// Newell's normal of a loop, unit length; zero for a degenerate loop.
AcGeVector3d GiLoopNormal(const std::vector<AcGePoint3d>& loop);

// The circle through three points: false when they are (nearly) collinear or two coincide.
bool GiCircleThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGePoint3d& center,
                     AcGeVector3d& normal, double& radius);
