// GeomFlatOvalAngle: a straight flat-oval piece whose end planes are turned about one axis.
// Its shape is held as expression texts, filed in member order.
#pragma once

#include "geometry/GeomBase.h"

class GeomFlatOvalAngle : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kFlatOvalAngle; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Centre of the first end.
    CString m_strOrigin = L"0 0 0";
    // From the first end's centre to the second's; its length is the piece length.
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
    // Axis about which both end planes are turned.
    CString m_strRotationAxis = L"0 0 1";
    // Cut angle of the first end, degrees.
    CString m_strAngle1 = L"0";
    // Cut angle of the second end, degrees.
    CString m_strAngle2 = L"0";
    // True: the first end is open.
    CString m_strOpenStart;
    // True: the second end is open.
    CString m_strOpenEnd;
};
