// GeomBoxElbowRadius: a rectangular radius elbow, a duct bent about a fixed centre between two straight
// extensions; its plan view also carries splitter vanes.
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxElbowRadius : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxElbowRadius; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet section of the inlet extension.
    CString m_strOrigin = L"0 0 0";
    // Bend axis (local Z).
    CString m_strAxis = L"0 0 1";
    // Inner radius of the bend.
    CString m_strThroatRadius = L"1";
    // Degrees.
    CString m_strAngle = L"90";
    // In the bend plane.
    CString m_strInletWidth = L"1";
    // Along the bend axis.
    CString m_strInletDepth = L"1";
    // Inlet extension.
    CString m_strInletLength = L"1";
    CString m_strOutletWidth = L"1";
    CString m_strOutletDepth = L"1";
    // Outlet extension.
    CString m_strOutletLength = L"1";
    // Offset of the outlet centre along the bend axis.
    CString m_strOutletRise = L"0";
    // True: the shell has no end faces.
    CString m_strOpenEnds;
};
