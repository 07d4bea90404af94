// GeomFlatOval: a straight flat-oval piece (two semicircles joined by straight sides at each end).
// Its shape is held as expression texts, filed in member order.
#pragma once

#include "geometry/GeomBase.h"

class GeomFlatOval : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kFlatOval; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Centre of the first end.
    CString m_strOrigin = L"0 0 0";
    // From the first end's centre to the second end's nominal centre; its length is the piece length.
    CString m_strDirection = L"1 0 0";
    // Direction in which the widths are measured.
    CString m_strUpVector = L"0 1 0";
    // Semicircle radius at the first end.
    CString m_strRadius1 = L".5";
    // Semicircle radius at the second end.
    CString m_strRadius2 = L".5";
    // Overall width at the first end.
    CString m_strWidth1 = L"2";
    // Overall width at the second end.
    CString m_strWidth2 = L"2";
    // Shift of the second end's centre along the up vector.
    CString m_strUpOffset = L"0";
    // Shift of the second end's centre along the side vector.
    CString m_strSideOffset = L"0";
    // True: no cap at the first end.
    CString m_strOpenStart;
    // True: no cap at the second end.
    CString m_strOpenEnd;
};
