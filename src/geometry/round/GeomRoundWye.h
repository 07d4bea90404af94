// GeomRoundWye: a round wye: a straight round inlet dividing into two branches of its diameter, turned
// symmetrically towards +Y and -Y, each with its own length. Filing in GeomRoundWye.cpp, drawing in
// GeomRoundWyeDraw.cpp.
#pragma once

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "geometry/GeomBase.h"

#include <numbers>

class GeomRoundWye : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRoundWye; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along local Z: the nine-point outline; otherwise the shell of three rings joined through the
    // three seams. Nothing for a branch angle whose sine is 0.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // The silhouette toggle of the edge-line toggle stack.
    bool HasSilhouetteLines() const override;

    // What one evaluation gives (the angle in radians), from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        double radius = 1.0;
        double inletLength = 0.5;
        double branchLengthPlusY = 0.5;
        double branchLengthMinusY = 0.5;
        double branchAngle = std::numbers::pi / 3.0;
        AcGeMatrix3d placement;
    };
    Evaluation Evaluate() const;
    // Where two seam lines meet (through first along firstDirection, through second along secondDirection):
    // their crossing, or, when they miss each other, the point halfway between their nearest points.
    static AcGePoint3d SeamPoint(const AcGePoint3d& first, const AcGeVector3d& firstDirection,
                                 const AcGePoint3d& second, const AcGeVector3d& secondDirection);

    // Centre of the inlet end; the translation of the placement.
    CString m_strOrigin = L"0 0 0";
    // Radius of the inlet and both branches.
    CString m_strRadius = L"1";
    // Straight inlet length along local X.
    CString m_strInletLength = L"1";
    // Length of the +Y branch along its inner side from the crotch.
    CString m_strBranchLengthPlusY = L"1";
    // Length of the -Y branch along its inner side from the crotch.
    CString m_strBranchLengthMinusY = L"1";
    // Between local X and each branch axis, degrees.
    CString m_strBranchAngle = L"60";

private:
    void EvaluateData(double& radius, double& inletLength, double& branchLengthPlusY,
                      double& branchLengthMinusY, double& branchAngle, AcGeMatrix3d& placement) const;
};
