// GeomBoxTransition: a rectangular-to-rectangular transition, a start collar, a tapered middle and an end
// collar whose centre may be offset.
// Implemented in GeomBoxTransition.cpp (filing), GeomBoxTransitionDraw.cpp (evaluation and drawing) and
// GeomBoxTransitionQueries.cpp (planes, visible edges and the extended body).
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

class GeomBoxTransition : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxTransition; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // The outline seen along local Y or Z (collars and middle), or the open shell
    // (GeomBoxTransitionDraw.cpp).
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // Queries in world coordinates; false without an owner (GeomBoxTransitionQueries.cpp).
    bool GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const override;
    bool GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const override;
    bool GetOpeningPlanes(AcArray<AcGePlane>& planes) const override;
    bool GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const override;

    // Presets of a geometry without an owner.
    struct Evaluation
    {
        AcGeMatrix3d placement;
        double length = 1.0;
        double startWidth = 1.0;
        double startDepth = 1.0;
        double startCollar = 1.0;
        double endWidth = 1.0;
        double endDepth = 1.0;
        double endCollar = 1.0;
        double endOffsetY = 0.0;
        double endOffsetZ = 0.0;

        // The middle section has a length.
        bool HasMiddle() const { return length > startCollar + endCollar; }
        // Sides of the middle that continue the collars' plane (exact comparisons).
        bool TopFlat() const { return startDepth / 2 == endOffsetZ + endDepth / 2; }
        bool BottomFlat() const { return -startDepth / 2 == endOffsetZ - endDepth / 2; }
        bool PlusYFlat() const { return startWidth / 2 == endOffsetY + endWidth / 2; }
        bool MinusYFlat() const { return -startWidth / 2 == endOffsetY - endWidth / 2; }
    };
    Evaluation Evaluate() const;
    // The sixteen vertices in four rings of four, each ring (-y, -z), (+y, -z), (+y, +z), (-y, +z): the start
    // face, the end of the start collar, the start of the end collar, the end face.
    static AcGePoint3dArray Vertices(const Evaluation& e);

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the start face.
    CString m_strOrigin = L"0 0 0";
    // Direction only (a zero vector means +X).
    CString m_strAxis = L"1 0 0";
    // Overall length along local X.
    CString m_strLength = L"3";
    CString m_strStartWidth = L"1";
    CString m_strStartDepth = L"1";
    // Length of the straight start collar.
    CString m_strStartCollar = L"1";
    CString m_strEndWidth = L"1";
    CString m_strEndDepth = L"1";
    // Length of the straight end collar.
    CString m_strEndCollar = L"1";
    // Offset of the end centre along local Y.
    CString m_strEndOffsetY = L"0";
    // Offset of the end centre along local Z.
    CString m_strEndOffsetZ = L"0";

private:
    void EvaluateData(AcGeMatrix3d& placement, double& length, double& startWidth, double& startDepth,
                      double& startCollar, double& endWidth, double& endDepth, double& endCollar,
                      double& endOffsetY, double& endOffsetZ) const;
};
