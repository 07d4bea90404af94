// GeomRoundElbowAngle: a round mitred elbow: two straight legs meeting at one mitre plane.
// Its shape is held as expression texts, filed in member order.
#pragma once

#include "geometry/GeomBase.h"

class GeomRoundElbowAngle : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRoundElbowAngle; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Local Z, normalised when evaluated.
    CString m_strBendAxis = L"0 0 1";
    // Bend angle, degrees.
    CString m_strAngle = L"90";
    // Diameter.
    CString m_strDiameter = L"1";
    // Inlet extension length.
    CString m_strExtension1 = L"0";
    // Outlet extension length.
    CString m_strExtension2 = L"0";
    // True: no end discs.
    CString m_strOpenEnds;
};
