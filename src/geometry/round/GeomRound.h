// GeomRound: a straight round duct or pipe piece between two circular ends on one axis (a reducer when
// the radii differ, an offset piece when end 2 is shifted along local Z).
#pragma once

#include "geometry/GeomBase.h"

class GeomRound : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRound; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Centre of end 1 in the part's coordinates; the translation of the placement.
    CString m_strOrigin = L"0 0 0";
    // From the centre of end 1 to the centre of end 2; its length is the piece length.
    CString m_strAxis = L"1 0 0";
    // Radius of end 1.
    CString m_strRadius1 = L".5";
    // Radius of end 2.
    CString m_strRadius2 = L".5";
    // Shift of the centre of end 2 along local Z.
    CString m_strOffset = L"0";
    // True: no disc closes end 1.
    CString m_strOpenEnd1;
    // True: no disc closes end 2.
    CString m_strOpenEnd2;
};
