// GeomFlatOvalLine: a planar flat-oval outline (lines and arcs only), e.g. of an opening or a symbol.
// Its shape is held as expression texts, filed in member order.
#pragma once

#include "geometry/GeomBase.h"

class GeomFlatOvalLine : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kFlatOvalLine; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    // One circle when the width is the diameter, else two semicircles and two straight lines, through the
    // context's raw geometry in the part's coordinates. Nothing without an owner.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    // Centre of the outline.
    CString m_strCenter = L"0 0 0";
    // Normal of the outline's plane.
    CString m_strNormal = L"0 0 1";
    // Direction of the width.
    CString m_strMajorDirection = L"0 1 0";
    // Radius of the semicircles.
    CString m_strRadius = L"1";
    // Overall width across the semicircles.
    CString m_strWidth = L"3";
};
