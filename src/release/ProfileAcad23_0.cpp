// Release profile of the Dorvantix.Acad23.Draft.Enabler deliverable.
#include "release/ReleaseProfile.h"

// Supplies this deliverable's settings as one constant object, built on the first call and shared
// by later ones, so the returned reference stays valid until the module's statics are destroyed.
const ReleaseProfile& GetReleaseProfile()
{
    static const ReleaseProfile profile{
        .deliverableName = L"Dorvantix.Acad23.Draft.Enabler",
        .drawingVersion = 33,
        .maintenanceRelease = 55,
        .loadsGeometryObjectModule = false,
        .newestReleaseRecognised = L"R24.0",
        .exportsClassName = false,
        .hiddenLineModule = L"AsdkHlrApi23.dbx",
        .banner = L"\nDorvantix Draft loaded.\n",
        .debugAdditions = false,
    };
    return profile;
}
