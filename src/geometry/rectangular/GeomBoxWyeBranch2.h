// GeomBoxWyeBranch2: a rectangular two-branch wye, one branch turning toward local +Y and one toward -Y
// through radius turns. Filing in GeomBoxWyeBranch2.cpp, evaluation, crotch and drawing in
// GeomBoxWyeBranch2Draw.cpp.
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

#include <numbers>

class WyeBranches;

class GeomBoxWyeBranch2 : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxWyeBranch2; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along local Z: the outline (lines and arcs, or one polygon) with both branches' splitter vanes;
    // from anywhere else the outline's prism.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    bool HasTwoOrthogonalDrawMethods() const override { return true; }
    // The silhouette toggle of the edge-line toggle stack.
    bool HasSilhouetteLines() const override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet end.
    CString m_strOrigin = L"0 0 0";
    // Inlet width along local Y.
    CString m_strWidth = L"1";
    // Whole fitting along local Z.
    CString m_strDepth = L"1";
    // From the inlet to the start of branch 1's throat arc.
    CString m_strBranch1Start = L"1";
    // The same for branch 2; filed last (since version 2).
    CString m_strBranch2Start = L"1";
    // Outlet width of branch 1.
    CString m_strBranch1Width = L"1";
    // Throat radius.
    CString m_strBranch1Radius = L"1";
    // Degrees.
    CString m_strBranch1Angle = L"90";
    // Straight length after the bend.
    CString m_strBranch1Length = L"1";
    CString m_strBranch2Width = L"1";
    CString m_strBranch2Radius = L"1";
    // Degrees.
    CString m_strBranch2Angle = L"90";
    CString m_strBranch2Length = L"1";
    // Filed only; nothing evaluates it.
    CString m_strSpare = L"1";

private:
    // What one evaluation gives, starting from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        double width = 1.0;
        double depth = 1.0;
        double branch1Start = 1.0;
        double branch2Start = 1.0;
        double branch1Width = 1.0;
        double branch1Radius = 1.0;
        double branch1Angle = std::numbers::pi / 2.0;
        double branch1Length = 1.0;
        double branch2Width = 1.0;
        double branch2Radius = 1.0;
        double branch2Angle = std::numbers::pi / 2.0;
        double branch2Length = 1.0;
        AcGeMatrix3d placement;
    };

    void EvaluateData(double& width, double& depth, double& branch1Start, double& branch2Start,
                      double& branch1Width, double& branch1Radius, double& branch1Angle,
                      double& branch1Length, double& branch2Width, double& branch2Radius,
                      double& branch2Angle, double& branch2Length, AcGeMatrix3d& placement) const;
    Evaluation Evaluate() const;
    static WyeBranches Branches(const Evaluation& e);
    // The outline points P0 to P25 at the top level, the crotch between the two heels included.
    static AcGePoint3dArray Outline(const Evaluation& e);
};
