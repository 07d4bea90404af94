// GeomFaceSet: a shell from a point-list expression and a face-list expression.
// Implemented in GeomFaceSet.cpp (evaluation, drawing) and GeomPrimitivesFiling.cpp (filing, shared by the
// simple primitives).
#pragma once

#include "geometry/GeomBase.h"

class GeomFaceSet : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomType Type() const override { return kFaceSet; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;

    // With an owner, fills both arrays from the expressions; without one leaves them untouched.
    void EvaluateData(AcArray<AcGePoint3d>& points, AcArray<int>& faceList) const;
    // The closed rectangle (5 points) a connector shows across its out vector in a body-only draw: first size
    // along up x out, second size along up, centred on the location.
    static constexpr unsigned int kConnectorOutlinePoints = 5;
    static void GetConnectorOutline(const AcGePoint3d& location, const AcGeVector3d& out, AcGeVector3d up,
                                    double firstSize, double secondSize,
                                    AcGePoint3d outline[kConnectorOutlinePoints]);

    CString m_strPoints = L"0 0 0,1 0 0,1 1 0,0 1 0";
    // Host face list: per face its vertex count, then its vertex indices.
    CString m_strFaceList = L"4 0 1 2 3";

private:
    // One outline per connector of the owner, when the owner holds exactly this face set and one geometry
    // after it.
    void DrawConnectorOutlines(AcGiCommonDraw* draw) const;
};
