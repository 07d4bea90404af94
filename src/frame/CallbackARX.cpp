// Storage of the part's callback-interface pointer and access to the utilities' one, which the utilities
// class holds itself (module-wide, used on the host's thread only).
#include "frame/CallbackARX.h"

#include "document/CADUtils.h"

namespace
{
ICallbackARX* gpPartCallbackARX = nullptr;
} // namespace

ICallbackARX* PartCallbackARX()
{
    return gpPartCallbackARX;
}

void SetPartCallbackARX(ICallbackARX* callback)
{
    gpPartCallbackARX = callback;
}

ICallbackARX* UtilsCallbackARX()
{
    return Dorvantix::CAD::CADUtils::getCallbackARX();
}

void SetUtilsCallbackARX(ICallbackARX* callback)
{
    Dorvantix::CAD::CADUtils::setCallbackARX(callback);
}
