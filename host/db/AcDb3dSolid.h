// AcDbRegion (a planar area) and AcDb3dSolid (a closed volume): entities that keep an opaque modeler body
// (see AcDbModelerBody.h). Their operations need the modeler; without it they answer eNotImplementedYet.
#pragma once

#include "db/AcDbEntity.h"
#include "db/AcDbModelerBody.h"

#include <cstdint>
#include <memory>
#include <vector>

// What regions and solids share: the body, or the bytes of a body that could not be loaded.
class AcDbBodyHolder
{
public:
    AcDbBodyHolder() = default;
    AcDbBodyHolder(const AcDbBodyHolder& other);
    AcDbBodyHolder& operator=(const AcDbBodyHolder& other);

    AcDbModelerBody* body() const { return m_body.get(); }
    void setBody(AcDbModelerBody* body);
    bool isNull() const { return m_body == nullptr && m_bytes.empty(); }
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
    Acad::ErrorStatus getExtents(AcDbExtents& extents) const;
    void draw(AcGiWorldDraw* wd) const;
    void writeTo(AcDbDwgFiler* filer) const;
    void readFrom(AcDbDwgFiler* filer);

private:
    std::unique_ptr<AcDbModelerBody> m_body;
    std::vector<std::uint8_t> m_bytes; // kept when no modeler could load them
};

class AcDbRegion : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbRegion);

    AcDbRegion() = default;

    // New regions (the caller owns them) from the closed loops of the curves.
    static Acad::ErrorStatus createFromCurves(const AcDbVoidPtrArray& curveSegments,
                                              AcDbVoidPtrArray& regions);

    bool isNull() const;
    Acad::ErrorStatus getArea(double& area) const;
    AcDbBodyHolder& bodyHolder() { return m_body; }
    const AcDbBodyHolder& bodyHolder() const { return m_body; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    // A line per side of the region's boundary, with the region's properties; eNotApplicable for a region
    // without geometry.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

private:
    AcDbBodyHolder m_body;
};

class AcDb3dSolid : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDb3dSolid);

    AcDb3dSolid() = default;

    // Replaces the body by the region swept along its normal.
    Acad::ErrorStatus extrude(const AcDbRegion* region, double height, double taperAngle = 0.0);
    // This solid becomes this (op) solid; the other solid is emptied, as on the platform.
    Acad::ErrorStatus booleanOper(AcDb::BoolOperType operation, AcDb3dSolid* solid);
    bool isNull() const;
    Acad::ErrorStatus getArea(double& area) const;
    AcDbBodyHolder& bodyHolder() { return m_body; }
    const AcDbBodyHolder& bodyHolder() const { return m_body; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    AcDbBodyHolder m_body;
};
