// Storage of the two callback-interface pointers (module-wide, used on the host's thread only).
#include "frame/CallbackARX.h"

namespace
{
ICallbackARX* gpPartCallbackARX = nullptr;
ICallbackARX* gpUtilsCallbackARX = nullptr;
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
    return gpUtilsCallbackARX;
}

void SetUtilsCallbackARX(ICallbackARX* callback)
{
    gpUtilsCallbackARX = callback;
}
