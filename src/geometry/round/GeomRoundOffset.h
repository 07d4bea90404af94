// GeomRoundOffset: a round offset: a duct shifted sideways through two mitre cuts.
// Its shape is held as expression texts, filed in member order.
#pragma once

#include "geometry/GeomBase.h"

class GeomRoundOffset : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRoundOffset; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Centre of the start end; origin of the placement.
    CString m_strOrigin = L"0 0 0";
    // Direction of local X; only its direction is used.
    CString m_strDirection = L"1 0 0";
    // Radius.
    CString m_strRadius = L".5";
    // Overall length along local X.
    CString m_strLength = L"2";
    // Straight length at the start.
    CString m_strCollar1 = L".5";
    // Straight length at the end.
    CString m_strCollar2 = L".5";
    // Displacement of the end along local Y.
    CString m_strOffsetY = L".5";
    // Displacement of the end along local Z; filed since version 2.
    CString m_strOffsetZ = L"0";
};
