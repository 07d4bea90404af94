// GeomRoundElbowRadius: a round radius elbow, a round duct bent about a fixed centre between two straight
// extensions; inlet and outlet diameters may differ, and a gored elbow is made of straight mitred gores.
// Filing in GeomRoundElbowRadius.cpp, drawing in GeomRoundElbowRadiusDraw.cpp, the hanger search in
// GeomRoundElbowRadiusQueries.cpp.
#pragma once

#include "geometry/GeomBase.h"

#include <numbers>

class GeomRoundElbowRadius : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    // What one evaluation gives (the angle in radians), starting from the presets a geometry without an
    // owner keeps and that its drawing and hanger search start from.
    struct Evaluation
    {
        AcGeVector3d x = AcGeVector3d::kXAxis;
        AcGeVector3d y = AcGeVector3d::kYAxis;
        AcGeVector3d z = AcGeVector3d::kZAxis;
        double throatRadius = 4.0;
        double angle = std::numbers::pi / 2.0;
        int segments = 1;
        double diameter1 = 1.0;
        double diameter2 = 1.0;
        double extension1 = 0.0;
        double extension2 = 0.0;
        AcGeMatrix3d placement;
        bool openEnds = false;
        bool gored = false;
    };

    GeomType Type() const override { return kRoundElbowRadius; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along the bend axis: the plan outline (lines and arcs, one polygon, or one quadrilateral per
    // gore); seen along its other axes, for equal ends and no gores: a side outline; otherwise the shell.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // A hanger on the centre of the section of an elbow whose bend axis is vertical in the world (up or
    // down), its X across the duct towards the throat.
    bool FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir, const bool& project,
                                   AcGeMatrix3d& placement, AcArray<AcGeVector3d>& rodOffsets,
                                   double& distance) const override;
    bool HasTwoOrthogonalDrawMethods() const override { return true; }
    // The silhouette toggle of the edge-line toggle stack.
    bool HasSilhouetteLines() const override;

    Evaluation Evaluate() const;

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Local X, normalised when evaluated.
    CString m_strStartDirection = L"1 0 0";
    // Local Z, normalised when evaluated.
    CString m_strBendAxis = L"0 0 1";
    // Inner radius of the bend.
    CString m_strThroatRadius = L"3";
    // Bend angle, degrees.
    CString m_strAngle = L"90";
    // Segment count of the bend; empty: one per 10 degrees.
    CString m_strSegments;
    // Inlet diameter.
    CString m_strDiameter1 = L"1";
    // Outlet diameter.
    CString m_strDiameter2 = L"1";
    // Inlet extension length.
    CString m_strExtension1 = L"0";
    // Outlet extension length.
    CString m_strExtension2 = L"0";
    // True: no end discs.
    CString m_strOpenEnds;
    // True: the bend is made of straight gores.
    CString m_strGored;

private:
    void EvaluateData(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, double& throatRadius, double& angle,
                      int& segments, double& diameter1, double& diameter2, double& extension1,
                      double& extension2, AcGeMatrix3d& placement, bool& openEnds, bool& gored) const;
};
