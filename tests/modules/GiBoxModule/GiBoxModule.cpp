// A test module that defines the drawing test box: registers its class when loaded and removes it when
// unloaded, so that cadhost can read and draw drawings that hold boxes.
#include "GiTestBox.h"

#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    switch (msg)
    {
    case AcRx::kInitAppMsg:
        acrxDynamicLinker->unlockApplication(appId);
        acrxDynamicLinker->registerAppMDIAware(appId);
        GiTestBox::Register();
        return AcRx::kRetOK;
    case AcRx::kUnloadAppMsg:
        GiTestBox::Unregister();
        return AcRx::kRetOK;
    default:
        return AcRx::kRetOK;
    }
}

extern "C" int acrxGetApiVersion()
{
    return ACRX_API_VERSION;
}
