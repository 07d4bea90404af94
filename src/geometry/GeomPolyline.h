// GeomPolyline: a polyline through a point-list expression; in rectangular radius elbows it is the heavy
// line.
// Implemented in GeomPolyline.cpp and GeomPrimitivesFiling.cpp (filing, shared by the simple primitives).
#pragma once

#include "geometry/GeomBase.h"

class GeomPolyline : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kPolyline; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    bool GetOpeningPlanes(AcArray<AcGePlane>& planes) const override;
    bool GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const override;

    CString m_strPoints = L"0 0 0,1 0 0";
};
