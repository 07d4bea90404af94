// The body capture family: a drawable drawn into a BodyViewportDraw leaves its polygons (fanned into
// triangles) and shell faces as faces of the caller's modeler body. It answers a hide-or-shade regeneration
// seen along (1, 1, 1), so that a part draws its full 3D shells into it. Curves, meshes and texts are not
// captured; the faces are not stitched (callers stitch when they want a closed solid).
#pragma once

#include "capture/CaptureFrame.h"

class AcDbDatabase;
class BodyViewportDraw;
class BodyWorldDraw;

namespace AModeler
{
class Body;
}

// Seen along (1, 1, 1), not normalised.
class BodyViewport : public CaptureViewport
{
public:
    BodyViewport();
};

// Colour by layer, line weight by layer.
class BodySubEntityTraits : public CaptureSubEntityTraits
{
public:
    BodySubEntityTraits();
};

class BodyContext : public CaptureContext
{
public:
    explicit BodyContext(AcDbDatabase* database) : CaptureContext(database) {}
};

// Polygons and shells drawn here become faces of the body.
class BodyViewportGeometry : public CaptureViewportGeometryFrame
{
public:
    BodyViewportGeometry(BodyViewportDraw* owner, AModeler::Body* body);

    Adesk::Boolean polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList) const override;
    Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                         const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                         const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                         const AcGiVertexData* vertexData, const struct resbuf* resBuf,
                         const bool autoGenerateNormals) const override;
    // A nested drawable is drawn into a world draw on the same body under the current transform, and into
    // the owning viewport draw when its world draw answers false. Its exceptions reach the caller.
    Adesk::Boolean draw(AcGiDrawable* drawable) const override;

    AModeler::Body* TargetBody() const { return m_pBody; }

private:
    BodyViewportDraw* m_pOwner;
    AModeler::Body* m_pBody;
};

// The world-draw counterpart: shells become faces; polygons are not captured here.
class BodyWorldGeometry : public CaptureWorldGeometryFrame
{
public:
    BodyWorldGeometry(BodyWorldDraw* owner, AModeler::Body* body);

    Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                         const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                         const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                         const AcGiVertexData* vertexData, const struct resbuf* resBuf,
                         const bool autoGenerateNormals) const override;
    Adesk::Boolean draw(AcGiDrawable* drawable) const override;

private:
    BodyWorldDraw* m_pOwner;
    AModeler::Body* m_pBody;
};

// Draw a drawable into it on the caller's stack; the faces go straight into the body, which the caller owns.
class BodyViewportDraw : public CaptureViewportDrawFrame
{
public:
    // The body may be null: nothing is captured then.
    BodyViewportDraw(AModeler::Body* body, AcDbDatabase* database);

    AcDbDatabase* database() const { return m_pDatabase; }
    BodyViewportGeometry* GetBodyViewportGeometry() const;

private:
    AcDbDatabase* m_pDatabase;
};

class BodyWorldDraw : public CaptureWorldDrawFrame
{
public:
    BodyWorldDraw(AModeler::Body* body, AcDbDatabase* database);

    AcDbDatabase* database() const { return m_pDatabase; }
    BodyWorldGeometry* GetBodyWorldGeometry() const;

private:
    AcDbDatabase* m_pDatabase;
};
