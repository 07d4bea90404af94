// GeomPoint: the marker symbol of a marker part ("Survey": a circle, a cross and two filled quarters).
// Implemented in GeomPoint.cpp and GeomPrimitivesFiling.cpp (filing, shared by the simple primitives).
#pragma once

#include "geometry/GeomBase.h"

class GeomPoint : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kPoint; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    // The marker's placement, size and kind; without an owner the outputs keep what the caller set.
    void EvaluateData(AcGeMatrix3d& placement, double& size, CString& kind) const;
    // World-space point lists of the circle and the cross; false only without an owner.
    bool GetDoubleLineGeometry(AcArray<AcArray<AcGePoint3d>>& lines) const;

    CString m_strSize = L"1.0";
    CString m_strKind = L"Survey";
    CString m_strPosition = L"0 0 0";
    CString m_strXDirection = L"1 0 0";
    CString m_strNormal = L"0 0 1";
};
