// AcDbBlockReference (an insert of a block table record at a position, scaled and rotated about its normal)
// and AcDbViewport (a paper-space window onto model space: its box on the sheet, the view it shows and the
// layers frozen in it alone).
#pragma once

#include "db/AcDbArrays.h"
#include "db/AcDbEntity.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeScale3d.h"

class AcDbBlockReference : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockReference);

    AcDbBlockReference() = default;
    AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);

    AcDbObjectId blockTableRecord() const;
    Acad::ErrorStatus setBlockTableRecord(AcDbObjectId id);
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcGeScale3d scaleFactors() const;
    Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
    double rotation() const;
    Acad::ErrorStatus setRotation(double rotation);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    // Block coordinates to world: position, then rotation about the normal in the normal's plane, then scale.
    AcGeMatrix3d blockTransform() const;
    // Sets position, normal, rotation and scale from a transform made of those parts.
    Acad::ErrorStatus setBlockTransform(const AcGeMatrix3d& xform);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // The block's entities' extents, transformed.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    AcDbObjectId m_block;
    AcGePoint3d m_position;
    AcGeScale3d m_scale{1.0, 1.0, 1.0};
    double m_rotation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};

class AcDbViewport : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbViewport);

    AcDbViewport() = default;

    AcGePoint3d centerPoint() const;
    Acad::ErrorStatus setCenterPoint(const AcGePoint3d& point);
    double width() const;
    Acad::ErrorStatus setWidth(double width);
    double height() const;
    Acad::ErrorStatus setHeight(double height);
    AcGePoint3d viewTarget() const;
    Acad::ErrorStatus setViewTarget(const AcGePoint3d& target);
    AcGeVector3d viewDirection() const;
    Acad::ErrorStatus setViewDirection(const AcGeVector3d& direction);
    AcGePoint2d viewCenter() const;
    Acad::ErrorStatus setViewCenter(const AcGePoint2d& center);
    double viewHeight() const;
    Acad::ErrorStatus setViewHeight(double height);
    double twistAngle() const;
    Acad::ErrorStatus setTwistAngle(double angle);
    bool isOn() const;
    Acad::ErrorStatus setOn();
    Acad::ErrorStatus setOff();
    bool isLocked() const;
    Acad::ErrorStatus setLocked();
    Acad::ErrorStatus setUnlocked();
    // This host's viewports show parallel projections only, through the platform's default lens (mm).
    double lensLength() const { return kDefaultLensLength; }
    bool isPerspectiveOn() const { return false; }
    // Model units per sheet unit shown: viewHeight / height.
    double customScale() const;
    Acad::ErrorStatus setCustomScale(double scale);

    // Layers frozen in this viewport only (the layers' own frozen state is apart). Every id must name a
    // layer table record: otherwise eInvalidInput and the list stays as it was. A layer already in the list
    // is not added again; the list keeps the order in which layers were first frozen.
    Acad::ErrorStatus freezeLayersInViewport(const AcDbObjectIdArray& layerIds);
    // Ids not in the list are passed over; the same check of the ids as freezing.
    Acad::ErrorStatus thawLayersInViewport(const AcDbObjectIdArray& layerIds);
    Acad::ErrorStatus thawAllLayersInViewport();
    bool isLayerFrozenInViewport(const AcDbObjectId& layerId) const;
    // Replaces what the array held.
    Acad::ErrorStatus getFrozenLayerList(AcDbObjectIdArray& layerIds) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    static constexpr double kDefaultLensLength = 50.0;

    AcGePoint3d m_center;
    double m_width = 0.0;
    double m_height = 0.0;
    AcGePoint3d m_target;
    AcGeVector3d m_direction = AcGeVector3d::kZAxis;
    AcGePoint2d m_viewCenter;
    double m_viewHeight = 1.0;
    double m_twist = 0.0;
    bool m_on = true;
    bool m_locked = false;
    std::vector<AcDbObjectId> m_frozenLayers;
};
