// GeomBoxElbowRadius: a rectangular radius elbow, a duct bent about a fixed centre between two straight
// extensions; its plan view also carries splitter vanes. Filing in GeomBoxElbowRadius.cpp, drawing in
// GeomBoxElbowRadiusDraw.cpp, the hanger search in GeomBoxElbowRadiusQueries.cpp.
#pragma once

#include "geometry/GeomBase.h"

#include <numbers>

class BendOutline;

class GeomBoxElbowRadius : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxElbowRadius; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along the bend axis: the plan outline (lines and arcs, or one polygon) and the splitter vanes;
    // from anywhere else the faceted shell. Nothing for an angle outside (0, 180] degrees.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // A hanger on the centre of the section of an elbow whose bend axis is vertical in the world (up or
    // down), its X across the duct towards the throat, its rods at the section's bottom corners; false
    // without an owner, for an angle of 0 or less, or when the bend axis is not vertical.
    bool FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir, const bool& project,
                                   AcGeMatrix3d& placement, AcArray<AcGeVector3d>& rodOffsets,
                                   double& distance) const override;
    bool HasTwoOrthogonalDrawMethods() const override { return true; }
    // The silhouette toggle of the edge-line toggle stack.
    bool HasSilhouetteLines() const override;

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

private:
    // What one evaluation gives, starting from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        double throatRadius = 1.0;
        double angle = std::numbers::pi / 2.0;
        double inletWidth = 1.0;
        double inletDepth = 1.0;
        double inletLength = 1.0;
        double outletWidth = 1.0;
        double outletDepth = 1.0;
        double outletLength = 1.0;
        double rise = 0.0;
        AcGeMatrix3d placement;
        bool openEnds = false;
    };

    // Evaluates the twelve texts (the angle in radians); without an owner every output keeps what the
    // caller set.
    void EvaluateData(double& throatRadius, double& angle, double& inletWidth, double& inletDepth,
                      double& inletLength, double& outletWidth, double& outletDepth, double& outletLength,
                      double& rise, AcGeMatrix3d& placement, bool& openEnds) const;
    Evaluation Evaluate() const;
    // The bend in the elbow's placement frame (widths in the bend plane); false when nothing is drawn.
    static bool BuildBend(const Evaluation& e, BendOutline& bend);
};
