// DocData and DocDataManager: the module's run-time data of each drawing, its settings working copy with the
// pass-throughs the product and the other subsystems call, and the registry that drops it with its drawing.
#include "document/DocData.h"

#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "formula/Parameter.h"
#include "frame/ICallbackARX.h"
#include "document/TKVRDatabaseReactor.h"
#include "part/TKVREntity.h"
#include "release/ReleaseProfile.h"

#include <new>

// Keeps one DocData per drawing database and hands it out through the DocDataManager registry,
// which creates it on the first request. Its settings working copy, connection graph and database
// reactor are also built on demand. The settings pass-throughs mostly go through
// GetDrawingSettings, which loads the copy from the settings object in the drawing. Setters change
// that copy alone, and nothing reaches the drawing until WriteDrawingSettings runs, directly or
// through SaveDrawingSettings. Part ids, room numbers and batch-status displays live only in
// memory and go when the registry deletes the drawing's data.
int DocData::m_iCountReadDrawingSettings = 0;
int DocData::m_iCountWriteDrawingSettings = 0;

namespace
{
// Set by the first manager constructed and cleared by that same one, so a second instance neither
// replaces nor clears it. It does not own the manager.
DocDataManager* gpManager = nullptr;

// The part parameters whose lock follows the unique-number switch: the item number's number (by symbol) when
// it carries this name, else the item number itself under this symbol.
constexpr const wchar_t* kItemNumberNumberName = L"Number";
constexpr const wchar_t* kItemNumberSymbol = L"IN";

// Opens the object of id for read as a part; null (and nothing left open) when it is not one.
TKVREntity* OpenPartForRead(const AcDbObjectId& id)
{
    TKVREntity* part = nullptr;
    if (acdbOpenObject(part, id, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    // The part is still open for read here, so the caller has to close it.
    return part;
}
} // namespace

// The database pointer is kept but not owned. The graph, the settings copy and the reactor stay
// null until something asks for them.
DocData::DocData(AcDbDatabase* database) : m_pDatabase(database) {}

// Order of the platform's teardown: graph, working copy, then the database reactor, which is taken off the
// drawing before it is deleted.
DocData::~DocData()
{
    delete m_pEntitySystem;
    m_pEntitySystem = nullptr;
    delete m_pDrawingSettings;
    m_pDrawingSettings = nullptr;
    if (m_pDatabaseReactor != nullptr)
    {
        // Mirrors GetDatabaseReactor, which attaches the reactor only when there is a database.
        if (m_pDatabase != nullptr)
            m_pDatabase->removeReactor(m_pDatabaseReactor);
        delete m_pDatabaseReactor;
        m_pDatabaseReactor = nullptr;
    }
    m_pDatabase = nullptr;
}

// Never returns null. A null database stands for the host's working database, as docData resolves
// it.
DocData* DocData::GetDocData(AcDbDatabase* database)
{
    DocDataManager* manager = DocDataManager::Instance();
    if (manager == nullptr)
    {
        // Only reached while the module-wide objects are being built or torn down: this one leaves the host
        // with the module like the module's own.
        static DocDataManager fallback;
        // Constructing the fallback also makes it the registered manager when there is none, so
        // later calls find it through Instance and share the same map.
        manager = &fallback;
    }
    return manager->docData(database);
}

// --- owned helpers -----------------------------------------------------------------------------------------

TKVRDatabaseReactor* DocData::GetDatabaseReactor()
{
    // Created once per drawing. With a null database the reactor exists but is attached to
    // nothing.
    if (m_pDatabaseReactor == nullptr)
    {
        m_pDatabaseReactor = new TKVRDatabaseReactor(m_pDatabase);
        if (m_pDatabase != nullptr)
            m_pDatabase->addReactor(m_pDatabaseReactor);
    }
    return m_pDatabaseReactor;
}

// Returns the drawing's connection graph, building an empty one on the first call. Parts are not
// added here; AuditConnectors fills a graph that already exists from the list of part ids.
EntitySystem* DocData::GetEntitySystem()
{
    if (m_pEntitySystem == nullptr)
        m_pEntitySystem = new EntitySystem(m_pDatabase);
    // Asking for the graph also makes sure the drawing's reactor is in place. After the first call
    // this costs only a null test.
    GetDatabaseReactor();
    return m_pEntitySystem;
}

// Callers that know only EntitySystem get the same graph as those going through DocData, since
// both end at the one instance held for the drawing.
EntitySystem* EntitySystem::GetEntitySystem(AcDbDatabase* database)
{
    return DocData::GetDocData(database)->GetEntitySystem();
}

// --- settings working copy ---------------------------------------------------------------------------------

TKVRDrawingSettings* DocData::GetDrawingSettings(bool reread)
{
    // Remembers that this call has already read the stored settings, so that the refresh below
    // need not read them twice.
    bool firstRead = false;
    if (m_pDrawingSettings == nullptr)
    {
        // A failed allocation leaves the copy null, and the next call tries again. This is why the
        // callers below test the result and fall back to a default.
        void* memory = TryAllocateOnHostHeap(sizeof(TKVRDrawingSettings));
        if (memory != nullptr)
        {
            m_pDrawingSettings = ::new (memory) TKVRDrawingSettings();
            bool created = false;
            firstRead = ReadDrawingSettings(created);
            // A settings object the drawing already had still has to be refreshed by the product.
            if (!created)
                m_bRefreshPending = true;
        }
    }
    else if (reread)
    {
        // A reread copies the stored object over the working copy, so changes not yet written to
        // the drawing are lost.
        bool created = false;
        ReadDrawingSettings(created);
    }

    // The refresh stays pending across calls until the callback interface is set and the stored
    // settings could be read. For example, if the copy is loaded before the product sets its
    // callback, the first call after that reads the settings again, lets the product fill them and
    // writes them back.
    if (m_bRefreshPending && m_pDrawingSettings != nullptr)
    {
        ICallbackARX* callback = TKVREntity::GetCallbackARX();
        bool created = false;
        if (callback != nullptr && (firstRead || ReadDrawingSettings(created)))
        {
            callback->FillDrawingSettings(m_pDatabase, m_pDrawingSettings);
            WriteDrawingSettings();
            // Cleared whatever WriteDrawingSettings returned, so the product fills an existing
            // settings object once and is not asked again after a failed write.
            m_bRefreshPending = false;
        }
    }
    return m_pDrawingSettings;
}

// Copies the drawing's settings object into the working copy and reports through created whether
// the lookup had to make that object. On failure the working copy keeps its values; m_settingsId
// is replaced by whatever the lookup returned, even a null id.
bool DocData::ReadDrawingSettings(bool& created)
{
    created = false;
    if (m_pDatabase == nullptr || m_pDrawingSettings == nullptr)
        return false;
    m_settingsId = TKVRDrawingSettings::GetDrawingSettingsId(true, created, m_pDatabase);
    if (m_settingsId.isNull())
        return false;
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, m_settingsId, AcDb::kForRead) != Acad::eOk)
        return false;
    // A proxy stands in for an object whose class is not loaded, so its data cannot be read as
    // settings. The cast gives null for an object of another class.
    const TKVRDrawingSettings* stored = object->isAProxy() ? nullptr : TKVRDrawingSettings::cast(object);
    if (stored != nullptr)
        *m_pDrawingSettings = *stored;
    // Closed only after the copy, because stored points into the open object. Afterwards the
    // pointer serves just as a null test.
    object->close();
    return stored != nullptr;
}

bool DocData::WriteDrawingSettings()
{
    // A working copy with an empty m_strText1 is never written, so the object in the drawing keeps
    // its contents.
    if (m_pDatabase == nullptr || m_pDrawingSettings == nullptr || m_pDrawingSettings->m_strText1.IsEmpty())
        return false;
    // The debug deliverable counts the writes that get this far.
    if (GetReleaseProfile().debugAdditions)
        ++m_iCountWriteDrawingSettings;
    // The id can still be null when no earlier read found or made the settings object, so the
    // lookup is repeated before giving up.
    if (m_settingsId.isNull())
    {
        bool created = false;
        m_settingsId = TKVRDrawingSettings::GetDrawingSettingsId(true, created, m_pDatabase);
        if (m_settingsId.isNull())
            return false;
    }
    AcDbObject* object = nullptr;
    if (acdbOpenAcDbObject(object, m_settingsId, AcDb::kForWrite) != Acad::eOk)
        return false;
    // A proxy or an object of another class under the settings key is left as it is.
    TKVRDrawingSettings* stored = object->isAProxy() ? nullptr : TKVRDrawingSettings::cast(object);
    // While the host is undoing, the object is being restored to an earlier state, and writing the
    // copy into it would overwrite that state.
    if (stored == nullptr || stored->isUndoing())
    {
        object->close();
        return false;
    }
    // Has to be taken before the assignment below, which overwrites the stored unit system.
    const TKVRDrawingSettings::UnitSystem previousUnits = stored->m_eUnitSystem;
    stored->assertWriteEnabled();
    *stored = *m_pDrawingSettings;
    const TKVRDrawingSettings::UnitSystem units = stored->m_eUnitSystem;
    // Closed before the graph is converted, so the settings object is not held open for write
    // during that work.
    stored->close();
    // The connection graph holds points in drawing units: it follows the drawing to its new unit system.
    if (units != previousUnits)
        GetEntitySystem()->ConvertUnitSystemTo(units);
    return true;
}

bool DocData::SaveDrawingSettings()
{
    // Called for its side effect: it loads the working copy if there is none yet, since
    // WriteDrawingSettings fails without one.
    GetDrawingSettings(false);
    return WriteDrawingSettings();
}

void DocData::SetDrawingSettingsData(const TKVRDrawingSettings* settings)
{
    // Replaces the whole working copy. A caller may pass the very pointer it got from
    // GetDrawingSettings, in which case there is nothing to copy.
    TKVRDrawingSettings* copy = GetDrawingSettings(false);
    if (copy == nullptr || settings == nullptr || settings == copy)
        return;
    *copy = *settings;
}

void DocData::SetDrawingSettings(double snapDistance, bool flag9,
                                 const TKVRDrawingSettings::UnitSystem& units, const CString& defaultRecordId,
                                 const TKVRDrawingSettings::ProxyGraphicsMode& mode, bool flag18a,
                                 bool flag18b, bool flag19, bool flag37)
{
    // Changes the working copy only. The connection graph keeps its units until a write finds that
    // the stored unit system differs from the new one.
    TKVRDrawingSettings* copy = GetDrawingSettings(false);
    if (copy == nullptr)
        return;
    copy->m_dSnapDistance = snapDistance;
    copy->m_bFlag9 = flag9;
    copy->m_eUnitSystem = units;
    copy->m_strDefaultRecordId = defaultRecordId;
    copy->m_eProxyGraphicsMode = mode;
    copy->m_bFlag18a = flag18a;
    copy->m_bFlag18b = flag18b;
    copy->m_bFlag19 = flag19;
    copy->m_bFlag37 = flag37;
}

void DocData::SetAnnotationDrawingSettings(bool flag1, bool flag2, bool flag3, bool flag4, bool flag5,
                                           bool flag6, bool flag7, bool flag8, bool flag9, bool flag10,
                                           bool flag11, double textHeight, bool wrapInElevations,
                                           bool wrapInListing, int precision1, int precision2)
{
    TKVRDrawingSettings* copy = GetDrawingSettings(false);
    if (copy == nullptr)
        return;
    // Turns the numbered arguments into the zero-based array of the settings: flag1 goes to index
    // 0, flag3 to index 2 and flag11 to index 10.
    const bool flags[TKVRDrawingSettings::kAnnotationFlagCount] = {flag1, flag2, flag3, flag4,  flag5, flag6,
                                                                   flag7, flag8, flag9, flag10, flag11};
    for (int i = 0; i < TKVRDrawingSettings::kAnnotationFlagCount; ++i)
        copy->m_bAnnotationFlags[i] = flags[i];
    copy->m_dTextHeight = textHeight;
    copy->m_bWrapInPartElevations = wrapInElevations;
    copy->m_bWrapInPartListing = wrapInListing;
    copy->m_iPrecision1 = precision1;
    copy->m_iPrecision2 = precision2;
}

void DocData::SetConstructionStandardDrawingSettings(const CString& text1, const CString& text2,
                                                     const CString& text3, const CString& text4,
                                                     const CString& text5, const CString& text6)
{
    // Like the other setters, it touches the working copy alone; SaveDrawingSettings makes the
    // texts permanent.
    TKVRDrawingSettings* copy = GetDrawingSettings(false);
    if (copy == nullptr)
        return;
    copy->m_strConstructionStandard1 = text1;
    copy->m_strConstructionStandard2 = text2;
    copy->m_strConstructionStandard3 = text3;
    copy->m_strConstructionStandard4 = text4;
    copy->m_strConstructionStandard5 = text5;
    copy->m_strConstructionStandard6 = text6;
}

void DocData::SetUtilitiesDrawingSettings(bool interferenceCheck, const AcArray<Interference>& interferences1,
                                          const AcArray<Interference>& interferences2)
{
    TKVRDrawingSettings* copy = GetDrawingSettings(false);
    if (copy == nullptr)
        return;
    // Both lists replace the earlier ones entirely; nothing is merged, so an empty array clears
    // its list.
    copy->m_bInterferenceCheck = interferenceCheck;
    copy->m_interferences1 = interferences1;
    copy->m_interferences2 = interferences2;
}

// --- item numbering ----------------------------------------------------------------------------------------

bool DocData::AutomaticItemNumbering()
{
    const TKVRDrawingSettings* copy = GetDrawingSettings(false);
    // Without a working copy numbering counts as automatic, while UniqueNumberPerPart below
    // answers false.
    return copy == nullptr ? true : copy->AutomaticItemNumbering();
}

void DocData::SetAutomaticItemNumbering(bool value)
{
    if (TKVRDrawingSettings* copy = GetDrawingSettings(false))
        copy->SetAutomaticItemNumbering(value);
}

bool DocData::UniqueNumberPerPart()
{
    const TKVRDrawingSettings* copy = GetDrawingSettings(false);
    return copy == nullptr ? false : copy->UniqueNumberPerPart();
}

// Switching unique numbers per part locks (or frees) the number parameter of every numbered part, with
// automatic numbering on while the parts are touched.
void DocData::SetUniqueNumberPerPart(bool value)
{
    TKVRDrawingSettings* copy = m_pDrawingSettings;
    if (copy == nullptr || copy->UniqueNumberPerPart() == value)
        return;
    copy->SetUniqueNumberPerPart(value);
    // The user's choice is kept here and put back after the loop, because automatic numbering is
    // forced on while the parts are updated.
    const bool automatic = copy->AutomaticItemNumbering();
    copy->SetAutomaticItemNumbering(true);
    // Loops over a copy, so the indexes stay right even if m_partIds changes while parts are
    // modified and closed.
    const AcDbObjectIdArray ids = m_partIds;
    for (int i = 0; i < ids.length(); ++i)
    {
        TKVREntity* part = OpenPartForRead(ids[i]);
        if (part == nullptr)
            continue;
        if (Parameter* number = part->GetParameterSymbol(ItemNumberInfo::kNumberSymbol))
        {
            // The upgrade to write comes last in the test, so a part whose parameter has another
            // name or no value stays open for read only.
            if (number->m_sName == kItemNumberNumberName && !number->m_sValue.IsEmpty() &&
                part->upgradeOpen() == Acad::eOk)
            {
                number->m_bAffectsItemNumber = value;
                part->UpdateVisibility();
            }
        }
        else if (Parameter* item = part->GetParameterSymbol(kItemNumberSymbol))
        {
            if (item->m_sName == ItemNumberInfo::kItemNumberName && !item->m_sValue.IsEmpty() &&
                part->upgradeOpen() == Acad::eOk)
                part->UpdateVisibility();
        }
        // Ends the open from OpenPartForRead, whether or not the part was upgraded to write in
        // between.
        part->close();
    }
    copy->SetAutomaticItemNumbering(automatic);
}

Adesk::UInt32 DocData::NextItemNumber()
{
    const TKVRDrawingSettings* copy = GetDrawingSettings(false);
    // Numbering starts at 1 when there is no working copy; TakeNextID answers 0 in the same case.
    return copy == nullptr ? 1 : copy->NextItemNumber();
}

void DocData::SetNextItemNumber(Adesk::UInt32 number)
{
    if (TKVRDrawingSettings* copy = GetDrawingSettings(false))
        copy->SetNextItemNumber(number);
}

CString DocData::NextItemPrefix()
{
    const TKVRDrawingSettings* copy = GetDrawingSettings(false);
    return copy == nullptr ? CString() : copy->NextItemPrefix();
}

CString DocData::NextItemSuffix()
{
    const TKVRDrawingSettings* copy = GetDrawingSettings(false);
    return copy == nullptr ? CString() : copy->NextItemSuffix();
}

void DocData::SetNextItemPrefix(const CString& prefix)
{
    if (TKVRDrawingSettings* copy = GetDrawingSettings(false))
        copy->SetNextItemPrefix(prefix);
}

void DocData::SetNextItemSuffix(const CString& suffix)
{
    if (TKVRDrawingSettings* copy = GetDrawingSettings(false))
        copy->SetNextItemSuffix(suffix);
}

Adesk::UInt32 DocData::TakeNextID(const AcDbObjectId& part)
{
    TKVRDrawingSettings* copy = GetDrawingSettings(false);
    return copy == nullptr ? 0 : copy->TakeNextID(part);
}

bool DocData::ItemNumberHasBatchedParts(const CString& itemNumber)
{
    TKVRDrawingSettings* copy = GetDrawingSettings(false);
    return copy == nullptr ? false : copy->ItemNumberHasBatchedParts(itemNumber);
}

void DocData::RenumberItems(const CString& itemNumber, const AcDbObjectId& part)
{
    if (TKVRDrawingSettings* copy = GetDrawingSettings(false))
        copy->RenumberItems(itemNumber, part);
}

CString DocData::GetItemNumber(const TKVREntity* part, Adesk::UInt32& count)
{
    // Zeroed before any early return, so the caller never sees an old count. A part that is not
    // yet in a database has a null id and gets an empty item number.
    count = 0;
    if (part == nullptr || part->objectId().isNull())
        return CString();
    TKVRDrawingSettings* copy = GetDrawingSettings(false);
    return copy == nullptr ? CString() : copy->GetItemNumber(part, count);
}

void DocData::EntityErased(const TKVREntity* part)
{
    // The settings track parts by object id, so a part without one is ignored.
    if (part == nullptr || part->objectId().isNull())
        return;
    if (TKVRDrawingSettings* copy = GetDrawingSettings(false))
        copy->EntityErased(part);
}

void DocData::EntityModified(TKVREntity* part)
{
    if (part == nullptr || part->objectId().isNull())
        return;
    if (TKVRDrawingSettings* copy = GetDrawingSettings(false))
        copy->EntityModified(part);
}

AcDbObjectIdArray DocData::GetEntityIdsForItemNumber(const CString& itemNumber)
{
    const TKVRDrawingSettings* copy = GetDrawingSettings(false);
    if (copy == nullptr)
        return AcDbObjectIdArray();
    // Held by reference to avoid copying the whole array for a search. The ids of the first match
    // are returned by value, so the caller's list does not follow later changes.
    const AcArray<ItemNumberInfo>& infos = copy->GetItemNumberInfoArray();
    for (int i = 0; i < infos.length(); ++i)
    {
        if (infos[i].ItemNumber() == itemNumber)
            return infos[i].ObjectIds();
    }
    return AcDbObjectIdArray();
}

// --- parts read from the drawing ---------------------------------------------------------------------------

void DocData::GetTKVREntityIds(AcDbObjectIdArray& ids) const
{
    // Emptied first, so the caller gets exactly the known parts and nothing it held before.
    ids.removeAll();
    ids.append(m_partIds);
}

// Brings the list in line with the current state of one id: a live id is added once, an erased one
// is taken out. Repeating a call changes nothing, and an id from another drawing is ignored.
void DocData::UpdateTKVREntityId(const AcDbObjectId& id)
{
    if (id.isNull() || !id.isValid() || id.database() != m_pDatabase)
        return;
    int index = -1;
    if (!m_partIds.find(id, index))
    {
        if (!id.isErased())
            m_partIds.append(id);
        return;
    }
    if (id.isErased())
        m_partIds.removeAt(index);
}

void DocData::AuditConnectors(const AcDbObjectIdArray& ids)
{
    // The given ids replace the list even when there is no graph. The graph is not created just to
    // be filled.
    m_partIds = ids;
    if (m_pEntitySystem == nullptr)
        return;
    // The graph is emptied first, so connections of parts no longer in the list do not survive the
    // rebuild. Ids that do not open as parts are skipped but stay in m_partIds.
    m_pEntitySystem->RemoveAll();
    for (int i = 0; i < m_partIds.length(); ++i)
    {
        if (TKVREntity* part = OpenPartForRead(m_partIds[i]))
        {
            m_pEntitySystem->UpdateConnectionsForEntity(part);
            part->close();
        }
    }
}

// --- room numbers and batch-status displays ----------------------------------------------------------------

void DocData::AddRoomNumberInfo(RoomNumberInfo& info)
{
    // Keeps the list sorted by room number, with one entry per annotation and one per number. The
    // order is that of text, so "10" comes before "9".
    if (info.m_annotationId.isNull() || !info.m_annotationId.isValid())
        return;
    for (int i = 0; i < m_roomNumbers.length(); ++i)
    {
        if (m_roomNumbers[i].m_annotationId != info.m_annotationId)
            continue;
        if (m_roomNumbers[i].m_strRoomNumber == info.m_strRoomNumber)
        {
            // Same annotation and same number: the place in the list is still right, and only the
            // other data is refreshed.
            m_roomNumbers[i] = info;
            return;
        }
        // The annotation's number changed: it moves to the place of its new number.
        m_roomNumbers.removeAt(i);
        break;
    }
    // Finds the place by number. With 101, 103 and 105, an annotation changing from 103 to 102 has
    // been removed above; 101 is passed, 105 compares greater, and the entry goes in at index 1.
    for (int i = 0; i < m_roomNumbers.length(); ++i)
    {
        if (m_roomNumbers[i].m_strRoomNumber == info.m_strRoomNumber)
        {
            // Another annotation already holds this number. The new one takes over its entry, so a
            // number never appears twice.
            m_roomNumbers[i] = info;
            return;
        }
        if (m_roomNumbers[i].m_strRoomNumber.Compare(info.m_strRoomNumber) > 0)
        {
            m_roomNumbers.insertAt(i, info);
            return;
        }
    }
    // Reached when the list is empty or each number in it sorts before the new one.
    m_roomNumbers.append(info);
}

void DocData::RemoveRoomNumberInfo(RoomNumberInfo& info)
{
    if (info.m_annotationId.isNull() || !info.m_annotationId.isValid())
        return;
    for (int i = 0; i < m_roomNumbers.length(); ++i)
    {
        // Matched by annotation alone, so the entry is found even if the number in info differs
        // from the stored one. One removal is enough, as AddRoomNumberInfo keeps a single entry
        // per annotation.
        if (m_roomNumbers[i].m_annotationId == info.m_annotationId)
        {
            m_roomNumbers.removeAt(i);
            return;
        }
    }
}

bool DocData::GetRoomNumberInfo(const CString& number, RoomNumberInfo& info) const
{
    // An empty number finds nothing, even if an entry without a number is stored. On false, info
    // is left as the caller passed it.
    if (number.IsEmpty())
        return false;
    for (int i = 0; i < m_roomNumbers.length(); ++i)
    {
        if (m_roomNumbers[i].m_strRoomNumber == number)
        {
            info = m_roomNumbers[i];
            return true;
        }
    }
    return false;
}

bool DocData::GetBatchStatusDisplay(const CString& name, BatchStatusDisplay& display) const
{
    for (int i = 0; i < m_batchStatusDisplays.length(); ++i)
    {
        // The name must match exactly. When none does, display keeps what the caller had in it.
        if (m_batchStatusDisplays[i].m_strName == name)
        {
            display = m_batchStatusDisplays[i];
            return true;
        }
    }
    return false;
}

void DocData::SetBatchStatusDisplay(const CString& name, const BatchStatusDisplay& display)
{
    // The entry is later found by its own m_strName, so a display carrying a different name from
    // the one given is ignored.
    if (display.m_strName != name)
        return;
    for (int i = 0; i < m_batchStatusDisplays.length(); ++i)
    {
        if (m_batchStatusDisplays[i].m_strName == name)
        {
            m_batchStatusDisplays[i] = display;
            return;
        }
    }
    m_batchStatusDisplays.append(display);
}

// --- the registry ------------------------------------------------------------------------------------------

// Adds itself to the host's event object, when the host has one, so that a drawing's data goes with it.
DocDataManager::DocDataManager()
{
    if (gpManager == nullptr)
        gpManager = this;
    if (AcRxEvent* events = acrxEvent)
    {
        events->addReactor(this);
        // Remembered so that the destructor removes the reactor only if it was added.
        m_bAddedToHost = true;
    }
}

// Leaves the host's event object whatever the host application is called: a reactor of an unloaded module
// must never be called again.
DocDataManager::~DocDataManager()
{
    if (m_bAddedToHost)
    {
        // The host's event object is looked up again and tested, since it may already be gone at
        // teardown.
        if (AcRxEvent* events = acrxEvent)
            events->removeReactor(this);
        m_bAddedToHost = false;
    }
    // Deletes the data of drawings that were not closed before the manager goes. The map holds
    // plain pointers, so clearing it alone would free nothing.
    for (auto& entry : m_docData)
        delete entry.second;
    m_docData.clear();
    if (gpManager == this)
        gpManager = nullptr;
}

DocDataManager* DocDataManager::Instance()
{
    return gpManager;
}

DocData* DocDataManager::docData(AcDbDatabase* database)
{
    // Resolved before the lookup, so a null argument and the working database's own pointer reach
    // the same entry.
    if (database == nullptr)
        database = acdbHostApplicationServices()->workingDatabase();
    auto found = m_docData.find(database);
    if (found != m_docData.end())
        return found->second;
    // Allocated separately, so the pointer given to callers stays good when the map grows. It ends
    // with the drawing and must not be kept beyond that.
    DocData* data = new DocData(database);
    m_docData.emplace(database, data);
    return data;
}

// The host calls this while the database still exists, which the DocData destructor needs in order
// to take its reactor off it.
void DocDataManager::databaseToBeDestroyed(AcDbDatabase* database)
{
    auto found = m_docData.find(database);
    if (found == m_docData.end())
        return;
    DocData* data = found->second;
    // Taken out of the map before it is deleted, so no lookup made during the destructor can
    // return the half-destroyed object.
    m_docData.erase(found);
    delete data;
}
