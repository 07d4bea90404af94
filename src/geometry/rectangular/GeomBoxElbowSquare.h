// GeomBoxElbowSquare: a rectangular square-throat elbow turning from local +X toward +Y, with turning vanes
// in its plan view. Filing in GeomBoxElbowSquare.cpp, drawing in GeomBoxElbowSquareDraw.cpp, the hanger and
// vane-rail queries in GeomBoxElbowSquareQueries.cpp.
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

#include <numbers>

class GeomBoxElbowSquare : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxElbowSquare; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along local Z: the six-cornered outline and the turning vanes on the throat-to-heel diagonal;
    // from anywhere else the closed twelve-vertex shell.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // A hanger on the centre line of an elbow turning in a horizontal plane; false without an owner or when
    // the plane of the turn is not horizontal.
    bool FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir, const bool& project,
                                   AcGeMatrix3d& placement, AcArray<AcGeVector3d>& rodOffsets,
                                   double& distance) const override;
    // Appends the length of the vane rail on the throat-to-heel diagonal inside walls of the given thickness.
    bool TurningVaneTrackLengths(AcArray<double>& lengths, const double& thickness) const override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the inlet face.
    CString m_strOrigin = L"0 0 0";
    // Local Z: normal of the plane of the turn.
    CString m_strAxis = L"0 0 1";
    // Degrees.
    CString m_strAngle = L"90";
    // Throat side: inlet face to throat corner.
    CString m_strInletLength = L"0";
    // Inlet width along local Y.
    CString m_strWidth = L"1";
    // Both legs along local Z.
    CString m_strDepth = L"1";
    // Throat side: throat corner to outlet face.
    CString m_strOutletLength = L"0";
    CString m_strOutletWidth = L"1";
    // True: the shell leaves out its two end faces.
    CString m_strOpenEnds;

private:
    // What one evaluation gives, starting from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        double angle = std::numbers::pi / 2.0;
        double inletLength = 0.0;
        double width = 1.0;
        double depth = 1.0;
        double outletLength = 0.0;
        double outletWidth = 1.0;
        AcGeMatrix3d placement;
        bool openEnds = false;
    };

    void EvaluateData(double& angle, double& inletLength, double& width, double& depth, double& outletLength,
                      double& outletWidth, AcGeMatrix3d& placement, bool& openEnds) const;
    Evaluation Evaluate() const;
    // The six outline corners at z = 0: inlet face P0 (throat side) and P1, heel P2, outlet face P3 (heel
    // side) and P4, throat P5. From 90 degrees on (and beyond) the corners are those of a right angle.
    static AcGePoint3dArray Corners(const Evaluation& e);
    // The turn the outline is drawn with: the angle, or a right angle from just below one on.
    static double OutlineAngle(double angle);
};
