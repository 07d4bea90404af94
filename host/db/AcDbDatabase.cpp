// The database: object table, default drawing, reactors and the host application services.
#include "db/AcDbDatabase.h"

#include "db/AcDbAnnotationScale.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLayout.h"
#include "db/AcDbMLeaderStyle.h"
#include "db/AcDbObject.h"
#include "db/AcDbStub.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbTable.h"
#include "db/AcDbTextStyleTable.h"
#include "db/DbText.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxEvent.h"

#include <algorithm>

// Keeps a drawing's objects, each reached through a stub that ties a handle to an object pointer,
// and tells reactors of changes. Stubs are found by handle through m_byHandle and walked through
// m_stubs, which is sorted only when an ordered list is asked for. New objects take their handle
// from m_handseed, which stays above the handles in use, and are left open for write until the
// caller closes them. The well-known tables and dictionaries are remembered by id; some are built
// with the default drawing, others on first request. Clearing deletes the objects before it
// releases the stubs their ids point to.
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbHostApplicationServices, AcRxObject)

namespace
{
AcDbHostApplicationServices*& InstalledServices()
{
    // A function-local static is initialised on first use, so services can be installed even while
    // other static objects are still being constructed.
    static AcDbHostApplicationServices* installed = nullptr;
    return installed;
}
} // namespace

AcDbHostApplicationServices* acdbHostApplicationServices()
{
    static AcDbHostApplicationServices* builtIn = new AcDbHostApplicationServices(); // lives as the process
    AcDbHostApplicationServices* installed = InstalledServices();
    return installed != nullptr ? installed : builtIn;
}

Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* services)
{
    // Null is accepted and brings the built-in services back, because the getter falls back on
    // them. The previous pointer is simply overwritten, so its owner remains responsible for
    // deleting it.
    InstalledServices() = services;
    return Acad::eOk;
}

// The host's event object is told of each database made and destroyed (see rx/AcRxEvent.h for the order).
AcDbDatabase::AcDbDatabase(bool buildDefault, bool)
    : m_contextManager(std::make_unique<AcDbObjectContextManager>())
{
    // Built before the event is fired, so a listener finds the default tables already in place.
    if (buildDefault)
        buildDefaultDrawing();
    if (AcRxEvent* events = acrxEvent)
        events->fireDatabaseConstructed(this);
}

AcDbDatabase::~AcDbDatabase()
{
    // Listeners and reactors are told first, while the objects can still be read; clear() then
    // deletes them.
    if (AcRxEvent* events = acrxEvent)
        events->fireDatabaseToBeDestroyed(this);
    forEachReactor([this](AcDbDatabaseReactor* r) { r->goodbye(this); });
    clear();
    // Drops the working database if it is this one, so that the services do not keep a pointer to
    // a destroyed database.
    if (acdbHostApplicationServices()->workingDatabase() == this)
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

void AcDbDatabase::clear()
{
    // Objects are gathered first and every stub loses its database pointer before the first
    // delete, so an object's destructor cannot reach a half-emptied database through its stub.
    // Reactors, the context manager and the regen count are left as they are.
    std::vector<AcDbObject*> objects;
    // The log has been handed objects through recordAppend, so it is emptied before they are
    // deleted.
    m_undoLog.clear();
    for (AcDbStub* stub : m_stubs)
    {
        if (stub->m_object != nullptr)
            objects.push_back(stub->m_object);
        stub->m_database = nullptr;
    }
    for (AcDbObject* obj : objects)
        delete obj;
    // Released only after the deletes, because each object was given an id that points to its
    // stub.
    for (AcDbStub* stub : m_stubs)
        AcDbStub::release(stub);
    m_stubs.clear();
    m_stubsOutOfOrder = false;
    m_byHandle.clear();
    // Numbering starts again: the next three objects added without a handle of their own get 1, 2
    // and 3.
    m_handseed = AcDbHandle(1);
    m_blockTableId = m_layerTableId = m_linetypeTableId = m_namedObjectsDictionaryId = AcDbObjectId::kNull;
    m_modelSpaceId = m_paperSpaceId = m_clayer = m_tableStyleDictionaryId = AcDbObjectId::kNull;
    m_layoutDictionaryId = m_mleaderStyleDictionaryId = m_textStyleTableId = AcDbObjectId::kNull;
    m_tilemode = true;
    m_dimlfac = 1.0;
}

void AcDbDatabase::buildDefaultDrawing()
{
    // The containers come first because the records are added to them. Each object added is open
    // for write, hence the close() calls.
    auto* blockTable = new AcDbBlockTable();
    addAcDbObject(m_blockTableId, blockTable);
    auto* layerTable = new AcDbLayerTable();
    addAcDbObject(m_layerTableId, layerTable);
    auto* nod = new AcDbDictionary();
    addAcDbObject(m_namedObjectsDictionaryId, nod);

    auto* modelSpace = new AcDbBlockTableRecord();
    modelSpace->setName(ACDB_MODEL_SPACE);
    blockTable->add(m_modelSpaceId, modelSpace);
    modelSpace->close();
    auto* paperSpace = new AcDbBlockTableRecord();
    paperSpace->setName(ACDB_PAPER_SPACE);
    blockTable->add(m_paperSpaceId, paperSpace);
    paperSpace->close();
    auto* layer0 = new AcDbLayerTableRecord();
    layer0->setName(L"0");
    // The id of layer 0 is written straight into m_clayer, which makes it the current layer.
    layerTable->add(m_clayer, layer0);
    layer0->close();

    blockTable->close();
    layerTable->close();
    // Must be closed before the helpers below run, since they open the same dictionary again
    // through its id. makeLayouts also relies on the model and paper space ids set above and on
    // both records being closed.
    nod->close();
    findOrMakeTableStyles();
    makeLayouts();
    makeLinetypeTable();
}

void AcDbDatabase::makeLinetypeTable()
{
    auto* table = new AcDbLinetypeTable();
    if (addAcDbObject(m_linetypeTableId, table) != Acad::eOk)
    {
        // A failed add leaves the table outside the database, so it is still this method's to
        // delete. The same goes for a record the table refuses in the loop below.
        delete table;
        return;
    }
    for (const ACHAR* name : {ACDB_LINETYPE_BYBLOCK, ACDB_LINETYPE_BYLAYER, ACDB_LINETYPE_CONTINUOUS})
    {
        auto* record = new AcDbLinetypeTableRecord();
        record->setName(name);
        if (table->add(record) == Acad::eOk)
            record->close();
        else
            delete record;
    }
    table->close();
}

void AcDbDatabase::makeLayouts()
{
    AcDbDictionary* nod = nullptr;
    if (getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk)
        return;
    auto* layouts = new AcDbDictionary();
    // Stores the dictionary and fills m_layoutDictionaryId in one call; the new dictionary stays
    // open for write while the layouts are added.
    nod->setAt(ACAD_LAYOUT_DICTIONARY, layouts, m_layoutDictionaryId);
    nod->close();
    const struct
    {
        const ACHAR* name;
        AcDbObjectId block;
    } kLayouts[] = {{ACDB_MODEL_LAYOUT_NAME, m_modelSpaceId}, {L"Layout1", m_paperSpaceId}};
    int tab = 0;
    for (const auto& entry : kLayouts)
    {
        auto* layout = new AcDbLayout();
        layout->setLayoutName(entry.name);
        layout->setBlockTableRecordId(entry.block);
        // Tab order follows the array: the model layout gets 0 and Layout1 gets 1.
        layout->setTabOrder(tab++);
        AcDbObjectId layoutId;
        layouts->setAt(entry.name, layout, layoutId);
        layout->close();
        AcDbBlockTableRecord* block = nullptr;
        // The link runs both ways: the layout already holds the block's id, and the block now gets
        // the layout's id, which exists only after setAt.
        if (acdbOpenObject(block, entry.block, AcDb::kForWrite) == Acad::eOk)
        {
            block->setLayoutId(layoutId);
            block->close();
        }
    }
    layouts->close();
}

void AcDbDatabase::findLayouts()
{
    // Reset first, so a drawing without a layout dictionary, or with an entry of another class
    // under that name, ends with a null id. Nothing is created here, unlike in makeLayouts.
    m_layoutDictionaryId = AcDbObjectId::kNull;
    AcDbDictionary* nod = nullptr;
    if (getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbObjectId id;
    if (nod->getAt(ACAD_LAYOUT_DICTIONARY, id) == Acad::eOk && id.objectClass() != nullptr &&
        id.objectClass()->isDerivedFrom(AcDbDictionary::desc()))
        m_layoutDictionaryId = id;
    nod->close();
}

// A header variable's change, told to the database reactors before and after.
template <class Fn> void AcDbDatabase::changeHeaderSysVar(const ACHAR* name, Fn change)
{
    // The two notifications are separate walks: a reactor added by a headerSysVarWillChange
    // callback is missed by this walk but is called by the second one.
    forEachReactor([&](AcDbDatabaseReactor* r) { r->headerSysVarWillChange(this, name); });
    change();
    forEachReactor([&](AcDbDatabaseReactor* r) { r->headerSysVarChanged(this, name, Adesk::kTrue); });
}

Acad::ErrorStatus AcDbDatabase::setTilemode(bool mode)
{
    // Setting the value already held sends no notification and does not raise the regen count.
    if (mode == m_tilemode)
        return Acad::eOk;
    changeHeaderSysVar(L"TILEMODE",
                       [&]
                       {
                           // Both fields change between the notifications, so a reactor told of
                           // the change sees the new mode and the raised count together.
                           m_tilemode = mode;
                           ++m_regenCount;
                       });
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setDimlfac(double factor)
{
    // The comparison is exact: 1.0 over 1.0 returns silently, while 1.0 to 1.0001 notifies the
    // reactors twice, before and after.
    if (factor == m_dimlfac)
        return Acad::eOk;
    changeHeaderSysVar(L"DIMLFAC", [&] { m_dimlfac = factor; });
    return Acad::eOk;
}

void AcDbDatabase::findOrMakeTableStyles()
{
    AcDbDictionary* nod = nullptr;
    if (getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk)
        return;
    // Opened for read first and upgraded only if the dictionary has to be made, so a drawing that
    // already has table styles is not opened for write.
    AcDbObjectId id;
    if (nod->getAt(L"ACAD_TABLESTYLE", id) == Acad::eOk && id.objectClass() != nullptr &&
        id.objectClass()->isDerivedFrom(AcDbDictionary::desc()))
    {
        m_tableStyleDictionaryId = id;
        nod->close();
        return;
    }
    // If the upgrade is refused, the dictionary must still be closed and m_tableStyleDictionaryId
    // keeps its earlier value.
    if (nod->upgradeOpen() != Acad::eOk)
    {
        nod->close();
        return;
    }
    auto* styles = new AcDbDictionary();
    nod->setAt(L"ACAD_TABLESTYLE", styles, m_tableStyleDictionaryId);
    auto* standard = new AcDbTableStyle();
    standard->setName(L"Standard");
    AcDbObjectId standardId;
    styles->setAt(L"Standard", standard, standardId);
    standard->close();
    styles->close();
    nod->close();
}

Acad::ErrorStatus AcDbDatabase::getTableStyleDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode)
{
    return acdbOpenObject(dict, m_tableStyleDictionaryId, mode);
}

AcDbObjectId AcDbDatabase::mleaderStyleDictionaryId()
{
    // The remembered id is trusted only while it is valid and not erased. Otherwise the dictionary
    // is looked up again and, if absent, made with a Standard style, so merely asking for the id
    // can add objects to the drawing.
    if (m_mleaderStyleDictionaryId.isValid() && !m_mleaderStyleDictionaryId.isErased())
        return m_mleaderStyleDictionaryId;
    m_mleaderStyleDictionaryId = AcDbObjectId::kNull;
    AcDbDictionary* nod = nullptr;
    if (getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk)
        return m_mleaderStyleDictionaryId;
    AcDbObjectId id;
    if (nod->getAt(ACAD_MLEADERSTYLE_DICTIONARY, id) == Acad::eOk && id.objectClass() != nullptr &&
        id.objectClass()->isDerivedFrom(AcDbDictionary::desc()))
    {
        m_mleaderStyleDictionaryId = id;
        nod->close();
        return id;
    }
    if (nod->upgradeOpen() != Acad::eOk)
    {
        nod->close();
        // The id is null here, which getMLeaderStyleDictionary turns into eNullObjectId.
        return m_mleaderStyleDictionaryId;
    }
    auto* styles = new AcDbDictionary();
    nod->setAt(ACAD_MLEADERSTYLE_DICTIONARY, styles, m_mleaderStyleDictionaryId);
    auto* standard = new AcDbMLeaderStyle();
    standard->setName(L"Standard");
    AcDbObjectId standardId;
    styles->setAt(L"Standard", standard, standardId);
    standard->close();
    styles->close();
    nod->close();
    return m_mleaderStyleDictionaryId;
}

Acad::ErrorStatus AcDbDatabase::getMLeaderStyleDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode)
{
    // Cleared before anything can fail, so the caller does not keep an old pointer.
    dict = nullptr;
    const AcDbObjectId id = mleaderStyleDictionaryId();
    if (id.isNull())
        return Acad::eNullObjectId;
    return acdbOpenObject(dict, id, mode);
}

AcDbObjectId AcDbDatabase::textStyleTableId()
{
    if (m_textStyleTableId.isValid() && !m_textStyleTableId.isErased())
        return m_textStyleTableId;
    m_textStyleTableId = AcDbObjectId::kNull;
    // A drawing read from a file keeps its table wherever the file put it.
    for (const AcDbObjectId& id : objectIds())
    {
        // Ids come in handle order, so of several such tables the one with the lowest handle wins.
        // Erased ones are passed over, since objectIds() does not leave them out.
        if (!id.isErased() && id.objectClass() != nullptr &&
            id.objectClass()->isDerivedFrom(AcDbTextStyleTable::desc()))
        {
            m_textStyleTableId = id;
            return id;
        }
    }
    // Reached only when the scan finds nothing. The new table is entered in no dictionary; a later
    // search finds it by its class, as above.
    auto* table = new AcDbTextStyleTable();
    if (addAcDbObject(m_textStyleTableId, table) != Acad::eOk)
    {
        delete table;
        return m_textStyleTableId;
    }
    auto* standard = new AcDbTextStyleTableRecord();
    standard->setName(L"Standard");
    if (table->add(standard) == Acad::eOk)
        standard->close();
    else
        delete standard;
    table->close();
    return m_textStyleTableId;
}

Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode)
{
    table = nullptr;
    const AcDbObjectId id = textStyleTableId();
    if (id.isNull())
        return Acad::eNullObjectId;
    return acdbOpenObject(table, id, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode)
{
    return getTextStyleTable(table, mode);
}

// --- objects ----------------------------------------------------------------------------------------------

AcDbStub* AcDbDatabase::stubFor(AcDbHandle handle, bool create)
{
    // An existing stub is returned whatever create says, so a handle has one stub and every id
    // made from it refers to the same object.
    if (AcDbStub* found = m_byHandle.find(handle.value()))
        return found;
    if (!create || handle.isNull())
        return nullptr;
    AcDbStub* stub = AcDbStub::create(this, handle);
    m_byHandle.insert(handle.value(), stub);
    // Comparing with the last stub is enough because the flag stays set until a sort: after 3 and
    // 9, adding 5 sets it, and adding 7 next leaves it set.
    if (!m_stubs.empty() && handle < m_stubs.back()->m_handle)
        m_stubsOutOfOrder = true;
    m_stubs.push_back(stub);
    // Keeps the seed above the handles in use: with the seed at 12, a stub for handle 40 moves it
    // to 41, and a later stub for 20 leaves it there.
    if (handle >= m_handseed)
        m_handseed = AcDbHandle(handle.value() + 1);
    return stub;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* obj)
{
    AcDbObjectId id;
    return addAcDbObject(id, obj);
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& objId, AcDbObject* obj)
{
    // Nulled first, so on each failure below the caller holds a null id and still owns obj.
    objId = AcDbObjectId::kNull;
    if (obj == nullptr)
        return Acad::eNullPtr;
    if (!obj->objectId().isNull())
        return Acad::eInvalidInput; // already in a database
    // The seed is null only after a file named the last possible handle: no handle is left to give.
    AcDbStub* stub = m_handseed.isNull() ? nullptr : stubFor(m_handseed, true);
    if (stub == nullptr || stub->m_object != nullptr)
        return Acad::eHandleExists;
    // The stub must point to the object before its id is handed out, and the object must know its
    // id before the undo log records it. With the seed at 7, the object gets handle 7 and stubFor
    // has already moved the seed to 8.
    stub->m_object = obj;
    objId = AcDbObjectId(stub);
    obj->setDatabaseResidency(objId);
    obj->setOpenForWriteByDatabase(true);
    if (isRecordingUndo())
        m_undoLog.recordAppend(*obj);
    // An entity given a layer before it was added is left alone; the defaults go only to one
    // without a layer.
    if (auto* entity = AcDbEntity::cast(obj); entity != nullptr && entity->layerId().isNull())
        entity->setDatabaseDefaults(this);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addObjectOwnedBy(AcDbObject* obj, AcDbObject* owner)
{
    AcDbObjectId id;
    Acad::ErrorStatus es = addAcDbObject(id, obj);
    if (es != Acad::eOk)
        return es;
    // A null owner is allowed: the object is in the database but no owner is set and no container
    // lists it.
    if (owner == nullptr)
        return Acad::eOk;
    obj->setOwnerId(owner->objectId());
    // Only entities are listed in a block table record. Any other object with such an owner gets
    // the owner id alone, since the record is not a symbol table either.
    if (auto* btr = AcDbBlockTableRecord::cast(owner); btr != nullptr && AcDbEntity::cast(obj) != nullptr)
        btr->appendOwnedId(id);
    else if (auto* table = AcDbSymbolTable::cast(owner))
        table->appendOwnedId(id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound,
                                                const AcDbHandle& objHandle, Adesk::UInt32)
{
    retId = AcDbObjectId::kNull;
    if (objHandle.isNull())
        return Acad::eNullHandle;
    // With createIfNotFound the stub may have no object yet, so a reference can be resolved before
    // its target exists. objectIds() skips such stubs.
    AcDbStub* stub = stubFor(objHandle, createIfNotFound);
    if (stub == nullptr)
        return Acad::eUnknownHandle;
    retId = AcDbObjectId(stub);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setHandseed(const AcDbHandle& seed)
{
    // The seed must be greater than every handle present: with 40 as the highest, 40 is refused
    // and 41 accepted. The whole list is scanned because it may be unsorted.
    for (const AcDbStub* stub : m_stubs)
    {
        if (stub->m_handle >= seed)
            return Acad::eInvalidInput;
    }
    m_handseed = seed;
    return Acad::eOk;
}

void AcDbDatabase::sortStubs() const
{
    if (!m_stubsOutOfOrder)
        return;
    // Only the pointers in m_stubs are reordered, even from a const call. The stubs stay where
    // they are, so ids already handed out remain valid.
    std::sort(m_stubs.begin(), m_stubs.end(),
              [](const AcDbStub* a, const AcDbStub* b) { return a->m_handle < b->m_handle; });
    m_stubsOutOfOrder = false;
}

std::vector<AcDbObjectId> AcDbDatabase::objectIds() const
{
    sortStubs();
    // The result is a copy, so a caller may add objects while walking it; those are not in the
    // list.
    std::vector<AcDbObjectId> ids;
    ids.reserve(m_stubs.size());
    for (AcDbStub* stub : m_stubs)
    {
        if (stub->m_object != nullptr)
            ids.emplace_back(stub);
    }
    return ids;
}

// --- tables -----------------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_blockTableId, mode);
}

Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_layerTableId, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode)
{
    // The overloads let a caller choose the table by the type of its pointer; each one forwards to
    // the named getter.
    return getBlockTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode)
{
    return getLayerTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode)
{
    return acdbOpenObject(table, m_linetypeTableId, mode);
}

Acad::ErrorStatus AcDbDatabase::getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode)
{
    return getLinetypeTable(table, mode);
}

Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode)
{
    return acdbOpenObject(dict, m_namedObjectsDictionaryId, mode);
}

AcDbObjectId AcDbDatabase::layerIdOf(const ACHAR* layerName) const
{
    // Goes through the stub straight to the object, so no open is attempted and none has to be
    // closed.
    const AcDbObject* tableObj = m_layerTableId.isValid() ? m_layerTableId.stub()->m_object : nullptr;
    const auto* table = AcDbLayerTable::cast(tableObj);
    if (table == nullptr || layerName == nullptr)
        return AcDbObjectId::kNull;
    // Looked up without opening: the table may be open for write by the caller.
    for (const AcDbObjectId& id : table->recordIds())
    {
        const auto* record = AcDbLayerTableRecord::cast(id.isValid() ? id.stub()->m_object : nullptr);
        // Case is ignored, so "walls" finds a layer named "WALLS". Erased records are skipped, and
        // a name with no match gives a null id.
        if (record != nullptr && !id.isErased() && DbText::EqualNoCase(record->name(), layerName))
            return id;
    }
    return AcDbObjectId::kNull;
}

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layerId)
{
    // The class test keeps ids of other objects, such as the layer table itself, out of m_clayer.
    // Unlike setTilemode, this setter notifies no reactor.
    if (layerId.database() != this || layerId.objectClass() == nullptr ||
        !layerId.objectClass()->isDerivedFrom(AcDbLayerTableRecord::desc()))
        return Acad::eInvalidInput;
    m_clayer = layerId;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getFilename(const ACHAR*& fileName) const
{
    // The pointer refers to the database's own string, so it must not be freed and is valid only
    // until that string changes or the database goes.
    fileName = m_fileName.c_str();
    return Acad::eOk;
}

// --- annotation scales ----------------------------------------------------------------------------------

AcDbObjectContextManager* AcDbDatabase::objectContextManager() const
{
    return m_contextManager.get();
}

AcDbAnnotationScale* AcDbDatabase::cannoscale() const
{
    AcDbObjectContextCollection* scales =
        m_contextManager->contextCollection(acdbAnnotationScaleCollectionName);
    AcDbObjectContext* current = scales != nullptr ? scales->currentContext(nullptr) : nullptr;
    auto* scale = AcDbAnnotationScale::cast(current);
    // currentContext hands over an object to be deleted: one that is not an annotation scale is
    // deleted here, and a scale passes to the caller, who must delete it.
    if (scale == nullptr)
        delete current;
    return scale;
}

Acad::ErrorStatus AcDbDatabase::setCannoscale(AcDbAnnotationScale* scale)
{
    if (scale == nullptr)
        return Acad::eNullPtr;
    AcDbObjectContextCollection* scales =
        m_contextManager->contextCollection(acdbAnnotationScaleCollectionName);
    // A missing scale collection gives eNotApplicable; otherwise the collection's own status is
    // returned.
    return scales != nullptr ? scales->setCurrentContext(scale) : Acad::eNotApplicable;
}

// --- reactors ---------------------------------------------------------------------------------------------

void AcDbDatabase::addReactor(AcDbDatabaseReactor* reactor) const
{
    // A reactor is listed once however often it is added, so one removal is enough. The list holds
    // plain pointers and does not own them.
    if (reactor != nullptr && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void AcDbDatabase::removeReactor(AcDbDatabaseReactor* reactor) const
{
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

// A reactor removed while the list is walked is not called afterwards.
template <class Fn> void AcDbDatabase::forEachReactor(Fn fn) const
{
    // Walking a copy lets a callback add or remove reactors without invalidating the loop. One
    // added during the walk is first called at the next event.
    const std::vector<AcDbDatabaseReactor*> reactors = m_reactors;
    for (AcDbDatabaseReactor* reactor : reactors)
    {
        // Only the pointer is compared, so a reactor that removed itself and was then deleted is
        // never dereferenced.
        if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
            fn(reactor);
    }
}

void AcDbDatabase::fireObjectAppended(const AcDbObject* obj)
{
    // The calls are made directly, one after another, so obj must stay alive until this returns.
    forEachReactor([&](AcDbDatabaseReactor* r) { r->objectAppended(this, obj); });
}

void AcDbDatabase::fireObjectModified(const AcDbObject* obj)
{
    forEachReactor([&](AcDbDatabaseReactor* r) { r->objectModified(this, obj); });
}

void AcDbDatabase::fireObjectErased(const AcDbObject* obj, bool erasing)
{
    // One callback serves both directions, so a reactor has to test erasing before it drops what
    // it keeps about obj.
    forEachReactor([&](AcDbDatabaseReactor* r) { r->objectErased(this, obj, erasing); });
}

void AcDbDatabase::fireObjectOpenedForModify(const AcDbObject* obj)
{
    forEachReactor([&](AcDbDatabaseReactor* r) { r->objectOpenedForModify(this, obj); });
}
