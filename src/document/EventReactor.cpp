// The global event reactor, the saving list, and the module-wide reactors built when the module is mapped.
#include "document/EventReactor.h"

#include "connectivity/EntitySystem.h"
#include "document/DocData.h"
#include "settings/TKVRDrawingSettings.h"

#include <vector>

EventReactor* TKVRDrawingSettings::gpEventReactor = nullptr;

namespace
{
// The drawings between beginSave and saveComplete or abortSave. Declared first of the module-wide objects so
// that it outlives the reactors that read it.
std::vector<const AcDbDatabase*> g_savingList;

// The module-wide reactors, built when the module is mapped in this order and destroyed in reverse: the
// per-drawing data's registry, then the global event reactor. Each leaves the host when destroyed, so that an
// unloaded module leaves nothing behind.
DocDataManager g_docDataManager;

struct GlobalEventReactor
{
    GlobalEventReactor() { TKVRDrawingSettings::gpEventReactor = new EventReactor(); }
    ~GlobalEventReactor()
    {
        delete TKVRDrawingSettings::gpEventReactor;
        TKVRDrawingSettings::gpEventReactor = nullptr;
    }
    GlobalEventReactor(const GlobalEventReactor&) = delete;
    GlobalEventReactor& operator=(const GlobalEventReactor&) = delete;
};
GlobalEventReactor g_globalEventReactor;

// Runs one completion step on every item-number record of the drawing's working copy (nothing is written to
// the drawing here).
void CompleteItemNumberRecords(DocData* data, void (ItemNumberInfo::*step)())
{
    TKVRDrawingSettings* copy = data->GetDrawingSettings(false);
    if (copy == nullptr)
        return;
    AcArray<ItemNumberInfo>& records = copy->GetItemNumberInfoArrayWrite();
    for (int i = 0; i < records.length(); ++i)
        (records[i].*step)();
}

bool IsSaving(const AcDbDatabase* database)
{
    for (const AcDbDatabase* saving : g_savingList)
    {
        if (saving == database)
            return true;
    }
    return false;
}

void StopSaving(const AcDbDatabase* database)
{
    std::erase(g_savingList, database);
}
} // namespace

bool IsDatabaseBeingSaved(const AcDbDatabase* database)
{
    return database != nullptr && IsSaving(database);
}

EventReactor::EventReactor()
{
    if (AcRxEvent* events = acrxEvent)
    {
        events->addReactor(this);
        m_bAddedToHost = true;
    }
}

EventReactor::~EventReactor()
{
    if (!m_bAddedToHost)
        return;
    if (AcRxEvent* events = acrxEvent)
        events->removeReactor(this);
    m_bAddedToHost = false;
}

void EventReactor::AddOnce(DatabaseList& list, AcDbDatabase* database)
{
    if (database != nullptr && !list.contains(database))
        list.append(database);
}

bool EventReactor::Take(DatabaseList& list, AcDbDatabase* database)
{
    return list.remove(database);
}

void EventReactor::AddConnectionRebuildDatabase(AcDbDatabase* database)
{
    AddOnce(m_connectionRebuild, database);
}

void EventReactor::AddItemNumberInitDatabase(AcDbDatabase* database)
{
    AddOnce(m_itemNumberInit, database);
}

void EventReactor::AddItemNumberUpgradeDatabase(AcDbDatabase* database)
{
    AddOnce(m_itemNumberUpgrade, database);
}

bool EventReactor::IsConnectionRebuildPending(const AcDbDatabase* database) const
{
    return m_connectionRebuild.contains(const_cast<AcDbDatabase*>(database));
}

void EventReactor::dwgFileOpened(AcDbDatabase* database, ACHAR*)
{
    if (database != nullptr)
        DocData::GetDocData(database)->TakeDrawingInputsAsRead();
}

// Drawings filed before their connections were kept with the settings get their graph rebuilt from the parts
// read; item-number records of older versions get their new members.
void EventReactor::initialDwgFileOpenComplete(AcDbDatabase* database)
{
    if (database == nullptr)
        return;
    DocData* data = DocData::GetDocData(database);
    if (Take(m_connectionRebuild, database) && data->GetEntitySystem() != nullptr)
    {
        AcDbObjectIdArray parts;
        data->GetTKVREntityIds(parts);
        data->AuditConnectors(parts);
    }
    if (Take(m_itemNumberInit, database))
        CompleteItemNumberRecords(data, &ItemNumberInfo::InitializeNewMemberData);
    if (Take(m_itemNumberUpgrade, database))
    {
        CompleteItemNumberRecords(data, &ItemNumberInfo::InitializeNewMemberDataToVersion3);
        data->SaveDrawingSettings();
    }
}

void EventReactor::beginSave(AcDbDatabase* database, const ACHAR*)
{
    if (database == nullptr || IsSaving(database))
        return;
    DocData* data = DocData::GetDocData(database);
    data->SaveDrawingSettings();
    g_savingList.push_back(database);
    // Listed first: the parts whose graphics are marked here then close without changing anything else.
    data->RecordChangedGraphics();
}

void EventReactor::saveComplete(AcDbDatabase* database, const ACHAR*)
{
    StopSaving(database);
}

void EventReactor::abortSave(AcDbDatabase* database)
{
    StopSaving(database);
}

void EventReactor::databaseToBeDestroyed(AcDbDatabase* database)
{
    Take(m_connectionRebuild, database);
    Take(m_itemNumberInit, database);
    Take(m_itemNumberUpgrade, database);
    StopSaving(database);
}
