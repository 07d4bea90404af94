// GeomBoxWyeBranch2: a rectangular two-branch wye, one branch turning toward local +Y and one toward -Y
// through radius turns.
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxWyeBranch2 : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxWyeBranch2; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet end.
    CString m_strOrigin = L"0 0 0";
    // Inlet width along local Y.
    CString m_strWidth = L"1";
    // Whole fitting along local Z.
    CString m_strDepth = L"1";
    // From the inlet to the start of branch 1's throat arc.
    CString m_strBranch1Start = L"1";
    // The same for branch 2; filed last (since version 2).
    CString m_strBranch2Start = L"1";
    // Outlet width of branch 1.
    CString m_strBranch1Width = L"1";
    // Throat radius.
    CString m_strBranch1Radius = L"1";
    // Degrees.
    CString m_strBranch1Angle = L"90";
    // Straight length after the bend.
    CString m_strBranch1Length = L"1";
    CString m_strBranch2Width = L"1";
    CString m_strBranch2Radius = L"1";
    // Degrees.
    CString m_strBranch2Angle = L"90";
    CString m_strBranch2Length = L"1";
    // Filed only; nothing evaluates it.
    CString m_strSpare = L"1";
};
