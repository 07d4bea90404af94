// One run of cadhost: registry, module loading with reported failures, and the unloading at the end.
#include "HostSession.h"

#include "rx/AcRxDynamicLinker.h"
#include "rx/TextConversion.h"

#include <cstdlib>
#include <ostream>
#include <system_error>

namespace
{
constexpr const char* kNewestDeliverable = "Dorvantix.Acad24.3.Draft.Enabler.dbx";

std::wstring Wide(const std::filesystem::path& path)
{
    return Utf8ToWide(path.string());
}

std::string Narrow(const std::wstring& text)
{
    return WideToUtf8(text);
}
} // namespace

HostSession::HostSession(CommandContext& ctx) : m_ctx(ctx)
{
    // TODO: load the user's registry from UserRegistryPath() once the registry stand-in offers JSON load.
}

HostSession::~HostSession()
{
    if (AcRxDynamicLinker* linker = acrxDynamicLinker)
        linker->unloadAll();
    // TODO: save the user's registry to UserRegistryPath() once the registry stand-in offers JSON save.
}

bool HostSession::LoadModule(const std::filesystem::path& path)
{
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    if (linker == nullptr)
    {
        m_ctx.err << "cadhost: the host has no dynamic linker\n";
        return false;
    }
    // A relative path is taken from the current folder; the linker itself never searches for a module.
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error)
        full = path;
    if (linker->loadModule(Wide(full).c_str(), false))
        return true;
    m_ctx.err << "cadhost: " << Narrow(linker->lastError()) << "\n";
    return false;
}

bool HostSession::UnloadModule(const std::filesystem::path& path)
{
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error)
        full = path;
    if (linker != nullptr && linker->unloadModule(Wide(full).c_str()))
        return true;
    m_ctx.err << "cadhost: " << (linker ? Narrow(linker->lastError()) : std::string("no dynamic linker"))
              << "\n";
    return false;
}

std::filesystem::path DefaultModulePath()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return kNewestDeliverable;
    return (program.parent_path().parent_path() / "lib" / kNewestDeliverable).lexically_normal();
}

std::filesystem::path UserRegistryPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
        return std::filesystem::path(config) / "cadhost" / "registry.json";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != 0)
        return std::filesystem::path(home) / ".config" / "cadhost" / "registry.json";
    return {};
}
