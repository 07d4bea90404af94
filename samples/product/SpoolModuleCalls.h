// The module's operations the spool sheet calls that are not virtual (the drawing's settings, its spools, a
// view definition, balloons and the parts list), reached through the module's plain C entry points
// (module/ProductEntryPoints.h). The product stand-in, loaded beside whichever deliverable cadhost loaded,
// looks them up by their names in that deliverable (Bind); a program linked with the module starts bound to
// the module's own functions (SpoolModuleCallsLinked.cpp). Everything else the sheet calls is virtual or
// inline and needs neither.
#pragma once

#include "module/ProductEntryPoints.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "mfc/CArray.h"
#include "mfc/CString.h"

namespace SpoolModuleCalls
{
struct EntryPoints
{
    decltype(&DorvantixStoredSettingsId) storedSettingsId = nullptr;
    decltype(&DorvantixWorkingSettings) workingSettings = nullptr;
    decltype(&DorvantixWriteSettings) writeSettings = nullptr;
    decltype(&DorvantixSpoolNamed) spoolNamed = nullptr;
    decltype(&DorvantixTakeSpool) takeSpool = nullptr;
    decltype(&DorvantixSpoolNames) spoolNames = nullptr;
    decltype(&DorvantixNewSpoolView) newView = nullptr;
    decltype(&DorvantixInsertSpoolBalloons) insertBalloons = nullptr;
    decltype(&DorvantixInsertPartsList) insertPartsList = nullptr;
    decltype(&DorvantixSpoolErrorMessage) errorMessage = nullptr;
};

// The entry points before any Bind: the module's own functions in a program linked with the module
// (SpoolModuleCallsLinked.cpp), none in the loaded stand-in (SpoolModuleCallsLoaded.cpp).
EntryPoints InitialEntryPoints();

// Looks the entry points up by their names in the loaded deliverable (its dlopen handle); false when one is
// missing, and then none is used. Null puts the initial ones back.
bool Bind(void* deliverable);
// False, with the reason, when the module's operations cannot be reached.
bool Available(CString& reason);

// The drawing's settings object, without making one; null when the drawing has none.
AcDbObjectId StoredSettingsId(AcDbDatabase* database);
// The drawing's working copy of its settings.
TKVRDrawingSettings* WorkingSettings(AcDbDatabase* database);
// Copies the working copy into the drawing's settings object, where the drawing keeps it; false when the
// object cannot be opened for write.
bool WriteSettings(AcDbDatabase* database, TKVRDrawingSettings* working);
// The spool of the name (made when create is set); null for a name the settings refuse.
SpoolDetails* SpoolNamed(TKVRDrawingSettings* settings, const CString& name, bool create);
// Takes the spool of the name out of the settings: the caller owns it then (delete it through its virtual
// destructor); false when there is none.
bool TakeSpool(TKVRDrawingSettings* settings, const CString& name);
// The names of the settings' spools, in their order.
CStringArray SpoolNames(const TKVRDrawingSettings* settings);
// A new view definition (delete it through its virtual destructor).
Dorvantix::Spool::View* NewView();
// Balloons of the spool's listed parts on the view's sheet, registered with the view entity (open for write).
bool InsertBalloons(SpoolDetails* spool, Dorvantix::Spool::View* view, TKVRHLRView* entity);
// The spool's parts list on the view's sheet, placed by the matrix; null when nothing was placed.
AcDbObjectId InsertPartsList(SpoolDetails* spool, Dorvantix::Spool::View* view, TKVRHLRView* entity,
                             const AcGeMatrix3d& placement);
// The message of a spool error status.
CString SpoolErrorMessage(int status);
} // namespace SpoolModuleCalls
