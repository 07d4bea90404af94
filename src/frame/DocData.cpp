// DocData and DocDataManager. Interim bodies: one DocData per drawing with its connection graph and the
// defaults of every pass-through, until the working copy and the reactors land.
#include "frame/DocData.h"

#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"

// Keeps one DocData for each database and, through it, that drawing's EntitySystem. The static
// accessors take a database, find the registered manager or fall back to a static one, and let
// docData() look the entry up or create it; the EntitySystem follows on the first request for it.
// The manager's map owns the DocData objects, and each of those owns its EntitySystem, so pointers
// handed out hold only until databaseToBeDestroyed() or the manager's destructor runs. The part
// ids are plain state: AuditConnectors() stores them and GetTKVREntityIds() gives them back.
int DocData::m_iCountReadDrawingSettings = 0;
int DocData::m_iCountWriteDrawingSettings = 0;

namespace
{
// The manager that Instance() returns. It is set by the first constructor that finds it null and
// cleared by that same object's destructor; nothing is owned through it.
DocDataManager* gpManager = nullptr;
}

DocData::DocData(AcDbDatabase* database) : m_pDatabase(database) {}

DocData::~DocData()
{
    // Deleting null does nothing, so a DocData whose graph was never asked for needs no test here.
    delete m_pEntitySystem;
    m_pEntitySystem = nullptr;
}

DocData* DocData::GetDocData(AcDbDatabase* database)
{
    DocDataManager* manager = DocDataManager::Instance();
    if (manager == nullptr)
    {
        // Built only when a call first finds no manager. Its constructor registers it, so later
        // calls get it from Instance(), and a manager constructed afterwards does not take its
        // place.
        static DocDataManager fallback;
        manager = &fallback;
    }
    return manager->docData(database);
}

TKVRDatabaseReactor* DocData::GetDatabaseReactor()
{
    return nullptr;
}

EntitySystem* DocData::GetEntitySystem()
{
    // Built on the first request; later calls return the same object, which stays owned by this
    // DocData and must not be deleted by the caller.
    if (m_pEntitySystem == nullptr)
        m_pEntitySystem = new EntitySystem(m_pDatabase);
    return m_pEntitySystem;
}

EntitySystem* EntitySystem::GetEntitySystem(AcDbDatabase* database)
{
    // A null database is accepted, because docData() replaces it with the working database.
    return DocData::GetDocData(database)->GetEntitySystem();
}

TKVRDrawingSettings* DocData::GetDrawingSettings(bool)
{
    return nullptr;
}
bool DocData::SaveDrawingSettings()
{
    return false;
}
void DocData::SetDrawingSettingsData(const TKVRDrawingSettings*) {}
void DocData::SetDrawingSettings(double, bool, const TKVRDrawingSettings::UnitSystem&, const CString&,
                                 const TKVRDrawingSettings::ProxyGraphicsMode&, bool, bool, bool, bool)
{
}
void DocData::SetAnnotationDrawingSettings(bool, bool, bool, bool, bool, bool, bool, bool, bool, bool, bool,
                                           double, bool, bool, int, int)
{
}
void DocData::SetConstructionStandardDrawingSettings(const CString&, const CString&, const CString&,
                                                     const CString&, const CString&, const CString&)
{
}
void DocData::SetUtilitiesDrawingSettings(bool, const AcArray<Interference>&, const AcArray<Interference>&) {}
bool DocData::AutomaticItemNumbering()
{
    return true;
}
void DocData::SetAutomaticItemNumbering(bool) {}
bool DocData::UniqueNumberPerPart()
{
    return false;
}
void DocData::SetUniqueNumberPerPart(bool) {}
Adesk::UInt32 DocData::NextItemNumber()
{
    return 1;
}
void DocData::SetNextItemNumber(Adesk::UInt32) {}
CString DocData::NextItemPrefix()
{
    return CString();
}
CString DocData::NextItemSuffix()
{
    return CString();
}
void DocData::SetNextItemPrefix(const CString&) {}
void DocData::SetNextItemSuffix(const CString&) {}
Adesk::UInt32 DocData::TakeNextID(const AcDbObjectId&)
{
    return 0;
}
bool DocData::ItemNumberHasBatchedParts(const CString&)
{
    return false;
}
void DocData::RenumberItems(const CString&, const AcDbObjectId&) {}
CString DocData::GetItemNumber(const TKVREntity*, Adesk::UInt32& count)
{
    // The count is written even though the number is empty, so a caller's uninitialised variable
    // gets a defined value.
    count = 0;
    return CString();
}
void DocData::EntityErased(const TKVREntity*) {}
void DocData::EntityModified(TKVREntity*) {}
AcDbObjectIdArray DocData::GetEntityIdsForItemNumber(const CString&)
{
    return AcDbObjectIdArray();
}
void DocData::GetTKVREntityIds(AcDbObjectIdArray& ids) const
{
    ids = m_partIds;
}
void DocData::UpdateTKVREntityId(const AcDbObjectId&) {}
void DocData::AuditConnectors(const AcDbObjectIdArray& ids)
{
    // Replaces the whole list instead of adding to it: after a call with A and B and then one with
    // C, GetTKVREntityIds() gives only C.
    m_partIds = ids;
}
void DocData::AddRoomNumberInfo(RoomNumberInfo&) {}
void DocData::RemoveRoomNumberInfo(RoomNumberInfo&) {}
bool DocData::GetRoomNumberInfo(const CString&, RoomNumberInfo&) const
{
    return false;
}
bool DocData::GetBatchStatusDisplay(const CString&, BatchStatusDisplay&) const
{
    return false;
}
void DocData::SetBatchStatusDisplay(const CString&, const BatchStatusDisplay&) {}
bool DocData::ReadDrawingSettings(bool& created)
{
    created = false;
    return false;
}
bool DocData::WriteDrawingSettings()
{
    return false;
}

DocDataManager::DocDataManager()
{
    // The first manager stays registered; a later one still works as an object but is not reached
    // through Instance().
    if (gpManager == nullptr)
        gpManager = this;
}

DocDataManager::~DocDataManager()
{
    // The map holds raw pointers, so the objects have to be deleted before clear() drops the last
    // reference to them.
    for (auto& entry : m_docData)
        delete entry.second;
    m_docData.clear();
    // A manager that was never registered must leave the registered one in place.
    if (gpManager == this)
        gpManager = nullptr;
}

DocDataManager* DocDataManager::Instance()
{
    return gpManager;
}

DocData* DocDataManager::docData(AcDbDatabase* database)
{
    // Done before the lookup, so a null argument and the working database itself share one entry.
    if (database == nullptr)
        database = acdbHostApplicationServices()->workingDatabase();
    auto found = m_docData.find(database);
    if (found != m_docData.end())
        return found->second;
    DocData* data = new DocData(database);
    m_docData.emplace(database, data);
    return data;
}

void DocDataManager::databaseToBeDestroyed(AcDbDatabase* database)
{
    // Looks the entry up directly, since docData() would create one for a database that is going
    // away.
    auto found = m_docData.find(database);
    if (found == m_docData.end())
        return;
    // Deleted while the iterator is still valid. The erase that follows also keeps a later
    // database at the same address from finding this entry.
    delete found->second;
    m_docData.erase(found);
}
