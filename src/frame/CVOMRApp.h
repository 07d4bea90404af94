// The module's application object: handles the host's load and unload messages.
#pragma once

#include "rx/AcRxDbxApp.h"

class TKVRProxyDrawOverrule;

class CVOMRApp : public AcRxDbxApp
{
public:

    // Messages 1 and 2 of the host.
    AcRx::AppRetCode On_kInitAppMsg(void* packet) override { return OnInitApp(packet); }
    AcRx::AppRetCode On_kUnloadAppMsg(void* packet) override { return OnUnloadApp(packet); }

    AcRx::AppRetCode OnInitApp(void* packet);
    AcRx::AppRetCode OnUnloadApp(void* packet);
};
