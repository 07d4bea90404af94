// What differs between the deliverables: one profile per host release, linked into that release's .dbx.
// Module code asks the profile; nothing tests a preprocessor symbol.
#pragma once

struct ReleaseProfile
{
    const wchar_t* deliverableName;
    // Registration values of the custom classes: the host release's drawing version and maintenance release.
    int drawingVersion;
    int maintenanceRelease;
    // Release-24 builds load the host's geometry-object module at start-up.
    bool loadsGeometryObjectModule;
    // The newest host release row checked when choosing the hidden-line module ("R24.3" ...).
    const wchar_t* newestReleaseRecognised;
    // Whether the static class-name accessors of the registered classes are exported.
    bool exportsClassName;
    // The hidden-line module this build imports from and unloads at shut-down.
    const wchar_t* hiddenLineModule;
    // Start-up banner printed on the command line.
    const wchar_t* banner;
    // Release-21 debug-build additions (part explode override, modeler DXF dump).
    bool debugAdditions;
};

const ReleaseProfile& GetReleaseProfile();
