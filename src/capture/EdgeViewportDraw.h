// The edge capture family: whatever a part or geometry draws for a view direction becomes a flat list of 3D
// line segments, in drawing order: every polyline segment, every polygon side (with its closing side) and
// every visible shell edge, each carried by the current model transform.
#pragma once

#include "capture/CaptureFrame.h"
#include "ge/AcGeLineSeg3d.h"

class EdgeViewportDraw;
class EdgeViewportGeometry;
class EdgeWorldDraw;

// The view direction as given to the draw object (not normalised).
class EdgeViewport : public CaptureViewport
{
public:
    explicit EdgeViewport(const AcGeVector3d& viewDir) : CaptureViewport(viewDir) {}
};

// Colour and line weight by block.
class EdgeSubEntityTraits : public CaptureSubEntityTraits
{
public:
    EdgeSubEntityTraits();
};

// The host's working drawing, whatever drawing is drawn.
class EdgeContext : public CaptureContext
{
public:
    EdgeContext() : CaptureContext(nullptr) {}
};

class EdgeViewportGeometry : public CaptureViewportGeometryFrame
{
public:
    EdgeViewportGeometry(EdgeViewportDraw* owner, const AcGeVector3d& viewDir);

    using CaptureViewportGeometryFrame::polyline;
    // One segment per pair of consecutive points.
    Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                            const AcGeVector3d* normal, Adesk::LongPtr baseSubEntMarker) const override;
    // The sides, and the closing side when there are more than two points.
    Adesk::Boolean polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const override;
    // Every loop edge whose visibility byte is 1 (all of them without visibility data); a face list that
    // runs short or names a missing vertex ends the shell. Any shell sets the shell-seen flag.
    Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                         const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                         const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                         const AcGiVertexData* vertexData, const struct resbuf* resBuf,
                         const bool autoGenerateNormals) const override;
    Adesk::Boolean pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex,
                         Adesk::UInt32 numSegs) const override;
    // Nested drawables draw through a world draw forwarding here; their exceptions are dropped.
    Adesk::Boolean draw(AcGiDrawable* drawable) const override;

    AcArray<AcGeLineSeg3d>& GetEdges() const { return m_edges; }
    bool HasShell() const { return m_bHasShell; }
    const AcGeVector3d& ViewDirection() const { return m_viewDir; }

private:
    void AddEdge(const AcGeMatrix3d& transform, const AcGePoint3d& start, const AcGePoint3d& end) const;

    EdgeViewportDraw* m_pOwner;
    mutable AcArray<AcGeLineSeg3d> m_edges;
    mutable bool m_bHasShell = false;
    AcGeVector3d m_viewDir;
};

class EdgeWorldGeometry : public CaptureForwardingWorldGeometry
{
public:
    EdgeWorldGeometry(EdgeWorldDraw* worldDraw, EdgeViewportDraw* owner, EdgeViewportGeometry* target);
};

class EdgeViewportDraw : public CaptureViewportDrawFrame
{
public:
    explicit EdgeViewportDraw(const AcGeVector3d& viewDir);

    EdgeViewportGeometry* GetEdgeViewportGeometry() const;
};

// Made only for a nested drawable's world draw; its geometry forwards to the viewport geometry.
class EdgeWorldDraw : public CaptureWorldDrawFrame
{
public:
    EdgeWorldDraw(EdgeViewportDraw* owner, EdgeViewportGeometry* target, const AcGeVector3d& viewDir);
};
