// GeomBoxOffsetRectangular: a rectangular offset, inlet and outlet legs along local +X joined by a straight
// sloped middle section.
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

class GeomBoxOffsetRectangular : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxOffsetRectangular; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along local Z: the eight-cornered outline, as one polygon or as polylines that leave out open
    // ends; from anywhere else the shell, open at both ends (GeomBoxOffsetRectangularDraw.cpp).
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    bool HasTwoOrthogonalDrawMethods() const override { return true; }

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Local Z: normal of the plane of the offset.
    CString m_strAxis = L"0 0 1";
    // Along local Y.
    CString m_strInletWidth = L"1";
    // Whole fitting along local Z.
    CString m_strDepth = L"1";
    CString m_strInletLength = L"1";
    CString m_strOutletWidth = L"1";
    CString m_strOutletLength = L"1";
    // Overall; the outlet face lies at x = length.
    CString m_strLength = L"3";
    // Outlet's +Y wall above the inlet's +Y wall.
    CString m_strRise = L"1";
    // True: the middle walls keep the leg widths.
    CString m_strConstantWidth;
    // True: the inlet's end lines are not drawn.
    CString m_strInletOpen;
    // True: the outlet's end lines are not drawn.
    CString m_strOutletOpen;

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
        bool constantWidth = false;
        bool inletOpen = false;
        bool outletOpen = false;
        AcGeMatrix3d placement;
    };

    void EvaluateData(double& inletWidth, double& depth, double& inletLength, double& outletWidth,
                      double& outletLength, double& length, double& rise, bool& constantWidth,
                      bool& inletOpen, bool& outletOpen, AcGeMatrix3d& placement) const;
    Evaluation Evaluate() const;
    // P0 to P7 at z = 0, the outer corners of the middle section moved for a constant width when asked.
    static AcGePoint3dArray Corners(const Evaluation& e);
};
