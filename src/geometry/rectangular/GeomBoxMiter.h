// GeomBoxMiter: a rectangular mitred elbow, two straight legs meeting in a joint section on the bisecting
// plane of the turn.
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxMiter : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxMiter; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Local Z: normal of the plane of the turn.
    CString m_strAxis = L"0 0 1";
    // Degrees.
    CString m_strAngle = L"90";
    // Centre-line length of each leg.
    CString m_strLength;
    CString m_strInletWidth = L"1";
    CString m_strInletDepth = L"1";
    CString m_strOutletWidth = L"1";
    CString m_strOutletDepth = L"1";
    // True: the shell leaves out its two end faces.
    CString m_strOpenEnds;
};
