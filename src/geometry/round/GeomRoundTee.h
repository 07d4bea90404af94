// GeomRoundTee: a round tee: a straight main with a round branch leaving it at an angle.
// Its shape is held as expression texts, filed in member order.
#pragma once

#include "geometry/GeomBase.h"

class GeomRoundTee : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRoundTee; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Start of the main; the translation of the placement.
    CString m_strOrigin = L"0 0 0";
    // The main runs from the origin along this vector.
    CString m_strMainAxis = L"1 0 0";
    // Radius of the main at the origin.
    CString m_strMainRadius1 = L".5";
    // Radius of the main at its far end.
    CString m_strMainRadius2 = L".5";
    // Position along local X of the branch's near side on the main.
    CString m_strBranchPosition = L".5";
    // Shift of the branch axis along local Z.
    CString m_strBranchHeight = L"0";
    // Length of the branch beyond the main's surface.
    CString m_strBranchLength = L".5";
    // Straight collar at the branch end when greater than 0.
    CString m_strBranchCollar = L"0";
    // From local +X to the branch axis about +Z, degrees.
    CString m_strBranchAngle = L"90";
    // Branch radius where it meets the main.
    CString m_strBranchRadius1 = L".4";
    // Branch radius at its end.
    CString m_strBranchRadius2 = L".4";
};
