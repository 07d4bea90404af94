// Every deliverable loads into the host through its entry point, registers its six classes with the values of
// its host release, installs its overrule on 3D solids, and leaves nothing registered after it unloads.
#include "db/AcDb3dSolid.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/AcRxOverrule.h"
#include "win/HostSink.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace
{
struct Deliverable
{
    const char* name;
    int drawingVersion;
    int maintenanceRelease;
    const wchar_t* banner;
    bool exportsClassName;
    bool loadsGeometryObjects;
};

class LoadDeliverable : public testing::TestWithParam<Deliverable>
{
};

std::wstring ModulePath(const char* name)
{
    return (std::filesystem::path(DVX_MODULE_DIR) / (std::string(name) + ".dbx")).wstring();
}

struct ClassValues
{
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxfName;
    int proxyFlags;
    const wchar_t* appNameStart;
};

constexpr ClassValues kClasses[] = {
    {L"TKVRDrawingSettings", L"AcDbObject", L"TKVRDRAWINGSETTINGS", 0, L"TKVRPRQDraft|Product Desc: "},
    {L"TKVREntity", L"AcDbEntity", L"TKVRENTITY", 0xBFF, L"TKVRPRQDraft | Product Desc : "},
    {L"TKVRMText", L"AcDbMText", L"TKVRMTEXT", 0xBFF, L"TKVRPRQDraft|Product Desc: "},
    {L"TKVRMLeader", L"AcDbMLeader", L"TKVRMLEADER", 0xBFF, L"TKVRPRQDraft|Product Desc: "},
    {L"TKVRHLRView", L"AcDbEntity", L"TKVRHLRVIEW", 0xBFF, L"TKVRPRQDraft|Product Desc: "},
    {L"TKVRLeader", L"AcDbLeader", L"TKVRLEADER", 0xBFF, L"TKVRPRQDraft|Product Desc: "},
};

TEST_P(LoadDeliverable, RegistersItsClassesAndWithdrawsThemOnUnload)
{
    const Deliverable& d = GetParam();
    const std::wstring path = ModulePath(d.name);
    cadhost::HostSinkRecorder sink;

    const bool serviceBefore = acrxServiceIsRegistered(L"ASDK_HLR_API_SERVICES");
    acrxDynamicLinker->clearCalls();
    ASSERT_TRUE(acrxLoadModule(path.c_str(), false, false));
    // The stand-in host is the OEM host: every build loads the release-24 hidden-line module by name, once as
    // a module and once as an application, first as a command when its service is not registered yet;
    // release-24 builds also load the geometry-object module.
    std::vector<std::wstring> loads;
    for (const AcRxDynamicLinker::Call& call : acrxDynamicLinker->calls())
    {
        if (call.kind == AcRxDynamicLinker::Call::kLoadModule ||
            call.kind == AcRxDynamicLinker::Call::kLoadApp)
            loads.push_back((call.kind == AcRxDynamicLinker::Call::kLoadApp ? L"app " : L"module ") +
                            call.name + (call.asCmd ? L" cmd" : L""));
    }
    std::vector<std::wstring> expected;
    if (d.loadsGeometryObjects)
        expected.push_back(L"module AcGeomentObj.dbx");
    if (!serviceBefore)
        expected.push_back(L"module AsdkHlrApi24.dbx cmd");
    expected.push_back(L"module AsdkHlrApi24.dbx");
    expected.push_back(L"app AsdkHlrApi24.dbx");
    // The deliverable's own load is recorded when it completes, after the loads its start-up made.
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), L"module " + path);
    loads.pop_back();
    EXPECT_EQ(loads, expected);
    EXPECT_NE(sink.CommandLine().find(d.banner), std::wstring::npos)
        << "printed: " << std::string(sink.CommandLine().begin(), sink.CommandLine().end());

    for (const ClassValues& c : kClasses)
    {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        AcRxClass* registered = acrxFindAcRxClass(c.name);
        ASSERT_NE(registered, nullptr);
        ASSERT_NE(registered->myParent(), nullptr);
        EXPECT_STREQ(registered->myParent()->name(), c.parent);
        EXPECT_STREQ(registered->dxfName(), c.dxfName);
        EXPECT_EQ(registered->proxyFlags(), c.proxyFlags);
        EXPECT_EQ(std::wstring(registered->appName()).rfind(c.appNameStart, 0), 0u);
        int dwgVersion = 0;
        int maintenance = 0;
        registered->getClassVersion(dwgVersion, maintenance);
        EXPECT_EQ(dwgVersion, d.drawingVersion);
        EXPECT_EQ(maintenance, d.maintenanceRelease);
        // Objects come from the pseudo-constructor on the host heap.
        AcRxObject* created = registered->create();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->isA(), registered);
        delete created;
    }
    // The static class-name accessors are exported by the builds for host release 23.1 and later only.
    const std::string narrowPath(path.begin(), path.end());
    void* handle = dlopen(narrowPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(dlsym(handle, "_ZN10TKVREntity9classNameEv") != nullptr, d.exportsClassName);
    // The product's main application finds its calls (the callback setters, the part refresh and its spool
    // sheet's operations) by their plain C names in every build, optimised or not (the C++ members may be
    // inlined away).
    for (const char* call :
         {"DorvantixSetPartCallbackARX", "DorvantixSetUtilsCallbackARX", "DorvantixRefreshPart",
          "DorvantixStoredSettingsId", "DorvantixWorkingSettings", "DorvantixWriteSettings",
          "DorvantixSpoolNamed", "DorvantixTakeSpool", "DorvantixSpoolNames", "DorvantixNewSpoolView",
          "DorvantixInsertSpoolBalloons", "DorvantixInsertPartsList", "DorvantixSpoolErrorMessage"})
        EXPECT_NE(dlsym(handle, call), nullptr) << call;
    // The modeler dumps and their counters exist in the debug build only.
    const bool debugBuild = std::string(d.name).find("Dize21") != std::string::npos;
    for (const char* counter : {"_ZN10GeomHelper15bodyDxfOutIndexE", "_ZN10GeomHelper19facelistDxfOutIndexE",
                                "_ZN10GeomHelper21vertexListDxfOutIndexE"})
        EXPECT_EQ(dlsym(handle, counter) != nullptr, debugBuild) << counter;
    dlclose(handle);

    ASSERT_NE(acrxFindAcRxClass(L"TKVRProxyDrawOverrule"), nullptr);
    EXPECT_EQ(AcRxOverrule::overrulesOf(AcDb3dSolid::desc()).size(), 1u);
    EXPECT_TRUE(AcRxOverrule::isOverruling());

    ASSERT_TRUE(acrxUnloadModule(path.c_str(), false));
    for (const ClassValues& c : kClasses)
        EXPECT_EQ(acrxFindAcRxClass(c.name), nullptr);
    EXPECT_EQ(acrxFindAcRxClass(L"TKVRProxyDrawOverrule"), nullptr);
    EXPECT_TRUE(AcRxOverrule::overrulesOf(AcDb3dSolid::desc()).empty());
}

TEST_P(LoadDeliverable, LoadsAgainAfterUnloading)
{
    const std::wstring path = ModulePath(GetParam().name);
    cadhost::HostSinkRecorder sink;
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(acrxLoadModule(path.c_str(), false, false));
        EXPECT_NE(acrxFindAcRxClass(L"TKVREntity"), nullptr);
        ASSERT_TRUE(acrxUnloadModule(path.c_str(), false));
        EXPECT_EQ(acrxFindAcRxClass(L"TKVREntity"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Releases, LoadDeliverable,
    testing::Values(
        Deliverable{"Dorvantix.Acad24.3.Draft.Enabler", 33, 248, L"\nDorvantix Draft loaded.\n", true, true},
        Deliverable{"Dorvantix.Acad24.2.Draft.Enabler", 33, 228, L"\nDorvantix Draft loaded.\n", true, true},
        Deliverable{"Dorvantix.Acad24.1.Draft.Enabler", 33, 197, L"\nDorvantix Draft loaded.\n", true, true},
        Deliverable{"Dorvantix.Acad24.Draft.Enabler", 33, 174, L"\nDorvantix Draft loaded.\n", true, true},
        Deliverable{"Dorvantix.Acad23.1.Draft.Enabler", 33, 155, L"\nDorvantix Draft loaded.\n", true, false},
        Deliverable{"Dorvantix.Acad23.Draft.Enabler", 33, 55, L"\nDorvantix Draft loaded.\n", false, false},
        Deliverable{"Dorvantix.Acad22.Draft.Enabler", 33, 4, L"\nDorvantix Draft loaded.\n", false, false},
        Deliverable{"Dorvantix.Dize21.Draft.Enabler", 31, 125, L"\nDorvantix Draft Debug loaded.\n", false,
                    false}),
    [](const testing::TestParamInfo<Deliverable>& info)
    {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '.')
                c = '_';
        return name;
    });
} // namespace
