// GeomBoxWyeBranch3: a rectangular three-way wye, branches turning toward local +Y and -Y through radius
// turns and a middle branch running straight on. Filing in GeomBoxWyeBranch3.cpp, evaluation and drawing in
// GeomBoxWyeBranch3Draw.cpp.
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

#include <numbers>

class WyeBranches;

class GeomBoxWyeBranch3 : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxWyeBranch3; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along local Z: the outline (lines and arcs, or one polygon) with both side branches' splitter
    // vanes; from anywhere else the outline's prism.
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
    // The same for branch 2; filed after the others (since version 2).
    CString m_strBranch2Start = L"1";
    CString m_strMiddleWidth = L"1";
    // Throat radius.
    CString m_strBranch1Radius = L"1";
    // Degrees.
    CString m_strBranch1Angle = L"90";
    // Not used in drawing; older records took branch 1's straight length from it.
    CString m_strBranch1OldLength = L"1";
    // Where the middle branch's +Y wall starts (end of branch 1's heel).
    CString m_strMiddle1Start = L"2";
    CString m_strBranch1Width = L"1";
    // Distance of the middle branch's outlet.
    CString m_strMiddleLength = L"1";
    CString m_strBranch2Width = L"1";
    CString m_strBranch2Radius = L"1";
    // Degrees.
    CString m_strBranch2Angle = L"90";
    // Straight length after the bend.
    CString m_strBranch2Length = L"1";
    // Where the middle branch's -Y wall starts (end of branch 2's heel).
    CString m_strMiddle2Start = L"1";
    // Straight length after the bend; filed last (since version 2).
    CString m_strBranch1Length = L"1";

private:
    // What one evaluation gives, starting from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        double width = 1.0;
        double depth = 1.0;
        double branch1Start = 1.0;
        double branch2Start = 1.0;
        double middleWidth = 1.0;
        double branch1Radius = 1.0;
        double branch1Angle = std::numbers::pi / 2.0;
        double branch1OldLength = 1.0;
        double middle1Start = 1.0;
        double branch1Width = 1.0;
        double middleLength = 1.0;
        double branch2Width = 1.0;
        double branch2Radius = 1.0;
        double branch2Angle = std::numbers::pi / 2.0;
        double branch1Length = 1.0;
        double branch2Length = 1.0;
        double middle2Start = 1.0;
        AcGeMatrix3d placement;
    };

    void EvaluateData(double& width, double& depth, double& branch1Start, double& branch2Start,
                      double& middleWidth, double& branch1Radius, double& branch1Angle,
                      double& branch1OldLength, double& middle1Start, double& branch1Width,
                      double& middleLength, double& branch2Width, double& branch2Radius, double& branch2Angle,
                      double& branch1Length, double& branch2Length, double& middle2Start,
                      AcGeMatrix3d& placement) const;
    Evaluation Evaluate() const;
    static WyeBranches Branches(const Evaluation& e);
    // The outline points P0 to P27 at the top level.
    static AcGePoint3dArray Outline(const Evaluation& e);
};
