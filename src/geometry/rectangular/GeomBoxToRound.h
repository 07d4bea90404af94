// GeomBoxToRound: a transition from a rectangular end to a round end, a rectangular collar, a body of
// triangle fans and a round collar; the round end may be offset and turned.
// Implemented in GeomBoxToRound.cpp (filing), GeomBoxToRoundDraw.cpp (evaluation and drawing) and
// GeomBoxToRoundQueries.cpp (planes, visible edges and the extended hull).
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/GeomBase.h"

class GeomBoxToRound : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kBoxToRound; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // The outline seen along local Y or Z (or along X when the round end is not turned), or the shell of
    // collars, corner fans and side triangles (GeomBoxToRoundDraw.cpp).
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // Queries in world coordinates, none with the capture shortening; false without an owner
    // (GeomBoxToRoundQueries.cpp).
    bool GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const override;
    bool GetExtendedGeometry(AModeler::Body* body, const AcGePlane& plane) const override;
    bool GetOpeningPlanes(AcArray<AcGePlane>& planes) const override;

    // Presets of a geometry without an owner; the turn in radians.
    struct Evaluation
    {
        AcGeMatrix3d placement;
        double length = 1.0;
        double width = 1.0;
        double depth = 1.0;
        double rectangularCollar = 1.0;
        double radius = 1.0;
        double roundCollar = 1.0;
        double offsetY = 0.0;
        double offsetZ = 0.0;
        double turn = 0.0;
    };
    Evaluation Evaluate() const;
    // The 80 shell vertices: 0 to 3 the rectangle at x = 0 and 4 to 7 at the collar's end, each (-y, -z),
    // (+y, -z), (+y, +z), (-y, +z); 8 to 43 the ring at the round collar's start and 44 to 79 at the end,
    // from the top in steps of 10 degrees toward -Y, turned about local Z when the end is turned.
    static AcGePoint3dArray Vertices(const Evaluation& e);

    // Expression texts, evaluated against the owner's parameters on every use; sizes in drawing units.

    // Centre of the rectangular end.
    CString m_strOrigin = L"0 0 0";
    // Local X; only its direction counts. Filed last.
    CString m_strDirection = L"1 0 0";
    // Whole fitting along local X.
    CString m_strLength = L"3";
    // Rectangle along local Y.
    CString m_strWidth = L"1";
    // Rectangle along local Z.
    CString m_strDepth = L"1";
    CString m_strRectangularCollar = L"1";
    // Radius of the round end.
    CString m_strRadius = L"1";
    CString m_strRoundCollar = L"1";
    // Round end centre along local Y.
    CString m_strOffsetY = L"0";
    // Round end centre along local Z.
    CString m_strOffsetZ = L"0";
    // Degrees: turn of the round end about local Z through the origin.
    CString m_strTurnAngle = L"0";

private:
    void EvaluateData(AcGeMatrix3d& placement, double& length, double& width, double& depth,
                      double& rectangularCollar, double& radius, double& roundCollar, double& offsetY,
                      double& offsetZ, double& turn) const;
};
