// A test module that does not unlock itself: it stays loaded until the host quits.
#include "rx/AcRx.h"
#include "rx/acutads.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void*)
{
    if (msg == AcRx::kUnloadAppMsg)
    {
        acutPrintf(L"LockedModule unloaded\n");
    }
    return AcRx::kRetOK;
}
