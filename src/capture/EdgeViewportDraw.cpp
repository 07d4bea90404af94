// Edge capture: segments in capture order under the current model transform. Circles, arcs, meshes and
// texts give no segments; only shell edges whose visibility is 1 are kept (invisible and silhouette edges
// are not), each between the shell's corners as the body capture merges them, and a standard display
// regeneration is answered.
#include "capture/EdgeViewportDraw.h"

#include "capture/ShellCorners.h"
#include "gi/AcGiEdgeData.h"

// Collects the line work a drawable emits through the AcGi viewport interface into m_edges, one
// flat array held by the viewport geometry. EdgeViewportDraw builds that geometry with its
// viewport, traits and context, and GetEdgeViewportGeometry gives access to the result after
// drawing. polyline, polygon and shell append straight to the array, while draw wraps a nested
// drawable in an EdgeWorldDraw whose geometry forwards to the same viewport geometry, so nested
// segments join the same array. The capturing methods are const, which is why the array and the
// shell flag are mutable.
EdgeSubEntityTraits::EdgeSubEntityTraits()
    : CaptureSubEntityTraits(AcCmEntityColor::kACIbyBlock, AcDb::kLnWtByBlock)
{
}

EdgeViewportGeometry::EdgeViewportGeometry(EdgeViewportDraw* owner, const AcGeVector3d& viewDir)
    : m_pOwner(owner), m_edges(0, 1), m_viewDir(viewDir)
{
}

void EdgeViewportGeometry::AddEdge(const AcGeMatrix3d& transform, const AcGePoint3d& start,
                                   const AcGePoint3d& end) const
{
    m_edges.append(AcGeLineSeg3d(transform * start, transform * end));
}

Adesk::Boolean EdgeViewportGeometry::polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                              const AcGeVector3d*, Adesk::LongPtr) const
{
    if (vertexList == nullptr || nbPoints < 2)
        return Adesk::kFalse;
    // Read once per call: a later change of the model transform leaves segments already stored as
    // they are.
    const AcGeMatrix3d transform = CurrentTransform();
    for (Adesk::UInt32 i = 0; i + 1 < nbPoints; ++i)
        AddEdge(transform, vertexList[i], vertexList[i + 1]);
    return Adesk::kFalse;
}

Adesk::Boolean EdgeViewportGeometry::polygon(const Adesk::UInt32 nbPoints,
                                             const AcGePoint3d* vertexList) const
{
    if (vertexList == nullptr || nbPoints < 2)
        return Adesk::kFalse;
    const AcGeMatrix3d transform = CurrentTransform();
    // Two points give one segment and no closing side, which would only retrace it; three points
    // give two here and a third from the closing side.
    for (Adesk::UInt32 i = 0; i + 1 < nbPoints; ++i)
        AddEdge(transform, vertexList[i], vertexList[i + 1]);
    // The closing side is kept even when the last point repeats the first (a zero-length segment).
    if (nbPoints > 2)
        AddEdge(transform, vertexList[nbPoints - 1], vertexList[0]);
    return Adesk::kFalse;
}

Adesk::Boolean EdgeViewportGeometry::shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                                           const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                                           const AcGiEdgeData* edgeData, const AcGiFaceData*,
                                           const AcGiVertexData*, const struct resbuf*, const bool) const
{
    // Set before the null test, so a shell call without vertices still makes HasShell true.
    m_bHasShell = true;
    if (vertexList == nullptr)
        return Adesk::kFalse;
    const PlacedShell placed = PlaceShell(CurrentTransform(), nbVertex, vertexList);
    // Looks a vertex up through the merge table: with same[5] equal to 2, vertex 5 is drawn at
    // points[2]. Vertices merged into one corner therefore give exactly equal end points.
    const auto corner = [&](int vertex)
    { return placed.points[static_cast<size_t>(placed.same[static_cast<size_t>(vertex)])]; };
    const Adesk::UInt8* visibility = edgeData != nullptr ? edgeData->visibility() : nullptr;
    // The corners were already placed by PlaceShell, so segments are appended directly; going
    // through AddEdge would apply the transform twice.
    ForEachVisibleShellEdge(nbVertex, faceListSize, faceList, visibility,
                            [&](int first, int second)
                            { m_edges.append(AcGeLineSeg3d(corner(first), corner(second))); });
    return Adesk::kFalse;
}

Adesk::Boolean EdgeViewportGeometry::pline(const AcDbPolyline&, Adesk::UInt32, Adesk::UInt32) const
{
    return Adesk::kTrue;
}

Adesk::Boolean EdgeViewportGeometry::draw(AcGiDrawable* drawable) const
{
    // The nested world geometry needs a non-const target, hence the cast; it ends up appending to
    // this object's m_edges.
    DrawNestedDroppingFailures<EdgeWorldDraw>(drawable, m_pOwner, m_pOwner,
                                              const_cast<EdgeViewportGeometry*>(this), m_viewDir);
    return Adesk::kTrue;
}

EdgeWorldGeometry::EdgeWorldGeometry(EdgeWorldDraw* worldDraw, EdgeViewportDraw* owner,
                                     EdgeViewportGeometry* target)
    : CaptureForwardingWorldGeometry(worldDraw, owner, target, false)
{
}

EdgeViewportDraw::EdgeViewportDraw(const AcGeVector3d& viewDir)
    : CaptureViewportDrawFrame(kAcGiStandardDisplay, nullptr)
{
    auto* viewport = new EdgeViewport(viewDir);
    auto* geometry = new EdgeViewportGeometry(this, viewDir);
    auto* traits = new EdgeSubEntityTraits();
    auto* context = new EdgeContext();
    Adopt(viewport, geometry, traits, context);
}

EdgeViewportGeometry* EdgeViewportDraw::GetEdgeViewportGeometry() const
{
    // The cast is unchecked and relies on the constructor handing an EdgeViewportGeometry to
    // Adopt.
    return static_cast<EdgeViewportGeometry*>(m_pGeometry);
}

// Nested drawables are told kAcGiHideOrShadeCommand, while the outer viewport draw answers
// kAcGiStandardDisplay, so a drawable that tests the regeneration type can draw differently when
// nested.
EdgeWorldDraw::EdgeWorldDraw(EdgeViewportDraw* owner, EdgeViewportGeometry* target,
                             const AcGeVector3d& viewDir)
    : CaptureWorldDrawFrame(kAcGiHideOrShadeCommand)
{
    auto* viewport = new EdgeViewport(viewDir);
    auto* geometry = new EdgeWorldGeometry(this, owner, target);
    auto* traits = new EdgeSubEntityTraits();
    auto* context = new EdgeContext();
    Adopt(viewport, geometry, traits, context);
}
