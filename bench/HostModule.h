// The module started as the host starts it, for as long as a benchmark program's drawings need it.
#pragma once

#include "rx/AcRx.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

namespace
{
class Module
{
public:
    Module() { acrxEntryPoint(AcRx::kInitAppMsg, nullptr); }
    ~Module() { acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr); }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
};
} // namespace
