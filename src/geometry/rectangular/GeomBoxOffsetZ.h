// GeomBoxOffsetZ: a rectangular Z offset of two square turns in one plane, inlet and outlet legs along local
// +X joined by a middle section along +Y.
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

class GeomBoxOffsetZ : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxOffsetZ; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along local Z: the eight-cornered outline and the turning vanes of both turns; from anywhere else
    // the shell, open at both ends (GeomBoxOffsetZDraw.cpp).
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // Appends the vane rail lengths of the first and the second turn inside walls of the given thickness.
    bool TurningVaneTrackLengths(AcArray<double>& lengths, const double& thickness) const override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Along local Y.
    CString m_strInletWidth = L"1";
    // Whole fitting along local Z.
    CString m_strDepth = L"1";
    // Inlet leg along its +Y wall.
    CString m_strInletLength = L"1";
    CString m_strOutletWidth = L"1";
    // Outlet leg along its -Y wall.
    CString m_strOutletLength = L"1";
    // Overall; the outlet face lies at x = length.
    CString m_strLength = L"3";
    // Outlet's +Y wall above the inlet's +Y wall.
    CString m_strRise = L"1";

private:
    // What one evaluation gives, starting from the presets a geometry without an owner keeps (so the
    // overall length is 1 there, not the default text's 3).
    struct Evaluation
    {
        double inletWidth = 1.0;
        double depth = 1.0;
        double inletLength = 1.0;
        double outletWidth = 1.0;
        double outletLength = 1.0;
        double length = 1.0;
        double rise = 1.0;
        AcGeMatrix3d placement;
    };

    void EvaluateData(double& inletWidth, double& depth, double& inletLength, double& outletWidth,
                      double& outletLength, double& length, double& rise, AcGeMatrix3d& placement) const;
    Evaluation Evaluate() const;
    // P0 to P7 at z = 0: the first turn's throat is P6 and heel P1, the second's throat P2 and heel P5.
    static AcGePoint3dArray Corners(const Evaluation& e);
};
