// GeomBoxOffsetZ: a rectangular Z offset of two square turns in one plane, inlet and outlet legs along local
// +X joined by a middle section along +Y.
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxOffsetZ : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxOffsetZ; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Along local Y.
    CString m_strInletWidth = L"1";
    // Whole fitting along local Z.
    CString m_strDepth = L"1";
    // Inlet leg along its +Y wall.
    CString m_strInletLength = L"1";
    CString m_strOutletWidth = L"1";
    // Outlet leg along its -Y wall.
    CString m_strOutletLength = L"1";
    // Overall; the outlet face lies at x = length.
    CString m_strLength = L"3";
    // Outlet's +Y wall above the inlet's +Y wall.
    CString m_strRise = L"1";
};
