// GeomFlatOvalElbowSquare: a flat-oval square-throat elbow (two gores) with straight extensions; its end
// sizes may differ. Its shape is held as expression texts, filed in member order.
// Implemented in GeomFlatOvalElbowSquare.cpp (filing) and GeomFlatOvalElbowSquareDraw.cpp (evaluation and
// drawing).
#pragma once

#include "geometry/GeomBase.h"
#include "geometry/flatoval/FlatOvalBend.h"

class GeomFlatOvalElbowSquare : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kFlatOvalElbowSquare; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along the bend axis in a wireframe view: the plan outline in lines and arcs; from anywhere else
    // the shell of its two gores, straight sections and caps.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // The silhouette toggle of the edge-line toggle stack.
    bool HasSilhouetteLines() const override;

    // Origin of the ring frame.
    CString m_strOrigin = L"0 0 0";
    // Bend axis, part coordinates.
    CString m_strBendAxis = L"0 0 1";
    // Throat radius.
    CString m_strThroatRadius = L"3";
    // Bend angle, degrees.
    CString m_strAngle = L"90";
    // Section orientation.
    CString m_strOrientation = L"0 1 0";
    // Semicircle radius at the start.
    CString m_strRadius1 = L".5";
    // Semicircle radius at the end.
    CString m_strRadius2 = L".5";
    // Overall width at the start.
    CString m_strWidth1 = L"2";
    // Overall width at the end.
    CString m_strWidth2 = L"2";
    // Straight length before the bend.
    CString m_strExtension1 = L"0";
    // Straight length after the bend.
    CString m_strExtension2 = L"0";
    // True: no end caps.
    CString m_strOpenEnds;

private:
    // What one evaluation gives: the elbows' shared values (this elbow has no values of its own).
    using Evaluation = FlatOvalBend::Elbow;

    // Evaluates the twelve texts; the placement is the ring frame at the origin with the axes X, o and
    // X x o. Without an owner every output keeps what the caller set.
    void EvaluateData(AcGeVector3d& bendAxis, double& throatRadius, double& angle, AcGeVector3d& orientation,
                      AcGeVector3d& startCrossOrientation, double& radius1, double& radius2, double& width1,
                      double& width2, double& extension1, double& extension2, AcGeMatrix3d& placement,
                      bool& openEnds, bool& heightInPlane) const;
    Evaluation Evaluate() const;
};
