// GeomFlatOvalAngle: a straight flat-oval piece whose end planes are turned about one axis; its ends may
// differ in size. Its shape is held as expression texts, filed in member order.
// Implemented in GeomFlatOvalAngle.cpp (filing) and GeomFlatOvalAngleDraw.cpp (evaluation, drawing and the
// edge, body, plane and local-transform queries).
#pragma once

#include "ge/AcGeArrays.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomBase.h"
#include "geometry/flatoval/FlatOvalSection.h"

class GeomFlatOvalAngle : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kFlatOvalAngle; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // Seen along the piece the second end's outline, seen along the cut axis lying along the up or side
    // vector the cut side outline, otherwise the side shell between the cut rings with the caps of its closed
    // ends.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // Queries in world coordinates; each answers false without an owner or for an invalid piece.
    bool GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const override;
    bool GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const override;
    bool GetOpeningPlanes(AcArray<AcGePlane>& planes) const override;
    bool GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const override;
    AcGeMatrix3d LocalXform() const override;
    // The silhouette toggle of the edge-line toggle stack.
    bool HasSilhouetteLines() const override;

    // Centre of the first end.
    CString m_strOrigin = L"0 0 0";
    // From the first end's centre to the second's; its length is the piece length.
    CString m_strDirection = L"1 0 0";
    // Direction in which the widths are measured.
    CString m_strUpVector = L"0 1 0";
    // Semicircle radius at the first end.
    CString m_strRadius1 = L".5";
    // Semicircle radius at the second end.
    CString m_strRadius2 = L".5";
    // Overall width at the first end.
    CString m_strWidth1 = L"2";
    // Overall width at the second end.
    CString m_strWidth2 = L"2";
    // Axis about which both end planes are turned.
    CString m_strRotationAxis = L"0 0 1";
    // Cut angle of the first end, degrees.
    CString m_strAngle1 = L"0";
    // Cut angle of the second end, degrees.
    CString m_strAngle2 = L"0";
    // True: the first end is open.
    CString m_strOpenStart;
    // True: the second end is open.
    CString m_strOpenEnd;

private:
    // What one evaluation gives, starting from the presets a geometry without an owner keeps: the straight
    // piece's values, the axis the end planes turn about and the two cut angles.
    struct Evaluation : FlatOvalSection::Straight
    {
        AcGeVector3d cutAxis = AcGeVector3d::kZAxis;
        // Radians.
        double angle1 = 0.0;
        double angle2 = 0.0;

        // A straight piece's validity and a cut axis of some length.
        bool IsValid() const;
        // The first end's plane (through the origin) and the second's (through the direction's end), each
        // normal to the direction turned by its cut angle about the cut axis.
        AcGePlane FirstCut() const;
        AcGePlane SecondCut() const;
    };

    // Evaluates the twelve texts (the angles in radians); without an owner every output keeps what the
    // caller set.
    void EvaluateData(AcGeVector3d& direction, AcGeVector3d& up, AcGeVector3d& side, double& radius1,
                      double& radius2, double& width1, double& width2, AcGeVector3d& cutAxis, double& angle1,
                      double& angle2, AcGeMatrix3d& placement, bool& openStart, bool& openEnd) const;
    Evaluation Evaluate() const;
    // The two rings (first end 0 - 37, second end 38 - 75), each cut by its end's plane along the piece's
    // lengthwise lines when its angle is not 0.
    static AcGePoint3dArray CutRings(const Evaluation& e);
    // The evaluated, valid and finite piece with its cut rings; false otherwise.
    bool EvaluateValid(Evaluation& e, AcGePoint3dArray& rings) const;
};
