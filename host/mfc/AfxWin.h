// The framework's application-level calls the module makes: AfxMessageBox, and the extension-module hooks
// of a module's DLL entry routine (which here only remember the module's handle: there are no resources).
#pragma once

#include "win/WinTypes.h"

// The caption is the application's name (cadhost::HostSink::ApplicationName); helpId is ignored.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);

struct AFX_EXTENSION_MODULE
{
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
};

// Marks the state initialised for the module; answers TRUE (FALSE for a null module handle).
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

// Joins a module's resources to the framework's resource chain; the chain is empty here.
class CDynLinkLibrary
{
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
    virtual ~CDynLinkLibrary() = default;
    HMODULE m_hModule = nullptr;
};

// The reasons a module's DLL entry routine is called with.
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;
