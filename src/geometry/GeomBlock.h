// GeomBlock: a block definition of the drawing shown as an insert at its own position and axes; the block
// record is found or created from a drawing file named by the part.
#pragma once

#include "db/AcDbObjectId.h"
#include "geometry/GeomBase.h"

class GeomBlock : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBlock; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    CString m_strPosition = L"0 0 0";
    CString m_strXDirection = L"1 0 0";
    CString m_strNormal = L"0 0 1";
    // File name of the block drawing, or a parameter symbol between "[" and "]".
    CString m_strBlockSource;
    // The block table record shown; it belongs to the drawing, not to the geometry.
    AcDbObjectId m_idBlockRecord;
};
