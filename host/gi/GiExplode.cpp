// GiExplode: an object's drawing recorded for explosion and turned primitive by primitive into plain
// entities.
#include "gi/GiExplode.h"

#include "db/AcDb3dSolid.h"
#include "db/AcDbCircle.h"
#include "db/AcDbFace.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/DbGeometry.h"
#include "ge/AcGe.h"
#include "ge/AcGeCircArc3d.h"
#include "gi/GiRecordingDraw.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using Points = std::vector<AcGePoint3d>;

// Adds the new entity with the exploded object's properties.
class Pieces
{
public:
    Pieces(const AcDbEntity* source, AcDbVoidPtrArray& out) : m_source(source), m_out(out) {}

    // Takes a newly allocated entity, which the caller of the explosion owns through the array.
    // The count covers only this explosion, since the array may arrive with entries in it.
    void Add(AcDbEntity* piece)
    {
        piece->setPropertiesFrom(m_source);
        m_out.append(piece);
        ++m_count;
    }
    int Count() const { return m_count; }

private:
    const AcDbEntity* m_source;
    AcDbVoidPtrArray& m_out;
    int m_count = 0;
};

AcGePoint3dArray AsArray(const Points& points)
{
    AcGePoint3dArray array;
    for (const AcGePoint3d& point : points)
        array.append(point);
    return array;
}

// A face of three or four corners is a 3D face; a larger one a region.
void AddFace(const Points& corners, Pieces& pieces)
{
    if (corners.size() == 3 || corners.size() == 4)
    {
        const AcGePoint3d& last = corners.back();
        // A triangle repeats its third corner as the fourth.
        pieces.Add(new AcDbFace(corners[0], corners[1], corners[2], corners.size() == 4 ? last : corners[2]));
        return;
    }
    if (corners.size() < 3)
        return;
    // The outline stays on the stack and is only lent to the curve array. When no region is made
    // from it, the loop below adds nothing.
    AcDb3dPolyline outline(AcDb::k3dSimplePoly, AsArray(corners), Adesk::kTrue);
    AcDbVoidPtrArray curves;
    curves.append(&outline);
    AcDbVoidPtrArray regions;
    AcDbRegion::createFromCurves(curves, regions);
    for (void* region : regions)
        pieces.Add(static_cast<AcDbRegion*>(region));
}

// An arc through three world points (a circle when closed).
void AddArc(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end, bool closed,
            Pieces& pieces)
{
    // The points are in world space already, so centre, normal and radius need no transform of
    // their own.
    const AcGeCircArc3d arc(start, middle, end);
    // The negated comparison refuses a NaN radius along with zero.
    if (!(arc.radius() > 0.0))
        return;
    if (closed)
    {
        pieces.Add(new AcDbCircle(arc.center(), arc.normal(), arc.radius()));
        return;
    }
    // Both angles are taken about the normal the three points gave, the same one the arc entity
    // receives.
    const double from = DbGeometry::AngleOfPoint(arc.center(), arc.normal(), start);
    const double to = DbGeometry::AngleOfPoint(arc.center(), arc.normal(), end);
    pieces.Add(new AcDbArc(arc.center(), arc.normal(), arc.radius(), from, to));
}

// The point of the circle about centre at the angle from the start vector, in the item's own coordinates.
AcGePoint3d AlongArc(const GiDisplayItem& item, double angle)
{
    // The start vector may lean out of the circle's plane and have any length: its part along the
    // normal is removed and the rest scaled to the radius. With normal (0,0,1), radius 2 and
    // direction (3,0,5), angle 0 gives the centre plus (2,0,0).
    AcGeVector3d start = item.direction;
    const AcGeVector3d normal = item.normal.normal();
    start = (start - normal * normal.dotProduct(start)).normal() * item.radius;
    return item.points[0] + start.rotateBy(angle, normal);
}

// Most cases use the transformed points. kCircle and kArc work out theirs in model coordinates
// first, because the item keeps radius, normal and direction untransformed.
void Convert(const GiDisplayItem& item, Pieces& pieces)
{
    const Points points = item.worldPoints();
    const AcGeMatrix3d& toWorld = item.modelToWorld;
    switch (item.primitive)
    {
    case GiPrimitive::kPolyline:
        if (points.size() == 2)
            pieces.Add(new AcDbLine(points[0], points[1]));
        else if (points.size() > 2)
            pieces.Add(new AcDb3dPolyline(AcDb::k3dSimplePoly, AsArray(points)));
        return;
    case GiPrimitive::kPolygon:
        if (points.size() > 2)
            pieces.Add(new AcDb3dPolyline(AcDb::k3dSimplePoly, AsArray(points), Adesk::kTrue));
        return;
    case GiPrimitive::kCircle3P:
        if (points.size() == 3)
            AddArc(points[0], points[1], points[2], true, pieces);
        return;
    case GiPrimitive::kArc3P:
        if (points.size() == 3)
            AddArc(points[0], points[1], points[2], false, pieces);
        return;
    case GiPrimitive::kCircle:
    case GiPrimitive::kArc:
    {
        if (points.empty() || !(item.radius > 0.0) || item.normal.isZeroLength())
            return;
        // A sweep of a full turn or more, in either direction, becomes a circle.
        const bool circle =
            item.primitive == GiPrimitive::kCircle || std::fabs(item.sweepAngle) >= AcGe::kTwoPi;
        const double sweep = circle ? AcGe::kTwoPi : item.sweepAngle;
        // A circle item carries no start vector, so a vector perpendicular to its normal serves.
        const AcGeVector3d start =
            item.primitive == GiPrimitive::kCircle ? item.normal.perpVector() : item.direction;
        GiDisplayItem along = item;
        along.direction = start;
        // An arc is sampled at its start, middle and end: a sweep of π gives 0, π/2 and π. A
        // circle takes 0, π and 3π/2, because its end at 2π would fall on its start and leave only
        // two distinct points.
        AddArc(toWorld * AlongArc(along, 0.0), toWorld * AlongArc(along, sweep / 2.0),
               toWorld * AlongArc(along, circle ? sweep * 0.75 : sweep), circle, pieces);
        return;
    }
    case GiPrimitive::kShell:
        for (size_t p = 0; p < item.faceList.size();)
        {
            // A negative count marks a hole loop; its absolute value still tells how many indices
            // follow.
            const int count = std::abs(item.faceList[p]);
            Points corners;
            // The last index must lie inside the list: with 5 entries, a count of 4 at p = 0
            // passes, since 0 + 4 < 5.
            bool valid = item.faceList[p] > 0 && p + static_cast<size_t>(count) < item.faceList.size();
            for (int k = 1; valid && k <= count; ++k)
            {
                const int index = item.faceList[p + static_cast<size_t>(k)];
                valid = index >= 0 && static_cast<size_t>(index) < points.size();
                if (valid)
                    corners.push_back(points[static_cast<size_t>(index)]);
            }
            if (valid)
                AddFace(corners, pieces);
            // Steps over the count and its indices for skipped faces too, so the next pass starts
            // on a count. A zero count still advances by one.
            p += static_cast<size_t>(count) + 1;
        }
        return;
    case GiPrimitive::kMesh:
        // Adding one to the row, not subtracting one from the unsigned rows, keeps an empty mesh
        // from wrapping round.
        for (Adesk::UInt32 row = 0; row + 1 < item.rows; ++row)
            for (Adesk::UInt32 column = 0; column + 1 < item.columns; ++column)
            {
                // The corners go round the cell: with 3 columns, the first cell takes points 0, 1,
                // 4 and 3. The test on the farthest index skips cells the point list does not
                // reach.
                const size_t e = static_cast<size_t>(row) * item.columns + column;
                if (e + item.columns + 1 < points.size())
                    AddFace(
                        {points[e], points[e + 1], points[e + item.columns + 1], points[e + item.columns]},
                        pieces);
            }
        return;
    default:
        return;
    }
}
} // namespace

Acad::ErrorStatus GiExplodeThroughGraphics(const AcDbEntity* entity, AcDbVoidPtrArray& entitySet)
{
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    GiRegenOptions options;
    options.regenType = kAcGiForExplode;
    const GiDisplayList list = RecordDrawable(const_cast<AcDbEntity*>(entity), AcGeVector3d::kZAxis, options);
    Pieces pieces(entity, entitySet);
    for (const GiDisplayItem& item : list)
        Convert(item, pieces);
    return pieces.Count() > 0 ? Acad::eOk : Acad::eNotApplicable;
}
