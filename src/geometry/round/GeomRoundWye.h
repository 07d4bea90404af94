// GeomRoundWye: a round wye: one inlet splitting into two branches turned towards +Y and -Y.
// Its shape is held as expression texts, filed in member order.
#pragma once

#include "geometry/GeomBase.h"

class GeomRoundWye : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRoundWye; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Centre of the inlet end; the translation of the placement.
    CString m_strOrigin = L"0 0 0";
    // Radius of the inlet and both branches.
    CString m_strRadius = L"1";
    // Straight inlet length along local X.
    CString m_strInletLength = L"1";
    // Length of the +Y branch along its inner side from the crotch.
    CString m_strBranchLengthPlusY = L"1";
    // Length of the -Y branch along its inner side from the crotch.
    CString m_strBranchLengthMinusY = L"1";
    // Between local X and each branch axis, degrees.
    CString m_strBranchAngle = L"60";
};
