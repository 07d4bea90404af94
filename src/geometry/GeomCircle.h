// GeomCircle: a circle from centre, normal and radius expressions.
// Implemented in GeomCircle.cpp and GeomPrimitivesFiling.cpp (filing, shared by the simple primitives).
#pragma once

#include "geometry/GeomBase.h"

class GeomCircle : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kCircle; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    CString m_strCenter = L"0 0 0";
    CString m_strNormal = L"0 0 1";
    CString m_strRadius = L"1";
};
