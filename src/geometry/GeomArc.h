// GeomArc: a circular arc from centre, normal, radius, start vector and sweep expressions.
// Implemented in GeomArc.cpp and GeomPrimitivesFiling.cpp (filing, shared by the simple primitives).
#pragma once

#include "geometry/GeomBase.h"

class GeomArc : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kArc; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    CString m_strCenter = L"0 0 0";
    CString m_strNormal = L"0 0 1";
    CString m_strRadius = L"1";
    CString m_strStartVector = L"1 0 0";
    // Degrees.
    CString m_strSweepAngle = L"90";
};
