// Release profile of the Dorvantix.Acad24.1.Draft.Enabler deliverable.
#include "release/ReleaseProfile.h"

// Returns a reference to one constant profile, built on the first call and kept until the module's
// statics are destroyed; linking this definition is what selects these values.
const ReleaseProfile& GetReleaseProfile()
{
    static const ReleaseProfile profile{
        .deliverableName = L"Dorvantix.Acad24.1.Draft.Enabler",
        .drawingVersion = 33,
        .maintenanceRelease = 197,
        .loadsGeometryObjectModule = true,
        .newestReleaseRecognised = L"R24.2",
        .exportsClassName = true,
        .hiddenLineModule = L"AsdkHlrApi24.dbx",
        .banner = L"\nDorvantix Draft loaded.\n",
        .debugAdditions = false,
    };
    return profile;
}
