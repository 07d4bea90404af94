// The installed settings-load hooks (module-wide, host thread only).
#include "settings/SettingsLoadHooks.h"

namespace
{
SettingsLoadHooks* gpSettingsLoadHooks = nullptr;
} // namespace

SettingsLoadHooks* SettingsLoadHooks::Get()
{
    return gpSettingsLoadHooks;
}

void SettingsLoadHooks::Set(SettingsLoadHooks* hooks)
{
    gpSettingsLoadHooks = hooks;
}
