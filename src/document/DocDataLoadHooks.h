// DocDataLoadHooks: the per-drawing data's answers to what reading a drawing's settings asks (its connection
// graph, the working drawing's settings and next item number, the post-load work to schedule), and the
// display-record look-up of the drawing code's display overrides. Installed by the module's start-up and
// removed by its shut-down.
#pragma once

#include "settings/SettingsLoadHooks.h"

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

    // Installs the module's one instance, or removes it when it is the installed one.
    static void Install();
    static void Remove();
};
