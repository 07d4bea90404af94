// GeomHatch: a pattern hatch bounded by its own point list or by the part's 2D outlines; the draw builds a
// temporary host hatch from these texts.
#pragma once

#include "geometry/GeomBase.h"

class GeomHatch : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kHatch; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // A point of the boundary's plane.
    CString m_strPlanePoint = L"0 5 10";
    // Not an expression: the text itself, compared with "true" ignoring case, selects the part outline.
    CString m_strUsePartOutline = L"False";
    CString m_strBoundaryPoints = L"0 0 10,100 0 10,100 100 10,0 100 10,0 0 10";
    CString m_strPatternName = L"ANSI31";
    CString m_strPatternScale = L"10";
    // Degrees.
    CString m_strPatternAngle = L"0";
};
