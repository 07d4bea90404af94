// Start-up of a deliverable loaded as the host loads it: it answers the host's module API version, everything
// start-up must install is in place, and start-up goes on whatever the trusted-path step throws.
#include "db/AcDb3dSolid.h"
#include "db/AcDbDatabase.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxOverrule.h"
#include "win/HostSink.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace
{
std::filesystem::path NewestDeliverable()
{
    return std::filesystem::path(DVX_MODULE_DIR) / "Dorvantix.Acad24.3.Draft.Enabler.dbx";
}

// Looks a symbol up in the loaded deliverable itself (not in the libraries it links).
void* OwnSymbol(const std::filesystem::path& module, const char* name)
{
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return nullptr;
    void* symbol = dlsym(handle, name);
    Dl_info info{};
    const bool own = symbol != nullptr && dladdr(symbol, &info) != 0 && info.dli_fname != nullptr &&
                     std::filesystem::path(info.dli_fname).filename() == module.filename();
    dlclose(handle);
    return own ? symbol : nullptr;
}

TEST(StartUp, AnswersTheApiVersionAndInstallsEveryHook)
{
    const std::filesystem::path module = NewestDeliverable();
    cadhost::HostSinkRecorder sink;
    ASSERT_TRUE(acrxLoadModule(module.wstring().c_str(), false, false));

    auto* apiVersion = reinterpret_cast<AcRxGetApiVersionFunc*>(OwnSymbol(module, "acrxGetApiVersion"));
    ASSERT_NE(apiVersion, nullptr) << "the deliverable does not export acrxGetApiVersion";
    EXPECT_EQ(apiVersion(), ACRX_API_VERSION);

    // ModuleState::FirstMissingStartUpHook: null when every hook start-up installs is in place.
    using MissingHook = const wchar_t*();
    auto* missing =
        reinterpret_cast<MissingHook*>(OwnSymbol(module, "_ZN11ModuleState23FirstMissingStartUpHookEv"));
    ASSERT_NE(missing, nullptr);
    const wchar_t* first = missing();
    EXPECT_EQ(first, nullptr) << "not installed: " << std::filesystem::path(first ? first : L"").string();

    ASSERT_TRUE(acrxUnloadModule(module.wstring().c_str(), false));
}

// Host services whose user registry key throws something that is not a standard exception, as the
// framework's own exception objects are not.
class ThrowingServices : public AcDbHostApplicationServices
{
public:
    const ACHAR* getUserRegistryProductRootKey() override { throw 42; }
};

TEST(StartUp, GoesOnWhateverTheTrustedPathStepThrows)
{
    const std::filesystem::path module = NewestDeliverable();
    ThrowingServices services;
    acdbSetHostApplicationServices(&services);
    cadhost::HostSinkRecorder sink;
    const bool loaded = acrxLoadModule(module.wstring().c_str(), false, false);
    acdbSetHostApplicationServices(nullptr);
    ASSERT_TRUE(loaded);

    const std::wstring& printed = sink.CommandLine();
    const std::size_t problem =
        printed.find(L"\nDorvantix encountered a problem writing trusted path to registry.\n");
    const std::size_t banner = printed.find(L"\nDorvantix Draft loaded.\n");
    ASSERT_NE(problem, std::wstring::npos);
    ASSERT_NE(banner, std::wstring::npos);
    EXPECT_LT(problem, banner);
    EXPECT_EQ(AcRxOverrule::overrulesOf(AcDb3dSolid::desc()).size(), 1u);
    ASSERT_TRUE(acrxUnloadModule(module.wstring().c_str(), false));
}
} // namespace
