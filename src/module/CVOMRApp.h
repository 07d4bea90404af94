// The module's application object: handles the host's load and unload messages.
#pragma once

#include "rx/AcRxDbxApp.h"

class TKVRProxyDrawOverrule;

class CVOMRApp : public AcRxDbxApp
{
public:
    // Messages 1 and 2 of the host.
    AcRx::AppRetCode OnInitApp(void* packet) override;
    AcRx::AppRetCode OnUnloadApp(void* packet) override;
};
