// Start-up helpers that place the module on the host machine: its own folder, the hidden-line module that
// matches the running host, and the module folder in every host profile's trusted paths.
#pragma once

#include "mfc/CString.h"

// Names the host's machine product root key is searched for when the hidden-line module is chosen: the host
// family whose releases are listed, the viewer family, and the two OEM forms.
inline constexpr const wchar_t* kHostFamilyKeyName = L"AutoCAD";
inline constexpr const wchar_t* kViewerFamilyKeyName = L"Navisworks";
inline constexpr const wchar_t* kOemHostKeyName = L"Dorvantix CAD";
inline constexpr const wchar_t* kOemFamilyKeyName = L"AutoCAD OEM";

// The module's own full file name cut at its last path separator; the whole name when it holds none.
CString GetModuleFolder();

// The hidden-line module for the host whose machine product root key is given, with the newest host release
// this build recognises ("R24.3" ...). Either the module name alone (an OEM host) or the module folder and
// the name.
CString GetHiddenLineModulePath(const CString& productRootKey, const CString& newestReleaseRecognised,
                                const CString& moduleFolder);
// The same for the running host and this build.
CString GetHiddenLineModulePath();

// Adds moduleFolder to the "TRUSTEDPATHS" value of every host profile under the user product root key.
void AddModuleFolderToTrustedPaths(const CString& userProductRootKey, const CString& moduleFolder);
// The same for the running host and this module.
void AddModuleFolderToTrustedPaths();
