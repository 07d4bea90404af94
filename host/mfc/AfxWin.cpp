// AfxMessageBox and the extension-module hooks of the stand-in platform.
#include "mfc/AfxWin.h"

#include "win/HostSink.h"

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    const std::wstring caption = cadhost::HostSink::ApplicationName();
    // A null text is passed on as an empty one.
    return cadhost::HostSink::ShowMessageBox(text ? text : L"", caption, type);
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module)
{
    // A null handle leaves the state as it was.
    if (!module)
        return FALSE;
    state.hModule = module;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
    state.bInitialized = FALSE;
    state.hModule = nullptr;
}

// Copies the handle once: build this after AfxInitExtensionModule has set it; a later
// AfxTermExtensionModule does not clear m_hModule.
CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL) : m_hModule(state.hModule) {}
