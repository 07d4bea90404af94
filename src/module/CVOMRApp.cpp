// Start-up and shut-down of the module, in the order the host and the product rely on.
#include "module/CVOMRApp.h"

#include "document/DocDataLoadHooks.h"
#include "module/ModuleEntry.h"
#include "frame/ModuleFolder.h"
#include "module/ProxyDrawOverrule.h"
#include "release/ReleaseProfile.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acutads.h"

namespace
{
constexpr const ACHAR* kHiddenLineServiceName = L"ASDK_HLR_API_SERVICES";
constexpr const ACHAR* kGeometryObjectModule = L"AcGeomentObj.dbx";
constexpr const ACHAR* kModelerModule = L"AecModeler.dbx";

} // namespace

AcRx::AppRetCode CVOMRApp::OnInitApp(void* packet)
{
    m_hdllInstance = GetModuleInstanceHandle();
    // The framework unlocks the application and registers it as MDI-aware (both flags are set).
    AcRxDbxApp::OnInitApp(packet);
    RegisterServerComponents();

    RegisterModuleClasses();
    // Reading drawings from here on fills each drawing's own data; the per-drawing registry and the global
    // event reactor are already listening (built when the module was mapped).
    DocDataLoadHooks::Install();

    const ReleaseProfile& profile = GetReleaseProfile();
    if (profile.loadsGeometryObjectModule)
        acrxLoadModule(kGeometryObjectModule, false, false);

    const CString hiddenLinePath = GetHiddenLineModulePath();
    if (!acrxServiceIsRegistered(kHiddenLineServiceName))
        acrxLoadModule(hiddenLinePath.GetString(), false, true);
    acrxLoadModule(hiddenLinePath.GetString(), false, false);
    acrxLoadApp(hiddenLinePath.GetString(), false);

    // Whatever the registry step throws (the framework's own exception objects as well as standard ones),
    // start-up goes on.
    try
    {
        AddModuleFolderToTrustedPaths();
    }
    catch (...)
    {
        acutPrintf(L"\nDorvantix encountered a problem writing trusted path to registry.\n");
    }

    acutPrintf(L"%s", profile.banner);

    InstallProxyDrawOverrule();
    return AcRx::kRetOK;
}

AcRx::AppRetCode CVOMRApp::OnUnloadApp(void* packet)
{
    UnregisterModuleClasses();
    DocDataLoadHooks::Remove();
    acrxUnloadModule(kModelerModule, false);
    const ReleaseProfile& profile = GetReleaseProfile();
    acrxUnloadModule(profile.hiddenLineModule, false);
    acrxUnloadApp(profile.hiddenLineModule, false);
    // Nothing of the module may stay registered with the host once it is gone.
    RemoveProxyDrawOverrule();
    AcRxDbxApp::OnUnloadApp(packet);
    return AcRx::kRetOK;
}

namespace
{
CVOMRApp g_theApp;
} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet)
{
    return g_theApp.DispatchMessage(message, packet);
}

// The host's module API version this module is built for; the host refuses a module of another version.
extern "C" int acrxGetApiVersion()
{
    return ACRX_API_VERSION;
}
