// GeomBoolean: a solid drawn by the user: closed profiles taken from the drawing, extruded by a thickness
// expression and combined in order by their boolean operations. Index 0 is the base profile.
#pragma once

#include "db/AcDbModelerBody.h"
#include "geometry/GeomBase.h"

class AcDb3dSolid;
class AcDbEntity;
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
    // Each profile under its own marker (consecutive from the given one), flat in plan without hiding or
    // shading, otherwise with its extrusion's edges; hidden or shaded, the combined solid as triangles too.
    void Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir, const bool& planView,
              const bool& hideOrShade, TKVREntity::DrawType drawType) const override;
    // The boundaries' grips in boundary order.
    int NumGripPoints() const override;
    void GetGripPoints(AcArray<AcGePoint3d>& points) const override;
    void MoveGripPoint(const int& index, const AcGeVector3d& offset) override;

    // Takes a circle, ellipse or lightweight polyline of the drawing as a new profile combined by the
    // operation (AcDb::BoolOperType), and erases it from the drawing; any other entity, or one that makes no
    // region, stays where it is. Nothing without an owner or while the owner is being undone.
    void AddBoundary(AcDbEntity* source, AcDb::BoolOperType operation);
    // Removes the first profile after the base profile last drawn under the marker.
    bool RemoveBoundaryAtGSMarker(const int& marker);

    // Extrusion height expression.
    CString m_sThickness = L"0";
    // Owned profiles in combining order.
    AcArray<BooleanBoundary*> m_Boundaries;

private:
    // The profiles extruded by the thickness and combined in order into solid; an operation the modeler
    // cannot carry out leaves the solid as it was.
    void ConstructSolid(AcDb3dSolid& solid) const;
    // The thickness expression; thickness is left as it is without an owner.
    void EvaluateData(double& thickness) const;
    // The combined solid, captured into a modeler body and drawn as triangles.
    void DrawSolid(AcGiCommonDraw* draw) const;
    void CopyBoundariesFrom(const GeomBoolean& other);
    void DeleteBoundaries();
};
