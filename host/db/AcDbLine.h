// AcDbLine: a straight segment from a start point to an end point, with a normal and a thickness. Its
// parameter runs from 0 at the start to the length at the end.
#pragma once

#include "db/AcDbCurve.h"

// A curve whose whole state is two points, a normal and a thickness, with the inherited curve,
// filing and entity operations overridden to work from them. Length, parameters and derivative are
// computed from the two points on demand, so moving an end needs no other update. That also means
// a parameter obtained before such a move may name another point, or none, afterwards.
class AcDbLine : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(AcDbLine);

    AcDbLine() = default;
    // The normal and thickness keep their member defaults, the z axis and 0, whatever the
    // direction of the segment.
    AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}

    AcGePoint3d startPoint() const;
    Acad::ErrorStatus setStartPoint(const AcGePoint3d& point);
    AcGePoint3d endPoint() const;
    Acad::ErrorStatus setEndPoint(const AcGePoint3d& point);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double thickness() const;
    Acad::ErrorStatus setThickness(double thickness);

    // A straight segment lies in a plane whatever its ends are, so there is nothing to test.
    Adesk::Boolean isPlanar() const override { return Adesk::kTrue; }
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    // With extend false the result stays between the two ends; with it true the segment counts as
    // an endless line, unless its length is zero.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Ends, mid point and the nearest point.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    // Common points with another line, arc or circle (DbCurveIntersection.cpp).
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;

private:
    AcGePoint3d m_start;
    AcGePoint3d m_end;
    // Direction of the thickness; setNormal stores it at unit length and refuses a zero vector.
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    // Signed distance along the normal; 0 means a plain segment.
    double m_thickness = 0.0;
};
