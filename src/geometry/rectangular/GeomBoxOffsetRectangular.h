// GeomBoxOffsetRectangular: a rectangular offset, inlet and outlet legs along local +X joined by a straight
// sloped middle section.
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxOffsetRectangular : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxOffsetRectangular; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Local Z: normal of the plane of the offset.
    CString m_strAxis = L"0 0 1";
    // Along local Y.
    CString m_strInletWidth = L"1";
    // Whole fitting along local Z.
    CString m_strDepth = L"1";
    CString m_strInletLength = L"1";
    CString m_strOutletWidth = L"1";
    CString m_strOutletLength = L"1";
    // Overall; the outlet face lies at x = length.
    CString m_strLength = L"3";
    // Outlet's +Y wall above the inlet's +Y wall.
    CString m_strRise = L"1";
    // True: the middle walls keep the leg widths.
    CString m_strConstantWidth;
    // True: the inlet's end lines are not drawn.
    CString m_strInletOpen;
    // True: the outlet's end lines are not drawn.
    CString m_strOutletOpen;
};
