// A test module built for another API version of the host: the linker must refuse it before entering it.
#include "rx/AcRx.h"

#include <cstdlib>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode, void*)
{
    std::abort(); // never entered
}

extern "C" int acrxGetApiVersion()
{
    return ACRX_API_VERSION - 1;
}
