// DocDataLoadHooks: the per-drawing data's answers to what reading a drawing's settings asks (its connection
// graph, the working drawing's settings and next item number, the post-load work to schedule) and to what a
// display override asks (the display record of a key). Installed by the module's start-up and removed by its
// shut-down.
#pragma once

#include "mfc/CString.h"
#include "settings/SettingsLoadHooks.h"

class DisplayDetails;

class DocDataLoadHooks : public SettingsLoadHooks
{
public:
    EntitySystem* GetEntitySystem(AcDbDatabase* database) override;
    TKVRDrawingSettings* GetWorkingDrawingSettings() override;
    // The working drawing's next item number when its working copy exists; 1 otherwise, since making the
    // copy while a drawing is being read would read a settings object that is not complete yet.
    Adesk::UInt32 NextItemNumber() override;
    // Handed to the global event reactor; nothing is scheduled without one.
    void AddConnectionRebuildDatabase(AcDbDatabase* database) override;
    void AddItemNumberInitDatabase(AcDbDatabase* database) override;
    void AddItemNumberUpgradeDatabase(AcDbDatabase* database) override;

    // The display record of key for a display override: from the current drawing's settings, unless their
    // first text is empty or their display settings are off, then from those of database; with the chosen
    // drawing's batch-status display flag and whether the current drawing's plot command runs. False when
    // there is no such record.
    static bool LookUpDisplay(AcDbDatabase* database, const CString& key, DisplayDetails& record,
                              bool& batchStatusDisplay, bool& plotCommandActive);

    // Installs the module's one instance and the display look-up, or removes them when they are the
    // installed ones.
    static void Install();
    static void Remove();
};
