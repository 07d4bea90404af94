// GeomBoxRadiusBranch: a rectangular branch fitting, a straight-through main outlet and a branch leaving the
// inlet's throat side through a radius turn, one profile of constant depth. Filing in
// GeomBoxRadiusBranch.cpp, evaluation and drawing in GeomBoxRadiusBranchDraw.cpp.
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

#include <numbers>

class GeomBoxRadiusBranch : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxRadiusBranch; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along local Z: the sixteen-point profile (lines and arcs, or one polygon) with the branch's
    // splitter vanes; from anywhere else the profile's prism.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    bool HasTwoOrthogonalDrawMethods() const override { return true; }

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet section.
    CString m_strOrigin = L"0 0 0";
    CString m_strInletWidth = L"1";
    // Constant over the whole fitting.
    CString m_strDepth = L"1";
    // Straight throat-side wall before the branch turn.
    CString m_strThroatLength = L"1";
    // From the inlet to the main outlet section.
    CString m_strMainDistance = L"1";
    // Branch outlet width.
    CString m_strBranchWidth = L"1";
    // Sideways offset of the main outlet's outer edge beyond the inlet's outer wall.
    CString m_strMainOffset = L"1";
    // Main outlet width.
    CString m_strMainWidth = L"1";
    // Throat radius of the branch turn.
    CString m_strBranchRadius = L"1";
    // Degrees.
    CString m_strBranchAngle = L"90";
    // Kept and filed; no drawing uses it. Older records take the branch extension from it.
    CString m_strSecondLength = L"1";
    // Branch extension after the turn; filed last.
    CString m_strBranchLength = L"1";
    // From the inlet to where the crotch leaves the main outlet's inner edge line.
    CString m_strCrotchDistance = L"1";

private:
    // What one evaluation gives, starting from the presets a geometry without an owner keeps (the main
    // outlet's offset 0, the branch angle a quarter turn, everything else 1).
    struct Evaluation
    {
        double inletWidth = 1.0;
        double depth = 1.0;
        double throatLength = 1.0;
        double mainDistance = 1.0;
        double branchWidth = 1.0;
        double mainOffset = 0.0;
        double mainWidth = 1.0;
        double branchRadius = 1.0;
        double branchAngle = std::numbers::pi / 2.0;
        double secondLength = 1.0;
        double branchLength = 1.0;
        double crotchDistance = 1.0;
        AcGeMatrix3d placement;
    };

    void EvaluateData(double& inletWidth, double& depth, double& throatLength, double& mainDistance,
                      double& branchWidth, double& mainOffset, double& mainWidth, double& branchRadius,
                      double& branchAngle, double& secondLength, double& branchLength, double& crotchDistance,
                      AcGeMatrix3d& placement) const;
    Evaluation Evaluate() const;
    // The centre of the branch turn, at the top level.
    static AcGePoint3d BranchCentre(const Evaluation& e);
    // The sixteen profile points at the top level, walking round from the inlet's outer corner.
    static AcGePoint3dArray Profile(const Evaluation& e);
};
