// GeomBoxElbowSquare: a rectangular square-throat elbow turning from local +X toward +Y, with turning vanes
// in its plan view.
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxElbowSquare : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxElbowSquare; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Local Z: normal of the plane of the turn.
    CString m_strAxis = L"0 0 1";
    // Degrees.
    CString m_strAngle = L"90";
    // Throat side: inlet face to throat corner.
    CString m_strInletLength = L"0";
    // Inlet width along local Y.
    CString m_strWidth = L"1";
    // Both legs along local Z.
    CString m_strDepth = L"1";
    // Throat side: throat corner to outlet face.
    CString m_strOutletLength = L"0";
    CString m_strOutletWidth = L"1";
    // True: the shell leaves out its two end faces.
    CString m_strOpenEnds;
};
