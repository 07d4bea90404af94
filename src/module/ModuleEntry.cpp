// The module instance handle and the class table walked by start-up and shut-down.
#include "module/ModuleEntry.h"

#include "annotation/TKVRLeader.h"
#include "annotation/TKVRMLeader.h"
#include "annotation/TKVRMText.h"
#include "settings/TKVRDrawingSettings.h"
#include "part/TKVREntity.h"
#include "spool/TKVRHLRView.h"
#include "win/WinModule.h"

#include <array>

namespace
{
// Any address inside this module identifies it; the handle is taken when the module is mapped, as the
// platform's library entry routine would.
HINSTANCE ModuleOfThisCode()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&GetModuleInstanceHandle), &module);
    return module;
}

const HINSTANCE g_hModuleInstance = ModuleOfThisCode();

std::array<ClassEntry, 6> g_classTable{{
    {&TKVRDrawingSettings::desc, static_cast<void (*)()>(&TKVRDrawingSettings::rxInit), false,
     &TKVRDrawingSettings::gpDesc},
    {&TKVREntity::desc, static_cast<void (*)()>(&TKVREntity::rxInit), false, &TKVREntity::gpDesc},
    {&TKVRMText::desc, static_cast<void (*)()>(&TKVRMText::rxInit), false, &TKVRMText::gpDesc},
    {&TKVRMLeader::desc, static_cast<void (*)()>(&TKVRMLeader::rxInit), false, &TKVRMLeader::gpDesc},
    {&TKVRHLRView::desc, static_cast<void (*)()>(&TKVRHLRView::rxInit), false, &TKVRHLRView::gpDesc},
    {&TKVRLeader::desc, static_cast<void (*)()>(&TKVRLeader::rxInit), false, &TKVRLeader::gpDesc},
}};

// Deletes entry's class after every registered entry whose class derives directly from it.
void UnregisterEntry(ClassEntry& entry)
{
    AcRxClass* entryClass = entry.desc();
    for (ClassEntry& other : g_classTable)
    {
        if (&other == &entry || !other.registered || other.desc == nullptr)
            continue;
        const AcRxClass* otherClass = other.desc();
        if (otherClass != nullptr && otherClass->myParent() == entryClass)
            UnregisterEntry(other);
    }
    if (entryClass != nullptr)
        deleteAcRxClass(entryClass);
    entry.registered = false;
    if (entry.cachedDesc != nullptr)
        *entry.cachedDesc = nullptr;
}
} // namespace

HINSTANCE GetModuleInstanceHandle()
{
    return g_hModuleInstance;
}

int RegisterModuleClasses()
{
    int count = 0;
    for (ClassEntry& entry : g_classTable)
    {
        if (entry.rxInit == nullptr)
            continue;
        entry.rxInit();
        entry.registered = true;
        ++count;
    }
    if (count > 0)
        acrxBuildClassHierarchy();
    return count;
}

void UnregisterModuleClasses()
{
    for (ClassEntry& entry : g_classTable)
    {
        if (entry.registered)
            UnregisterEntry(entry);
    }
}
