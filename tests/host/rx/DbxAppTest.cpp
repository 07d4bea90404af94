// The module application framework: which handler each message reaches, and the default start-up.
#include "rx/AcRxDbxApp.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drives AcRxDbxApp through DispatchMessage, first for routing and then for start-up. CountingApp
// overrides four handlers that log a name and answer kRetError, so a return code of kRetOK shows
// that the base class dealt with the message. The start-up test sends kInitAppMsg with the appId
// of a module that is really loaded, and reads the result back from the dynamic linker, not from
// the log.
class CountingApp : public AcRxDbxApp
{
public:
    AcRx::AppRetCode OnUnloadApp(void*) override { return Note("unload"); }
    AcRx::AppRetCode OnLoadDwg(void*) override { return Note("loadDwg"); }
    AcRx::AppRetCode OnEndDialog(void*) override { return Note("endDialog"); }
    AcRx::AppRetCode OnNullMessage(void*) override { return Note("null"); }
    using AcRxDbxApp::AcRxDbxApp;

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
    EXPECT_EQ(app.DispatchMessage(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetError);
    EXPECT_EQ(app.DispatchMessage(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetError);
    EXPECT_EQ(app.DispatchMessage(AcRx::kEndDialogMsg, nullptr), AcRx::kRetError);
    EXPECT_EQ(app.DispatchMessage(AcRx::kNullMsg, nullptr), AcRx::kRetError);
    EXPECT_EQ(app.DispatchMessage(AcRx::kQuitMsg, nullptr), AcRx::kRetOK) << "default handler";
    EXPECT_EQ(app.DispatchMessage(static_cast<AcRx::AppMsgCode>(99), nullptr), AcRx::kRetOK)
        << "unknown code";
    // Six messages leave four entries: kQuitMsg and code 99 reach no override.
    EXPECT_EQ(app.m_log, (std::vector<std::string>{"unload", "loadDwg", "endDialog", "null"}));
}

TEST(RxDbxApp, DefaultStartUpUnlocksAndRegistersMdiAwareAsTheFlagsSay)
{
    const std::string path = std::string(DVX_TEST_MODULE_DIR) + "/LockedModule.dbx";
    const std::wstring module(path.begin(), path.end());
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    ASSERT_TRUE(linker->loadModule(module.c_str(), false));
    void* appId = linker->appIdOf(module.c_str());

    // Two app objects start the same module in turn. This one leaves the lock the module has after
    // loading; the default one below clears it, without which the final unload would be refused.
    CountingApp keepsLocked(/*unlockApplication*/ false, /*mdiAware*/ true);
    EXPECT_EQ(keepsLocked.DispatchMessage(AcRx::kInitAppMsg, appId), AcRx::kRetOK);
    EXPECT_TRUE(linker->isAppLocked(module.c_str()));
    EXPECT_TRUE(linker->isAppMDIAware(module.c_str()));

    CountingApp app;
    EXPECT_EQ(app.DispatchMessage(AcRx::kInitAppMsg, appId), AcRx::kRetOK);
    EXPECT_FALSE(linker->isAppLocked(module.c_str()));
    EXPECT_TRUE(linker->unloadModule(module.c_str()));
}
} // namespace
