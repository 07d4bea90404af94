// GeomBoxToFlatOval: a transition from a rectangular end to a flat-oval end, a rectangular collar, a body of
// flat faces and triangle fans and an oval collar; the oval end may be offset.
// Implemented in GeomBoxToFlatOval.cpp (filing) and GeomBoxToFlatOvalDraw.cpp (evaluation and drawing).
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxToFlatOval : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxToFlatOval; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // The outline seen along local Y or Z, or the shell of collars, corner fans, flats and side triangles
    // (GeomBoxToFlatOvalDraw.cpp). Every query keeps the base answer.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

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
    // Radius of the oval's semicircles (half its height).
    CString m_strRadius = L"1";
    // Overall oval width along local Y.
    CString m_strOvalWidth = L"3";
    CString m_strOvalCollar = L"1";
    // Oval centre along local Y.
    CString m_strOffsetY = L"0";
    // Oval centre along local Z.
    CString m_strOffsetZ = L"0";

private:
    // The placement, then the length, rectangle, collar, oval and offset numbers in member order; without
    // an owner every output keeps what the caller set.
    void EvaluateData(AcGeMatrix3d& placement, double& length, double& width, double& depth,
                      double& rectangularCollar, double& radius, double& ovalWidth, double& ovalCollar,
                      double& offsetY, double& offsetZ) const;
};
