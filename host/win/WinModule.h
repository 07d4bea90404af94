// Module handles and module file names. A module's handle (HMODULE, HINSTANCE) is its load address, the
// same for every address inside it, so the dynamic linker, the module's DLL entry routine and
// GetModuleFileNameW agree on it without a table.
#pragma once

#include "win/WinTypes.h"

// The full path of the module (the .dbx or shared library file) as the system loaded it, or of the running
// program for a null handle. Paths are this system's, with '/' separators. Copies at most size - 1
// characters and a terminator; a path that does not fit is cut and the call answers size (the platform's
// truncation rule). Answers 0 for a handle that is not a loaded module.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
// Null name: the running program. Otherwise the loaded module whose file name (without folder) equals the
// name case-blind, with ".dll" / ".dbx" optional as on the platform; null when none is loaded.
HMODULE GetModuleHandleW(LPCWSTR moduleName);

// With GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, moduleName is an address inside the module wanted. Reference
// counts are not kept (the flag GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT is implied). FALSE when no
// module holds the address or the name is unknown.
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;
BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module);

#ifndef GetModuleFileName
#define GetModuleFileName GetModuleFileNameW
#define GetModuleHandle GetModuleHandleW
#endif

namespace cadhost
{
// The handle of the module that holds the address (code or data); null when no module holds it.
HMODULE ModuleHandleFromAddress(const void* address);
// The handle of a module loaded with dlopen (the dynamic linker's way from its dlopen handle to the module
// handle it passes to the module); null for a null or unknown handle.
HMODULE ModuleHandleFromLibrary(void* dlopenHandle);
} // namespace cadhost
