// The settings-load hooks answered by the per-drawing data and the global event reactor, and the display
// records the drawing code's scoped display overrides look their keys up in.
#include "document/DocDataLoadHooks.h"

#include "document/DocData.h"
#include "document/EventReactor.h"
#include "geometry/SetDisplayOverride.h"
#include "settings/TKVRDrawingSettings.h"

namespace
{
DocDataLoadHooks g_docDataLoadHooks;

// The current drawing's settings rule unless they are an empty copy or keep no display settings; then
// those of the drawing being drawn.
bool LookUpDisplay(AcDbDatabase* database, const CString& key, DisplayDetails& record,
                   bool& batchStatusDisplay, bool& plotCommandActive)
{
    DocData* current = DocData::GetDocData(nullptr);
    DocData* chosen = current;
    const TKVRDrawingSettings* settings = current->GetDrawingSettings(false);
    if (settings == nullptr || settings->m_strText1.IsEmpty() || !settings->m_bDisplaySettings)
        chosen = DocData::GetDocData(database);
    batchStatusDisplay = chosen->m_bBatchStatusDisplay;
    plotCommandActive = current->IsPlotCommandActive();
    TKVRDrawingSettings* chosenSettings = chosen->GetDrawingSettings(false);
    const DisplayDetails* found =
        chosenSettings == nullptr ? nullptr : chosenSettings->GetDisplayDetails(key, false);
    if (found == nullptr)
        return false;
    record = *found;
    return true;
}
} // namespace

EntitySystem* DocDataLoadHooks::GetEntitySystem(AcDbDatabase* database)
{
    return DocData::GetDocData(database)->GetEntitySystem();
}

TKVRDrawingSettings* DocDataLoadHooks::GetWorkingDrawingSettings()
{
    return DocData::GetDocData(nullptr)->GetDrawingSettings(false);
}

Adesk::UInt32 DocDataLoadHooks::NextItemNumber()
{
    const TKVRDrawingSettings* copy = DocData::GetDocData(nullptr)->m_pDrawingSettings;
    return copy == nullptr ? 1 : copy->NextItemNumber();
}

void DocDataLoadHooks::AddConnectionRebuildDatabase(AcDbDatabase* database)
{
    if (EventReactor* reactor = TKVRDrawingSettings::gpEventReactor)
        reactor->AddConnectionRebuildDatabase(database);
}

void DocDataLoadHooks::AddItemNumberInitDatabase(AcDbDatabase* database)
{
    if (EventReactor* reactor = TKVRDrawingSettings::gpEventReactor)
        reactor->AddItemNumberInitDatabase(database);
}

void DocDataLoadHooks::AddItemNumberUpgradeDatabase(AcDbDatabase* database)
{
    if (EventReactor* reactor = TKVRDrawingSettings::gpEventReactor)
        reactor->AddItemNumberUpgradeDatabase(database);
}

void DocDataLoadHooks::Install()
{
    SettingsLoadHooks::Set(&g_docDataLoadHooks);
    SetDisplayOverride::m_pfnLookup = &LookUpDisplay;
}

void DocDataLoadHooks::Remove()
{
    if (SettingsLoadHooks::Get() == &g_docDataLoadHooks)
        SettingsLoadHooks::Set(nullptr);
    if (SetDisplayOverride::m_pfnLookup == &LookUpDisplay)
        SetDisplayOverride::m_pfnLookup = nullptr;
}
