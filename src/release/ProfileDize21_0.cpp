// Release profile of the Dorvantix.Dize21.Draft.Enabler deliverable.
#include "release/ReleaseProfile.h"

// Defines the same function as the other profile source, so a module can link only one of the two;
// callers share a single constant object initialised on first use.
const ReleaseProfile& GetReleaseProfile()
{
    static const ReleaseProfile profile{
        .deliverableName = L"Dorvantix.Dize21.Draft.Enabler",
        .drawingVersion = 31,
        .maintenanceRelease = 125,
        .loadsGeometryObjectModule = false,
        .newestReleaseRecognised = L"R24.2",
        .exportsClassName = false,
        .hiddenLineModule = L"AsdkHlrApi21.dbx",
        .banner = L"\nDorvantix Draft Debug loaded.\n",
        .debugAdditions = true,
    };
    return profile;
}
