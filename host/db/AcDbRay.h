// AcDbRay: a half line from a base point along a unit direction. Its parameter is the distance from the base
// point; it has no end.
#pragma once

#include "db/AcDbCurve.h"

class AcDbRay : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(AcDbRay);

    AcDbRay() = default;

    AcGePoint3d basePoint() const;
    void setBasePoint(const AcGePoint3d& point);
    AcGeVector3d unitDir() const;
    // The direction is kept normalised; a zero vector is ignored.
    void setUnitDir(const AcGeVector3d& direction);
    AcGePoint3d secondPoint() const;

    Adesk::Boolean isPlanar() const override { return Adesk::kTrue; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    AcGePoint3d m_base;
    AcGeVector3d m_direction = AcGeVector3d::kXAxis;
};
