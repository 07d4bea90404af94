// GeomPipeElbowRadius: a pipe radius elbow given by its two centre-to-end lengths.
// Its shape is held as expression texts, filed in member order.
#pragma once

#include "geometry/GeomBase.h"

class GeomPipeElbowRadius : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kPipeElbowRadius; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Local Z, normalised when evaluated.
    CString m_strBendAxis = L"0 0 1";
    // Bend angle, degrees.
    CString m_strAngle = L"90";
    // Inlet outside diameter.
    CString m_strDiameter1 = L"1.315";
    // Outlet outside diameter.
    CString m_strDiameter2 = L"1.315";
    // From the inlet face centre along +X to where the end axes meet.
    CString m_strCenterToEnd1 = L"0.875";
    // From where the end axes meet to the outlet face centre.
    CString m_strCenterToEnd2 = L"0.875";
    // Segment count of the bend.
    CString m_strSegments;
    // True: no end discs.
    CString m_strOpenEnds;
};
