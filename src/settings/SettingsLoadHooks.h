// SettingsLoadHooks: what reading a drawing's settings needs from the per-drawing data and the global event
// reactor, which are built above the settings: the drawing's connection graph, the next item number of the
// working drawing, the working drawing's settings, and the post-load work to schedule for drawings filed by
// older versions. The per-drawing data installs its implementation when the module loads; without one the
// connection list is read and dropped, no work is scheduled and the next item number is 1.
#pragma once

#include "rx/adesk.h"

class AcDbDatabase;
class EntitySystem;
class TKVRDrawingSettings;

class SettingsLoadHooks
{
public:
    virtual ~SettingsLoadHooks() = default;

    // The drawing's connection graph, created on first use; null when there is none to fill.
    virtual EntitySystem* GetEntitySystem(AcDbDatabase* database) = 0;
    // The working copy of the working drawing's settings, created if needed; null when there is none.
    virtual TKVRDrawingSettings* GetWorkingDrawingSettings() = 0;
    // The next item number of the working drawing's settings.
    virtual Adesk::UInt32 NextItemNumber() = 0;
    // Post-load work once the drawing's initial open completes.
    virtual void AddConnectionRebuildDatabase(AcDbDatabase* database) = 0;
    virtual void AddItemNumberInitDatabase(AcDbDatabase* database) = 0;
    virtual void AddItemNumberUpgradeDatabase(AcDbDatabase* database) = 0;

    // The installed hooks, null when none.
    static SettingsLoadHooks* Get();
    static void Set(SettingsLoadHooks* hooks);
};
