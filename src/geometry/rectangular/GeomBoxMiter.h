// GeomBoxMiter: a rectangular mitred elbow, two straight legs meeting in a joint section on the bisecting
// plane of the turn.
// Implemented in GeomBoxMiter.cpp (filing) and GeomBoxMiterDraw.cpp (evaluation and drawing).
#pragma once

#include "geometry/GeomBase.h"

class GeomBoxMiter : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxMiter; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // The top or bottom edges seen along local Z, or the twelve-vertex shell (GeomBoxMiterDraw.cpp).
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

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

private:
    // Turn angle (radians), leg length, inlet and outlet sizes, placement and open-ends flag; without an
    // owner every output keeps what the caller set.
    void EvaluateData(double& angle, double& length, double& inletWidth, double& inletDepth,
                      double& outletWidth, double& outletDepth, AcGeMatrix3d& placement,
                      bool& openEnds) const;
};
