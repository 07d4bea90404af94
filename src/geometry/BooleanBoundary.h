// BooleanBoundary: one closed profile (a circle, ellipse or lightweight polyline in part-local coordinates,
// in the plane z = 0) with the boolean operation that combines its solid, and its filed record.
#pragma once

#include "db/AcDbDwgFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcArray.h"

class AcDbCircle;
class AcDbEllipse;
class AcDbEntity;
class AcDbPolyline;
class AcDbRegion;
class AcGiCommonDraw;

class BooleanBoundary
{
public:
    static const Adesk::UInt16 m_ui16Version;

    BooleanBoundary() = default;
    // A flattened copy of the source (a circle, ellipse or lightweight polyline, by its exact class) carried
    // into part-local coordinates by the inverse of the part's world transform, with its regions; any other
    // source gives no curve.
    BooleanBoundary(const AcDbEntity* source, int operation, const AcGeMatrix3d& partWorld);
    ~BooleanBoundary();
    BooleanBoundary(const BooleanBoundary&) = delete;
    BooleanBoundary& operator=(const BooleanBoundary&) = delete;

    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    // Regions made afresh from the curve (none without one).
    void RebuildRegions();
    // The profile under the given selection marker (remembered); with a thickness above 1e-6, the vertical
    // edges from the grip points and the profile again at the top.
    void Draw(AcGiCommonDraw* draw, const int& marker, const double& thickness);
    // Circle and ellipse: the four axis ends; polyline: its vertices. In part-local coordinates.
    void GetGripPoints(AcArray<AcGePoint3d>& points) const;
    int NumGripPoints() const;
    // Resizes a circle (radius at least 0.1) or an ellipse (ratio kept in [1e-6, 1]), or moves a polyline
    // vertex in its plane; the regions follow.
    void MoveGripPoint(const int& index, const AcGeVector3d& offset);

    // AcDb::BoolOperType: 0 unite, 1 intersect, 2 subtract.
    int GetBoolOperation() const { return m_iBoolOperation; }
    int GetGSMarker() const { return m_iGSMarker; }
    // The first region, or null.
    AcDbRegion* GetRegion() const { return m_Regions.isEmpty() ? nullptr : m_Regions.first(); }
    const AcDbCircle* GetCircle() const { return m_pCircle; }
    const AcDbEllipse* GetEllipse() const { return m_pEllipse; }
    const AcDbPolyline* GetPolyline() const { return m_pPolyline; }

    int m_iBoolOperation = 0;
    AcDbCircle* m_pCircle = nullptr;
    AcDbEllipse* m_pEllipse = nullptr;
    AcDbPolyline* m_pPolyline = nullptr;
    // Owned regions made from the curve.
    AcArray<AcDbRegion*> m_Regions;
    int m_iGSMarker = 0;

private:
    void DeleteRegions();
};
