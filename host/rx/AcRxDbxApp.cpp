// The module application framework: message dispatch and the default start-up and shut-down.
#include "rx/AcRxDbxApp.h"

#include "rx/AcRxDynamicLinker.h"

AcRxDbxApp::~AcRxDbxApp() = default;

AcRx::AppRetCode AcRxDbxApp::dispatchMessage(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg)
    {
    case AcRx::kInitAppMsg:
        return On_kInitAppMsg(pkt);
    case AcRx::kUnloadAppMsg:
        return On_kUnloadAppMsg(pkt);
    case AcRx::kLoadDwgMsg:
        return On_kLoadDwgMsg(pkt);
    case AcRx::kUnloadDwgMsg:
        return On_kUnloadDwgMsg(pkt);
    case AcRx::kInvkSubrMsg:
        return On_kInvkSubrMsg(pkt);
    case AcRx::kCfgMsg:
        return On_kCfgMsg(pkt);
    case AcRx::kEndMsg:
        return On_kEndMsg(pkt);
    case AcRx::kQuitMsg:
        return On_kQuitMsg(pkt);
    case AcRx::kSaveMsg:
        return On_kSaveMsg(pkt);
    case AcRx::kDependencyMsg:
        return On_kDependencyMsg(pkt);
    case AcRx::kNoDependencyMsg:
        return On_kNoDependencyMsg(pkt);
    case AcRx::kOleUnloadAppMsg:
        return On_kOleUnloadAppMsg(pkt);
    case AcRx::kPreQuitMsg:
        return On_kPreQuitMsg(pkt);
    case AcRx::kInitDialogMsg:
        return On_kInitDialogMsg(pkt);
    case AcRx::kEndDialogMsg:
        return On_kEndDialogMsg(pkt);
    case AcRx::kNullMsg:
        return On_kNullMsg(pkt);
    default:
        return AcRx::kRetOK;
    }
}

AcRx::AppRetCode AcRxDbxApp::On_kInitAppMsg(void* pkt)
{
    if (AcRxDynamicLinker* linker = acrxDynamicLinker)
    {
        if (m_bUnlockAppFlag)
            linker->unlockApplication(pkt);
        if (m_bMDIAwareFlag)
            linker->registerAppMDIAware(pkt);
    }
    RegisterServerComponents();
    return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxDbxApp::On_kUnloadAppMsg(void*)
{
    return AcRx::kRetOK;
}
