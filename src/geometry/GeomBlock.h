// GeomBlock: a block definition of the drawing shown as an insert at its own position and axes; the block
// record is found or created from a drawing file named by the part.
#pragma once

#include "db/AcDbObjectId.h"
#include "geometry/GeomBase.h"

class AcDbExtents;

class GeomBlock : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBlock; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // The block record under its placement, as a nested drawable, for draw types 0 and 2.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    // 25: finds the block record whose comments name the block source's file (ignoring case) in the working
    // drawing, or has the product create it from that file; stores its id. The file name from the drawing
    // must stay inside the part's library folder: a rooted or drive path or a ".." step is refused
    // (eInvalidInput) and told once. 76 when the id is already set, without an owner or a source.
    virtual Acad::ErrorStatus CreateBlockTableRecord();

    // The placement at the evaluated position and axes; untouched without an owner.
    void EvaluateData(AcGeMatrix3d& placement) const;
    // The world extents of the block inserted at the part's placement (the geometry's own placement is not
    // applied); nothing without a valid record or an owner.
    void GetExtents(AcDbExtents& extents) const;
    // What may be done with the path a block source names.
    enum BlockPath
    {
        kLoadable,   // inside the library folder: searched for, and loaded by the product when missing
        kSearchOnly, // absolute: searched for among the drawing's blocks, never loaded
        kRefused     // a relative name that leaves the folder: neither
    };
    // The file path the block source names: the source or its parameter's value, under the product's
    // library folder when the product is present and the name is relative.
    BlockPath ResolveBlockPath(CString& path) const;

    CString m_strPosition = L"0 0 0";
    CString m_strXDirection = L"1 0 0";
    CString m_strNormal = L"0 0 1";
    // File name of the block drawing, or a parameter symbol between "[" and "]".
    CString m_strBlockSource;
    // The block table record shown; it belongs to the drawing, not to the geometry.
    AcDbObjectId m_idBlockRecord;
};
