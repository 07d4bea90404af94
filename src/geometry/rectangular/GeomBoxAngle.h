// GeomBoxAngle: an open straight rectangular piece whose ends are sized, turned and (at the end) offset and
// tilted independently.
// Implemented in GeomBoxAngle.cpp (filing) and GeomBoxAngleDraw.cpp (evaluation, drawing and queries).
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

class GeomBoxAngle : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxAngle; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // The top or bottom outline seen along local Z, or the open tube's shell (GeomBoxAngleDraw.cpp).
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // Queries in world coordinates; false without an owner. Taps, hangers and elevations keep the base
    // answers (GeomBoxAngleDraw.cpp).
    bool GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const override;
    bool GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const override;
    bool GetOpeningPlanes(AcArray<AcGePlane>& planes) const override;
    bool GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const override;

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the start face.
    CString m_strOrigin = L"0 0 0";
    // Direction of the piece; its length is the piece's length.
    CString m_strAxis = L"1 0 0";
    CString m_strStartWidth = L"1";
    CString m_strStartDepth = L"1";
    // Degrees: turn of the start face about local Z.
    CString m_strStartAngle = L"0";
    CString m_strEndWidth = L"1";
    CString m_strEndDepth = L"1";
    // Degrees: turn of the end face about local Z.
    CString m_strEndAngle = L"0";
    // Degrees: lowers the end face's -Y edge.
    CString m_strEndTilt = L"0";
    // Offset of the end face centre along local Y.
    CString m_strEndOffsetY = L"0";
    // Offset of the end face centre along local Z.
    CString m_strEndOffsetZ = L"0";

private:
    // Presets of a geometry without an owner; angles in radians.
    struct Evaluation
    {
        double length = 1.0;
        double startWidth = 1.0;
        double startDepth = 1.0;
        double startAngle = 0.0;
        double endWidth = 1.0;
        double endDepth = 1.0;
        double endAngle = 0.0;
        double endTilt = 0.0;
        double endOffsetY = 0.0;
        double endOffsetZ = 0.0;
        AcGeMatrix3d placement;
    };

    void EvaluateData(double& length, double& startWidth, double& startDepth, double& startAngle,
                      double& endWidth, double& endDepth, double& endAngle, double& endTilt,
                      double& endOffsetY, double& endOffsetZ, AcGeMatrix3d& placement) const;
    Evaluation Evaluate() const;
    // The eight corners in the placement frame: 0, 3 (top) and 4, 7 (bottom) at the start face, 1, 2 (top)
    // and 5, 6 (bottom) at the end face; with tilted, the end's -Y corners lowered by the tilt.
    static AcGePoint3dArray Corners(const Evaluation& e, bool tilted);
};
