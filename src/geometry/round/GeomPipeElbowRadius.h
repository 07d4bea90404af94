// GeomPipeElbowRadius: a pipe elbow of at most 90 degrees given by its end diameters and its two
// centre-to-end lengths; its centre-line radius and diameter change evenly from inlet to outlet. Filing in
// GeomPipeElbowRadius.cpp, drawing in GeomPipeElbowRadiusDraw.cpp.
#pragma once

#include "geometry/GeomBase.h"

#include <numbers>

class GeomPipeElbowRadius : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kPipeElbowRadius; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along the bend axis: the end faces and two arcs; from anywhere else the shell of rings, one per
    // segment boundary. Nothing for an angle outside (0, 90] degrees.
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

private:
    // What one evaluation gives (the angle in radians), from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        AcGeVector3d bendAxis = AcGeVector3d::kZAxis;
        double angle = std::numbers::pi / 2.0;
        double diameter1 = 1.0;
        double diameter2 = 1.0;
        double centerToEnd1 = 1.0;
        double centerToEnd2 = 1.0;
        int segments = 1;
        AcGeMatrix3d placement;
        bool openEnds = false;
    };
    void EvaluateData(AcGeVector3d& bendAxis, double& angle, double& diameter1, double& diameter2,
                      double& centerToEnd1, double& centerToEnd2, int& segments, AcGeMatrix3d& placement,
                      bool& openEnds) const;
    Evaluation Evaluate() const;
};
