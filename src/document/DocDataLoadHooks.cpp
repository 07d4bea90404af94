// The settings-load hooks answered by the per-drawing data and the global event reactor, and the display
// look-up of the display overrides.
#include "document/DocDataLoadHooks.h"

#include "document/DocData.h"
#include "document/EventReactor.h"
#include "geometry/SetDisplayOverride.h"
#include "settings/TKVRDrawingSettings.h"

namespace
{
// Static storage keeps the address given to SettingsLoadHooks valid while the module is mapped;
// Remove compares against this same address.
DocDataLoadHooks g_docDataLoadHooks;
} // namespace

EntitySystem* DocDataLoadHooks::GetEntitySystem(AcDbDatabase* database)
{
    return DocData::GetDocData(database)->GetEntitySystem();
}

TKVRDrawingSettings* DocDataLoadHooks::GetWorkingDrawingSettings()
{
    // Unlike NextItemNumber below, this makes the working copy when there is none yet.
    return DocData::GetDocData(nullptr)->GetDrawingSettings(false);
}

Adesk::UInt32 DocDataLoadHooks::NextItemNumber()
{
    const TKVRDrawingSettings* copy = DocData::GetDocData(nullptr)->ExistingDrawingSettings();
    return copy == nullptr ? 1 : copy->NextItemNumber();
}

void DocDataLoadHooks::AddConnectionRebuildDatabase(AcDbDatabase* database)
{
    // The database waits in the reactor's list until initialDwgFileOpenComplete takes it off and
    // audits the connectors of the parts read.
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
    // When its turn comes, this step also saves the working copy into the drawing; the init step
    // above changes only the copy.
    if (EventReactor* reactor = TKVRDrawingSettings::gpEventReactor)
        reactor->AddItemNumberUpgradeDatabase(database);
}

bool DocDataLoadHooks::LookUpDisplay(AcDbDatabase* database, const CString& key, DisplayDetails& record,
                                     bool& batchStatusDisplay, bool& plotCommandActive)
{
    DocData* current = DocData::GetDocData(nullptr);
    DocData* chosen = current;
    TKVRDrawingSettings* settings = current != nullptr ? current->GetDrawingSettings(false) : nullptr;
    // The current drawing's display records rule every drawing only when its settings say so.
    if (settings == nullptr || settings->m_strText1.IsEmpty() || !settings->m_bDisplaySettings)
    {
        // The drawing switches together with its settings, so the batch-status flag below comes
        // from the same drawing as the display record. With a null database this is the working
        // drawing again.
        chosen = DocData::GetDocData(database);
        settings = chosen != nullptr ? chosen->GetDrawingSettings(false) : nullptr;
    }
    batchStatusDisplay = chosen != nullptr && chosen->m_bBatchStatusDisplay;
    // Read from current even after the fallback. Both flags are set before the look-up, so the
    // caller gets them even when the answer is false.
    plotCommandActive = current != nullptr && current->IsPlotCommandActive();
    const DisplayDetails* found =
        settings != nullptr ? settings->GetDisplayDetails(key, false, nullptr) : nullptr;
    if (found == nullptr)
        return false;
    // Copied only on success; without a match the caller's record keeps what it held.
    record = *found;
    return true;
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
    // Tested apart from the hooks above, so either one is withdrawn even if the other has been
    // replaced.
    if (SetDisplayOverride::m_pfnLookup == &LookUpDisplay)
        SetDisplayOverride::m_pfnLookup = nullptr;
}
