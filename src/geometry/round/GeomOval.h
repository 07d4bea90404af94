// GeomOval: a straight piece of oval duct, of elliptic section: a centre line between two end ellipses,
// each given by its semi-axis along a cross direction and the one across it (an oval reducer when they
// differ). Filing in GeomOval.cpp, drawing in GeomOvalDraw.cpp.
#pragma once

#include "geometry/GeomBase.h"

class GeomOval : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    // What one evaluation gives, starting from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        AcGeVector3d axis = AcGeVector3d::kXAxis;
        AcGeVector3d cross = AcGeVector3d::kYAxis;
        AcGeVector3d second = AcGeVector3d::kZAxis;
        double semiAxis1A = 0.5;
        double semiAxis1B = 0.5;
        double semiAxis2A = 0.5;
        double semiAxis2B = 0.5;
        AcGeMatrix3d placement;
        bool openEnds = false;
    };

    GeomType Type() const override { return kOval; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // The end ellipse seen end-on, a side outline seen across, or the shell of two elliptic rings with caps.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    Evaluation Evaluate() const;

    // Centre of end 1; the translation of the placement.
    CString m_strOrigin = L"0 0 0";
    // From the centre of end 1 to the centre of end 2.
    CString m_strAxis = L"1 0 0";
    // Direction of the first semi-axis at both ends; normalised when evaluated.
    CString m_strCrossDirection = L"0 1 0";
    // End 1 semi-axis along the cross direction.
    CString m_strSemiAxis1A = L".5";
    // End 1 semi-axis along axis x cross direction.
    CString m_strSemiAxis1B = L".5";
    // End 2 semi-axis along the cross direction.
    CString m_strSemiAxis2A = L".5";
    // End 2 semi-axis along axis x cross direction.
    CString m_strSemiAxis2B = L".5";
    // True: neither end is capped.
    CString m_strOpenEnds;

private:
    void EvaluateData(AcGeVector3d& axis, AcGeVector3d& cross, AcGeVector3d& second, double& semiAxis1A,
                      double& semiAxis1B, double& semiAxis2A, double& semiAxis2B, AcGeMatrix3d& placement,
                      bool& openEnds) const;
};
