// The drawing's database reactor: room-number records and model-space change notices.
#include "document/TKVRDatabaseReactor.h"

#include "annotation/TKVRMLeader.h"
#include "annotation/TKVRMText.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "document/DocData.h"
#include "document/EventReactor.h"
#include "frame/ICallbackARX.h"
#include "part/TKVREntity.h"

namespace
{
DocData* DocDataOf(const AcDbDatabase* database)
{
    return DocData::GetDocData(const_cast<AcDbDatabase*>(database));
}

// The room-number record of a room tag; false for any other object.
bool RoomTagRecord(const AcDbEntity* entity, RoomNumberInfo& info)
{
    if (const TKVRMText* text = TKVRMText::cast(entity);
        text != nullptr && text->m_iKind == TKVRMText::kRoomTag)
    {
        info.SetDataFromMText(text);
        return true;
    }
    if (const TKVRMLeader* leader = TKVRMLeader::cast(entity);
        leader != nullptr && leader->GetAnnotationType() == TKVRMLeader::kRoomTag)
    {
        info.SetDataFromMLeader(leader);
        return true;
    }
    return false;
}
} // namespace

TKVRDatabaseReactor::TKVRDatabaseReactor(AcDbDatabase* database) : m_pDatabase(database) {}

void TKVRDatabaseReactor::objectAppended(const AcDbDatabase* database, const AcDbObject* object)
{
    if (const AcDbEntity* entity = AcDbEntity::cast(object))
        ObjectAddedOrChanged(database, entity);
}

void TKVRDatabaseReactor::objectModified(const AcDbDatabase* database, const AcDbObject* object)
{
    if (object == nullptr || IsDatabaseBeingSaved(database) || DocDataOf(database)->m_bUpdatingParts)
        return;
    if (const AcDbEntity* entity = AcDbEntity::cast(object))
        ObjectAddedOrChanged(database, entity);
}

// Erase and un-erase notices alike drop the room tag's record. An un-erased tag gets its record back from the
// modification notice that follows when the tag is closed.
void TKVRDatabaseReactor::objectErased(const AcDbDatabase* database, const AcDbObject* object, Adesk::Boolean)
{
    const AcDbEntity* entity = AcDbEntity::cast(object);
    if (entity == nullptr)
        return;
    RoomNumberInfo info;
    if (RoomTagRecord(entity, info))
        DocDataOf(database)->RemoveRoomNumberInfo(info);
    TellModelSpaceChanged(entity);
}

// A room tag's record is added again, which replaces it or moves it to the place of its new number.
void TKVRDatabaseReactor::ObjectAddedOrChanged(const AcDbDatabase* database, const AcDbEntity* entity)
{
    // An erase is closed like any change: the erased tag's record, removed by the erase, stays removed.
    RoomNumberInfo info;
    if (!entity->isErased() && RoomTagRecord(entity, info))
        DocDataOf(database)->AddRoomNumberInfo(info);
    // A part that carries transient coupling members hands them to the product as drawing parts. The part
    // is still open for write while its append or change is told; otherwise it is upgraded for the while.
    if (const TKVREntity* part = TKVREntity::cast(entity); part != nullptr && part->HasPartAssembly())
    {
        auto* writable = const_cast<TKVREntity*>(part);
        const bool upgraded = !writable->isWriteEnabled() && writable->upgradeOpen() == Acad::eOk;
        if (writable->isWriteEnabled())
            writable->AddPartAssemblyToModelSpace();
        if (upgraded)
            writable->downgradeOpen();
    }
    TellModelSpaceChanged(entity);
}

void TKVRDatabaseReactor::TellModelSpaceChanged(const AcDbObject* object)
{
    ICallbackARX* callback = TKVREntity::GetCallbackARX();
    if (callback != nullptr && IsModelSpaceObject(object))
        callback->ModelSpaceObjectChanged(object);
}

bool TKVRDatabaseReactor::IsModelSpaceObject(const AcDbObject* object)
{
    if (object == nullptr || !object->isReadEnabled())
        return false;
    AcDbBlockTableRecord* owner = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(owner, object->ownerId(), AcDb::kForRead);
    if (es == Acad::eOk)
    {
        const ACHAR* name = nullptr;
        const bool inModelSpace = owner->getName(name) == Acad::eOk && name != nullptr &&
                                  CString(name).CompareNoCase(ACDB_MODEL_SPACE) == 0;
        owner->close();
        return inModelSpace;
    }
    // An entity appended to a block is told to the reactors while the block is still open for write: the
    // block's id is then looked up by its name instead.
    AcDbDatabase* database = object->database();
    AcDbBlockTable* table = nullptr;
    if (es != Acad::eWasOpenForWrite || database == nullptr ||
        database->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return false;
    AcDbObjectId modelSpaceId;
    const bool found = table->getAt(ACDB_MODEL_SPACE, modelSpaceId) == Acad::eOk;
    table->close();
    return found && modelSpaceId == object->ownerId();
}
