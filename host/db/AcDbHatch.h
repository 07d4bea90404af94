// AcDbHatch: a hatched area in the plane of its normal at its elevation, bounded by loops of 2D vertices
// with bulges, filled by a named pattern at a scale and angle. The stand-in keeps the loops and pattern and
// draws the loop outlines (pattern lines are not generated).
#pragma once

#include "db/AcDbEntity.h"
#include "ge/AcGePoint2d.h"

#include <string>
#include <vector>

class AcDbHatch : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbHatch);

    enum HatchPatternType
    {
        kUserDefined = 0,
        kPreDefined = 1,
        kCustomDefined = 2,
    };
    enum HatchStyle
    {
        kNormal = 0,
        kOuter = 1,
        kIgnore = 2,
    };
    enum HatchLoopType
    {
        kDefault = 0,
        kExternal = 1,
        kPolyline = 2,
        kDerived = 4,
        kTextbox = 8,
        kOutermost = 0x10,
    };

    AcDbHatch() = default;

    Acad::ErrorStatus setPattern(HatchPatternType type, const ACHAR* name);
    HatchPatternType patternType() const;
    const ACHAR* patternName() const;
    double patternScale() const;
    Acad::ErrorStatus setPatternScale(double scale);
    double patternAngle() const;
    Acad::ErrorStatus setPatternAngle(double angle);
    HatchStyle hatchStyle() const;
    Acad::ErrorStatus setHatchStyle(HatchStyle style);
    bool associative() const;
    Acad::ErrorStatus setAssociative(bool associative);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double elevation() const;
    Acad::ErrorStatus setElevation(double elevation);
    // A polyline loop: vertices in the hatch's plane and one bulge per vertex (or none for straight edges).
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                 const AcGeDoubleArray& bulges);
    int numLoops() const;
    Acad::ErrorStatus getLoopAt(int index, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                AcGeDoubleArray& bulges) const;
    Acad::ErrorStatus removeLoopAt(int index);
    Acad::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    struct Loop
    {
        Adesk::Int32 type = kDefault;
        std::vector<AcGePoint2d> vertices;
        std::vector<double> bulges;
    };
    AcGePoint3d toWorld(const AcGePoint2d& point) const;

    std::vector<Loop> m_loops;
    HatchPatternType m_patternType = kPreDefined;
    std::wstring m_patternName = L"SOLID";
    double m_patternScale = 1.0;
    double m_patternAngle = 0.0;
    HatchStyle m_style = kNormal;
    bool m_associative = false;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_elevation = 0.0;
};
