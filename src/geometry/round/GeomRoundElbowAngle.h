// GeomRoundElbowAngle: a round angle elbow: two straight round legs of one diameter meeting at one mitre
// plane, with a straight extension before and after it. Filing in GeomRoundElbowAngle.cpp, drawing in
// GeomRoundElbowAngleDraw.cpp.
#pragma once

#include "geometry/GeomBase.h"

#include <numbers>

class GeomRoundElbowAngle : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRoundElbowAngle; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along the bend axis: the outline and the mitre line; from anywhere else the shell of the inlet
    // face, the mitre ellipse and the outlet face. Nothing for an angle outside (0, 180) degrees.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // The silhouette toggle of the edge-line toggle stack.
    bool HasSilhouetteLines() const override;

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Local Z, normalised when evaluated.
    CString m_strBendAxis = L"0 0 1";
    // Bend angle, degrees.
    CString m_strAngle = L"90";
    // Diameter.
    CString m_strDiameter = L"1";
    // Inlet extension length.
    CString m_strExtension1 = L"0";
    // Outlet extension length.
    CString m_strExtension2 = L"0";
    // True: no end discs.
    CString m_strOpenEnds;

private:
    // What one evaluation gives (the angle in radians), from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        double angle = std::numbers::pi / 2.0;
        double diameter = 1.0;
        double extension1 = 0.0;
        double extension2 = 0.0;
        AcGeMatrix3d placement;
        bool openEnds = false;
    };
    void EvaluateData(double& angle, double& diameter, double& extension1, double& extension2,
                      AcGeMatrix3d& placement, bool& openEnds) const;
    Evaluation Evaluate() const;
};
