// AcRxDbxApp: the application framework of a module. A module derives its application class from it,
// makes one instance, and hands the messages of its acrxEntryPoint to DispatchMessage.
//
// Messages and handlers: kInitAppMsg -> OnInitApp, kUnloadAppMsg -> OnUnloadApp, 3 to 15 and kNullMsg ->
// a handler each, any other code -> kRetOK. The default OnInitApp unlocks the application and registers it
// as MDI-aware when the flags given at construction ask for it; every other default handler does nothing
// and answers kRetOK. RegisterServerComponents is the module's to call.
#pragma once

#include "rx/AcRx.h"
#include "win/WinTypes.h"

class AcRxDbxApp
{
public:
    explicit AcRxDbxApp(bool unlockApplication = true, bool mdiAware = true)
        : m_bUnlockAppFlag(unlockApplication), m_bMDIAwareFlag(mdiAware)
    {
    }
    virtual ~AcRxDbxApp();
    AcRxDbxApp(const AcRxDbxApp&) = delete;
    AcRxDbxApp& operator=(const AcRxDbxApp&) = delete;

    AcRx::AppRetCode DispatchMessage(AcRx::AppMsgCode msg, void* pkt);

    // In the order of the messages: 1, 2, 3 to 15, 0.
    virtual AcRx::AppRetCode OnInitApp(void* pkt);
    virtual AcRx::AppRetCode OnUnloadApp(void* pkt);
    virtual AcRx::AppRetCode OnLoadDwg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnUnloadDwg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnInvokeSubroutine(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnConfigure(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnEnd(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnQuit(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnSave(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnDependency(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnNoDependency(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnOleUnloadApp(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnPreQuit(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnInitDialog(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnEndDialog(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode OnNullMessage(void*) { return AcRx::kRetOK; }
    virtual void RegisterServerComponents() {}

protected:
    HINSTANCE m_hdllInstance = nullptr;
    bool m_bUnlockAppFlag = true;
    bool m_bMDIAwareFlag = true;
};
