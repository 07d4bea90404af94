// GeomRoundFlex: a flexible round duct, a hose of constant diameter whose centre line is a spline through a
// start and an end point with given end tangents. It owns the host spline it refits on every draw. Filing
// and the spline's ownership in GeomRoundFlex.cpp, drawing in GeomRoundFlexDraw.cpp, the hanger search in
// GeomRoundFlexQueries.cpp.
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

class AcDbSpline;

class GeomRoundFlex : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    // What one evaluation gives, from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        double diameter = 1.0;
        AcGeVector3d startTangent = -AcGeVector3d::kXAxis;
        AcGeVector3d endTangent = -AcGeVector3d::kZAxis;
        AcGePoint3dArray fitPoints;
    };

    GeomRoundFlex();
    // A copy gets a spline of its own: every draw refits it from the expressions.
    GeomRoundFlex(const GeomRoundFlex& other);
    GeomRoundFlex& operator=(const GeomRoundFlex& other);
    ~GeomRoundFlex() override;

    GeomType Type() const override { return kRoundFlex; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // In plan the corrugation wave and the two side lines along the centre line's projection; otherwise a
    // twisted tube of rings along the centre line. Nothing for an invalid flex. The centre line handed to the
    // product's body capture steps back along both end connectors' out vectors: a part with fewer than two
    // connectors leaves that alone out.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // A hanger on the centre line nearest the pick seen along the direction, world Z up.
    bool FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir, const bool& project,
                                   AcGeMatrix3d& placement, AcArray<AcGeVector3d>& rodOffsets,
                                   double& distance) const override;

    Evaluation Evaluate() const;
    // An owner, a diameter above 0, exactly two fit points and two tangents of some length.
    bool IsValid(const Evaluation& e) const;
    // The centre line's end directions: the tangents normalised. The drawn spline takes them as its fit
    // tangents and the hanger search's curve as its end derivatives, so that both follow one centre line
    // whatever length the tangent texts give.
    static AcGeVector3d EndDirection(const AcGeVector3d& tangent);
    // The spline the geometry owns (null only when it could not be made).
    const AcDbSpline* Spline() const { return m_pSpline; }

    // Outside diameter of the hose.
    CString m_strDiameter = L"6";
    // Centre-line direction at the start.
    CString m_strStartTangent = L"1 0 0";
    // Centre-line direction at the end.
    CString m_strEndTangent = L"0 0 -1";
    // Start and end points of the centre line, part coordinates.
    CString m_strFitPoints = L"0 0 0,36 0 -24";

private:
    void EvaluateData(double& diameter, AcGeVector3d& startTangent, AcGeVector3d& endTangent,
                      AcGePoint3dArray& fitPoints) const;

    AcDbSpline* m_pSpline = nullptr;
};
