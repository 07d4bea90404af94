// The module application framework: message dispatch and the default start-up and shut-down.
#include "rx/AcRxDbxApp.h"

#include "rx/AcRxDynamicLinker.h"

// Routes a message to one virtual handler and returns that handler's answer unchanged, with the
// packet passed through. During start-up the packet also serves as the application id, under which
// the dynamic linker looks up the module whose flags are to be changed.
AcRxDbxApp::~AcRxDbxApp() = default;

AcRx::AppRetCode AcRxDbxApp::DispatchMessage(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg)
    {
    case AcRx::kInitAppMsg:
        return OnInitApp(pkt);
    case AcRx::kUnloadAppMsg:
        return OnUnloadApp(pkt);
    case AcRx::kLoadDwgMsg:
        return OnLoadDwg(pkt);
    case AcRx::kUnloadDwgMsg:
        return OnUnloadDwg(pkt);
    case AcRx::kInvkSubrMsg:
        return OnInvokeSubroutine(pkt);
    case AcRx::kCfgMsg:
        return OnConfigure(pkt);
    case AcRx::kEndMsg:
        return OnEnd(pkt);
    case AcRx::kQuitMsg:
        return OnQuit(pkt);
    case AcRx::kSaveMsg:
        return OnSave(pkt);
    case AcRx::kDependencyMsg:
        return OnDependency(pkt);
    case AcRx::kNoDependencyMsg:
        return OnNoDependency(pkt);
    case AcRx::kOleUnloadAppMsg:
        return OnOleUnloadApp(pkt);
    case AcRx::kPreQuitMsg:
        return OnPreQuit(pkt);
    case AcRx::kInitDialogMsg:
        return OnInitDialog(pkt);
    case AcRx::kEndDialogMsg:
        return OnEndDialog(pkt);
    case AcRx::kNullMsg:
        return OnNullMessage(pkt);
    default:
        return AcRx::kRetOK;
    }
}

AcRx::AppRetCode AcRxDbxApp::OnInitApp(void* pkt)
{
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    if (linker == nullptr)
        return AcRx::kRetOK;
    // The linker enters a module file as locked, and an unforced unload of its last reference is
    // refused until this call clears that state.
    if (m_bUnlockAppFlag)
        linker->unlockApplication(pkt);
    if (m_bMDIAwareFlag)
        linker->registerAppMDIAware(pkt);
    return AcRx::kRetOK;
}

// Answering kRetOK lets the linker go on to unmap the module; an override that answers otherwise
// keeps it loaded unless the unload is forced.
AcRx::AppRetCode AcRxDbxApp::OnUnloadApp(void*)
{
    return AcRx::kRetOK;
}
