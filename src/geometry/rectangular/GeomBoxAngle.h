// GeomBoxAngle: an open straight rectangular piece whose ends are sized, turned and (at the end) offset and
// tilted independently.
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxAngle : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxAngle; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the start face.
    CString m_strOrigin = L"0 0 0";
    // Direction of the piece; its length is the piece's length.
    CString m_strAxis = L"1 0 0";
    CString m_strStartWidth = L"1";
    CString m_strStartDepth = L"1";
    // Degrees: turn of the start face about local Z.
    CString m_strStartAngle = L"0";
    CString m_strEndWidth = L"1";
    CString m_strEndDepth = L"1";
    // Degrees: turn of the end face about local Z.
    CString m_strEndAngle = L"0";
    // Degrees: lowers the end face's -Y edge.
    CString m_strEndTilt = L"0";
    // Offset of the end face centre along local Y.
    CString m_strEndOffsetY = L"0";
    // Offset of the end face centre along local Z.
    CString m_strEndOffsetZ = L"0";
};
