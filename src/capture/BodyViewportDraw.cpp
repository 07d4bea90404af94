// Body capture: polygons are fanned from their first point into triangles, each shell face becomes one face
// in the drawing code's own point order (so the face's orientation is the drawing code's); hole loops are
// skipped, not cut. Corners of a shell a hair apart are one corner, and a face (or fan triangle) left without
// area is not captured. A face the modeler refuses is dropped and capture goes on with the next one.
#include "capture/BodyViewportDraw.h"

#include "capture/ShellCorners.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiDrawable.h"
#include "modeler/AModeler.h"

#include <vector>

namespace
{
const AcGeVector3d kBodyViewDirection(1.0, 1.0, 1.0);

void AddFace(AModeler::Body* body, const std::vector<AcGePoint3d>& placed, const std::vector<int>& corners)
{
    std::vector<AModeler::Point3d> points;
    points.reserve(corners.size());
    for (const int c : corners)
        points.emplace_back(placed[static_cast<size_t>(c)]);
    try
    {
        // The body owns the face from its construction on.
        new AModeler::Face(points.data(), static_cast<int>(points.size()), 0, true, body, nullptr);
    }
    catch (...)
    {
        // A refused face is left out; the rest of the drawing is still captured.
    }
}

void CapturePolygon(AModeler::Body* body, const AcGeMatrix3d& transform, Adesk::UInt32 count,
                    const AcGePoint3d* points)
{
    if (body == nullptr || points == nullptr || count <= 2)
        return;
    std::vector<AcGePoint3d> placed(points, points + count);
    for (AcGePoint3d& point : placed)
        point = transform * point;
    if (placed.front().isEqualTo(placed.back(), AcGeContext::gTol))
        placed.pop_back();
    if (placed.size() < 3)
        return;
    const double tolerance = kSameCornerShare * ExtentOf(placed);
    for (size_t i = 1; i + 1 < placed.size(); ++i)
    {
        const std::vector<int> corners = {0, static_cast<int>(i), static_cast<int>(i + 1)};
        if (LoopHasArea(placed, corners, tolerance))
            AddFace(body, placed, corners);
    }
}

void CaptureShell(AModeler::Body* body, const AcGeMatrix3d& transform, Adesk::UInt32 vertexCount,
                  const AcGePoint3d* vertices, Adesk::UInt32 faceListSize, const Adesk::Int32* faceList)
{
    if (body == nullptr || vertices == nullptr || faceList == nullptr || faceListSize == 0 ||
        vertexCount == 0)
        return;
    // Every face names the first of the corners that coincide, so that neighbouring faces keep sharing their
    // sides where a face between them falls away.
    const PlacedShell placed = PlaceShell(transform, vertexCount, vertices);
    // Hole loops are stepped over, not cut; a face that runs past the list or names a vertex that does not
    // exist ends this shell's capture.
    std::vector<int> corners;
    ForEachShellLoop(vertexCount, faceListSize, faceList,
                     [&](const Adesk::Int32* loop, long long count, bool hole)
                     {
                         if (hole)
                             return;
                         corners.clear();
                         for (long long k = 0; k < count; ++k)
                         {
                             const int corner = placed.same[static_cast<size_t>(loop[k])];
                             if (corners.empty() || corners.back() != corner)
                                 corners.push_back(corner);
                         }
                         while (corners.size() > 1 && corners.front() == corners.back())
                             corners.pop_back();
                         if (LoopHasArea(placed.points, corners, placed.tolerance))
                             AddFace(body, placed.points, corners);
                     });
}
} // namespace

BodyViewport::BodyViewport() : CaptureViewport(kBodyViewDirection) {}

BodySubEntityTraits::BodySubEntityTraits()
    : CaptureSubEntityTraits(AcCmEntityColor::kACIbyLayer, AcDb::kLnWtByLayer)
{
}

// --- geometry objects -------------------------------------------------------------------------------------

BodyViewportGeometry::BodyViewportGeometry(BodyViewportDraw* owner, AModeler::Body* body)
    : m_pOwner(owner), m_pBody(body)
{
}

Adesk::Boolean BodyViewportGeometry::polygon(const Adesk::UInt32 nbPoints,
                                             const AcGePoint3d* vertexList) const
{
    CapturePolygon(m_pBody, CurrentTransform(), nbPoints, vertexList);
    return Adesk::kFalse;
}

Adesk::Boolean BodyViewportGeometry::shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                                           const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                                           const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*,
                                           const struct resbuf*, const bool) const
{
    CaptureShell(m_pBody, CurrentTransform(), nbVertex, vertexList, faceListSize, faceList);
    return Adesk::kFalse;
}

Adesk::Boolean BodyViewportGeometry::draw(AcGiDrawable* drawable) const
{
    if (drawable == nullptr)
        return Adesk::kTrue;
    BodyWorldDraw world(m_pBody, m_pOwner->database());
    world.geometry().pushModelTransform(CurrentTransform());
    DrawNested(drawable, &world, m_pOwner);
    return Adesk::kTrue;
}

BodyWorldGeometry::BodyWorldGeometry(BodyWorldDraw* owner, AModeler::Body* body)
    : m_pOwner(owner), m_pBody(body)
{
}

Adesk::Boolean BodyWorldGeometry::shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                                        const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                                        const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*,
                                        const struct resbuf*, const bool) const
{
    CaptureShell(m_pBody, CurrentTransform(), nbVertex, vertexList, faceListSize, faceList);
    return Adesk::kFalse;
}

Adesk::Boolean BodyWorldGeometry::draw(AcGiDrawable* drawable) const
{
    if (drawable == nullptr)
        return Adesk::kTrue;
    if (drawable->worldDraw(m_pOwner))
        return Adesk::kTrue;
    BodyViewportDraw viewport(m_pBody, m_pOwner->database());
    viewport.geometry().pushModelTransform(CurrentTransform());
    drawable->viewportDraw(&viewport);
    return Adesk::kTrue;
}

// --- draw objects -----------------------------------------------------------------------------------------

BodyViewportDraw::BodyViewportDraw(AModeler::Body* body, AcDbDatabase* database)
    : CaptureViewportDrawFrame(kAcGiHideOrShadeCommand, nullptr), m_pDatabase(database)
{
    auto* viewport = new BodyViewport();
    auto* geometry = new BodyViewportGeometry(this, body);
    auto* traits = new BodySubEntityTraits();
    auto* context = new BodyContext(database);
    Adopt(viewport, geometry, traits, context);
}

BodyViewportGeometry* BodyViewportDraw::GetBodyViewportGeometry() const
{
    return static_cast<BodyViewportGeometry*>(m_pGeometry);
}

BodyWorldDraw::BodyWorldDraw(AModeler::Body* body, AcDbDatabase* database)
    : CaptureWorldDrawFrame(kAcGiHideOrShadeCommand), m_pDatabase(database)
{
    auto* viewport = new BodyViewport();
    auto* geometry = new BodyWorldGeometry(this, body);
    auto* traits = new BodySubEntityTraits();
    auto* context = new BodyContext(database);
    Adopt(viewport, geometry, traits, context);
}

BodyWorldGeometry* BodyWorldDraw::GetBodyWorldGeometry() const
{
    return static_cast<BodyWorldGeometry*>(m_pGeometry);
}
