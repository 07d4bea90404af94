// GeomBoxWyeBranch3: a rectangular three-way wye, branches turning toward local +Y and -Y through radius
// turns and a middle branch running straight on.
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxWyeBranch3 : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxWyeBranch3; }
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
    // The same for branch 2; filed after the others (since version 2).
    CString m_strBranch2Start = L"1";
    CString m_strMiddleWidth = L"1";
    // Throat radius.
    CString m_strBranch1Radius = L"1";
    // Degrees.
    CString m_strBranch1Angle = L"90";
    // Not used in drawing; older records took branch 1's straight length from it.
    CString m_strBranch1OldLength = L"1";
    // Where the middle branch's +Y wall starts (end of branch 1's heel).
    CString m_strMiddle1Start = L"2";
    CString m_strBranch1Width = L"1";
    // Distance of the middle branch's outlet.
    CString m_strMiddleLength = L"1";
    CString m_strBranch2Width = L"1";
    CString m_strBranch2Radius = L"1";
    // Degrees.
    CString m_strBranch2Angle = L"90";
    // Straight length after the bend.
    CString m_strBranch2Length = L"1";
    // Where the middle branch's -Y wall starts (end of branch 2's heel).
    CString m_strMiddle2Start = L"1";
    // Straight length after the bend; filed last (since version 2).
    CString m_strBranch1Length = L"1";
};
