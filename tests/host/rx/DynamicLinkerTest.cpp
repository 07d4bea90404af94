// The dynamic linker on the test modules (tests/modules): load counts, locks, failed initialisation,
// built-in modules, and what a module leaves behind when it is unmapped.
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxEvent.h"
#include "rx/AcRxOverrule.h"
#include "rx/AcRxService.h"
#include "win/HostSink.h"
#include "win/WinModule.h"
#include "rx/TextConversion.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <functional>
#include <vector>
#include <string>

namespace
{
// A function a loaded test module exports, found through the system's own handle of the module file.
template <class Function> Function* ModuleFunction(const std::wstring& path, const char* name)
{
    // With RTLD_NOLOAD, dlopen answers a handle only for a file that is already mapped, so this
    // lookup can't load the module by itself and null means it is not there.
    void* library = dlopen(std::string(path.begin(), path.end()).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
        return nullptr;
    auto* function = reinterpret_cast<Function*>(dlsym(library, name));
    // dlopen adds a reference even with RTLD_NOLOAD. Left open, it would keep the module mapped
    // after the linker lets go, and the test that expects a fresh mapping would see old state.
    dlclose(library); // the linker's own reference keeps it mapped
    return function;
}

// Only builds the path, without looking for the file, so a test can also name a module that does
// not exist.
std::wstring TestModule(const char* name)
{
    std::string path = std::string(DVX_TEST_MODULE_DIR) + "/" + name + ".dbx";
    return std::wstring(path.begin(), path.end());
}

// The linker is one object for the whole process. Unloading everything after each test, whatever
// counts or locks are left, keeps a test that stopped early at an ASSERT from passing its modules
// on to the next.
class RxDynamicLinker : public ::testing::Test
{
protected:
    void TearDown() override { linker->unloadAll(); }
    AcRxDynamicLinker* linker = acrxDynamicLinker;
};

TEST_F(RxDynamicLinker, LoadsCountsAndUnloadsAModule)
{
    const std::wstring echo = TestModule("EchoModule");
    ASSERT_TRUE(acrxLoadModule(echo.c_str(), false))
        << std::string(linker->lastError().begin(), linker->lastError().end());
    EXPECT_NE(acrxFindAcRxClass(L"EchoObject"), nullptr);
    EXPECT_TRUE(acrxServiceIsRegistered(L"EchoService"));
    EXPECT_TRUE(linker->isLoaded(L"AecModeler.dbx")) << "loaded by the module";
    EXPECT_FALSE(linker->isAppLocked(echo.c_str())) << "it unlocked itself";
    EXPECT_TRUE(linker->isAppMDIAware(L"echomodule.DBX")) << "file names compare without letter case";
    void* appId = linker->appIdOf(echo.c_str());
    ASSERT_NE(appId, nullptr);
    EXPECT_EQ(std::wstring(linker->getModuleFileName(appId)).find(L"/EchoModule.dbx") != std::wstring::npos,
              true);

    // Objects of its class come from its pseudo-constructor on the host heap.
    const std::size_t blocks = acHeapBlocksInUse();
    AcRxObject* object = acrxFindAcRxClass(L"EchoObject")->create();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(acHeapBlocksInUse(), blocks + 1);
    delete object;
    EXPECT_EQ(acHeapBlocksInUse(), blocks);

    // A second load only counts up.
    ASSERT_TRUE(acrxLoadApp(L"EchoModule.dbx") || acrxLoadModule(echo.c_str(), false));
    auto* initCount = ModuleFunction<int()>(echo, "echoModuleInitCount");
    ASSERT_NE(initCount, nullptr);
    EXPECT_EQ(initCount(), 1);
    EXPECT_EQ(linker->loadCount(echo.c_str()), 2);

    // Both ways of unloading lower the same count: this call takes it from 2 to 1 and the module
    // stays, the next takes it to 0.
    EXPECT_TRUE(acrxUnloadModule(L"EchoModule.dbx"));
    EXPECT_TRUE(linker->isLoaded(echo.c_str()));
    EXPECT_TRUE(acrxUnloadApp(echo.c_str()));
    EXPECT_FALSE(linker->isLoaded(echo.c_str()));
    EXPECT_EQ(acrxFindAcRxClass(L"EchoObject"), nullptr);
    EXPECT_FALSE(acrxServiceIsRegistered(L"EchoService"));
    EXPECT_FALSE(linker->isLoaded(L"AecModeler.dbx")) << "unloaded by the module";
    EXPECT_FALSE(acrxUnloadModule(echo.c_str())) << "no longer loaded";

    // Loaded again, the module is mapped afresh and initialised once more.
    ASSERT_TRUE(acrxLoadModule(echo.c_str(), false));
    // The earlier pointer led into the mapping that is gone, so the function is looked up again.
    // An answer of 1 and not 2 shows that the module's own counter started over.
    initCount = ModuleFunction<int()>(echo, "echoModuleInitCount");
    ASSERT_NE(initCount, nullptr);
    EXPECT_EQ(initCount(), 1);
    EXPECT_TRUE(acrxUnloadModule(echo.c_str()));
}

TEST_F(RxDynamicLinker, FailedInitialisationUnmapsTheModuleAndWithdrawsItsClasses)
{
    const std::wstring failing = TestModule("FailInitModule");
    EXPECT_FALSE(acrxLoadModule(failing.c_str(), false));
    EXPECT_NE(linker->lastError().find(L"initialisation failed"), std::wstring::npos);
    EXPECT_FALSE(linker->isLoaded(failing.c_str()));
    EXPECT_EQ(acrxFindAcRxClass(L"FailInitObject"), nullptr);
}

TEST_F(RxDynamicLinker, LockedModuleStaysUntilTheHostQuits)
{
    const std::wstring locked = TestModule("LockedModule");
    ASSERT_TRUE(acrxLoadModule(locked.c_str(), false));
    EXPECT_TRUE(linker->isAppLocked(locked.c_str()));
    EXPECT_FALSE(acrxUnloadModule(locked.c_str()));
    EXPECT_NE(linker->lastError().find(L"locked"), std::wstring::npos);
    EXPECT_TRUE(linker->isLoaded(locked.c_str()));

    // Unlocked through its appId, it can go.
    EXPECT_TRUE(acrxUnlockApplication(linker->appIdOf(locked.c_str())));
    EXPECT_FALSE(acrxUnlockApplication(nullptr));
    // The recorder has to exist before the unload, since the module's text is written while it
    // goes.
    cadhost::HostSinkRecorder commandLine;
    EXPECT_TRUE(acrxUnloadModule(locked.c_str()));
    EXPECT_EQ(commandLine.CommandLine(), L"LockedModule unloaded\n");
}

TEST_F(RxDynamicLinker, WithdrawsWhatAnUnmappedModuleLeftRegistered)
{
    // Another area's objects: it holds whatever it is given, and sweeps those of unmapped modules.
    static std::vector<const void*> held;
    static bool sweepAdded = false;
    if (!sweepAdded)
    {
        // A sweep works in two steps: the outer function notes which objects belong to the module
        // and changes nothing, and the function it returns removes them and answers how many went.
        acrxAddModuleSweep(
            [](const AcRxIsFromModule& isFromModule)
            {
                std::vector<const void*> found;
                for (const void* object : held)
                {
                    if (isFromModule(object))
                        found.push_back(object);
                }
                return std::function<int()>(
                    [found]
                    {
                        // The noted pointers are captured by value because the local list is gone
                        // when this runs. Objects are compared by address and not touched.
                        return static_cast<int>(std::erase_if(
                            held, [&](const void* o)
                            { return std::find(found.begin(), found.end(), o) != found.end(); }));
                    });
            });
        sweepAdded = true;
    }

    const std::wstring sloppy = TestModule("SloppyModule");
    const std::size_t reactors = acrxEvent->reactors().size();
    ASSERT_TRUE(acrxLoadModule(sloppy.c_str(), false));
    ASSERT_EQ(acrxEvent->reactors().size(), reactors + 1);
    EXPECT_EQ(AcRxOverrule::overrulesOf(AcRxObject::desc()).size(), 1u);
    EXPECT_NE(acrxFindAcRxClass(L"SloppyObject"), nullptr);
    AcRxService ours;
    // One object of the module, the reactor it has just added at the back, and one of the test's
    // own, so the sweep has to tell them apart.
    held = {acrxEvent->reactors().back(), &ours};

    testing::internal::CaptureStderr();
    EXPECT_TRUE(acrxUnloadModule(sloppy.c_str()));
    // The four are those checked below: the reactor, the overrule, the class and the entry in
    // held.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("left 4"), std::string::npos);
    EXPECT_EQ(acrxEvent->reactors().size(), reactors);
    EXPECT_TRUE(AcRxOverrule::overrulesOf(AcRxObject::desc()).empty());
    EXPECT_EQ(acrxFindAcRxClass(L"SloppyObject"), nullptr);
    EXPECT_EQ(held, std::vector<const void*>{&ours}) << "the host's own objects stay";
    // held outlives this test but ours does not, so its address must not stay behind.
    held.clear();
    acrxEvent->fireDatabaseConstructed(nullptr); // would call into unmapped code otherwise
}

TEST_F(RxDynamicLinker, WarnsWhenAModuleCannotBeUnmapped)
{
    const std::wstring unique = TestModule("UniqueModule");
    ASSERT_TRUE(acrxLoadModule(unique.c_str(), false));
    testing::internal::CaptureStderr();
    // The unload still answers true and the linker drops the module from its list; the text on
    // stderr is what tells that the file stayed in memory.
    EXPECT_TRUE(acrxUnloadModule(unique.c_str()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("stays mapped"), std::string::npos);
    EXPECT_FALSE(linker->isLoaded(unique.c_str()));
}

TEST_F(RxDynamicLinker, RefusesModulesItCannotEnter)
{
    struct Case
    {
        std::wstring name;
        const wchar_t* reason;
    };
    // Each case stops at a different check or with a different kind of name. The last one is the
    // module directory itself, which exists but still counts as not found.
    const Case cases[] = {
        {TestModule("OldApiModule"), L"API version"},
        {TestModule("NoSuchModule"), L"not found"},
        {L"NoSuchModule.dbx", L"Unknown module"}, // a bare name is never looked for on disk
        {L"", L"No module name"},
        {std::wstring(DVX_TEST_MODULE_DIR, DVX_TEST_MODULE_DIR + std::strlen(DVX_TEST_MODULE_DIR)),
         L"not found"},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(acrxLoadModule(c.name.c_str(), false)) << c.name.size();
        EXPECT_NE(linker->lastError().find(c.reason), std::wstring::npos)
            << std::string(linker->lastError().begin(), linker->lastError().end());
    }
    EXPECT_TRUE(linker->loadedModules().empty());
}

TEST_F(RxDynamicLinker, BuiltInModulesLoadByNameAndRegisterTheirServices)
{
    // The two lambdas capture nothing, so the counters they raise have to be static.
    static int loads = 0;
    static int unloads = 0;
    ASSERT_TRUE(acrxAttachBuiltinModule(
        L"AsdkHlrApi24.dbx", [] { ++loads; }, [] { ++unloads; }));
    // Functions can be attached only to names the linker knows as built in.
    EXPECT_FALSE(acrxAttachBuiltinModule(L"NotBuiltIn.dbx", nullptr, nullptr));

    EXPECT_FALSE(acrxServiceIsRegistered(ASDK_HLR_API_SERVICES));
    // The module names the hidden-line module with its own folder in front, joined with a backslash.
    ASSERT_TRUE(acrxLoadModule(L"/no/such/folder\\AsdkHlrApi24.dbx", false, true));
    EXPECT_TRUE(acrxServiceIsRegistered(ASDK_HLR_API_SERVICES));
    ASSERT_TRUE(acrxLoadApp(L"asdkhlrapi24.dbx"));
    ASSERT_TRUE(acrxLoadModule(L"AsdkHlrApi23.dbx", false));
    // AsdkHlrApi24.dbx was loaded twice, once by each call, and AsdkHlrApi23.dbx keeps a count of
    // its own. The attached load function ran for the first load only.
    EXPECT_EQ(linker->loadCount(L"AsdkHlrApi24.dbx"), 2);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(linker->isAppLocked(L"AsdkHlrApi24.dbx"));

    EXPECT_TRUE(acrxUnloadModule(L"AsdkHlrApi24.dbx"));
    EXPECT_TRUE(acrxUnloadApp(L"AsdkHlrApi24.dbx"));
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(acrxServiceIsRegistered(ASDK_HLR_API_SERVICES)) << "still provided by AsdkHlrApi23.dbx";
    EXPECT_FALSE(acrxServiceIsRegistered(L"AsdkHlrApi24"));
    EXPECT_TRUE(acrxUnloadModule(L"AsdkHlrApi23.dbx"));
    EXPECT_FALSE(acrxServiceIsRegistered(ASDK_HLR_API_SERVICES));

    // Every request is on record, as the module made it.
    const auto& calls = linker->calls();
    ASSERT_GE(calls.size(), 6u);
    // The test made six requests, three loads and three unloads, so the sixth from the end is the
    // first load and the fifth from the end is the acrxLoadApp call. Counting from the end leaves
    // room for records of earlier tests.
    const auto& first = calls[calls.size() - 6];
    EXPECT_EQ(first.kind, AcRxDynamicLinker::Call::kLoadModule);
    EXPECT_TRUE(first.asCmd);
    EXPECT_EQ(calls[calls.size() - 5].kind, AcRxDynamicLinker::Call::kLoadApp);
    EXPECT_FALSE(calls[calls.size() - 5].asCmd);
    // Takes the test's lambdas off again, so later loads in this process don't run them.
    acrxAttachBuiltinModule(L"AsdkHlrApi24.dbx", nullptr, nullptr);
}

TEST_F(RxDynamicLinker, ModulesStillLoadedAtExitAreUnloaded)
{
    const std::wstring echo = TestModule("EchoModule");
    // The block runs in a child process, so its handler and exit don't affect the other tests.
    // EXPECT_EXIT matches what the child writes to stderr, which is why the command-line text is
    // sent there. std::exit runs the clean-up at exit, where the unload is expected; the block
    // never asks for it.
    EXPECT_EXIT(
        {
            cadhost::HostSink::SetCommandLineHandler([](const std::wstring& text)
                                                     { std::fputs(WideToUtf8(text).c_str(), stderr); });
            acrxLoadModule(echo.c_str(), false);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "EchoModule initialised\nEchoModule unloaded");
}

TEST_F(RxDynamicLinker, UnloadAllIgnoresCountsAndLocks)
{
    ASSERT_TRUE(acrxLoadModule(TestModule("LockedModule").c_str(), false));
    ASSERT_TRUE(acrxLoadModule(TestModule("EchoModule").c_str(), false));
    ASSERT_TRUE(acrxLoadModule(TestModule("EchoModule").c_str(), false));
    // Created after the loads, so it records only what the unloading prints.
    cadhost::HostSinkRecorder commandLine;
    linker->unloadAll();
    // Modules go in the reverse order of loading, and EchoModule reports once although its count
    // was 2.
    EXPECT_EQ(commandLine.CommandLine(), L"EchoModule unloaded\nLockedModule unloaded\n");
    EXPECT_TRUE(linker->loadedModules().empty());
}
} // namespace
