// One run of cadhost: the user's registry, module loading with reported failures, and the unloading at
// the end.
#include "HostSession.h"

#include "rx/AcRxDynamicLinker.h"
#include "win/HostRegistry.h"
#include "win/WinText.h"

#include <ostream>
#include <string>
#include <system_error>

namespace
{
constexpr const char* kNewestDeliverable = "Dorvantix.Acad24.3.Draft.Enabler.dbx";

std::wstring AbsoluteWide(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return cadhost::Utf8ToWide((error ? path : full).string());
}
} // namespace

HostSession::~HostSession()
{
    if (m_started && !m_finished)
        Finish();
}

bool HostSession::Start()
{
    m_started = true;
    const std::filesystem::path file = cadhost::HostRegistry::DefaultFile();
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error))
    {
        m_saveRegistry = !file.empty();
        return true;
    }
    std::string reason;
    if (!cadhost::HostRegistry::Load(file, &reason))
    {
        m_err << "cadhost: cannot read the registry " << reason << "\n";
        return false;
    }
    m_saveRegistry = true;
    return true;
}

bool HostSession::Finish()
{
    m_finished = true;
    if (AcRxDynamicLinker* linker = acrxDynamicLinker)
        linker->unloadAll();
    if (!m_saveRegistry)
        return true;
    std::string reason;
    if (cadhost::HostRegistry::Save(cadhost::HostRegistry::DefaultFile(), &reason))
        return true;
    m_err << "cadhost: cannot save the registry: " << reason << "\n";
    return false;
}

bool HostSession::LoadModule(const std::filesystem::path& path)
{
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    if (linker != nullptr && linker->loadModule(AbsoluteWide(path).c_str(), false))
        return true;
    m_err << "cadhost: "
          << (linker ? cadhost::WideToUtf8(linker->lastError()) : "the host has no dynamic linker") << "\n";
    return false;
}

bool HostSession::UnloadModule(const std::filesystem::path& path)
{
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    if (linker != nullptr && linker->unloadModule(AbsoluteWide(path).c_str()))
        return true;
    m_err << "cadhost: "
          << (linker ? cadhost::WideToUtf8(linker->lastError()) : "the host has no dynamic linker") << "\n";
    return false;
}

std::filesystem::path DefaultModulePath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return kNewestDeliverable;
    return (program.parent_path().parent_path() / "lib" / kNewestDeliverable).lexically_normal();
}
