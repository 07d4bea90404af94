// GeomRoundAngle: a straight round piece whose two ends are cut at angles.
// Its shape is held as expression texts, filed in member order.
#pragma once

#include "geometry/GeomBase.h"

class GeomRoundAngle : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRoundAngle; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Centre of end 1; the translation of the placement.
    CString m_strOrigin = L"0 0 0";
    // From the centre of end 1 to the centre of end 2; its length is the piece length.
    CString m_strAxis = L"1 0 0";
    // Radius of end 1.
    CString m_strRadius1 = L".5";
    // Cut angle of end 1, degrees.
    CString m_strAngle1 = L"0";
    // Radius of end 2.
    CString m_strRadius2 = L".5";
    // Cut angle of end 2, degrees.
    CString m_strAngle2 = L"0";
    // True: end 1 is open (no cap, an opening).
    CString m_strOpenEnd1;
    // True: end 2 is open.
    CString m_strOpenEnd2;
};
