// The settings-load hooks answered by the per-drawing data and the global event reactor.
#include "document/DocDataLoadHooks.h"

#include "document/DocData.h"
#include "document/EventReactor.h"
#include "settings/TKVRDrawingSettings.h"

namespace
{
DocDataLoadHooks g_docDataLoadHooks;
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
}

void DocDataLoadHooks::Remove()
{
    if (SettingsLoadHooks::Get() == &g_docDataLoadHooks)
        SettingsLoadHooks::Set(nullptr);
}
