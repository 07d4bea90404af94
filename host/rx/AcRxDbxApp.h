// AcRxDbxApp: the application framework of a module. A module derives its application class from it,
// makes one instance, and hands the messages of its acrxEntryPoint to dispatchMessage (the
// IMPLEMENT_ARX_ENTRYPOINT macro writes that entry point).
//
// Messages and handlers: kInitAppMsg -> On_kInitAppMsg, kUnloadAppMsg -> On_kUnloadAppMsg, kNullMsg and
// 3 to 15 -> their own handlers, any other code -> kRetOK. The default start-up handler unlocks the
// application and registers it as MDI-aware when the flags ask for it (both do by default); every other
// default handler does nothing and answers kRetOK.
#pragma once

#include "rx/AcRx.h"
#include "win/WinTypes.h"

class AcRxDbxApp
{
public:
    AcRxDbxApp() = default;
    virtual ~AcRxDbxApp();
    AcRxDbxApp(const AcRxDbxApp&) = delete;
    AcRxDbxApp& operator=(const AcRxDbxApp&) = delete;

    AcRx::AppRetCode dispatchMessage(AcRx::AppMsgCode msg, void* pkt);

    virtual AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    virtual AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
    virtual AcRx::AppRetCode On_kLoadDwgMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kUnloadDwgMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kInvkSubrMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kCfgMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kEndMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kQuitMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kSaveMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kDependencyMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kNoDependencyMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kOleUnloadAppMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kPreQuitMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kInitDialogMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kEndDialogMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kNullMsg(void*) { return AcRx::kRetOK; }
    virtual void RegisterServerComponents() {}

    HINSTANCE GetModuleInstance() const { return m_hdllInstance; }
    void SetModuleInstance(HINSTANCE instance) { m_hdllInstance = instance; }

protected:
    HINSTANCE m_hdllInstance = nullptr;
    bool m_bUnlockAppFlag = true;
    bool m_bMDIAwareFlag = true;
};

// Defines the module's application object and its exported entry point.
#define IMPLEMENT_ARX_ENTRYPOINT(CLASS_NAME)                                                                 \
    CLASS_NAME theArxApp;                                                                                    \
    extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)                              \
    {                                                                                                        \
        return theArxApp.dispatchMessage(msg, pkt);                                                          \
    }
