// GeomRoundOffset: a round offset: a round duct shifted sideways without changing direction, as a start
// collar, a tilted middle and an end collar joined by two mitre cuts. Filing in GeomRoundOffset.cpp, drawing
// in GeomRoundOffsetDraw.cpp.
#pragma once

#include "geometry/GeomBase.h"

class GeomRoundOffset : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kRoundOffset; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along local Z (an offset within that plane): the outline with its two mitre lines; otherwise the
    // shell of four rings.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // The silhouette toggle of the edge-line toggle stack.
    bool HasSilhouetteLines() const override;

    // What one evaluation gives, from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        double radius = 0.5;
        double length = 2.0;
        double collar1 = 0.5;
        double collar2 = 0.5;
        double offsetY = 0.5;
        double offsetZ = 0.0;
        AcGeMatrix3d placement;
    };
    Evaluation Evaluate() const;

    // Centre of the start end; origin of the placement.
    CString m_strOrigin = L"0 0 0";
    // Direction of local X; only its direction is used.
    CString m_strDirection = L"1 0 0";
    // Radius.
    CString m_strRadius = L".5";
    // Overall length along local X.
    CString m_strLength = L"2";
    // Straight length at the start.
    CString m_strCollar1 = L".5";
    // Straight length at the end.
    CString m_strCollar2 = L".5";
    // Displacement of the end along local Y.
    CString m_strOffsetY = L".5";
    // Displacement of the end along local Z; filed since version 2.
    CString m_strOffsetZ = L"0";

private:
    void EvaluateData(double& radius, double& length, double& collar1, double& collar2, double& offsetY,
                      double& offsetZ, AcGeMatrix3d& placement) const;
};
