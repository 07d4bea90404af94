// The spool sheet's non-virtual module calls through the module's plain C entry points (see
// SpoolModuleCalls.h).
#include "SpoolModuleCalls.h"

#include "ModuleLookUp.h"

namespace
{
// Keeps one table of the module's entry points and forwards each spool operation through it. Bind
// replaces the table as a whole, so after a failed look-up it holds no entry point at all. The
// forwarding functions call through it without a null check, so Available must have answered true
// first. They also turn the plain C signatures, with strings passed by address and results written
// through pointers, into ordinary arguments and return values.
SpoolModuleCalls::EntryPoints g_calls = SpoolModuleCalls::InitialEntryPoints();

// A pointer added to EntryPoints has to be tested here too, or its failed look-up goes unnoticed
// and its forwarder calls through null.
bool Complete(const SpoolModuleCalls::EntryPoints& calls)
{
    return calls.storedSettingsId != nullptr && calls.workingSettings != nullptr &&
           calls.writeSettings != nullptr && calls.spoolNamed != nullptr && calls.takeSpool != nullptr &&
           calls.spoolNames != nullptr && calls.newView != nullptr && calls.insertBalloons != nullptr &&
           calls.insertPartsList != nullptr && calls.errorMessage != nullptr;
}
} // namespace

namespace SpoolModuleCalls
{
bool Bind(void* deliverable)
{
    if (deliverable == nullptr)
    {
        g_calls = InitialEntryPoints();
        return Complete(g_calls);
    }
    EntryPoints calls;
    // The look-ups' results can be ignored: a missing name leaves its pointer null, which Complete
    // finds below.
    LookUpEntryPoint(deliverable, kStoredSettingsIdName, calls.storedSettingsId);
    LookUpEntryPoint(deliverable, kWorkingSettingsName, calls.workingSettings);
    LookUpEntryPoint(deliverable, kWriteSettingsName, calls.writeSettings);
    LookUpEntryPoint(deliverable, kSpoolNamedName, calls.spoolNamed);
    LookUpEntryPoint(deliverable, kTakeSpoolName, calls.takeSpool);
    LookUpEntryPoint(deliverable, kSpoolNamesName, calls.spoolNames);
    LookUpEntryPoint(deliverable, kNewSpoolViewName, calls.newView);
    LookUpEntryPoint(deliverable, kInsertSpoolBalloonsName, calls.insertBalloons);
    LookUpEntryPoint(deliverable, kInsertPartsListName, calls.insertPartsList);
    LookUpEntryPoint(deliverable, kSpoolErrorMessageName, calls.errorMessage);
    // With nine of the ten names found, the nine are dropped as well, along with any earlier
    // binding, and Bind returns false.
    g_calls = Complete(calls) ? calls : EntryPoints();
    return Complete(g_calls);
}

bool Available(CString& reason)
{
    if (Complete(g_calls))
        return true;
    reason = L"the loaded module offers no spool operations";
    return false;
}

AcDbObjectId StoredSettingsId(AcDbDatabase* database)
{
    AcDbObjectId id;
    g_calls.storedSettingsId(database, &id);
    return id;
}

TKVRDrawingSettings* WorkingSettings(AcDbDatabase* database)
{
    return g_calls.workingSettings(database);
}

bool WriteSettings(AcDbDatabase* database, TKVRDrawingSettings* working)
{
    return g_calls.writeSettings(database, working);
}

SpoolDetails* SpoolNamed(TKVRDrawingSettings* settings, const CString& name, bool create)
{
    return g_calls.spoolNamed(settings, &name, create);
}

bool TakeSpool(TKVRDrawingSettings* settings, const CString& name)
{
    return g_calls.takeSpool(settings, &name);
}

CStringArray SpoolNames(const TKVRDrawingSettings* settings)
{
    CStringArray names;
    g_calls.spoolNames(settings, &names);
    return names;
}

Dorvantix::Spool::View* NewView()
{
    return g_calls.newView();
}

bool InsertBalloons(SpoolDetails* spool, Dorvantix::Spool::View* view, TKVRHLRView* entity)
{
    return g_calls.insertBalloons(spool, view, entity);
}

AcDbObjectId InsertPartsList(SpoolDetails* spool, Dorvantix::Spool::View* view, TKVRHLRView* entity,
                             const AcGeMatrix3d& placement)
{
    // Starts null, so the caller gets a null id when the entry point writes none.
    AcDbObjectId id;
    g_calls.insertPartsList(spool, view, entity, &placement, &id);
    return id;
}

CString SpoolErrorMessage(int status)
{
    CString message;
    g_calls.errorMessage(status, &message);
    return message;
}
} // namespace SpoolModuleCalls
