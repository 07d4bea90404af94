// A test module whose initialisation fails after it has registered a class: the load must fail and the
// class, whose pseudo-constructor is in this module, must not outlive it.
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

namespace
{
AcRxObject* MakeNothing()
{
    return nullptr;
}
} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    if (msg != AcRx::kInitAppMsg)
        return AcRx::kRetOK;
    acrxUnlockApplication(appId);
    newAcRxClass(L"FailInitObject", L"AcRxObject", 0, &MakeNothing);
    return AcRx::kRetError;
}
