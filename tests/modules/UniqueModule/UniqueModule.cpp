// A test module with a GNU unique symbol (the static of an exported inline function), which keeps the
// system from unmapping it: the linker must say so when it unloads the module.
#include "rx/AcRxDynamicLinker.h"

inline int& UniqueModuleCounter()
{
    static int counter = 0;
    return counter;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    if (msg == AcRx::kInitAppMsg)
        acrxUnlockApplication(appId);
    ++UniqueModuleCounter();
    return AcRx::kRetOK;
}
