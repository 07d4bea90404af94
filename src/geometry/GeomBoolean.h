// GeomBoolean: a solid drawn by the user: closed profiles taken from the drawing, extruded by a thickness
// expression and combined in order by their boolean operations. Index 0 is the base profile.
#pragma once

#include "geometry/GeomBase.h"

class BooleanBoundary;

class GeomBoolean : public GeomBase
{
public:
    static const Adesk::UInt16 m_ui16Version;

    GeomBoolean() = default;
    GeomBoolean(TKVREntity* owner, const CString& thickness);
    // Copies own copies of the boundaries.
    GeomBoolean(const GeomBoolean& other);
    GeomBoolean& operator=(const GeomBoolean& other);
    ~GeomBoolean() override;

    GeomType Type() const override { return kBoolean; }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    // Extrusion height expression.
    CString m_sThickness = L"0";
    // Owned profiles in combining order.
    AcArray<BooleanBoundary*> m_Boundaries;

private:
    void CopyBoundariesFrom(const GeomBoolean& other);
    void DeleteBoundaries();
};
