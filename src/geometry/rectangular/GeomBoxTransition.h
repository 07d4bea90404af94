// GeomBoxTransition: a rectangular-to-rectangular transition, a start collar, a tapered middle and an end
// collar whose centre may be offset.
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxTransition : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxTransition; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the start face.
    CString m_strOrigin = L"0 0 0";
    // Direction only (a zero vector means +X).
    CString m_strAxis = L"1 0 0";
    // Overall length along local X.
    CString m_strLength = L"3";
    CString m_strStartWidth = L"1";
    CString m_strStartDepth = L"1";
    // Length of the straight start collar.
    CString m_strStartCollar = L"1";
    CString m_strEndWidth = L"1";
    CString m_strEndDepth = L"1";
    // Length of the straight end collar.
    CString m_strEndCollar = L"1";
    // Offset of the end centre along local Y.
    CString m_strEndOffsetY = L"0";
    // Offset of the end centre along local Z.
    CString m_strEndOffsetZ = L"0";
};
