// AcGiEdgeData, AcGiFaceData, AcGiVertexData: per-edge, per-face and per-vertex attributes handed with a
// shell or mesh. Each holds pointers to the caller's arrays (one entry per edge, face or vertex, in the
// order of the face list); nothing is copied, so the arrays must outlive the draw call. Drawing code
// derives its own holders from them.
#pragma once

#include "gi/AcCmEntityColor.h"
#include "gi/AcCmTransparency.h"
#include "gi/AcGi.h"
#include "rx/adesk.h"

// Carries the optional attributes of a shell or mesh from the caller that sets them to the code
// that draws. Three parallel classes serve edges, faces and vertices: a setter stores the pointer
// it is given and the matching getter hands the same pointer back. Attributes are independent of
// one another and may be set in any order, and one that was not set reads as null. No array length
// is kept, so the reader has to work out the number of entries from the grid or face list of the
// draw call.
class AcDbStub;
class AcGeVector3d;
class AcGePoint3d;

// The entry count follows from the geometry. A mesh of 3 rows and 4 columns has 3×3 + 2×4 = 17
// edges, so each array set here needs 17 entries; the shell face list 4 0 1 2 3 has 4.
class AcGiEdgeData
{
public:
    AcGiEdgeData() = default;
    // Virtual so that a derived holder can be deleted through this base. The arrays are not freed
    // here; they stay with the caller.
    virtual ~AcGiEdgeData() = default;

    // The const is cast away only because the getter returns a plain pointer; the setter does not
    // write to the array. Writing through the getter's pointer is undefined when the caller's
    // array is itself const.
    virtual void setColors(const short* colors) { m_colors = const_cast<short*>(colors); }
    virtual void setTrueColors(const AcCmEntityColor* colors)
    {
        m_trueColors = const_cast<AcCmEntityColor*>(colors);
    }
    virtual void setLayers(AcDbStub** layerIds) { m_layerIds = layerIds; }
    virtual void setLineTypes(AcDbStub** linetypeIds) { m_linetypeIds = linetypeIds; }
    virtual void setSelectionMarkers(const Adesk::LongPtr* markers)
    {
        m_selectionMarkers = const_cast<Adesk::LongPtr*>(markers);
    }
    // One AcGiVisibility byte per edge: 0 invisible, 1 visible, 2 silhouette.
    virtual void setVisibility(const Adesk::UInt8* visibility)
    {
        m_visibility = const_cast<Adesk::UInt8*>(visibility);
    }

    // Null until the setter has been called, so test the pointer before indexing it.
    virtual short* colors() const { return m_colors; }
    virtual AcCmEntityColor* trueColors() const { return m_trueColors; }
    virtual AcDbStub** layerIds() const { return m_layerIds; }
    virtual AcDbStub** linetypeIds() const { return m_linetypeIds; }
    virtual Adesk::LongPtr* selectionMarkers() const { return m_selectionMarkers; }
    virtual Adesk::UInt8* visibility() const { return m_visibility; }

private:
    short* m_colors = nullptr;
    AcCmEntityColor* m_trueColors = nullptr;
    AcDbStub** m_layerIds = nullptr;
    AcDbStub** m_linetypeIds = nullptr;
    Adesk::LongPtr* m_selectionMarkers = nullptr;
    Adesk::UInt8* m_visibility = nullptr;
};

// A hole loop belongs to the face before it and takes no entry of its own: the shell face list 4 0
// 1 2 3 -3 4 5 6 has one face entry but 4 + 3 = 7 edges.
class AcGiFaceData
{
public:
    AcGiFaceData() = default;
    virtual ~AcGiFaceData() = default;

    virtual void setColors(const short* colors) { m_colors = const_cast<short*>(colors); }
    virtual void setTrueColors(const AcCmEntityColor* colors)
    {
        m_trueColors = const_cast<AcCmEntityColor*>(colors);
    }
    virtual void setLayers(AcDbStub** layerIds) { m_layerIds = layerIds; }
    virtual void setSelectionMarkers(const Adesk::LongPtr* markers)
    {
        m_selectionMarkers = const_cast<Adesk::LongPtr*>(markers);
    }
    virtual void setNormals(const AcGeVector3d* normals) { m_normals = const_cast<AcGeVector3d*>(normals); }
    virtual void setVisibility(const Adesk::UInt8* visibility)
    {
        m_visibility = const_cast<Adesk::UInt8*>(visibility);
    }
    virtual void setMaterials(AcDbStub** materialIds) { m_materialIds = materialIds; }
    virtual void setTransparency(const AcCmTransparency* transparency)
    {
        m_transparency = const_cast<AcCmTransparency*>(transparency);
    }

    virtual short* colors() const { return m_colors; }
    virtual AcCmEntityColor* trueColors() const { return m_trueColors; }
    virtual AcDbStub** layerIds() const { return m_layerIds; }
    virtual Adesk::LongPtr* selectionMarkers() const { return m_selectionMarkers; }
    virtual AcGeVector3d* normals() const { return m_normals; }
    virtual Adesk::UInt8* visibility() const { return m_visibility; }
    virtual AcDbStub** materials() const { return m_materialIds; }
    virtual AcCmTransparency* transparency() const { return m_transparency; }

private:
    short* m_colors = nullptr;
    AcCmEntityColor* m_trueColors = nullptr;
    AcDbStub** m_layerIds = nullptr;
    Adesk::LongPtr* m_selectionMarkers = nullptr;
    AcGeVector3d* m_normals = nullptr;
    Adesk::UInt8* m_visibility = nullptr;
    AcDbStub** m_materialIds = nullptr;
    AcCmTransparency* m_transparency = nullptr;
};

// The normals and colours are arrays indexed like the vertex list, while the orientation is a
// single value for the whole shell or mesh.
class AcGiVertexData
{
public:
    AcGiVertexData() = default;
    virtual ~AcGiVertexData() = default;

    virtual void setNormals(const AcGeVector3d* normals) { m_normals = const_cast<AcGeVector3d*>(normals); }
    // Whether the vertex normals of the faces turn clockwise or counter-clockwise.
    virtual void setOrientationFlag(const AcGiOrientationType orientation) { m_orientation = orientation; }
    virtual void setTrueColors(const AcCmEntityColor* colors)
    {
        m_trueColors = const_cast<AcCmEntityColor*>(colors);
    }

    virtual AcGeVector3d* normals() const { return m_normals; }
    virtual AcGiOrientationType orientationFlag() const { return m_orientation; }
    virtual AcCmEntityColor* trueColors() const { return m_trueColors; }

private:
    AcGeVector3d* m_normals = nullptr;
    // Held by value, so unlike the arrays it does not depend on the caller's storage.
    AcGiOrientationType m_orientation = kAcGiNoOrientation;
    AcCmEntityColor* m_trueColors = nullptr;
};
