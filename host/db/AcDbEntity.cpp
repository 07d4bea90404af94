// The entity base: common properties and their filing, and the defaults of the graphical operations.
#include "db/AcDbEntity.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbStub.h"
#include "db/AcDbSymbolTable.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/GiExplode.h"
#include "gi/LineWeightFiling.h"
#include "rx/AcRxClass.h"
#include "rx/acutads.h"

#include <cstring>
#include <cwchar>

// Implements what entities have in common: the stored properties with their checks, the filing of
// those properties, and the public graphical operations. Each public operation passes its
// arguments to a protected virtual counterpart, so a derived class changes behaviour by overriding
// that and callers keep one entry point. The defaults here either refuse the operation, succeed
// without adding anything, or build on other operations such as clone and transformBy. Linetype
// names are held as shared immutable texts, and the setters, the copying of properties and the
// reader all rely on this.
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbEntity, AcDbObject)

namespace
{
// The buffer has one element more than the text for the terminator. Ownership passes to the
// caller, also for an empty text.
ACHAR* CopyText(const std::wstring& text)
{
    auto* copy = new ACHAR[text.size() + 1];
    std::wcscpy(copy, text.c_str());
    return copy;
}
} // namespace

AcDbEntity::AcDbEntity() = default;
AcDbEntity::~AcDbEntity() = default;

// --- properties -------------------------------------------------------------------------------------------

AcCmColor AcDbEntity::color() const
{
    assertReadEnabled();
    return m_color;
}

// The unnamed bool, here and in the setters below, has no effect in this class: only the entity's
// own value is changed.
Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, bool)
{
    assertWriteEnabled();
    m_color = color;
    return Acad::eOk;
}

Adesk::UInt16 AcDbEntity::colorIndex() const
{
    assertReadEnabled();
    return m_color.colorIndex();
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 color, bool)
{
    // Index 0 stands for by block and 256 for by layer, so 256 is the highest value accepted. The
    // test precedes the write check, so a bad index is refused without touching the entity.
    if (color > 256)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_color.setColorIndex(color);
    return Acad::eOk;
}

ACHAR* AcDbEntity::layer() const
{
    assertReadEnabled();
    // The record is taken straight from the stub without opening it. If the id is invalid, no
    // object is in memory or the object is not a layer record, the answer is an empty string,
    // which the caller still has to free.
    const auto* record =
        AcDbLayerTableRecord::cast(m_layerId.isValid() ? m_layerId.stub()->m_object : nullptr);
    return CopyText(record != nullptr ? record->name() : L"");
}

AcDbObjectId AcDbEntity::layerId() const
{
    return m_layerId;
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* newVal, bool doSubents, bool allowHiddenLayer)
{
    // The entity's own database comes first, because a layer id found by name belongs to the
    // database that was searched. The working database serves only an entity that has none yet.
    AcDbDatabase* db = database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase();
    // A null name gets the same status as a missing database.
    if (db == nullptr || newVal == nullptr)
        return Acad::eNotInDatabase;
    AcDbObjectId id = db->layerIdOf(newVal);
    if (id.isNull())
        return Acad::eKeyNotFound;
    // The overload taking an id does the write check and the assignment, so a failed lookup leaves
    // the layer unchanged.
    return setLayer(id, doSubents, allowHiddenLayer);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId newVal, bool, bool)
{
    if (newVal.isNull())
        return Acad::eNullObjectId;
    assertWriteEnabled();
    m_layerId = newVal;
    return Acad::eOk;
}

const std::shared_ptr<const std::wstring>& AcDbEntity::ByLayerLinetype()
{
    // The static is made on first use, so it is ready even for an entity constructed while other
    // static objects are still being initialized.
    static const auto byLayer = std::make_shared<const std::wstring>(L"ByLayer");
    return byLayer;
}

std::shared_ptr<const std::wstring> AcDbEntity::LinetypeNamed(std::wstring_view name)
{
    // The comparison is exact, including case: "ByLayer" gets the shared text, while "BYLAYER"
    // gets a new text of its own.
    if (*ByLayerLinetype() == name)
        return ByLayerLinetype();
    return std::make_shared<const std::wstring>(name);
}

ACHAR* AcDbEntity::linetype() const
{
    assertReadEnabled();
    return CopyText(*m_linetype);
}

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* newVal, bool)
{
    // An empty name is refused here, whereas dwgInFields takes an empty name as "ByLayer".
    if (newVal == nullptr || newVal[0] == 0)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // The pointer is replaced and the old text is never edited, so other entities that share it
    // keep their linetype.
    m_linetype = LinetypeNamed(newVal);
    return Acad::eOk;
}

double AcDbEntity::linetypeScale() const
{
    assertReadEnabled();
    return m_linetypeScale;
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double newval, bool)
{
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(newval > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_linetypeScale = newval;
    return Acad::eOk;
}

AcDb::LineWeight AcDbEntity::lineWeight() const
{
    assertReadEnabled();
    return m_lineWeight;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight newVal, bool)
{
    assertWriteEnabled();
    m_lineWeight = newVal;
    return Acad::eOk;
}

AcDb::Visibility AcDbEntity::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility newVal, bool)
{
    assertWriteEnabled();
    // Any value other than kInvisible is stored as kVisible, so the member holds only these two;
    // dwgInFields applies the same rule.
    m_visibility = newVal == AcDb::kInvisible ? AcDb::kInvisible : AcDb::kVisible;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* entity, bool)
{
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    assertWriteEnabled();
    m_layerId = entity->m_layerId;
    m_color = entity->m_color;
    // Only the pointer is copied, so both entities share one text. That is sound because the text
    // is const and setLinetype replaces the pointer.
    m_linetype = entity->m_linetype;
    m_linetypeScale = entity->m_linetypeScale;
    m_lineWeight = entity->m_lineWeight;
    m_visibility = entity->m_visibility;
    return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db)
{
    // A database given by the caller wins, then the entity's own, then the working one. If none is
    // found the layer stays as it is, but colour, linetype and line weight are still reset.
    if (db == nullptr)
        db = database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase();
    if (db != nullptr)
        m_layerId = db->clayer();
    // Linetype scale and visibility are not part of the reset and keep their current values.
    m_color.setByLayer();
    m_linetype = ByLayerLinetype();
    m_lineWeight = AcDb::kLnWtByLayer;
}

// --- graphics and geometry: public entry points -----------------------------------------------------------

void AcDbEntity::list() const
{
    subList();
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d& xform)
{
    // No open check is made here; that is left to the override. AcDbEllipse, for example, first
    // tests the matrix and then asserts write access.
    return subTransformBy(xform);
}

Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const
{
    return subGetTransformedCopy(xform, ent);
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const
{
    return subGetGeomExtents(extents);
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray& entitySet) const
{
    return subExplode(entitySet);
}

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds) const
{
    return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                             geomIds);
}

Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geomIds) const
{
    return subGetGripPoints(gripPoints, osnapModes, geomIds);
}

Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbEntity::getGripPoints(AcDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                            const AcGeVector3d& curViewDir, int bitflags) const
{
    return subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                               const AcGeVector3d& offset, int bitflags)
{
    return subMoveGripPointsAt(gripAppData, offset, bitflags);
}

Acad::ErrorStatus AcDbEntity::getStretchPoints(AcGePoint3dArray& stretchPoints) const
{
    return subGetStretchPoints(stretchPoints);
}

Acad::ErrorStatus AcDbEntity::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    return subMoveStretchPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                            Adesk::GsMarker otherGsMarker) const
{
    // The null test is made once here, so an override reached through this call can use the other
    // entity without testing it again.
    if (pEnt == nullptr)
        return Acad::eNullEntityPointer;
    return subIntersectWith(pEnt, intType, points, thisGsMarker, otherGsMarker);
}

// --- defaults of the sub* operations ----------------------------------------------------------------------

Adesk::Boolean AcDbEntity::subWorldDraw(AcGiWorldDraw*)
{
    // True tells the caller that drawing is complete and no drawing per viewport is needed, so an
    // entity that overrides nothing simply shows nothing.
    return Adesk::kTrue;
}
void AcDbEntity::subViewportDraw(AcGiViewportDraw*) {}
void AcDbEntity::recordGraphicsModified(Adesk::Boolean setModified)
{
    // The open state is tested first, so a call without write access is reported even when
    // setModified is false.
    if (!isWriteEnabled())
    {
        assertWriteEnabled(Adesk::kFalse, Adesk::kFalse); // reports the protocol fault
        return;
    }
    // An entity without a stub has nowhere to note the change, so the call then does nothing.
    if (setModified && objectId().stub() != nullptr)
        objectId().stub()->noteChange();
}

Adesk::UInt32 AcDbEntity::subSetAttributes(AcGiDrawableTraits*)
{
    return 0;
}
// The common lines of every entity's listing: its DXF name and layer, the space it lies in and its handle.
void AcDbEntity::subList() const
{
    assertReadEnabled();
    const AcRxClass* entityClass = isA();
    std::wstring layerName;
    AcDbSymbolTableRecord* layerRecord = nullptr;
    // If the layer cannot be opened the listing goes on with an empty layer name instead of
    // stopping.
    if (acdbOpenObject(layerRecord, m_layerId, AcDb::kForRead) == Acad::eOk)
    {
        const ACHAR* name = nullptr;
        // The name is copied into a string of its own because the pointer comes from the record,
        // which is closed next.
        if (layerRecord->getName(name) == Acad::eOk && name != nullptr)
            layerName = name;
        layerRecord->close();
    }
    const AcDbDatabase* db = database();
    // The text stays empty for an entity owned by any other block, or by none in a database.
    const wchar_t* space = L"";
    if (db != nullptr && ownerId() == db->modelSpaceId())
        space = L"Model space";
    else if (db != nullptr && ownerId() == db->paperSpaceId())
        space = L"Paper space";
    // A 64-bit value takes at most 16 hexadecimal digits, so 24 characters leave room for the
    // terminator. A handle of 0x2A3F is printed as 2A3F.
    wchar_t handle[24];
    std::swprintf(handle, 24, L"%llX", static_cast<unsigned long long>(objectId().handle().value()));
    acutPrintf(L"\n%s  Layer: \"%s\"", entityClass != nullptr ? entityClass->dxfName() : L"",
               layerName.c_str());
    acutPrintf(L"\n    Space: %s", space);
    acutPrintf(L"\n    Handle = %s", handle);
}
Acad::ErrorStatus AcDbEntity::subTransformBy(const AcGeMatrix3d&)
{
    // Refusing by default means that a class which does not override this also fails in
    // subGetTransformedCopy, which depends on it.
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const
{
    // The copy is changed, never this entity, which is why the method can be const. On success the
    // caller owns the copy.
    ent = AcDbEntity::cast(clone());
    if (ent == nullptr)
        return Acad::eNotApplicable;
    Acad::ErrorStatus es = ent->transformBy(xform);
    if (es != Acad::eOk)
    {
        // A copy that could not be transformed is deleted and the pointer cleared, so the caller
        // never receives an untransformed one or has to free it after a failure.
        delete ent;
        ent = nullptr;
    }
    return es;
}

Acad::ErrorStatus AcDbEntity::subGetGeomExtents(AcDbExtents&) const
{
    // The caller's box is left untouched, so it holds a meaningful result only when the status is
    // eOk.
    return Acad::eInvalidExtents;
}
// The host's own entities explode only where their class says so; an object of a module's class that does
// not explode itself is broken down into what it draws (GiExplode.h).
Acad::ErrorStatus AcDbEntity::subExplode(AcDbVoidPtrArray& entitySet) const
{
    const AcRxClass* type = isA();
    // A missing or empty application name marks a class as the host's own. The null tests must
    // come first, since the last test reads the first character.
    if (type == nullptr || type->appName() == nullptr || type->appName()[0] == 0)
        return Acad::eNotApplicable;
    return GiExplodeThroughGraphics(this, entitySet);
}

Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray&,
                                                AcDbIntArray&) const
{
    // Having no snap points is not an error: the call succeeds and the caller's arrays stay as
    // they were. Grip and stretch points below follow the same rule.
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
    // Moving is refused although asking for grips succeeds: no grips were offered, so there is no
    // index that could be moved.
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subGetGripPoints(AcDbGripDataPtrArray&, double, int, const AcGeVector3d&,
                                               int) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbEntity::subMoveGripPointsAt(const AcDbVoidPtrArray&, const AcGeVector3d&, int)
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbEntity::subGetStretchPoints(AcGePoint3dArray&) const
{
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity*, AcDb::Intersect, AcGePoint3dArray&,
                                               Adesk::GsMarker, Adesk::GsMarker) const
{
    // An entity without an intersection of its own reports that it cannot answer, which differs
    // from eOk with no points, meaning that none were found.
    return Acad::eNotApplicable;
}

// --- filing -----------------------------------------------------------------------------------------------

// The common properties: layer (hard pointer), colour (method, index, rgb), linetype name, linetype scale,
// line weight, visibility.
Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The base class's data comes first, then these fields. dwgInFields must read them in the same
    // order and with the same widths, or each later field would be taken from the wrong place.
    filer->writeHardPointerId(m_layerId);
    // All three parts of the colour are written whatever the method is, so the record has the same
    // layout for each kind of colour.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_color.colorMethod()));
    filer->writeUInt16(m_color.colorIndex());
    filer->writeUInt32(m_color.rgb());
    // The pointer can be followed without a test because m_linetype is never null.
    filer->writeString(m_linetype->c_str());
    filer->writeDouble(m_linetypeScale);
    filer->writeInt16(static_cast<Adesk::Int16>(m_lineWeight));
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_visibility));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The fields are read into locals and stored only after the filer's status has been checked,
    // so a failed read leaves the common properties as they were.
    AcDbHardPointerId layer;
    Adesk::UInt8 method = 0;
    Adesk::UInt16 index = 0;
    Adesk::UInt32 rgb = 0;
    // The name is read into one string per thread that keeps the last name read, so that the filer need not
    // make a new text for the same name entity after entity.
    static thread_local AcString linetype;
    double scale = 1.0;
    Adesk::Int16 weight = 0;
    Adesk::UInt8 visibility = 0;
    filer->readHardPointerId(&layer);
    filer->readUInt8(&method);
    filer->readUInt16(&index);
    filer->readUInt32(&rgb);
    filer->readString(linetype);
    filer->readDouble(&scale);
    filer->readInt16(&weight);
    filer->readUInt8(&visibility);
    // One test after the last read covers the whole group of fields.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_layerId = layer;
    m_color.setFromFiled(method, index, rgb);
    // The member is left alone when the name has not changed, so reading an entity again allocates
    // no new text. An empty name falls back to the shared "ByLayer", and a different name goes
    // through LinetypeNamed.
    if (linetype.isEmpty())
        m_linetype = ByLayerLinetype();
    else if (*m_linetype != linetype.str())
        m_linetype = LinetypeNamed(linetype.str());
    // A scale that is zero, negative or NaN becomes 1.0, which keeps the rule that
    // setLinetypeScale enforces; reading does not fail because of it.
    m_linetypeScale = scale > 0.0 ? scale : 1.0;
    m_lineWeight = LineWeightFromFiled(weight);
    m_visibility = visibility == AcDb::kInvisible ? AcDb::kInvisible : AcDb::kVisible;
    return Acad::eOk;
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErasedEntity)
{
    // The pointer is cleared before the open, so it does not keep an old value from the caller if
    // the open fails.
    pEnt = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(pEnt, id, mode, openErasedEntity);
    // Only the wrong-class status is translated; other failures, and success, are passed on as
    // they are.
    return es == Acad::eNotThatKindOfClass ? Acad::eNotAnEntity : es;
}
