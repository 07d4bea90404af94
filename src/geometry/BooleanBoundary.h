// BooleanBoundary: one closed profile (a circle, ellipse or lightweight polyline in part-local coordinates,
// in the plane z = 0) with the boolean operation that combines its solid, and its filed record.
#pragma once

#include "db/AcDbDwgFiler.h"

class AcDbCircle;
class AcDbEllipse;
class AcDbPolyline;

class BooleanBoundary
{
public:
    static const Adesk::UInt16 m_ui16Version;

    BooleanBoundary() = default;
    ~BooleanBoundary();
    BooleanBoundary(const BooleanBoundary&) = delete;
    BooleanBoundary& operator=(const BooleanBoundary&) = delete;

    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    // AcDb::BoolOperType: 0 unite, 1 intersect, 2 subtract.
    int GetBoolOperation() const { return m_iBoolOperation; }
    int GetGSMarker() const { return m_iGSMarker; }
    const AcDbCircle* GetCircle() const { return m_pCircle; }
    const AcDbEllipse* GetEllipse() const { return m_pEllipse; }
    const AcDbPolyline* GetPolyline() const { return m_pPolyline; }

    int m_iBoolOperation = 0;
    AcDbCircle* m_pCircle = nullptr;
    AcDbEllipse* m_pEllipse = nullptr;
    AcDbPolyline* m_pPolyline = nullptr;
    int m_iGSMarker = 0;
};
