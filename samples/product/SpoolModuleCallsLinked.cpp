// A program linked with the module reaches the spool sheet's module calls through the module's own entry
// points, with nothing to look up.
#include "SpoolModuleCalls.h"

namespace SpoolModuleCalls
{
EntryPoints InitialEntryPoints()
{
    return {&DorvantixStoredSettingsId, &DorvantixWorkingSettings,     &DorvantixWriteSettings,
            &DorvantixSpoolNamed,       &DorvantixTakeSpool,           &DorvantixSpoolNames,
            &DorvantixNewSpoolView,     &DorvantixInsertSpoolBalloons, &DorvantixInsertPartsList,
            &DorvantixSpoolErrorMessage};
}
} // namespace SpoolModuleCalls
