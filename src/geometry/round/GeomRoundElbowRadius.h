// GeomRoundElbowRadius: a round radius elbow (smooth or gored) with straight extensions at
// both ends.
#pragma once

#include "geometry/GeomBase.h"

class GeomRoundElbowRadius : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRoundElbowRadius; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Local X, normalised when evaluated.
    CString m_strStartDirection = L"1 0 0";
    // Local Z, normalised when evaluated.
    CString m_strBendAxis = L"0 0 1";
    // Inner radius of the bend.
    CString m_strThroatRadius = L"3";
    // Bend angle, degrees.
    CString m_strAngle = L"90";
    // Segment count of the bend.
    CString m_strSegments;
    // Inlet diameter.
    CString m_strDiameter1 = L"1";
    // Outlet diameter.
    CString m_strDiameter2 = L"1";
    // Inlet extension length.
    CString m_strExtension1 = L"0";
    // Outlet extension length.
    CString m_strExtension2 = L"0";
    // True: no end discs.
    CString m_strOpenEnds;
    // True: the bend is made of straight gores.
    CString m_strGored;
};
