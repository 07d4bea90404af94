// Plane axes, angles and arc extents of the plain entities.
#include "db/DbGeometry.h"

#include "db/AcDbDwgFiler.h"
#include "ge/AcGe.h"

#include <cmath>

namespace DbGeometry
{
void PlaneAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis)
{
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal);
    xAxis = toWorld.getCsXAxis();
    yAxis = toWorld.getCsYAxis();
}

// Turns the angle in the axes PlaneAxes derives from the normal, so it and AngleOfPoint undo each
// other only while both take their axes from there.
AcGePoint3d PointAtAngle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double angle)
{
    AcGeVector3d x, y;
    PlaneAxes(normal, x, y);
    return center + x * (radius * std::cos(angle)) + y * (radius * std::sin(angle));
}

// Any part of the offset along the normal drops out of the two dot products, so a point off the
// plane gets the angle of its projection. At the center itself atan2(0, 0) yields 0.
double AngleOfPoint(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGePoint3d& point)
{
    AcGeVector3d x, y;
    PlaneAxes(normal, x, y);
    const AcGeVector3d d = point - center;
    return NormalizeAngle(std::atan2(d.dotProduct(y), d.dotProduct(x)));
}

bool DirectionInPlane(const AcGeVector3d& normal, const AcGeVector3d& direction, AcGeVector3d& inPlane)
{
    // Removes the part along the normal, which is exact only for a normal of unit length. When
    // nothing is left the function returns false and inPlane keeps its old value.
    const AcGeVector3d projected = direction - normal * direction.dotProduct(normal);
    if (projected.isZeroLength())
        return false;
    inPlane = projected.normal();
    return true;
}

bool ScalesUniformly(const AcGeMatrix3d& xform)
{
    return xform.isUniScaledOrtho();
}

double NormalizeAngle(double angle)
{
    // An infinite or NaN angle becomes 0, since fmod would otherwise hand a NaN on to the callers.
    if (!std::isfinite(angle))
        return 0.0;
    double a = std::fmod(angle, AcGe::kTwoPi);
    if (a < 0.0)
        a += AcGe::kTwoPi;
    // A tiny negative angle such as -1e-20 rounds to exactly 2 pi after the addition above; it is
    // folded to 0 so that the upper bound stays excluded.
    return a >= AcGe::kTwoPi ? 0.0 : a;
}

void AddArcExtents(AcDbExtents& extents, const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                   double startAngle, double endAngle)
{
    const double sweep = endAngle - startAngle;
    // Both ends always count, because an arc lying between two extremes reaches its box only
    // there.
    extents.addPoint(PointAtAngle(center, normal, radius, startAngle));
    extents.addPoint(PointAtAngle(center, normal, radius, endAngle));
    AcGeVector3d x, y;
    PlaneAxes(normal, x, y);
    // Along each world axis k the arc's coordinate is c + r (x_k cos t + y_k sin t): extreme at
    // t = atan2(y_k, x_k) and that plus pi, when inside the sweep.
    for (int k = 0; k < 3; ++k)
    {
        const double base = std::atan2(y[static_cast<unsigned>(k)], x[static_cast<unsigned>(k)]);
        for (double t : {base, base + AcGe::kPi})
        {
            // Measuring from startAngle makes the test work across the zero angle. With normal Z,
            // start 3 pi/2 and end 5 pi/2 the sweep is pi: on world X, t = 0 gives offset pi/2 and
            // is added, while t = pi gives 3 pi/2 and is skipped.
            const double offset = NormalizeAngle(t - startAngle);
            if (sweep >= AcGe::kTwoPi || offset <= sweep)
                extents.addPoint(PointAtAngle(center, normal, radius, startAngle + offset));
        }
    }
}
Acad::ErrorStatus EndParamOfVertices(const std::vector<AcGePoint3d>& vertices, bool closed, double& param)
{
    if (vertices.empty())
        return Acad::eDegenerateGeometry;
    // A closed curve has one more piece, from the last vertex back to the first: four vertices end
    // at 3 when open and at 4 when closed.
    param = static_cast<double>(closed ? vertices.size() : vertices.size() - 1);
    return Acad::eOk;
}

Acad::ErrorStatus PointAlongVertices(const std::vector<AcGePoint3d>& vertices, bool closed, double param,
                                     AcGePoint3d& point)
{
    double end = 0.0;
    // Written as a negated range test so that a NaN parameter is refused too. An empty list fails
    // in EndParamOfVertices, so the indexing below has at least one vertex.
    if (EndParamOfVertices(vertices, closed, end) != Acad::eOk || !(param >= 0.0 && param <= end))
        return Acad::eInvalidInput;
    const auto index = static_cast<size_t>(std::floor(param));
    // The end parameter has no piece after it to interpolate on, so its vertex is returned
    // directly.
    if (static_cast<double>(index) >= end)
    {
        point = vertices[closed ? 0 : vertices.size() - 1];
        return Acad::eOk;
    }
    const AcGePoint3d& a = vertices[index];
    // The modulo leads the closing piece back to vertex 0: with four closed vertices, 3.5 lies
    // halfway between vertices 3 and 0. In an open list 2.25 lies a quarter of the way from vertex
    // 2 to 3.
    const AcGePoint3d& b = vertices[(index + 1) % vertices.size()];
    point = a + (b - a) * (param - static_cast<double>(index));
    return Acad::eOk;
}

bool ReadFiledCount(AcDbDwgFiler* filer, int& count)
{
    Adesk::Int32 stored = 0;
    filer->readInt32(&stored);
    // Zeroed before any check, so a caller that ignores the result, as ReadPointList does, loops
    // over nothing after a failure.
    count = 0;
    if (filer->filerStatus() != Acad::eOk)
        return false;
    if (stored < 0 || stored > kMaxFiledItems)
    {
        filer->setFilerStatus(Acad::eFilerError);
        return false;
    }
    count = stored;
    return true;
}

void WritePointList(AcDbDwgFiler* filer, const std::vector<AcGePoint3d>& points)
{
    filer->writeInt32(static_cast<Adesk::Int32>(points.size()));
    for (const AcGePoint3d& p : points)
        filer->writePoint3d(p);
}

void ReadPointList(AcDbDwgFiler* filer, std::vector<AcGePoint3d>& points)
{
    points.clear();
    int count = 0;
    ReadFiledCount(filer, count);
    for (int i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        AcGePoint3d p;
        filer->readPoint3d(&p);
        points.push_back(p);
    }
}

void WriteIdList(AcDbDwgFiler* filer, const std::vector<AcDbObjectId>& ids, IdKind kind)
{
    const bool dropErased = filer->filerType() == AcDb::kFileFiler;
    Adesk::Int32 count = 0;
    // This pass must skip by the same test as the writing loop below; otherwise the filed count
    // would not match the ids after it and a reader would lose its place.
    for (const AcDbObjectId& id : ids)
        count += (dropErased && id.isErased()) ? 0 : 1;
    filer->writeInt32(count);
    for (const AcDbObjectId& id : ids)
    {
        if (dropErased && id.isErased())
            continue;
        if (kind == IdKind::kHardOwnership)
            filer->writeHardOwnershipId(id);
        else
            filer->writeHardPointerId(id);
    }
}

void ReadIdList(AcDbDwgFiler* filer, std::vector<AcDbObjectId>& ids, IdKind kind)
{
    ids.clear();
    Adesk::Int32 count = 0;
    filer->readInt32(&count);
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        AcDbObjectId id;
        if (kind == IdKind::kHardOwnership)
        {
            // Each kind is read through its own id type and then kept as a plain id, so kind must
            // be the one the list was written with.
            AcDbHardOwnershipId owned;
            filer->readHardOwnershipId(&owned);
            id = owned;
        }
        else
        {
            AcDbHardPointerId pointer;
            filer->readHardPointerId(&pointer);
            id = pointer;
        }
        // The status is checked again after the read, so the id of a failed read is not kept.
        if (!id.isNull() && filer->filerStatus() == Acad::eOk)
            ids.push_back(id);
    }
}
} // namespace DbGeometry
