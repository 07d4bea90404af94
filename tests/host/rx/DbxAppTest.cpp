// The module application framework: which handler each message reaches, and the default start-up.
#include "rx/AcRxDbxApp.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class CountingApp : public AcRxDbxApp
{
public:
    AcRx::AppRetCode On_kUnloadAppMsg(void*) override { return Note("unload"); }
    AcRx::AppRetCode On_kLoadDwgMsg(void*) override { return Note("loadDwg"); }
    AcRx::AppRetCode On_kEndDialogMsg(void*) override { return Note("endDialog"); }
    AcRx::AppRetCode On_kNullMsg(void*) override { return Note("null"); }
    void RegisterServerComponents() override { m_log.push_back("server"); }
    void KeepLocked() { m_bUnlockAppFlag = false; }

    std::vector<std::string> m_log;

private:
    AcRx::AppRetCode Note(const char* what)
    {
        m_log.push_back(what);
        return AcRx::kRetError;
    }
};

TEST(RxDbxApp, DispatchesEachMessageToItsHandler)
{
    CountingApp app;
    EXPECT_EQ(app.dispatchMessage(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetError);
    EXPECT_EQ(app.dispatchMessage(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetError);
    EXPECT_EQ(app.dispatchMessage(AcRx::kEndDialogMsg, nullptr), AcRx::kRetError);
    EXPECT_EQ(app.dispatchMessage(AcRx::kNullMsg, nullptr), AcRx::kRetError);
    EXPECT_EQ(app.dispatchMessage(AcRx::kQuitMsg, nullptr), AcRx::kRetOK) << "default handler";
    EXPECT_EQ(app.dispatchMessage(static_cast<AcRx::AppMsgCode>(99), nullptr), AcRx::kRetOK)
        << "unknown code";
    EXPECT_EQ(app.m_log, (std::vector<std::string>{"unload", "loadDwg", "endDialog", "null"}));
}

TEST(RxDbxApp, DefaultStartUpUnlocksAndRegistersMdiAwareAsTheFlagsSay)
{
    const std::string path = std::string(DVX_TEST_MODULE_DIR) + "/LockedModule.dbx";
    const std::wstring module(path.begin(), path.end());
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    ASSERT_TRUE(linker->loadModule(module.c_str(), false));
    void* appId = linker->appIdOf(module.c_str());

    CountingApp keepsLocked;
    keepsLocked.KeepLocked();
    EXPECT_EQ(keepsLocked.dispatchMessage(AcRx::kInitAppMsg, appId), AcRx::kRetOK);
    EXPECT_EQ(keepsLocked.m_log, (std::vector<std::string>{"server"}));
    EXPECT_TRUE(linker->isAppLocked(module.c_str()));
    EXPECT_TRUE(linker->isAppMDIAware(module.c_str()));

    CountingApp app;
    EXPECT_EQ(app.dispatchMessage(AcRx::kInitAppMsg, appId), AcRx::kRetOK);
    EXPECT_FALSE(linker->isAppLocked(module.c_str()));
    EXPECT_TRUE(linker->unloadModule(module.c_str()));
}
} // namespace
