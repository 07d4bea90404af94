// Helpers shared by the plain entities: the axes of an entity's own plane (the platform's arbitrary-axis
// rule), transform checks, arc extents, curves through vertices, and the filing of counts, point lists and
// id lists.
#pragma once

#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcadErrorStatus.h"

#include <vector>

class AcDbDwgFiler;

namespace DbGeometry
{
// The X and Y axes of the plane with the normal, as the platform derives them (arbitrary-axis rule).
void PlaneAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis);
// The point at the angle (radians, counter-clockwise about the normal from the plane's X axis).
AcGePoint3d PointAtAngle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double angle);
// The angle of a point of the plane, in [0, 2 pi).
double AngleOfPoint(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGePoint3d& point);
// Radius-like lengths follow a transform only when it scales all directions alike.
bool ScalesUniformly(const AcGeMatrix3d& xform);
// The box of the arc from startAngle to endAngle (end > start; a full circle when end - start >= 2 pi).
void AddArcExtents(AcDbExtents& extents, const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                   double startAngle, double endAngle);
// The direction projected into the plane of the normal, as a unit vector; false when it is along the normal.
bool DirectionInPlane(const AcGeVector3d& normal, const AcGeVector3d& direction, AcGeVector3d& inPlane);
// The angle brought into [0, 2 pi).
double NormalizeAngle(double angle);

// The points common to two plain curves (lines, arcs, circles; DbCurveIntersection.cpp), appended to
// points. intType extends neither, either or both: an extended line is unbounded, an extended arc its full
// circle. Tangent curves meet once; parallel or collinear lines, concentric circles and curves that only
// cross each other's plane have no common point. eNotApplicable when either entity is of another kind.
Acad::ErrorStatus IntersectCurves(const AcDbEntity& first, const AcDbEntity& second, AcDb::Intersect intType,
                                  AcGePoint3dArray& points);

// Curves made of straight pieces through vertices (3D polylines, leaders, the stand-in's splines):
// parameter i at vertex i, the last parameter at the last vertex (or back at the first when closed).
Acad::ErrorStatus EndParamOfVertices(const std::vector<AcGePoint3d>& vertices, bool closed, double& param);
Acad::ErrorStatus PointAlongVertices(const std::vector<AcGePoint3d>& vertices, bool closed, double param,
                                     AcGePoint3d& point);

// Largest count of list items an entity accepts from a stream; a larger or negative count sets the filer
// status to eFilerError. (A damaged smaller count stops at the first failing read.)
constexpr int kMaxFiledItems = 1 << 20;
bool ReadFiledCount(AcDbDwgFiler* filer, int& count);
void WritePointList(AcDbDwgFiler* filer, const std::vector<AcGePoint3d>& points);
void ReadPointList(AcDbDwgFiler* filer, std::vector<AcGePoint3d>& points);

// How the ids of a list are filed: as objects the filing object owns, or as references to objects.
enum class IdKind
{
    kHardOwnership,
    kHardPointer,
};
// Files a list of ids, count first. A file filer leaves out erased objects: they are not saved.
void WriteIdList(AcDbDwgFiler* filer, const std::vector<AcDbObjectId>& ids, IdKind kind);
// Reads what WriteIdList wrote, one id at a time until the count or the stream ends (a damaged count cannot
// make a large list); null ids are dropped.
void ReadIdList(AcDbDwgFiler* filer, std::vector<AcDbObjectId>& ids, IdKind kind);
} // namespace DbGeometry
