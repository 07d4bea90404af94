// GeomBoxPants: rectangular pants, one inlet dividing into two outlets displaced toward local -Y and +Y, with
// a crotch between them.
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

class GeomBoxPants : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxPants; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along local Z: the thirteen-cornered outline; from anywhere else the shell, open at the inlet and
    // both outlets (GeomBoxPantsDraw.cpp).
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Inlet along local Y.
    CString m_strWidth = L"1";
    // Whole fitting along local Z.
    CString m_strDepth = L"1";
    // Straight part of the inlet.
    CString m_strInletLength = L"1";
    // +Y outlet.
    CString m_strPlusWidth = L"1";
    // +Y outlet leg.
    CString m_strPlusLength = L"1";
    // +Y outlet's outer wall above the inlet's +Y wall.
    CString m_strPlusRise = L"1";
    // -Y outlet.
    CString m_strMinusWidth = L"1";
    // -Y outlet leg.
    CString m_strMinusLength = L"1";
    // -Y outlet's outer wall below the inlet's -Y wall.
    CString m_strMinusRise = L"1";
    // Overall; both outlet faces lie at x = length.
    CString m_strLength = L"4";
    // Setback of the crotch point from the outlet faces.
    CString m_strCrotch = L"1";

private:
    // What one evaluation gives, starting from the presets a geometry without an owner keeps (so the
    // overall length is 1 there, not the default text's 4).
    struct Evaluation
    {
        double width = 1.0;
        double depth = 1.0;
        double inletLength = 1.0;
        double plusWidth = 1.0;
        double plusLength = 1.0;
        double plusRise = 1.0;
        double minusWidth = 1.0;
        double minusLength = 1.0;
        double minusRise = 1.0;
        double length = 1.0;
        double crotch = 1.0;
        AcGeMatrix3d placement;
    };

    void EvaluateData(double& width, double& depth, double& inletLength, double& plusWidth,
                      double& plusLength, double& plusRise, double& minusWidth, double& minusLength,
                      double& minusRise, double& length, double& crotch, AcGeMatrix3d& placement) const;
    Evaluation Evaluate() const;
};
