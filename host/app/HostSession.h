// The host's state for one run of cadhost: the user's registry loaded at the start and saved at the end,
// the modules a command loads, and every module unloaded when the run ends (as the host does when it quits).
#pragma once

#include "CommandTable.h"

#include <filesystem>

class HostSession
{
public:
    explicit HostSession(CommandContext& ctx);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Loads a module through the dynamic linker; a failure is reported on ctx.err with the reason.
    bool LoadModule(const std::filesystem::path& path);
    bool UnloadModule(const std::filesystem::path& path);
    // Loads the command's module (--module, or the default deliverable).
    bool LoadCommandModule() { return LoadModule(m_ctx.modulePath); }

private:
    CommandContext& m_ctx;
};

// The deliverable cadhost works with unless told otherwise: the newest release's, in the library folder
// next to the program's folder (bin/../lib).
std::filesystem::path DefaultModulePath();
// Where the user's registry is kept: $XDG_CONFIG_HOME/cadhost/registry.json, else
// ~/.config/cadhost/registry.json; empty when neither folder is known.
std::filesystem::path UserRegistryPath();
