// GeomBox: a straight piece of rectangular duct, a box between two rectangular end faces centred on one axis
// (tapering when the faces differ).
#pragma once

#include "geometry/GeomBase.h"

class GeomBox : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBox; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the start face, in the part's coordinates.
    CString m_strOrigin = L"0 0 0";
    // From the start face to the end face; its length is the piece's length.
    CString m_strAxis = L"1 0 0";
    // Start face size along local Y.
    CString m_strStartWidth = L"1";
    // Start face size along local Z.
    CString m_strStartDepth = L"1";
    CString m_strEndWidth = L"1";
    CString m_strEndDepth = L"1";
    // True: an open tube without end faces.
    CString m_strOpenEnds;
};
