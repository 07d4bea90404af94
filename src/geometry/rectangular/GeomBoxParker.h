// GeomBoxParker: a rectangular run closed by a quarter-round turn, leaving through an opening in its
// throat-side wall.
// Implemented in GeomBoxParker.cpp (filing) and GeomBoxParkerDraw.cpp (evaluation and drawing).
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxParker : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxParker; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // The plan outline seen along local Z, or the 22-vertex shell (GeomBoxParkerDraw.cpp).
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet section.
    CString m_strOrigin = L"0 0 0";
    // Local Z (depth direction).
    CString m_strAxis = L"0 0 1";
    // Duct width, also the radius of the quarter round.
    CString m_strWidth = L"1";
    CString m_strInletDepth = L"1";
    // Length of the straight piece.
    CString m_strLength = L"1";
    // Along the throat-side wall.
    CString m_strOutletWidth = L"1";
    CString m_strOutletDepth = L"1";
    // Along local Z.
    CString m_strOutletRise = L"0";

private:
    // Width (and turn radius), inlet depth, straight length, outlet width, outlet depth, outlet rise and
    // placement; without an owner every output keeps what the caller set.
    void EvaluateData(double& width, double& inletDepth, double& length, double& outletWidth,
                      double& outletDepth, double& outletRise, AcGeMatrix3d& placement) const;
};
