// GeomBox: a straight piece of rectangular duct, a box between two rectangular end faces centred on one axis
// (tapering when the faces differ).
// Implemented in GeomBox.cpp (filing), GeomBoxDraw.cpp (evaluation and drawing) and GeomBoxQueries.cpp
// (tap, hanger, plane, edge, body and elevation queries).
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

class GeomBox : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    // What one evaluation gives, starting from the presets a geometry without an owner keeps.
    struct Evaluation
    {
        double length = 1.0;
        double startWidth = 1.0;
        double startDepth = 1.0;
        double endWidth = 1.0;
        double endDepth = 1.0;
        AcGeMatrix3d placement;
        bool openEnds = false;
    };

    GeomType Type() const override { return kBox; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // A flat outline of the face or side seen along a local axis, or the shell (GeomBoxDraw.cpp).
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    // Queries, in world coordinates; each answers false without an owner (GeomBoxQueries.cpp).
    bool FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir, const bool& project,
                                   AcGeMatrix3d& placement, AcArray<AcGeVector3d>& rodOffsets,
                                   double& distance) const override;
    bool FindNearestTapLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir, const bool& project,
                                AcGeMatrix3d& placement, double& distance,
                                TKVREntity::NearestTapMethod method) const override;
    bool GetTapCuttingPlane(AcGePlane& plane, const AcGePoint3d& point,
                            const AcGeVector3d& direction) const override;
    bool GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const override;
    bool GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const override;
    bool GetOpeningPlanes(AcArray<AcGePlane>& planes) const override;
    bool GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const override;
    bool GetExtendedGeometryEnds(AModeler::Body* first, AModeler::Body* second) const override;
    AcGeMatrix3d LocalXform() const override;
    bool GetElevations(double& top, double& bottom, const AcGeVector3d& direction,
                       const AcGePoint3d& point) const override;

    // Evaluates the seven texts against the owner's symbols; without an owner every output keeps what the
    // caller set.
    void EvaluateData(double& length, double& startWidth, double& startDepth, double& endWidth,
                      double& endDepth, AcGeMatrix3d& placement, bool& openEnds) const;
    Evaluation Evaluate() const;
    // The eight corners in the placement frame: 0 to 3 the start face at x = 0, 4 to 7 the end face at
    // x = length, each face in the order (-y, -z), (+y, -z), (+y, +z), (-y, +z).
    static AcGePoint3dArray Corners(const Evaluation& e);

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the start face, in the part's coordinates.
    CString m_strOrigin = L"0 0 0";
    // From the start face to the end face; its length is the piece's length.
    CString m_strAxis = L"1 0 0";
    // Start face size along local Y.
    CString m_strStartWidth = L"1";
    // Start face size along local Z.
    CString m_strStartDepth = L"1";
    CString m_strEndWidth = L"1";
    CString m_strEndDepth = L"1";
    // True: an open tube without end faces.
    CString m_strOpenEnds;
};
