// GeomBoxToRound: a transition from a rectangular end to a round end, a rectangular collar, a body of
// triangle fans and a round collar; the round end may be offset and turned.
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxToRound : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxToRound; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the rectangular end.
    CString m_strOrigin = L"0 0 0";
    // Local X; only its direction counts. Filed last.
    CString m_strDirection = L"1 0 0";
    // Whole fitting along local X.
    CString m_strLength = L"3";
    // Rectangle along local Y.
    CString m_strWidth = L"1";
    // Rectangle along local Z.
    CString m_strDepth = L"1";
    CString m_strRectangularCollar = L"1";
    // Radius of the round end.
    CString m_strRadius = L"1";
    CString m_strRoundCollar = L"1";
    // Round end centre along local Y.
    CString m_strOffsetY = L"0";
    // Round end centre along local Z.
    CString m_strOffsetZ = L"0";
    // Degrees: turn of the round end about local Z through the origin.
    CString m_strTurnAngle = L"0";
};
