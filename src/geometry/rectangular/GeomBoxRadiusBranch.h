// GeomBoxRadiusBranch: a rectangular branch fitting, a straight-through main outlet and a branch leaving the
// inlet's throat side through a radius turn, one profile of constant depth.
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxRadiusBranch : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxRadiusBranch; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet section.
    CString m_strOrigin = L"0 0 0";
    CString m_strInletWidth = L"1";
    // Constant over the whole fitting.
    CString m_strDepth = L"1";
    // Straight throat-side wall before the branch turn.
    CString m_strThroatLength = L"1";
    // From the inlet to the main outlet section.
    CString m_strMainDistance = L"1";
    // Branch outlet width.
    CString m_strBranchWidth = L"1";
    // Sideways offset of the main outlet's outer edge beyond the inlet's outer wall.
    CString m_strMainOffset = L"1";
    // Main outlet width.
    CString m_strMainWidth = L"1";
    // Throat radius of the branch turn.
    CString m_strBranchRadius = L"1";
    // Degrees.
    CString m_strBranchAngle = L"90";
    // Kept and filed; no drawing uses it. Older records take the branch extension from it.
    CString m_strSecondLength = L"1";
    // Branch extension after the turn; filed last.
    CString m_strBranchLength = L"1";
    // From the inlet to where the crotch leaves the main outlet's inner edge line.
    CString m_strCrotchDistance = L"1";
};
