// GeomBoxSquareCross: a rectangular cross, a straight main run with two equal square branches toward local +Y
// and -Y at one place.
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxSquareCross : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxSquareCross; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Whole fitting along local Z.
    CString m_strDepth = L"1";
    // Main run along local Y.
    CString m_strWidth = L"1";
    // Main run before the branches, and again after them.
    CString m_strMainLength = L"1";
    // Each branch along local X.
    CString m_strBranchWidth = L"1";
    // Each branch beyond the main run's wall.
    CString m_strBranchLength = L"1";
};
