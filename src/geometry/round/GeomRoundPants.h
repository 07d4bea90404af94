// GeomRoundPants: a round pants fitting: an origin, nine plain numbers and two branch angles.
// Its shape is held as expression texts, filed in member order.
#pragma once

#include "geometry/GeomBase.h"

class GeomRoundPants : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRoundPants; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Origin point; the translation of the placement.
    CString m_strOrigin = L"0 0 0";
    // Nine plain numbers that are filed and copied but not interpreted further.
    CString m_strValue1 = L"1";
    CString m_strValue2 = L".5";
    CString m_strValue3 = L".5";
    CString m_strValue4 = L"1";
    CString m_strValue5 = L"1";
    CString m_strValue6 = L"1";
    CString m_strValue7 = L"0";
    CString m_strValue8 = L"0";
    CString m_strValue9 = L"0";
    // First branch angle, degrees.
    CString m_strAngle1 = L"45";
    // Second branch angle, degrees.
    CString m_strAngle2 = L"45";
};
