// The explode capture family: whatever a drawable draws becomes new plain host entities: lines for
// polylines and polygons, 3D faces for mesh cells and four-point single-face shells, regions for other shell
// faces. Circles, arcs and texts give nothing. The entities belong to the caller from the moment they are
// made (ExplodeViewportDraw::m_entities lists them); destroying the draw object never deletes them.
#pragma once

#include "capture/CaptureFrame.h"
#include "db/AcDbEntity.h"

class ExplodeViewportDraw;
class ExplodeWorldDraw;

class ExplodeViewport : public CaptureViewport
{
public:
    explicit ExplodeViewport(const AcGeVector3d& viewDir) : CaptureViewport(viewDir) {}
};

// Colour and line weight by layer.
class ExplodeSubEntityTraits : public CaptureSubEntityTraits
{
public:
    ExplodeSubEntityTraits();
};

class ExplodeContext : public CaptureContext
{
public:
    explicit ExplodeContext(AcDbDatabase* database) : CaptureContext(database) {}
};

class ExplodeViewportGeometry : public CaptureViewportGeometryFrame
{
public:
    explicit ExplodeViewportGeometry(ExplodeViewportDraw* owner);

    using CaptureViewportGeometryFrame::polyline;
    // A line per segment (no closing line).
    Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                            const AcGeVector3d* normal, Adesk::LongPtr baseSubEntMarker) const override;
    // A line per side, the closing side included; a closing point repeating the first is dropped.
    Adesk::Boolean polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const override;
    // A 3D face per cell, column by column, edges invisible where the edge data says so.
    Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns, const AcGePoint3d* vertexList,
                        const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                        const AcGiVertexData* vertexData, const bool autoGenerateNormals) const override;
    // One face listing every vertex in order: a 3D face for four corners, else regions; otherwise a region
    // per loop. A loop with two equal consecutive corners gives nothing; a loop that runs past the face list
    // or names a missing vertex ends the shell.
    Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                         const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                         const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                         const AcGiVertexData* vertexData, const struct resbuf* resBuf,
                         const bool autoGenerateNormals) const override;
    Adesk::Boolean draw(AcGiDrawable* drawable) const override;

private:
    // Sets the traits' layer and colour on the entity and hands it to the owner's list.
    void Keep(AcDbEntity* entity) const;
    void KeepRegions(AcDbVoidPtrArray& curves, const AcGeMatrix3d& transform) const;

    ExplodeViewportDraw* m_pOwner;
};

class ExplodeWorldGeometry : public CaptureForwardingWorldGeometry
{
public:
    ExplodeWorldGeometry(ExplodeWorldDraw* worldDraw, ExplodeViewportDraw* owner,
                         ExplodeViewportGeometry* target);
};

class ExplodeViewportDraw : public CaptureViewportDrawFrame
{
public:
    ExplodeViewportDraw(AcDbDatabase* database, const AcGeVector3d& viewDir);

    AcDbDatabase* database() const { return m_pDatabase; }
    ExplodeViewportGeometry* GetExplodeViewportGeometry() const;

    // Has the drawable draw itself (its viewport draw) into a new explode capture and appends what it made
    // to entitySet, which takes them over. A drawing that throws part-way leaves nothing behind: what it made
    // so far is deleted and the answer is eGeneralModelingFailure.
    static Acad::ErrorStatus ExplodeDrawable(AcGiDrawable* drawable, AcDbDatabase* database,
                                             const AcGeVector3d& viewDir, AcDbVoidPtrArray& entitySet);

    // Every entity made, in the order made; the caller deletes or keeps each one.
    AcArray<AcDbEntity*> m_entities;

private:
    AcDbDatabase* m_pDatabase;
};

// Made only for a nested drawable's world draw; its geometry forwards to the viewport geometry.
class ExplodeWorldDraw : public CaptureWorldDrawFrame
{
public:
    ExplodeWorldDraw(ExplodeViewportDraw* owner, ExplodeViewportGeometry* target,
                     const AcGeVector3d& viewDir);
};
