// GeomRoundFlex: a flexible round hose along a spline centre line between two points.
// Its shape is held as expression texts, filed in member order.
#pragma once

#include "geometry/GeomBase.h"

class GeomRoundFlex : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRoundFlex; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Outside diameter of the hose.
    CString m_strDiameter = L"6";
    // Centre-line direction at the start.
    CString m_strStartTangent = L"1 0 0";
    // Centre-line direction at the end.
    CString m_strEndTangent = L"0 0 -1";
    // Start and end points of the centre line, part coordinates.
    CString m_strFitPoints = L"0 0 0,36 0 -24";
};
