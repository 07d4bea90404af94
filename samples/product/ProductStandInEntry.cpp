// The product stand-in as an application module cadhost loads after the module. It finds the module among
// the loaded files by its deliverable name and looks the module's calls up there by their plain C names,
// which every build of the module exports (the C++ setters may be inlined away by an optimised build).
#include "ModuleLookUp.h"
#include "ProductSpoolService.h"
#include "ProductStandIn.h"

#include "module/ProductEntryPoints.h"

#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acutads.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

namespace
{
// Every deliverable's file name ends so.
constexpr const char* kDeliverableSuffix = ".Draft.Enabler.dbx";

// The loaded deliverable's file name; empty when none is loaded.
std::string LoadedDeliverable()
{
    std::string found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data)
        {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            const std::size_t suffix = std::strlen(kDeliverableSuffix);
            if (name.size() <= suffix || name.compare(name.size() - suffix, suffix, kDeliverableSuffix) != 0)
                return 0;
            *static_cast<std::string*>(data) = name;
            return 1;
        },
        &found);
    return found;
}

bool Install()
{
    const std::string deliverable = LoadedDeliverable();
    void* handle = deliverable.empty() ? nullptr : dlopen(deliverable.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
    {
        acutPrintf(L"\nThe product stand-in needs the module loaded first.\n");
        return false;
    }
    ProductModuleCalls calls;
    LookUpEntryPoint(handle, kSetPartCallbackARXName, calls.setPartCallback);
    LookUpEntryPoint(handle, kSetUtilsCallbackARXName, calls.setUtilsCallback);
    LookUpEntryPoint(handle, kRefreshPartName, calls.refreshPart);
    const bool spoolSheets = OfferSpoolSheets(handle);
    // The module stays loaded while this application is (it was loaded first and is unloaded last); the
    // extra reference taken by the look-up is given back at once.
    dlclose(handle);
    if (!InstallProductStandIn(calls))
    {
        acutPrintf(L"\nThe loaded module offers no callback setters.\n");
        WithdrawSpoolSheets();
        return false;
    }
    if (!spoolSheets)
        acutPrintf(L"\nThe loaded module offers no spool operations: no spool sheets can be made.\n");
    return true;
}
} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    switch (msg)
    {
    case AcRx::kInitAppMsg:
        if (!Install())
            return AcRx::kRetError;
        acrxDynamicLinker->unlockApplication(appId);
        return AcRx::kRetOK;
    case AcRx::kUnloadAppMsg:
        WithdrawSpoolSheets();
        UninstallProductStandIn();
        return AcRx::kRetOK;
    default:
        return AcRx::kRetOK;
    }
}

extern "C" int acrxGetApiVersion()
{
    return ACRX_API_VERSION;
}
