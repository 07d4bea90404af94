// AcDbEntity: an object with graphics, owned by a block table record. It carries the common properties
// (layer, colour, linetype, linetype scale, line weight, visibility) and the graphical operations. Each
// public operation calls its protected sub* counterpart, which derived classes override.
#pragma once

#include "db/AcCmColor.h"
#include "db/AcDbArrays.h"
#include "db/AcDbExtents.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObject.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeMatrix3d.h"

#include <memory>
#include <string>
#include <string_view>

namespace AcDb
{
enum Intersect
{
    kOnBothOperands = 0,
    kExtendThis = 1,
    kExtendArg = 2,
    kExtendBoth = 3,
};
} // namespace AcDb

class AcDbEntity : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbEntity);

    ~AcDbEntity() override;

    AcDbObjectId blockId() const { return ownerId(); }

    // Properties. layer() and linetype() answer a new[] copy that the caller frees with delete[].
    AcCmColor color() const;
    Acad::ErrorStatus setColor(const AcCmColor& color, bool doSubents = true);
    Adesk::UInt16 colorIndex() const;
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true);
    ACHAR* layer() const;
    AcDbObjectId layerId() const;
    // By name: the layer must exist in the entity's database (or in the working database for an entity
    // not yet added); otherwise eKeyNotFound.
    Acad::ErrorStatus setLayer(const ACHAR* newVal, bool doSubents = true, bool allowHiddenLayer = false);
    Acad::ErrorStatus setLayer(AcDbObjectId newVal, bool doSubents = true, bool allowHiddenLayer = false);
    ACHAR* linetype() const;
    Acad::ErrorStatus setLinetype(const ACHAR* newVal, bool doSubents = true);
    double linetypeScale() const;
    Acad::ErrorStatus setLinetypeScale(double newval, bool doSubents = true);
    AcDb::LineWeight lineWeight() const;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight newVal, bool doSubents = true);
    AcDb::Visibility visibility() const;
    Acad::ErrorStatus setVisibility(AcDb::Visibility newVal, bool doSubents = true);
    // Copies layer, colour, linetype, linetype scale, line weight and visibility from another entity.
    Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* entity, bool doSubents = true);
    // Current layer of the database (of the working database when null), colour and linetype by layer.
    void setDatabaseDefaults(AcDbDatabase* db = nullptr);

    // Graphics: worldDraw, viewportDraw and setAttributes are the drawable's (AcGiDrawable).
    void list() const;
    // Records that the entity's graphics changed though its data may not have (what it draws depends on
    // something else that changed): its graphics are made again where they are kept (db/DbProxyGraphics.h).
    // False records nothing; on this platform an entity that changed is drawn again in any case. Open for
    // write.
    void recordGraphicsModified(Adesk::Boolean setModified = Adesk::kTrue);

    // Geometry.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
    Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds) const;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    // The grip-data forms: the grips as AcDbGripData (deleted by the caller), moved by their app data. An
    // entity that does not offer them answers eNotImplementedYet, and the host uses the two forms above.
    Acad::ErrorStatus getGripPoints(AcDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                    const AcGeVector3d& curViewDir, int bitflags) const;
    Acad::ErrorStatus moveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                       int bitflags);
    Acad::ErrorStatus getStretchPoints(AcGePoint3dArray& stretchPoints) const;
    Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    Acad::ErrorStatus intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType, AcGePoint3dArray& points,
                                    Adesk::GsMarker thisGsMarker = 0,
                                    Adesk::GsMarker otherGsMarker = 0) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    AcDbEntity();

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
    void subViewportDraw(AcGiViewportDraw* vd) override;
    // Sets the traits from the entity's properties and answers kDrawableIsAnEntity (plus
    // kDrawableIsInvisible for an invisible entity).
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override;
    virtual void subList() const;
    // Default: not applicable. Entities with geometry override it.
    virtual Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform);
    // Default: a clone transformed with transformBy.
    virtual Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const;
    virtual Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const;
    // Default: not applicable to the host's own classes; an object of a module's class is broken down into
    // what it draws.
    virtual Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const;
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& geomIds) const;
    virtual Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                               AcDbIntArray& geomIds) const;
    virtual Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    // Default: eNotImplementedYet.
    virtual Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, double curViewUnitSize,
                                               int gripSize, const AcGeVector3d& curViewDir,
                                               int bitflags) const;
    virtual Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                  const AcGeVector3d& offset, int bitflags);
    virtual Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const;
    virtual Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                               AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const;

private:
    // The linetype name; entities share one text of the default "ByLayer" instead of each holding a copy
    // (a drawing has many entities and few linetypes). Never null.
    static const std::shared_ptr<const std::wstring>& ByLayerLinetype();
    static std::shared_ptr<const std::wstring> LinetypeNamed(std::wstring_view name);

    AcDbObjectId m_layerId;
    AcCmColor m_color;
    std::shared_ptr<const std::wstring> m_linetype = ByLayerLinetype();
    double m_linetypeScale = 1.0;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLayer;
    AcDb::Visibility m_visibility = AcDb::kVisible;
};

using AcDbEntityArray = AcArray<AcDbEntity*>;

// Opens the object of id as an entity; eNotAnEntity when it is not one.
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErasedEntity = false);
