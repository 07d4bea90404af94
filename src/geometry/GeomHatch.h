// GeomHatch: a pattern hatch bounded by its own point list or by the part's 2D outlines; the draw builds a
// temporary host hatch from these texts.
#pragma once

#include "geometry/GeomBase.h"

class AcDbHatch;

class GeomHatch : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kHatch; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // A temporary host hatch drawn as a nested drawable, for draw types 0 and 2: bounded by the boundary
    // points in their own plane, or by the part's 2D outlines. A boundary that is not planar, an outline that
    // cannot be computed or an unknown pattern draws nothing.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    // The plane through point with the normal of the first two boundary edges from the first point that
    // are not parallel; true only when every point and point itself lie on it.
    bool GetPlane(const AcGePoint3d& point, AcArray<AcGePoint3d> points, AcGePlane& plane) const;

    // A point of the boundary's plane.
    CString m_strPlanePoint = L"0 5 10";
    // Not an expression: the text itself, compared with "true" ignoring case, selects the part outline.
    CString m_strUsePartOutline = L"False";
    CString m_strBoundaryPoints = L"0 0 10,100 0 10,100 100 10,0 100 10,0 0 10";
    CString m_strPatternName = L"ANSI31";
    CString m_strPatternScale = L"10";
    // Degrees.
    CString m_strPatternAngle = L"0";

private:
    // One loop of the boundary points in their plane, in the hatch's own frame; false when they have none.
    bool SetBoundaryLoop(AcDbHatch& hatch, const SymbolMap& symbols) const;
    // Loops of the part's 2D outlines at its top elevation; false when the outlines cannot be had.
    bool SetOutlineLoops(AcDbHatch& hatch, AcGiCommonDraw* draw, bool planView) const;
    // The part's top elevation (TKVREntity::GetElevations), where the outline hatch lies.
    double OutlineElevation() const;
};
