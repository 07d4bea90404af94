// A test module that does not unlock itself: it stays loaded until the host quits.
#include "rx/AcRx.h"

#include <cstdio>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void*)
{
    if (msg == AcRx::kUnloadAppMsg)
    {
        std::printf("LockedModule unloaded\n");
        std::fflush(stdout);
    }
    return AcRx::kRetOK;
}
