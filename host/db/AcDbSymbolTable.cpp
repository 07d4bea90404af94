// Symbol tables, block and layer tables and their records.
#include "db/AcDbSymbolTable.h"

#include "db/AcDbBinaryFiler.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbStub.h"
#include "db/DbGeometry.h"
#include "db/DbText.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/LineWeightFiling.h"
#include "rx/AcRxClass.h"

#include <algorithm>
#include <cstring>

// Keeps a drawing's named records: symbol tables hold ordered id lists of their records, block
// records hold id lists of their entities, and iterators walk either kind of list. Adding goes
// through the database, which gives the object its id; the owner's list itself grows in
// appendOwnedId. Lookups by name scan the list without opening records, and only the match is then
// opened in the mode the caller asked for. Erased objects can stay in the lists, so lookups and
// iterators filter them on request. Each class files its base's fields first, and its reader must
// take them back in the same order.
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)
ACRX_CONS_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, L"BLOCK_RECORD")
ACRX_CONS_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable, L"BLOCK_TABLE")
ACRX_CONS_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, L"LAYER")
ACRX_CONS_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable, L"LAYER_TABLE")

namespace
{
// The object behind an id without opening it: for looking at names while a record may be open elsewhere.
const AcDbObject* Peek(const AcDbObjectId& id)
{
    // Only the null id is guarded here; the stub of a valid id may still hold a null object, so
    // callers must test the result.
    return id.isNull() ? nullptr : id.stub()->m_object;
}

// Index stepping shared by the two iterator kinds.
void SkipIndex(const std::vector<AcDbObjectId>& ids, long long& index, bool forward, bool skipDeleted)
{
    // The index is signed because a backward walk ends at -1. With entries 1 and 2 of four erased,
    // a forward walk from 1 stops at 3; with entries 0 and 1 erased, a backward walk from 1 stops
    // at -1. Without skipDeleted the index stays where it is, even on an erased entry. An id whose
    // object is not known is passed over like an erased one.
    const auto size = static_cast<long long>(ids.size());
    while (index >= 0 && index < size && skipDeleted &&
           (ids[static_cast<size_t>(index)].isErased() || Peek(ids[static_cast<size_t>(index)]) == nullptr))
        index += forward ? 1 : -1;
}
} // namespace

// --- records ----------------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& name) const
{
    assertReadEnabled();
    // The copy comes from new[] and the record keeps no pointer to it, so it belongs to the
    // caller. The extra element is for the terminator: a name of 5 characters takes 6.
    name = new ACHAR[m_name.size() + 1];
    std::wcscpy(name, m_name.c_str());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& name) const
{
    assertReadEnabled();
    // This overload lends the record's own buffer, so the pointer must not be freed, and it may
    // dangle once setName or dwgInFields changes the name.
    name = m_name.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(AcString& name) const
{
    assertReadEnabled();
    name = AcString(m_name);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* name)
{
    // A refused name returns before assertWriteEnabled, so it records no change on the record.
    if (name == nullptr || name[0] == 0)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_name = name;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The name follows the base fields directly, and derived records append theirs after it.
    // Changing this order breaks the matching dwgInFields.
    filer->writeString(AcString(m_name));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    AcString name;
    filer->readString(name);
    m_name = name.str();
    return filer->filerStatus();
}

// --- tables -----------------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* entryName, AcDbObjectId& recordId,
                                         bool getErasedRecord) const
{
    // Linear scan that compares names without regard to case and returns the first match in list
    // order. With getErasedRecord set, an erased record can therefore be that match. recordId is
    // cleared first, so it is null after any failure.
    assertReadEnabled();
    recordId = AcDbObjectId::kNull;
    if (entryName == nullptr)
        return Acad::eInvalidInput;
    for (const AcDbObjectId& id : m_records)
    {
        // Peeking instead of opening lets the search pass over records that are open elsewhere,
        // even for write. An id with no object behind it yields null and is skipped.
        const auto* record = AcDbSymbolTableRecord::cast(Peek(id));
        if (record == nullptr || (id.isErased() && !getErasedRecord))
            continue;
        if (DbText::EqualNoCase(record->name(), entryName))
        {
            recordId = id;
            return Acad::eOk;
        }
    }
    return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* entryName, AcDbSymbolTableRecord*& record,
                                         AcDb::OpenMode mode, bool openErasedRec) const
{
    // Cleared before the lookup so that a failed search hands back null. openErasedRec is used
    // twice: the lookup must be willing to find an erased record and the open must then accept it.
    record = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(entryName, id, openErasedRec);
    if (es != Acad::eOk)
        return es;
    return acdbOpenObject(record, id, mode, openErasedRec);
}

bool AcDbSymbolTable::has(const ACHAR* name) const
{
    AcDbObjectId id;
    return getAt(name, id) == Acad::eOk;
}

bool AcDbSymbolTable::has(AcDbObjectId id) const
{
    // Being in the list is not enough: an erased record keeps its place there but does not count
    // as present.
    return !id.isErased() && std::find(m_records.begin(), m_records.end(), id) != m_records.end();
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record)
{
    AcDbObjectId id;
    return add(id, record);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& recordId, AcDbSymbolTableRecord* record)
{
    // The checks run from the argument to the table's state, and all of them pass before the
    // database is touched, so a refused record is left without an id. The caller can read recordId
    // as null on every failure.
    recordId = AcDbObjectId::kNull;
    if (record == nullptr)
        return Acad::eNullPtr;
    // recordClass is overridden by each concrete table, so this one check makes a layer table
    // refuse a block record and the other way round.
    if (!record->isKindOf(recordClass()))
        return Acad::eWrongObjectType;
    if (record->name()[0] == 0)
        return Acad::eInvalidInput;
    // Tested rather than asserted, so a table not open for write gives the caller an error code.
    // It also comes before has, whose lookup asserts read access.
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    AcDbDatabase* db = database();
    if (db == nullptr)
        return Acad::eNotInDatabase;
    if (has(record->name()))
        return Acad::eDuplicateKey;
    // The record gets its id during this call, so objectId is read only after it succeeds. Nothing
    // here pushes into m_records; that is the work of appendOwnedId.
    Acad::ErrorStatus es = db->addObjectOwnedBy(record, this);
    if (es != Acad::eOk)
        return es;
    recordId = record->objectId();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const
{
    assertReadEnabled();
    // The iterator is allocated with new and the table keeps no pointer to it, so the caller must
    // delete it.
    iterator = new AcDbSymbolTableIterator(m_records, atBeginning, skipDeleted);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // Filed as hard ownership; the reader has to name the same kind for the list to be read back
    // as written.
    DbGeometry::WriteIdList(filer, m_records, DbGeometry::IdKind::kHardOwnership);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    DbGeometry::ReadIdList(filer, m_records, DbGeometry::IdKind::kHardOwnership);
    return filer->filerStatus();
}

// Gaining a record or an entity changes the owner's filed list, and so what a drawing of it shows: the
// change is recorded like any other write (undo, notifications, kept graphics that drew the owner).
void AcDbSymbolTable::appendOwnedId(AcDbObjectId id)
{
    assertWriteEnabled();
    m_records.push_back(id);
}

void AcDbBlockTableRecord::appendOwnedId(AcDbObjectId id)
{
    assertWriteEnabled();
    m_entities.push_back(id);
}

// --- iterators --------------------------------------------------------------------------------------------

AcDbSymbolTableIterator::AcDbSymbolTableIterator(const std::vector<AcDbObjectId>& ids, bool atBeginning,
                                                 bool skipDeleted)
    : m_ids(ids)
{
    start(atBeginning, skipDeleted);
}

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted)
{
    m_skipDeleted = skipDeleted;
    // The cast comes before the subtraction, so an empty list started from the end gives -1, which
    // done reports at once. Three ids started from the end give index 2.
    m_index = atBeginning ? 0 : static_cast<long long>(m_ids.size()) - 1;
    // The skip runs in the direction of travel, so the iterator already stands on a usable entry,
    // or is done, before the first step.
    skip(atBeginning);
}

void AcDbSymbolTableIterator::skip(bool forward)
{
    SkipIndex(m_ids, m_index, forward, m_skipDeleted);
}

bool AcDbSymbolTableIterator::done() const
{
    // Both ends count as finished, since a backward walk runs off at -1 and a forward one at the
    // list's size.
    return m_index < 0 || m_index >= static_cast<long long>(m_ids.size());
}

void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted)
{
    // A finished iterator does not move in either direction; only start or a successful seek puts
    // it back on an entry.
    if (done())
        return;
    // The flag given to the latest step replaces the one from start, so a caller can change its
    // mind about erased entries during a walk.
    m_skipDeleted = skipDeleted;
    m_index += forward ? 1 : -1;
    skip(forward);
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const
{
    // On failure the caller's id is left untouched, not set to null.
    if (done())
        return Acad::eInvalidIndex;
    id = m_ids[static_cast<size_t>(m_index)];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                                     bool openErasedRec) const
{
    record = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getRecordId(id);
    return es != Acad::eOk ? es : acdbOpenObject(record, id, mode, openErasedRec);
}

Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id)
{
    // Seeking does not apply the skip, so it can land on an erased entry even when the walk passes
    // over them. An id that is not in the list leaves the position as it was.
    auto it = std::find(m_ids.begin(), m_ids.end(), id);
    if (it == m_ids.end())
        return Acad::eKeyNotFound;
    m_index = it - m_ids.begin();
    return Acad::eOk;
}

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(const std::vector<AcDbObjectId>& ids,
                                                           bool atBeginning, bool skipDeleted)
    : m_ids(ids)
{
    start(atBeginning, skipDeleted);
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted)
{
    m_skipDeleted = skipDeleted;
    // Same signed arithmetic as in the symbol table iterator: an empty entity list started from
    // the end gives -1 and is done immediately.
    m_index = atBeginning ? 0 : static_cast<long long>(m_ids.size()) - 1;
    skip(atBeginning);
}

void AcDbBlockTableRecordIterator::skip(bool forward)
{
    SkipIndex(m_ids, m_index, forward, m_skipDeleted);
}

bool AcDbBlockTableRecordIterator::done() const
{
    return m_index < 0 || m_index >= static_cast<long long>(m_ids.size());
}

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted)
{
    if (done())
        return;
    m_skipDeleted = skipDeleted;
    m_index += forward ? 1 : -1;
    skip(forward);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const
{
    if (done())
        return Acad::eInvalidIndex;
    id = m_ids[static_cast<size_t>(m_index)];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErasedEntity) const
{
    // Null is set first, so a finished iterator or a failed open never leaves the caller with an
    // old pointer.
    entity = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getEntityId(id);
    return es != Acad::eOk ? es : acdbOpenObject(entity, id, mode, openErasedEntity);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id)
{
    auto it = std::find(m_ids.begin(), m_ids.end(), id);
    if (it == m_ids.end())
        return Acad::eKeyNotFound;
    m_index = it - m_ids.begin();
    return Acad::eOk;
}

// --- blocks -----------------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity)
{
    AcDbObjectId id;
    return appendAcDbEntity(id, entity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& entityId, AcDbEntity* entity)
{
    // Follows the same pattern as AcDbSymbolTable::add: clear the result, check everything, then
    // let the database assign the id. There is no name check, since entities are told apart by id
    // alone.
    entityId = AcDbObjectId::kNull;
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    AcDbDatabase* db = database();
    if (db == nullptr)
        return Acad::eNotInDatabase;
    // An entity that already has an id is refused, so the same entity cannot be appended twice or
    // placed in two blocks through this method.
    if (!entity->objectId().isNull())
        return Acad::eInvalidInput; // already in a database
    Acad::ErrorStatus es = db->addObjectOwnedBy(entity, this);
    if (es != Acad::eOk)
        return es;
    entityId = entity->objectId();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const
{
    assertReadEnabled();
    iterator = new AcDbBlockTableRecordIterator(m_entities, atBeginning, skipDeleted);
    return Acad::eOk;
}

bool AcDbBlockTableRecord::isLayout() const
{
    // Goes by the name alone, ignoring case; m_layoutId plays no part in the answer.
    return DbText::EqualNoCase(name(), ACDB_MODEL_SPACE) || DbText::EqualNoCase(name(), ACDB_PAPER_SPACE);
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    DbGeometry::WriteIdList(filer, m_entities, DbGeometry::IdKind::kHardOwnership);
    filer->writeSoftPointerId(m_layoutId);
    // The comments must stay the last field, because the reader recognises older records by the
    // data ending right after the layout id.
    filer->writeString(m_comments.c_str());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    DbGeometry::ReadIdList(filer, m_entities, DbGeometry::IdKind::kHardOwnership);
    AcDbSoftPointerId layout;
    filer->readSoftPointerId(&layout);
    m_layoutId = layout;
    // Records saved before blocks kept their comments end after the layout: they read as having none.
    const auto* binary = dynamic_cast<const AcDbBinaryFiler*>(filer);
    // Only a binary filer can tell that its data has run out. For any other filer the cast gives
    // null and the comments are always read.
    if (binary != nullptr && binary->atEnd())
    {
        // The object being read into may already hold comments, so they are cleared; otherwise the
        // old text would survive a read that carries none.
        m_comments.clear();
        return filer->filerStatus();
    }
    AcString comments;
    filer->readString(comments);
    m_comments = comments.constPtr();
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::comments(ACHAR*& text) const
{
    assertReadEnabled();
    text = new ACHAR[m_comments.size() + 1];
    std::wcscpy(text, m_comments.c_str());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::comments(const ACHAR*& text) const
{
    assertReadEnabled();
    text = m_comments.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* text)
{
    // Null is refused before any write is recorded, but unlike a record's name an empty text is
    // accepted and clears the comments.
    if (text == nullptr)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_comments = text;
    return Acad::eOk;
}

Adesk::Boolean AcDbBlockTableRecord::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr)
        return Adesk::kTrue;
    for (const AcDbObjectId& id : m_entities)
    {
        AcDbEntity* entity = nullptr;
        // An entity that cannot be opened for read is left out and the rest of the block is still
        // drawn, in list order.
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        wd->geometry().draw(entity);
        // Every successful open is paired with this close; without it the entity would stay open
        // for read and a later open for write would fail.
        entity->close();
    }
    return Adesk::kTrue;
}

AcDbObjectId AcDbBlockTableRecord::getLayoutId() const
{
    assertReadEnabled();
    return m_layoutId;
}

Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId layoutId)
{
    assertWriteEnabled();
    m_layoutId = layoutId;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableIterator::getRecord(AcDbBlockTableRecord*& record, AcDb::OpenMode mode,
                                                    bool openErasedRec) const
{
    record = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getRecordId(id);
    return es != Acad::eOk ? es : acdbOpenObject(record, id, mode, openErasedRec);
}

Acad::ErrorStatus AcDbBlockTable::getAt(const ACHAR* entryName, AcDbBlockTableRecord*& record,
                                        AcDb::OpenMode mode, bool openErasedRec) const
{
    record = nullptr;
    AcDbObjectId id;
    // The base lookup finds the id and the open below then fills a pointer of the block record
    // type, sparing the caller a cast.
    Acad::ErrorStatus es = AcDbSymbolTable::getAt(entryName, id, openErasedRec);
    return es != Acad::eOk ? es : acdbOpenObject(record, id, mode, openErasedRec);
}

Acad::ErrorStatus AcDbBlockTable::newIterator(AcDbBlockTableIterator*& iterator, bool atBeginning,
                                              bool skipDeleted) const
{
    assertReadEnabled();
    iterator = new AcDbBlockTableIterator(recordIds(), atBeginning, skipDeleted);
    return Acad::eOk;
}

AcRxClass* AcDbBlockTable::recordClass() const
{
    // AcDbSymbolTable::add compares new records against this class.
    return AcDbBlockTableRecord::desc();
}

// --- layers -----------------------------------------------------------------------------------------------

Adesk::Int16 AcDbLayerTableRecord::colorIndex() const
{
    assertReadEnabled();
    return m_colorIndex;
}

void AcDbLayerTableRecord::setColorIndex(Adesk::Int16 index)
{
    assertWriteEnabled();
    m_colorIndex = index;
}

bool AcDbLayerTableRecord::isOff() const
{
    assertReadEnabled();
    return m_off;
}

void AcDbLayerTableRecord::setIsOff(bool off)
{
    assertWriteEnabled();
    m_off = off;
}

bool AcDbLayerTableRecord::isFrozen() const
{
    assertReadEnabled();
    return m_frozen;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen)
{
    assertWriteEnabled();
    m_frozen = frozen;
    return Acad::eOk;
}

bool AcDbLayerTableRecord::isLocked() const
{
    assertReadEnabled();
    return m_locked;
}

void AcDbLayerTableRecord::setIsLocked(bool locked)
{
    assertWriteEnabled();
    m_locked = locked;
}

AcDb::LineWeight AcDbLayerTableRecord::lineWeight() const
{
    assertReadEnabled();
    return m_lineWeight;
}

Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight weight)
{
    assertWriteEnabled();
    m_lineWeight = weight;
    return Acad::eOk;
}

void AcDbLayerTableRecord::setLinetypeName(const ACHAR* name)
{
    assertWriteEnabled();
    // A null name is stored as empty text, so a null pointer never reaches the string assignment.
    m_linetype = name ? name : L"";
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeInt16(m_colorIndex);
    filer->writeBool(m_off);
    filer->writeBool(m_frozen);
    filer->writeBool(m_locked);
    // The line weight is an enumeration in memory but is filed as a 16-bit integer, so the reader
    // takes it into a local and converts it.
    filer->writeInt16(static_cast<Adesk::Int16>(m_lineWeight));
    filer->writeString(AcString(m_linetype));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::Int16 weight = 0;
    AcString linetype;
    filer->readInt16(&m_colorIndex);
    filer->readBool(&m_off);
    filer->readBool(&m_frozen);
    filer->readBool(&m_locked);
    filer->readInt16(&weight);
    filer->readString(linetype);
    // The filed number goes through LineWeightFromFiled instead of a plain cast. The filer's
    // status is asked only at the end, so after a failed read the members may already have
    // changed.
    m_lineWeight = LineWeightFromFiled(weight);
    m_linetype = linetype.str();
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableIterator::getRecord(AcDbLayerTableRecord*& record, AcDb::OpenMode mode,
                                                    bool openErasedRec) const
{
    record = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getRecordId(id);
    return es != Acad::eOk ? es : acdbOpenObject(record, id, mode, openErasedRec);
}

Acad::ErrorStatus AcDbLayerTable::getAt(const ACHAR* entryName, AcDbLayerTableRecord*& record,
                                        AcDb::OpenMode mode, bool openErasedRec) const
{
    record = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = AcDbSymbolTable::getAt(entryName, id, openErasedRec);
    return es != Acad::eOk ? es : acdbOpenObject(record, id, mode, openErasedRec);
}

Acad::ErrorStatus AcDbLayerTable::newIterator(AcDbLayerTableIterator*& iterator, bool atBeginning,
                                              bool skipDeleted) const
{
    assertReadEnabled();
    iterator = new AcDbLayerTableIterator(recordIds(), atBeginning, skipDeleted);
    return Acad::eOk;
}

AcRxClass* AcDbLayerTable::recordClass() const
{
    // Makes the shared add accept only layer records in this table.
    return AcDbLayerTableRecord::desc();
}
