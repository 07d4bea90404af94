// The frame every capture family shares when it stands in for the host's drawing interfaces: the model-
// transform stack, and adapters that give the fixed answers of draw objects, viewports, traits, contexts and
// geometry objects. A family's seven classes derive from these adapters and replace only the primitives they
// capture and the answers in which the family differs.
#pragma once

#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiPolyline.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiViewport.h"
#include "rx/AcArray.h"

#include <utility>

class AcDbDatabase;

// The model transforms pushed by the drawing code. For pushes M0 (first) ... Mk-1 (last) the current
// transform is M0·M1·…·Mk-1, so the most recent push acts on a point first; an empty stack is the identity.
// A pop of an empty stack is ignored.
class CaptureTransformStack
{
public:
    CaptureTransformStack();

    void Push(const AcGeMatrix3d& matrix) { m_matrices.append(matrix); }
    void Pop();
    AcGeMatrix3d Current() const;
    int Depth() const { return m_matrices.length(); }

private:
    AcArray<AcGeMatrix3d> m_matrices;
};

// Geometry answers of the frame: transform queries leave the caller's matrix as it is, matrix pushes go on
// the stack (a normal-vector push records nothing), position, scale and orientation pushes push nothing and
// answer the identity, the polyline object and polyline set reach the n-point polyline, and every primitive
// a family does not capture draws nothing and answers false (go on drawing).
template <class HostGeometry> class CaptureGeometryFrame : public HostGeometry
{
public:
    void getModelToWorldTransform(AcGeMatrix3d&) const override {}
    void getWorldToModelTransform(AcGeMatrix3d&) const override {}

    Adesk::Boolean pushModelTransform(const AcGeVector3d&) override { return Adesk::kTrue; }
    Adesk::Boolean pushModelTransform(const AcGeMatrix3d& transform) override
    {
        m_modelTransforms.Push(transform);
        return Adesk::kTrue;
    }
    Adesk::Boolean popModelTransform() override
    {
        m_modelTransforms.Pop();
        return Adesk::kTrue;
    }
    AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint3d&) override
    {
        return AcGeMatrix3d::kIdentity;
    }
    AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint2d&) override
    {
        return AcGeMatrix3d::kIdentity;
    }
    AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint3d&) override
    {
        return AcGeMatrix3d::kIdentity;
    }
    AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint2d&) override
    {
        return AcGeMatrix3d::kIdentity;
    }
    AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior) override
    {
        return AcGeMatrix3d::kIdentity;
    }

    Adesk::Boolean circle(const AcGePoint3d&, const double, const AcGeVector3d&) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean circle(const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean circularArc(const AcGePoint3d&, const double, const AcGeVector3d&, const AcGeVector3d&,
                               const double, const AcGiArcType) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean circularArc(const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&,
                               const AcGiArcType) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean polyline(const Adesk::UInt32, const AcGePoint3d*, const AcGeVector3d*,
                            Adesk::LongPtr) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean polyline(const AcGiPolyline& polylineObject) const override
    {
        return polyline(polylineObject.points(), polylineObject.vertexList(), polylineObject.normal(),
                        polylineObject.baseSubEntMarker());
    }
    Adesk::Boolean polyPolyline(Adesk::UInt32 nbPolylines, const AcGiPolyline* polylines) const override
    {
        if (polylines == nullptr)
            return Adesk::kFalse;
        for (Adesk::UInt32 i = 0; i < nbPolylines; ++i)
        {
            if (polyline(polylines[i]))
                return Adesk::kTrue;
        }
        return Adesk::kFalse;
    }
    Adesk::Boolean polygon(const Adesk::UInt32, const AcGePoint3d*) const override { return Adesk::kFalse; }
    Adesk::Boolean polyPolygon(const Adesk::UInt32, const Adesk::UInt32*, const AcGePoint3d*,
                               const Adesk::UInt32*, const AcGePoint3d*, const AcCmEntityColor*,
                               const AcCmEntityColor*, const AcCmTransparency*) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean mesh(const Adesk::UInt32, const Adesk::UInt32, const AcGePoint3d*, const AcGiEdgeData*,
                        const AcGiFaceData*, const AcGiVertexData*, const bool) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean shell(const Adesk::UInt32, const AcGePoint3d*, const Adesk::UInt32, const Adesk::Int32*,
                         const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*,
                         const struct resbuf*, const bool) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean text(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, const double,
                        const double, const double, const ACHAR*) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean text(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, const ACHAR*,
                        const Adesk::Int32, const Adesk::Boolean, const AcGiTextStyle&) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean xline(const AcGePoint3d&, const AcGePoint3d&) const override { return Adesk::kFalse; }
    Adesk::Boolean ray(const AcGePoint3d&, const AcGePoint3d&) const override { return Adesk::kFalse; }
    Adesk::Boolean pline(const AcDbPolyline&, Adesk::UInt32, Adesk::UInt32) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean image(const AcGiImageBGRA32&, const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,
                         AcGiGeometry::TransparencyMode) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean rowOfDots(int, const AcGePoint3d&, const AcGeVector3d&) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean ellipticalArc(const AcGePoint3d&, const AcGeVector3d&, double, double, double, double,
                                 double, AcGiArcType) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean pushClipBoundary(AcGiClipBoundary*) override { return Adesk::kTrue; }
    void popClipBoundary() override {}

    // The transform a primitive drawn now is captured under.
    AcGeMatrix3d CurrentTransform() const { return m_modelTransforms.Current(); }
    int ModelTransformDepth() const { return m_modelTransforms.Depth(); }

protected:
    CaptureGeometryFrame() = default;

    CaptureTransformStack m_modelTransforms;
};

// The viewport form adds the eye- and device-coordinate primitives, which capture nothing.
class CaptureViewportGeometryFrame : public CaptureGeometryFrame<AcGiViewportGeometry>
{
public:
    Adesk::Boolean polylineEye(const Adesk::UInt32, const AcGePoint3d*) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean polygonEye(const Adesk::UInt32, const AcGePoint3d*) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean polylineDc(const Adesk::UInt32, const AcGePoint3d*) const override
    {
        return Adesk::kFalse;
    }
    Adesk::Boolean polygonDc(const Adesk::UInt32, const AcGePoint3d*) const override { return Adesk::kFalse; }
};

// The world form: the two operations only a world geometry has do nothing.
class CaptureWorldGeometryFrame : public CaptureGeometryFrame<AcGiWorldGeometry>
{
public:
    void setExtents(AcGePoint3d*) const override {}
    void startAttributesSegment() override {}
};

// The world geometry of the edge, explode and snap-point families: every primitive and every push and pop of
// the model-transform stack goes to the viewport geometry it was made for, so that what a nested drawable
// draws through its world draw lands in the same capture under the same stack. Its nested-drawable operation
// calls world draw with its own world draw object and, when that answers false, viewport draw with the
// owning viewport draw; it catches nothing.
class CaptureForwardingWorldGeometry : public CaptureWorldGeometryFrame
{
public:
    // With identityQueries the transform queries answer the identity, otherwise they go to the target.
    CaptureForwardingWorldGeometry(AcGiWorldDraw* worldDraw, AcGiViewportDraw* owner,
                                   AcGiViewportGeometry* target, bool identityQueries);

    void getModelToWorldTransform(AcGeMatrix3d& transform) const override;
    void getWorldToModelTransform(AcGeMatrix3d& transform) const override;
    Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) override;
    Adesk::Boolean pushModelTransform(const AcGeMatrix3d& transform) override;
    Adesk::Boolean popModelTransform() override;

    using CaptureWorldGeometryFrame::polyline;
    Adesk::Boolean circle(const AcGePoint3d& center, const double radius,
                          const AcGeVector3d& normal) const override;
    Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second,
                          const AcGePoint3d& third) const override;
    Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,
                               const AcGeVector3d& startVector, const double sweepAngle,
                               const AcGiArcType arcType) const override;
    Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                               const AcGiArcType arcType) const override;
    Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                            const AcGeVector3d* normal, Adesk::LongPtr baseSubEntMarker) const override;
    Adesk::Boolean polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const override;
    Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns, const AcGePoint3d* vertexList,
                        const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                        const AcGiVertexData* vertexData, const bool autoGenerateNormals) const override;
    Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                         const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                         const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                         const AcGiVertexData* vertexData, const struct resbuf* resBuf,
                         const bool autoGenerateNormals) const override;
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                        const AcGeVector3d& direction, const double height, const double width,
                        const double oblique, const ACHAR* message) const override;
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                        const AcGeVector3d& direction, const ACHAR* message, const Adesk::Int32 length,
                        const Adesk::Boolean raw, const AcGiTextStyle& textStyle) const override;
    Adesk::Boolean xline(const AcGePoint3d& first, const AcGePoint3d& second) const override;
    Adesk::Boolean ray(const AcGePoint3d& origin, const AcGePoint3d& through) const override;
    Adesk::Boolean pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex,
                         Adesk::UInt32 numSegs) const override;
    Adesk::Boolean draw(AcGiDrawable* drawable) const override;
    Adesk::Boolean pushClipBoundary(AcGiClipBoundary* boundary) override;
    void popClipBoundary() override;

    AcGiViewportGeometry* Target() const { return m_pTarget; }

private:
    AcGiWorldDraw* m_pWorldDraw;
    AcGiViewportDraw* m_pOwner;
    AcGiViewportGeometry* m_pTarget;
    bool m_bIdentityQueries;
};

// Traits: every setter is ignored; the getters answer the family's colour index and line weight, a true
// colour by colour with zero components, null layer and linetype, always filled, linetype scale and
// thickness 1.
class CaptureSubEntityTraits : public AcGiSubEntityTraits
{
public:
    void setColor(const Adesk::UInt16) override {}
    void setTrueColor(const AcCmEntityColor&) override {}
    void setLayer(const AcDbObjectId) override {}
    void setLineType(const AcDbObjectId) override {}
    void setSelectionMarker(const Adesk::LongPtr) override {}
    void setFillType(const AcGiFillType) override {}
    void setLineWeight(const AcDb::LineWeight) override {}
    void setLineTypeScale(double) override {}
    void setThickness(double) override {}

    Adesk::UInt16 color() const override { return m_colorIndex; }
    AcCmEntityColor trueColor() const override;
    AcDbObjectId layerId() const override { return AcDbObjectId::kNull; }
    AcDbObjectId lineTypeId() const override { return AcDbObjectId::kNull; }
    AcGiFillType fillType() const override { return kAcGiFillAlways; }
    AcDb::LineWeight lineWeight() const override { return m_lineWeight; }
    double lineTypeScale() const override { return 1.0; }
    double thickness() const override { return 1.0; }

protected:
    CaptureSubEntityTraits(Adesk::UInt16 colorIndex, AcDb::LineWeight lineWeight)
        : m_colorIndex(colorIndex), m_lineWeight(lineWeight)
    {
    }

private:
    Adesk::UInt16 m_colorIndex;
    AcDb::LineWeight m_lineWeight;
};

// Viewport: the transform, camera and corner queries leave their outputs as they are, no perspective (the
// mappings answer true and keep the point), viewport and window id 0, clipping answers true, linetype scale
// and generation 1, every layer visible; the view direction is the family's, as given (not normalised).
class CaptureViewport : public AcGiViewport
{
public:
    void getModelToEyeTransform(AcGeMatrix3d&) const override {}
    void getEyeToModelTransform(AcGeMatrix3d&) const override {}
    void getWorldToEyeTransform(AcGeMatrix3d&) const override {}
    void getEyeToWorldTransform(AcGeMatrix3d&) const override {}
    Adesk::Boolean isPerspective() const override { return Adesk::kFalse; }
    Adesk::Boolean doPerspective(AcGePoint3d&) const override { return Adesk::kTrue; }
    Adesk::Boolean doInversePerspective(AcGePoint3d&) const override { return Adesk::kTrue; }
    void getNumPixelsInUnitSquare(const AcGePoint3d&, AcGePoint2d&, bool) const override {}
    void getCameraLocation(AcGePoint3d&) const override {}
    void getCameraTarget(AcGePoint3d&) const override {}
    void getCameraUpVector(AcGeVector3d&) const override {}
    Adesk::ULongPtr viewportId() const override { return 0; }
    Adesk::Int16 acadWindowId() const override { return 0; }
    void getViewportDcCorners(AcGePoint2d&, AcGePoint2d&) const override {}
    Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean&, Adesk::Boolean&, double&,
                                             double&) const override
    {
        return Adesk::kTrue;
    }
    double linetypeScaleMultiplier() const override { return 1.0; }
    double linetypeGenerationCriteria() const override { return 1.0; }
    Adesk::Boolean layerVisible(const AcDbObjectId&) const override { return Adesk::kTrue; }
    AcGeVector3d viewDir() const override { return m_viewDir; }

protected:
    explicit CaptureViewport(const AcGeVector3d& viewDir) : m_viewDir(viewDir) {}

private:
    AcGeVector3d m_viewDir;
};

// Context: no PostScript output, no plot, no boundary clipping; the database is the one given, or the
// host's working drawing at the time of the query when none is given.
class CaptureContext : public AcGiContext
{
public:
    Adesk::Boolean isPsOut() const override { return Adesk::kFalse; }
    Adesk::Boolean isPlotGeneration() const override { return Adesk::kFalse; }
    AcDbDatabase* database() const override;
    bool isBoundaryClipping() const override { return false; }

protected:
    // Null: the working drawing.
    explicit CaptureContext(AcDbDatabase* database) : m_pDatabase(database) {}

private:
    AcDbDatabase* m_pDatabase;
};

// Draw-object answers: the family's regeneration type, no abort, no drag, deviation 1, 3 isolines, and the
// four owned objects, which the family creates in the order viewport, geometry, traits, context and which
// are deleted in that order.
template <class HostDraw, class HostGeometry> class CaptureDrawFrame : public HostDraw
{
public:
    ~CaptureDrawFrame() override
    {
        delete m_pViewport;
        delete m_pGeometry;
        delete m_pTraits;
        delete m_pContext;
    }
    CaptureDrawFrame(const CaptureDrawFrame&) = delete;
    CaptureDrawFrame& operator=(const CaptureDrawFrame&) = delete;

    AcGiRegenType regenType() const override { return m_regenType; }
    Adesk::Boolean regenAbort() const override { return Adesk::kFalse; }
    AcGiSubEntityTraits& subEntityTraits() const override { return *m_pTraits; }
    AcGiGeometry* rawGeometry() const override { return m_pGeometry; }
    Adesk::Boolean isDragging() const override { return Adesk::kFalse; }
    double deviation(const AcGiDeviationType, const AcGePoint3d&) const override { return 1.0; }
    Adesk::UInt32 numberOfIsolines() const override { return 3; }
    AcGiContext* context() override { return m_pContext; }
    HostGeometry& geometry() const override { return *m_pGeometry; }

protected:
    explicit CaptureDrawFrame(AcGiRegenType regenType) : m_regenType(regenType) {}
    void Adopt(AcGiViewport* viewport, HostGeometry* geometry, AcGiSubEntityTraits* traits,
               AcGiContext* context)
    {
        m_pViewport = viewport;
        m_pGeometry = geometry;
        m_pTraits = traits;
        m_pContext = context;
    }

    AcGiViewport* m_pViewport = nullptr;
    HostGeometry* m_pGeometry = nullptr;
    AcGiSubEntityTraits* m_pTraits = nullptr;
    AcGiContext* m_pContext = nullptr;

private:
    AcGiRegenType m_regenType;
};

// The viewport draw object: sequence number 0, no valid ids, the null viewport object id, and the family's
// run-time class (none for most families, so that drawing code does not take it for the host's own).
class CaptureViewportDrawFrame : public CaptureDrawFrame<AcGiViewportDraw, AcGiViewportGeometry>
{
public:
    AcRxClass* isA() const override { return m_pClass; }
    AcGiViewport& viewport() const override { return *m_pViewport; }
    Adesk::UInt32 sequenceNumber() const override { return 0; }
    Adesk::Boolean isValidId(const Adesk::ULongPtr) const override { return Adesk::kFalse; }
    AcDbObjectId viewportObjectId() const override { return AcDbObjectId::kNull; }

protected:
    CaptureViewportDrawFrame(AcGiRegenType regenType, AcRxClass* runtimeClass)
        : CaptureDrawFrame(regenType), m_pClass(runtimeClass)
    {
    }

private:
    AcRxClass* m_pClass;
};

// The world draw object keeps the host's own run-time class.
class CaptureWorldDrawFrame : public CaptureDrawFrame<AcGiWorldDraw, AcGiWorldGeometry>
{
protected:
    explicit CaptureWorldDrawFrame(AcGiRegenType regenType) : CaptureDrawFrame(regenType) {}
};

// Walks a shell's face list and hands each loop to visit(loop, count, hole): its |entry| vertex indices,
// their number, and whether the entry was not positive (a hole loop, or an empty entry). Answers false, after
// the loops before it, when the list runs short or a loop names a vertex outside the vertex list; nothing is
// read out of range.
template <class VisitLoop>
bool ForEachShellLoop(Adesk::UInt32 vertexCount, Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                      VisitLoop visit)
{
    if (faceList == nullptr)
        return faceListSize == 0;
    long long position = 0;
    const auto size = static_cast<long long>(faceListSize);
    while (position < size)
    {
        const long long entry = faceList[position];
        const long long count = entry < 0 ? -entry : entry;
        if (count > size - position - 1)
            return false;
        const Adesk::Int32* loop = faceList + position + 1;
        for (long long k = 0; k < count; ++k)
        {
            if (loop[k] < 0 || static_cast<Adesk::UInt32>(loop[k]) >= vertexCount)
                return false;
        }
        visit(loop, count, entry <= 0);
        position += count + 1;
    }
    return true;
}

// Hands every loop edge of a shell (faces and hole loops alike) whose visibility byte is 1 to
// addEdge(first vertex, second vertex), in face-list order; without a visibility array every edge counts.
// Edge k of a loop joins its vertices k and k + 1, the last edge closes the loop (a one-vertex loop gives one
// edge from the vertex to itself), and edges are numbered across the whole list. Answers false as
// ForEachShellLoop does.
template <class AddEdge>
bool ForEachVisibleShellEdge(Adesk::UInt32 vertexCount, Adesk::UInt32 faceListSize,
                             const Adesk::Int32* faceList, const Adesk::UInt8* visibility, AddEdge addEdge)
{
    long long edgeNumber = 0;
    return ForEachShellLoop(vertexCount, faceListSize, faceList,
                            [&](const Adesk::Int32* loop, long long count, bool)
                            {
                                for (long long k = 0; k < count; ++k)
                                {
                                    if (visibility == nullptr || visibility[edgeNumber + k] == kAcGiVisible)
                                        addEdge(loop[k], loop[(k + 1) % count]);
                                }
                                edgeNumber += count;
                            });
}

// Draws a nested drawable as the host does: world draw first, viewport draw only when world draw answers
// false. Nothing for a null drawable.
void DrawNested(AcGiDrawable* drawable, AcGiWorldDraw* worldDraw, AcGiViewportDraw* viewportDraw);

// The same through a world draw of the family made for the drawable (from the arguments); an exception the
// drawable throws is dropped, and what it drew before failing stays captured.
template <class WorldDraw, class... WorldDrawArguments>
void DrawNestedDroppingFailures(AcGiDrawable* drawable, AcGiViewportDraw* viewportDraw,
                                WorldDrawArguments&&... arguments)
{
    if (drawable == nullptr)
        return;
    try
    {
        WorldDraw world(std::forward<WorldDrawArguments>(arguments)...);
        DrawNested(drawable, &world, viewportDraw);
    }
    catch (...)
    {
        // The capture keeps what came before the failure.
    }
}
