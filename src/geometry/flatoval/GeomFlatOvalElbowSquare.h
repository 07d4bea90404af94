// GeomFlatOvalElbowSquare: a flat-oval square-throat elbow (two gores).
// Its shape is held as expression texts, filed in member order.
#pragma once

#include "geometry/GeomBase.h"

class GeomFlatOvalElbowSquare : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kFlatOvalElbowSquare; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Origin of the ring frame.
    CString m_strOrigin = L"0 0 0";
    // Bend axis, part coordinates.
    CString m_strBendAxis = L"0 0 1";
    // Throat radius.
    CString m_strThroatRadius = L"3";
    // Bend angle, degrees.
    CString m_strAngle = L"90";
    // Section orientation.
    CString m_strOrientation = L"0 1 0";
    // Semicircle radius at the start.
    CString m_strRadius1 = L".5";
    // Semicircle radius at the end.
    CString m_strRadius2 = L".5";
    // Overall width at the start.
    CString m_strWidth1 = L"2";
    // Overall width at the end.
    CString m_strWidth2 = L"2";
    // Straight length before the bend.
    CString m_strExtension1 = L"0";
    // Straight length after the bend.
    CString m_strExtension2 = L"0";
    // True: no end caps.
    CString m_strOpenEnds;
};
