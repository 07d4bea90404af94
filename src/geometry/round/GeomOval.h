// GeomOval: a straight duct of elliptical section; each end has two semi-axes.
// Its shape is held as expression texts, filed in member order.
#pragma once

#include "geometry/GeomBase.h"

class GeomOval : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kOval; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Centre of end 1; the translation of the placement.
    CString m_strOrigin = L"0 0 0";
    // From the centre of end 1 to the centre of end 2.
    CString m_strAxis = L"1 0 0";
    // Direction of the first semi-axis at both ends; normalised when evaluated.
    CString m_strCrossDirection = L"0 1 0";
    // End 1 semi-axis along the cross direction.
    CString m_strSemiAxis1A = L".5";
    // End 1 semi-axis along axis x cross direction.
    CString m_strSemiAxis1B = L".5";
    // End 2 semi-axis along the cross direction.
    CString m_strSemiAxis2A = L".5";
    // End 2 semi-axis along axis x cross direction.
    CString m_strSemiAxis2B = L".5";
    // True: neither end is capped.
    CString m_strOpenEnds;
};
