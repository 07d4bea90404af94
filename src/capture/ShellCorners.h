// Corners of drawn shells as the captures take them: corners of one shell that lie a hair apart are one
// corner, and a face left narrower than that hair has no area. The body capture leaves such faces out and the
// edge capture puts the edges on the merged corners, so that every captured face has width and the edges
// agree with the body (a face of no area, or a sliver only rounding keeps apart, turns into triangles of no
// width that hidden lines, tap search and visible edges would each read differently).
#pragma once

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/adesk.h"

#include <vector>

// Corners closer together than this share of their shell's extent are one corner: no part has a feature that
// small, and a gap that small is rounding or a device of the drawing code (two points kept apart only to stay
// two points of an outline).
constexpr double kSameCornerShare = 1e-8;

// Newell's normal of the loop of the given corners (indices into points): it points the way the loop turns
// counter-clockwise and its length is twice the area the loop encloses.
AcGeVector3d NewellNormal(const AcGePoint3d* points, const int* corners, int count);

// The diagonal of the box around the points; 0 for none.
double ExtentOf(const std::vector<AcGePoint3d>& points);

// For every point, the index of the first point within tolerance of it (its own index when there is none
// before it). A tolerance that is not a positive number merges nothing.
std::vector<int> CoincidentCorners(const std::vector<AcGePoint3d>& points, double tolerance);

// Whether the loop of corners encloses area: it has three corners or more and is wider than the tolerance
// (twice its area over its extent).
bool LoopHasArea(const std::vector<AcGePoint3d>& points, const std::vector<int>& corners, double tolerance);

// A shell's vertices under a transform, and for every vertex the first one it coincides with.
struct PlacedShell
{
    std::vector<AcGePoint3d> points;
    std::vector<int> same;
    double tolerance = 0.0; // how near corners coincide, and how narrow a face is of no area
};

PlacedShell PlaceShell(const AcGeMatrix3d& transform, Adesk::UInt32 vertexCount, const AcGePoint3d* vertices);
