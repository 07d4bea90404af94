// The module's entry: the host's load entry point, the module instance handle and the table of the classes
// the module registers with the host.
#pragma once

#include "rx/AcRxClass.h"
#include "win/WinTypes.h"

// The instance handle of this module, stored when the module is mapped.
HINSTANCE GetModuleInstanceHandle();

// One slot of the module's class table: the class's descriptor accessor, its initialiser, and whether
// start-up registered it.
struct ClassEntry
{
    AcRxClass* (*desc)();
    void (*rxInit)();
    bool registered;
    // The class's cached descriptor, cleared when shut-down deletes the class so that nothing keeps a pointer
    // to a deleted descriptor.
    AcRxClass** cachedDesc;
};

// Registers every class of the table in order and builds the class hierarchy; answers how many were
// registered.
int RegisterModuleClasses();
// Deletes every registered class of the table, subclasses first.
void UnregisterModuleClasses();
