// Settings-load hooks for tests: record the post-load work scheduled while reading, and hand out a
// connection graph, working settings and next item number of the test's choosing. Installed while the object
// lives.
#pragma once

#include "connectivity/EntitySystem.h"
#include "settings/SettingsLoadHooks.h"

#include <vector>

class RecordingLoadHooks : public SettingsLoadHooks
{
public:
    RecordingLoadHooks() { SettingsLoadHooks::Set(this); }
    ~RecordingLoadHooks() override { SettingsLoadHooks::Set(nullptr); }

    EntitySystem* GetEntitySystem(AcDbDatabase*) override { return &m_graph; }
    TKVRDrawingSettings* GetWorkingDrawingSettings() override { return m_pWorkingSettings; }
    Adesk::UInt32 NextItemNumber() override { return m_nextItemNumber; }
    void AddConnectionRebuildDatabase(AcDbDatabase* database) override { m_rebuild.push_back(database); }
    void AddItemNumberInitDatabase(AcDbDatabase* database) override { m_itemInit.push_back(database); }
    void AddItemNumberUpgradeDatabase(AcDbDatabase* database) override { m_itemUpgrade.push_back(database); }

    EntitySystem m_graph;
    TKVRDrawingSettings* m_pWorkingSettings = nullptr;
    Adesk::UInt32 m_nextItemNumber = 77;
    std::vector<AcDbDatabase*> m_rebuild;
    std::vector<AcDbDatabase*> m_itemInit;
    std::vector<AcDbDatabase*> m_itemUpgrade;
};
