// GeomBoxSquareCross: a rectangular cross, a straight main run with two equal square branches toward local +Y
// and -Y at one place.
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

class GeomBoxSquareCross : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxSquareCross; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along local Z: the twelve-cornered outline; from anywhere else the shell, open at the inlet, the
    // main outlet and both branch outlets (GeomBoxSquareCrossDraw.cpp).
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Whole fitting along local Z.
    CString m_strDepth = L"1";
    // Main run along local Y.
    CString m_strWidth = L"1";
    // Main run before the branches, and again after them.
    CString m_strMainLength = L"1";
    // Each branch along local X.
    CString m_strBranchWidth = L"1";
    // Each branch beyond the main run's wall.
    CString m_strBranchLength = L"1";

private:
    // What one evaluation gives, starting from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        double depth = 1.0;
        double width = 1.0;
        double mainLength = 1.0;
        double branchWidth = 1.0;
        double branchLength = 1.0;
        AcGeMatrix3d placement;
    };

    void EvaluateData(double& depth, double& width, double& mainLength, double& branchWidth,
                      double& branchLength, AcGeMatrix3d& placement) const;
    Evaluation Evaluate() const;
};
