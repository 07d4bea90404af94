// GeomFlatOvalElbowRadius: a flat-oval radius elbow (smooth or mitred gores) with straight
// extensions.
#pragma once

#include "geometry/GeomBase.h"

class GeomFlatOvalElbowRadius : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kFlatOvalElbowRadius; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Origin of the elbow frame.
    CString m_strOrigin = L"0 0 0";
    // Flow direction at the start.
    CString m_strStartDirection = L"1 0 0";
    // Bend axis.
    CString m_strBendAxis = L"0 0 1";
    // From the bend centre to the throat side of the start section.
    CString m_strThroatRadius = L"3";
    // Bend angle, degrees.
    CString m_strAngle = L"90";
    // Number of gores.
    CString m_strSegments;
    // Section orientation.
    CString m_strOrientation = L"0 1 0";
    // Semicircle radius at the start.
    CString m_strRadius1 = L".5";
    // Semicircle radius at the end.
    CString m_strRadius2 = L".5";
    // Section width at the start.
    CString m_strWidth1 = L"2";
    // Section width at the end.
    CString m_strWidth2 = L"2";
    // Straight length before the bend.
    CString m_strExtension1 = L"0";
    // Straight length after the bend.
    CString m_strExtension2 = L"0";
    // True: no end caps.
    CString m_strOpenEnds;
    // True: mitred-gore form.
    CString m_strMitredGores;
};
