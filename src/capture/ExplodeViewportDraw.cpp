// Explode capture: every entity is made on the host heap, put on the traits' layer and colour (whatever the
// host answers) and listed in the owner's m_entities. Points pass through the current model transform.
#include "capture/ExplodeViewportDraw.h"

#include "db/AcDb3dSolid.h"
#include "db/AcDbFace.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeContext.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiEdgeData.h"

#include <memory>
#include <vector>

namespace
{
// A single face normal longer than this is used to flatten the face onto the plane of its first corner.
constexpr double kFlattenNormalLength = 0.001;
// Growth step of m_entities, which starts with no space reserved.
constexpr int kEntityGrowLength = 8;

// Curves made only to build regions from; deleted whatever happens.
class TemporaryCurves
{
public:
    // Takes ownership of the curve, so the caller must not delete it or hand it to another owner.
    void Add(AcDbCurve* curve) { m_curves.emplace_back(curve); }
    // The returned pointers are borrowed: they are valid only while this object lives, so it has
    // to outlast the region building that uses them.
    AcDbVoidPtrArray Pointers() const
    {
        AcDbVoidPtrArray pointers;
        for (const std::unique_ptr<AcDbCurve>& curve : m_curves)
            pointers.append(curve.get());
        return pointers;
    }

private:
    std::vector<std::unique_ptr<AcDbCurve>> m_curves;
};

// Is this shell exactly one face listing every vertex in order?
bool IsSingleListedFace(Adesk::UInt32 vertexCount, Adesk::UInt32 faceListSize, const Adesk::Int32* faceList)
{
    // A single face takes one count entry plus one index per vertex, so four corners need a list
    // of five entries, such as 4, 0, 1, 2, 3.
    if (vertexCount <= 2 || faceListSize != vertexCount + 1)
        return false;
    for (Adesk::UInt32 i = 0; i < vertexCount; ++i)
    {
        // The indices start at entry 1, after the count. One index out of order sends the shell to
        // the general loop path instead.
        if (faceList[i + 1] != static_cast<Adesk::Int32>(i))
            return false;
    }
    return true;
}

// Moves every corner after the first onto the plane through the first corner normal to the face.
std::vector<AcGePoint3d> Flattened(Adesk::UInt32 count, const AcGePoint3d* points)
{
    // Needs at least three points, because the normal comes from the first three;
    // IsSingleListedFace has already ensured this for the caller.
    std::vector<AcGePoint3d> flat(points, points + count);
    AcGeVector3d normal = (flat[1] - flat[0]).crossProduct(flat[2] - flat[1]);
    // Nearly collinear first corners give a cross product close to zero and no usable plane, so
    // the points are returned unmoved and the tiny vector is never normalised.
    if (normal.length() <= kFlattenNormalLength)
        return flat;
    normal.normalize();
    // Subtracts each corner's signed distance from the plane. With corners (0,0,0), (1,0,0),
    // (1,1,0) and (0,1,0.2) the normal is (0,0,1), the last corner's distance is 0.2 and it moves
    // to (0,1,0). The second and third corners define the plane, so only later ones can really
    // move.
    for (size_t i = 1; i < flat.size(); ++i)
        flat[i] -= normal * normal.dotProduct(flat[i] - flat[0]);
    return flat;
}

// Without visibility data every edge shows. With it, any non-zero byte counts as visible, so
// silhouette edges show here although the edge capture leaves them out. An entry at or past
// edgeCount is not read and counts as hidden.
bool MeshEdgeVisible(const Adesk::UInt8* visibility, long long entry, long long edgeCount)
{
    if (visibility == nullptr)
        return true;
    return entry < edgeCount && visibility[entry] != 0;
}
} // namespace

ExplodeSubEntityTraits::ExplodeSubEntityTraits()
    : CaptureSubEntityTraits(AcCmEntityColor::kACIbyLayer, AcDb::kLnWtByLayer)
{
}

ExplodeViewportGeometry::ExplodeViewportGeometry(ExplodeViewportDraw* owner) : m_pOwner(owner) {}

// Final step for every captured entity: it takes the layer and colour the owner's traits hold at
// this moment, so a later trait change affects only later entities. The pointer then stays in
// m_entities until ExplodeDrawable hands it on or deletes it.
void ExplodeViewportGeometry::Keep(AcDbEntity* entity) const
{
    const AcGiSubEntityTraits& traits = m_pOwner->subEntityTraits();
    entity->setLayer(traits.layerId(), true);
    entity->setColorIndex(traits.color(), true);
    m_pOwner->m_entities.append(entity);
}

Adesk::Boolean ExplodeViewportGeometry::polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                                 const AcGeVector3d*, Adesk::LongPtr) const
{
    if (vertexList == nullptr || nbPoints < 2)
        return Adesk::kFalse;
    const AcGeMatrix3d transform = CurrentTransform();
    // Gives one line fewer than there are points. Equal neighbours are not filtered, so they give
    // a zero-length line.
    for (Adesk::UInt32 i = 0; i + 1 < nbPoints; ++i)
        Keep(new AcDbLine(transform * vertexList[i], transform * vertexList[i + 1]));
    return Adesk::kFalse;
}

Adesk::Boolean ExplodeViewportGeometry::polygon(const Adesk::UInt32 nbPoints,
                                                const AcGePoint3d* vertexList) const
{
    if (vertexList == nullptr || nbPoints < 3)
        return Adesk::kFalse;
    const AcGeMatrix3d transform = CurrentTransform();
    std::vector<AcGePoint3d> points;
    for (Adesk::UInt32 i = 0; i < nbPoints; ++i)
        points.push_back(transform * vertexList[i]);
    // Drops a repeated closing point, which would otherwise add a zero-length side. A square given
    // as five points becomes four points and four lines.
    if (points.front().isEqualTo(points.back(), AcGeContext::gTol))
        points.pop_back();
    // Tested again because dropping the closing point can leave two: A, B, A encloses nothing and
    // gives no lines.
    if (points.size() < 3)
        return Adesk::kFalse;
    // The modulo wraps the last side back to the first point: with four points, i = 3 joins point
    // 3 to point 0.
    for (size_t i = 0; i < points.size(); ++i)
        Keep(new AcDbLine(points[i], points[(i + 1) % points.size()]));
    return Adesk::kFalse;
}

Adesk::Boolean ExplodeViewportGeometry::mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns,
                                             const AcGePoint3d* vertexList, const AcGiEdgeData* edgeData,
                                             const AcGiFaceData*, const AcGiVertexData*, const bool) const
{
    if (vertexList == nullptr || rows < 2 || columns < 2)
        return Adesk::kFalse;
    const AcGeMatrix3d transform = CurrentTransform();
    const Adesk::UInt8* visibility = edgeData != nullptr ? edgeData->visibility() : nullptr;
    // Signed 64-bit copies keep the products below from wrapping as they could in 32 bits.
    const long long R = rows;
    const long long C = columns;
    // Edges are numbered along the rows first (R rows of C - 1), then across (R - 1 rows of C).
    const long long rowEdges = R * (C - 1);
    // With 3 rows and 4 columns there are 9 edges along the rows and 8 across, 17 in total; the
    // across edges start at index 9.
    const long long edgeCount = (R - 1) * C + (C - 1) * R;
    // The column is the outer loop, so faces are listed column by column, although the vertices
    // are stored row by row.
    for (long long i = 0; i + 1 < C; ++i)
    {
        for (long long j = 0; j + 1 < R; ++j)
        {
            // Index of the cell's first corner; adding C reaches the same column in the next row.
            // With R = 3, C = 4, i = 1 and j = 0, the corners are 1, 2, 6, 5 and their edges are
            // 1, 11, 4, 10, in the order AcDbFace takes them.
            const long long e = j * C + i;
            auto* face =
                new AcDbFace(vertexList[e], vertexList[e + 1], vertexList[e + C + 1], vertexList[e + C],
                             MeshEdgeVisible(visibility, j * (C - 1) + i, edgeCount),
                             MeshEdgeVisible(visibility, rowEdges + e + 1, edgeCount),
                             MeshEdgeVisible(visibility, (j + 1) * (C - 1) + i, edgeCount),
                             MeshEdgeVisible(visibility, rowEdges + e, edgeCount));
            face->transformBy(transform);
            Keep(face);
        }
    }
    return Adesk::kFalse;
}

// Builds regions from curves still in model coordinates, then transforms each result. The curves
// stay with the caller, but the objects in made belong to this method: each is either passed to
// Keep or deleted. If no region comes out, nothing is kept.
void ExplodeViewportGeometry::KeepRegions(AcDbVoidPtrArray& curves, const AcGeMatrix3d& transform) const
{
    AcDbVoidPtrArray made;
    AcDbRegion::createFromCurves(curves, made);
    for (void* pointer : made)
    {
        auto* object = static_cast<AcRxObject*>(pointer);
        AcDbRegion* region = AcDbRegion::cast(object);
        if (region == nullptr)
        {
            delete object;
            continue;
        }
        region->transformBy(transform);
        Keep(region);
    }
}

Adesk::Boolean ExplodeViewportGeometry::shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                                              const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                                              const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*,
                                              const struct resbuf*, const bool) const
{
    if (vertexList == nullptr || faceList == nullptr)
        return Adesk::kFalse;
    const AcGeMatrix3d transform = CurrentTransform();
    // A lone face listing its vertices in order gets flattened first, since a region needs a
    // planar outline. Edge visibility plays no part on either path.
    if (IsSingleListedFace(nbVertex, faceListSize, faceList))
    {
        const std::vector<AcGePoint3d> flat = Flattened(nbVertex, vertexList);
        // Four corners become an AcDbFace; three, or five and more, become a region from one
        // closed 3D polyline.
        if (flat.size() == 4)
        {
            auto* face = new AcDbFace(flat[0], flat[1], flat[2], flat[3]);
            face->transformBy(transform);
            Keep(face);
            return Adesk::kFalse;
        }
        AcGePoint3dArray corners;
        for (const AcGePoint3d& point : flat)
            corners.append(point);
        // Must stay in scope until KeepRegions returns, because curves holds only plain pointers
        // into it.
        TemporaryCurves outline;
        outline.Add(new AcDb3dPolyline(AcDb::k3dSimplePoly, corners, Adesk::kTrue));
        AcDbVoidPtrArray curves = outline.Pointers();
        KeepRegions(curves, transform);
        return Adesk::kFalse;
    }
    // Every loop, hole loops too, becomes a region of its own. Two equal consecutive corners make a loop
    // degenerate: it gives nothing and its lines go.
    ForEachShellLoop(nbVertex, faceListSize, faceList,
                     [&](const Adesk::Int32* loop, long long count, bool)
                     {
                         if (count <= 2)
                             return;
                         TemporaryCurves lines;
                         for (long long k = 0; k + 1 < count; ++k)
                         {
                             // Leaves only this callback, so the remaining loops are still
                             // handled; the lines made so far are deleted with their holder.
                             if (vertexList[loop[k]].isEqualTo(vertexList[loop[k + 1]], AcGeContext::gTol))
                                 return;
                             lines.Add(new AcDbLine(vertexList[loop[k]], vertexList[loop[k + 1]]));
                         }
                         // Closes the loop: a count of 4 gives three lines from the pairs above
                         // and this fourth one.
                         lines.Add(new AcDbLine(vertexList[loop[count - 1]], vertexList[loop[0]]));
                         AcDbVoidPtrArray curves = lines.Pointers();
                         KeepRegions(curves, transform);
                     });
    return Adesk::kFalse;
}

Adesk::Boolean ExplodeViewportGeometry::draw(AcGiDrawable* drawable) const
{
    if (drawable == nullptr)
        return Adesk::kTrue;
    ExplodeWorldDraw world(m_pOwner, const_cast<ExplodeViewportGeometry*>(this),
                           m_pOwner->viewport().viewDir());
    // There is no catch here, unlike the edge capture's draw: an exception that gets this far ends
    // the whole explode in ExplodeDrawable.
    DrawNested(drawable, &world, m_pOwner);
    return Adesk::kTrue;
}

ExplodeWorldGeometry::ExplodeWorldGeometry(ExplodeWorldDraw* worldDraw, ExplodeViewportDraw* owner,
                                           ExplodeViewportGeometry* target)
    : CaptureForwardingWorldGeometry(worldDraw, owner, target, true)
{
}

ExplodeViewportDraw::ExplodeViewportDraw(AcDbDatabase* database, const AcGeVector3d& viewDir)
    : CaptureViewportDrawFrame(kAcGiHideOrShadeCommand, nullptr), m_entities(0, kEntityGrowLength),
      m_pDatabase(database)
{
    auto* viewport = new ExplodeViewport(viewDir);
    auto* geometry = new ExplodeViewportGeometry(this);
    auto* traits = new ExplodeSubEntityTraits();
    auto* context = new ExplodeContext(database);
    Adopt(viewport, geometry, traits, context);
}

ExplodeViewportGeometry* ExplodeViewportDraw::GetExplodeViewportGeometry() const
{
    return static_cast<ExplodeViewportGeometry*>(m_pGeometry);
}

// Runs the drawable's viewportDraw against a temporary capture and hands over what it collected.
// On success the new entities are appended after whatever entitySet already holds, and they become
// the caller's to own. On an exception entitySet is left unchanged.
Acad::ErrorStatus ExplodeViewportDraw::ExplodeDrawable(AcGiDrawable* drawable, AcDbDatabase* database,
                                                       const AcGeVector3d& viewDir,
                                                       AcDbVoidPtrArray& entitySet)
{
    if (drawable == nullptr)
        return Acad::eNullEntityPointer;
    ExplodeViewportDraw capture(database, viewDir);
    try
    {
        drawable->viewportDraw(&capture);
    }
    catch (...)
    {
        // The array holds plain pointers, so entities made before the failure have to be deleted
        // one by one.
        for (AcDbEntity* entity : capture.m_entities)
            delete entity;
        return Acad::eGeneralModelingFailure;
    }
    for (AcDbEntity* entity : capture.m_entities)
        entitySet.append(entity);
    return Acad::eOk;
}

ExplodeWorldDraw::ExplodeWorldDraw(ExplodeViewportDraw* owner, ExplodeViewportGeometry* target,
                                   const AcGeVector3d& viewDir)
    : CaptureWorldDrawFrame(kAcGiHideOrShadeCommand)
{
    auto* viewport = new ExplodeViewport(viewDir);
    auto* geometry = new ExplodeWorldGeometry(this, owner, target);
    auto* traits = new ExplodeSubEntityTraits();
    // Uses the owner's database, so nested drawables get a context for the same drawing as the
    // outer capture.
    auto* context = new ExplodeContext(owner->database());
    Adopt(viewport, geometry, traits, context);
}
