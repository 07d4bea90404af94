// GeomBoxSquareTee: a rectangular bull-head tee, a main run ending in a flat wall and splitting into square
// branches toward local +Y and -Y.
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

class GeomBoxSquareTee : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxSquareTee; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along local Z: the eight-cornered outline and a row of turning vanes into each branch; from
    // anywhere else the shell, open at the inlet and both outlets (GeomBoxSquareTeeDraw.cpp).
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // Appends the vane rail lengths into the -Y and the +Y branch (none when the end wall does not cross the
    // centre line).
    bool TurningVaneTrackLengths(AcArray<double>& lengths, const double& thickness) const override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Main run along local Y.
    CString m_strWidth = L"1";
    // Whole fitting along local Z.
    CString m_strDepth = L"1";
    // Where the +Y branch begins.
    CString m_strPlusStart = L"1";
    // Where the -Y branch begins.
    CString m_strMinusStart = L"1";
    // Along local X.
    CString m_strPlusWidth = L"1";
    // Beyond the main run's +Y wall.
    CString m_strPlusLength = L"1";
    CString m_strMinusWidth = L"1";
    // Beyond the main run's -Y wall.
    CString m_strMinusLength = L"1";

private:
    // What one evaluation gives, starting from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        double width = 1.0;
        double depth = 1.0;
        double plusStart = 1.0;
        double minusStart = 1.0;
        double plusWidth = 1.0;
        double plusLength = 1.0;
        double minusWidth = 1.0;
        double minusLength = 1.0;
        AcGeMatrix3d placement;
    };

    void EvaluateData(double& width, double& depth, double& plusStart, double& minusStart, double& plusWidth,
                      double& plusLength, double& minusWidth, double& minusLength,
                      AcGeMatrix3d& placement) const;
    Evaluation Evaluate() const;
    // P0 to P7 at the given level: the throats of the -Y and +Y branches are P1 and P6, P3-P4 the end wall.
    static AcGePoint3dArray Corners(const Evaluation& e, double level);
    // Where the end wall P3-P4 crosses the main run's centre line at the corners' level; false when it does
    // not.
    static bool HeelPoint(const AcGePoint3dArray& corners, AcGePoint3d& heel);
};
