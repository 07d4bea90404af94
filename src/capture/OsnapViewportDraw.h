// The snap-point capture family: a drawable drawn into an OsnapViewportDraw leaves the snap points of one
// snap request. Where a primitive has a host entity counterpart (circle, 3D polyline, line) a temporary
// entity is built from it and the host's own snap routine is asked; a few cases are answered directly.
#pragma once

#include "capture/CaptureFrame.h"
#include "db/AcDb.h"
#include "ge/AcGePoint3d.h"

class OsnapViewportDraw;
class OsnapWorldDraw;

// Plan requests look along +Z; others along the third row of the request's view transform. The camera
// sits at the origin.
class OsnapViewport : public CaptureViewport
{
public:
    OsnapViewport(bool planView, const AcGeMatrix3d& viewTransform);

    void getCameraLocation(AcGePoint3d& location) const override { location = AcGePoint3d::kOrigin; }
    void getCameraTarget(AcGePoint3d& target) const override { target = AcGePoint3d::kOrigin; }
};

// Colour and line weight by block.
class OsnapSubEntityTraits : public CaptureSubEntityTraits
{
public:
    OsnapSubEntityTraits();
};

// The host's working drawing.
class OsnapContext : public CaptureContext
{
public:
    OsnapContext() : CaptureContext(nullptr) {}
};

class OsnapViewportGeometry : public CaptureViewportGeometryFrame
{
public:
    OsnapViewportGeometry(OsnapViewportDraw* owner, bool planView, AcDb::OsnapMode mode,
                          Adesk::GsMarker marker, const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                          const AcGeMatrix3d& viewTransform, bool edgeVisibility);

    using CaptureViewportGeometryFrame::polyline;
    Adesk::Boolean circle(const AcGePoint3d& center, const double radius,
                          const AcGeVector3d& normal) const override;
    Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                               const AcGiArcType arcType) const override;
    Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,
                               const AcGeVector3d& startVector, const double sweepAngle,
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
    Adesk::Boolean pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex,
                         Adesk::UInt32 numSegs) const override;
    Adesk::Boolean draw(AcGiDrawable* drawable) const override;

    const AcArray<AcGePoint3d>& GetOsnapPoints() const { return m_points; }
    // For a part's extents: in the end-point mode every circle and arc also adds its points that reach
    // furthest along each world axis, so that the points hold the curves whole (the host's end snaps give
    // an arc's ends only and a circle none).
    void SetWholeCurves(bool whole) { m_bWholeCurves = whole; }

private:
    // Asks the host's snap routine of an entity; a host failure adds nothing more.
    void Ask(const AcDbEntity& entity) const;
    // The polyline and polygon forms: consecutive repeats dropped, then a 3D polyline of at least minimum
    // points is asked.
    void AskPolyline(Adesk::UInt32 count, const AcGePoint3d* points, int minimum, bool closed) const;
    // The arc from start through middle to end (local points, under the current transform) held whole.
    void AppendWholeArc(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end) const;

    OsnapViewportDraw* m_pOwner;
    mutable AcArray<int> m_geometryIds;
    mutable AcArray<AcGePoint3d> m_points;
    bool m_bPlanView;
    AcDb::OsnapMode m_eMode;
    Adesk::GsMarker m_marker;
    AcGePoint3d m_pickPoint;
    AcGePoint3d m_lastPoint;
    AcGeMatrix3d m_viewTransform;
    bool m_bEdgeVisibility;
    bool m_bWholeCurves = false;
};

class OsnapWorldGeometry : public CaptureForwardingWorldGeometry
{
public:
    OsnapWorldGeometry(OsnapWorldDraw* worldDraw, OsnapViewportDraw* owner, OsnapViewportGeometry* target);
};

class OsnapViewportDraw : public CaptureViewportDrawFrame
{
public:
    // edgeVisibility: shell edges the edge data marks as not visible are left out.
    OsnapViewportDraw(bool planView, AcDb::OsnapMode mode, Adesk::GsMarker marker,
                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                      const AcGeMatrix3d& viewTransform, bool edgeVisibility);

    OsnapViewportGeometry* GetOsnapViewportGeometry() const;
    bool PlanView() const { return m_bPlanView; }

private:
    bool m_bPlanView;
};

class OsnapWorldDraw : public CaptureWorldDrawFrame
{
public:
    OsnapWorldDraw(OsnapViewportDraw* owner, OsnapViewportGeometry* target, bool planView,
                   const AcGeMatrix3d& viewTransform);
};
