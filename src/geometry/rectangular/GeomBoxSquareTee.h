// GeomBoxSquareTee: a rectangular bull-head tee, a main run ending in a flat wall and splitting into square
// branches toward local +Y and -Y.
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxSquareTee : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxSquareTee; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Main run along local Y.
    CString m_strWidth = L"1";
    // Whole fitting along local Z.
    CString m_strDepth = L"1";
    // Where the +Y branch begins.
    CString m_strPlusStart = L"1";
    // Where the -Y branch begins.
    CString m_strMinusStart = L"1";
    // Along local X.
    CString m_strPlusWidth = L"1";
    // Beyond the main run's +Y wall.
    CString m_strPlusLength = L"1";
    CString m_strMinusWidth = L"1";
    // Beyond the main run's -Y wall.
    CString m_strMinusLength = L"1";
};
