// The dynamic linker: module files mapped with dlopen and entered through acrxEntryPoint, the built-in
// modules of the platform, load counts, application locks.
#include "rx/AcRxDynamicLinker.h"

#include "rx/AcRxClass.h"
#include "rx/AcRxEvent.h"
#include "rx/AcRxOverrule.h"
#include "rx/AcRxService.h"
#include "rx/acutads.h"
#include "win/WinModule.h"
#include "rx/TextConversion.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <iterator>

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)

namespace
{

struct BuiltinModule
{
    const wchar_t* name;
    std::vector<const wchar_t*> services;
    AcRxBuiltinModuleHook onLoad = nullptr;
    AcRxBuiltinModuleHook onUnload = nullptr;
};

std::vector<BuiltinModule>& BuiltinModules()
{
    static std::vector<BuiltinModule>* modules = new std::vector<BuiltinModule>{
        {L"AecModeler.dbx", {L"AecModeler"}},
        {L"AcGeomentObj.dbx", {L"AcGeomentObj"}},
        {L"AsdkHlrApi20.dbx", {L"AsdkHlrApi20", ASDK_HLR_API_SERVICES}},
        {L"AsdkHlrApi21.dbx", {L"AsdkHlrApi21", ASDK_HLR_API_SERVICES}},
        {L"AsdkHlrApi22.dbx", {L"AsdkHlrApi22", ASDK_HLR_API_SERVICES}},
        {L"AsdkHlrApi23.dbx", {L"AsdkHlrApi23", ASDK_HLR_API_SERVICES}},
        {L"AsdkHlrApi24.dbx", {L"AsdkHlrApi24", ASDK_HLR_API_SERVICES}},
    };
    return *modules;
}

std::wstring Upper(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    return text;
}

bool SameName(const std::wstring& a, const std::wstring& b)
{
    return Upper(a) == Upper(b);
}

bool HasSeparator(const std::wstring& name)
{
    return name.find_first_of(L"/\\") != std::wstring::npos;
}

// The last component of a path written with / or \ separators.
std::wstring BaseName(const std::wstring& name)
{
    std::size_t cut = name.find_last_of(L"/\\");
    return cut == std::wstring::npos ? name : name.substr(cut + 1);
}

BuiltinModule* FindBuiltin(const std::wstring& name)
{
    const std::wstring base = BaseName(name);
    for (BuiltinModule& builtin : BuiltinModules())
    {
        if (SameName(base, builtin.name))
            return &builtin;
    }
    return nullptr;
}

// The canonical form of a module path (with \ read as /), or empty when it names no existing file.
std::wstring CanonicalPath(const std::wstring& name)
{
    std::wstring slashed = name;
    std::replace(slashed.begin(), slashed.end(), L'\\', L'/');
    std::error_code error;
    std::filesystem::path path =
        std::filesystem::canonical(std::filesystem::path(WideToUtf8(slashed)), error);
    if (error || !std::filesystem::is_regular_file(path, error))
        return {};
    return Utf8ToWide(path.string());
}

// Command-line output of the linker.
void Print(const std::wstring& text)
{
    acutPrintf(L"%s", text.c_str());
}

void Warn(const std::wstring& text)
{
    std::fprintf(stderr, "cadhost: warning: %s\n", WideToUtf8(text).c_str());
}

// Whether the code or data at address belongs to the mapped object whose base is moduleBase.
bool IsInModule(const void* address, const void* moduleBase)
{
    return address != nullptr && cadhost::ModuleHandleFromAddress(address) == moduleBase;
}

// Whether a polymorphic object's class (its virtual table) belongs to the module.
bool ObjectIsFromModule(const void* object, const void* moduleBase)
{
    return object != nullptr && IsInModule(*static_cast<void* const*>(object), moduleBase);
}

// Unmaps a module file. Should it stay mapped (another library depends on it, or it has symbols the
// system never unloads, such as GNU unique symbols), its static objects are not rebuilt when it is
// loaded again: that is worth a warning.
void Unmap(void* handle, const std::wstring& path)
{
    dlclose(handle);
    if (void* still = dlopen(WideToUtf8(path).c_str(), RTLD_NOW | RTLD_NOLOAD))
    {
        dlclose(still);
        Warn(path +
             L" stays mapped after unloading (a library depends on it, or it has unique symbols: "
             L"build it with -fno-gnu-unique); its static objects are not rebuilt when it is loaded again");
    }
}

void UnloadAllAtExit()
{
    if (AcRxDynamicLinker* linker = acrxDynamicLinker)
        linker->unloadAll();
}

template <class Function> const void* CodeAddress(Function* function)
{
    return reinterpret_cast<const void*>(function);
}
} // namespace

struct AcRxDynamicLinker::Module
{
    std::wstring path;      // canonical full file name; a built-in module: its name
    void* handle = nullptr; // dlopen handle; null for a built-in module
    HMODULE base = nullptr; // the module handle (where the file is mapped); also its appId
    AcRxEntryPointFunc* entry = nullptr;
    BuiltinModule* builtin = nullptr;
    int count = 0;
    bool locked = true;
    bool mdiAware = false;
    bool busy = false; // its entry point is running kInitAppMsg or kUnloadAppMsg
};

namespace
{
std::vector<AcRxModuleSweep>& Sweeps()
{
    static std::vector<AcRxModuleSweep>* sweeps =
        new std::vector<AcRxModuleSweep>(); // lives with the process
    return *sweeps;
}

// The run time's own sweeps: event reactors and overrules whose class is the module's, and classes whose
// pseudo-constructor or application-name callback is in it.
std::function<int()> SweepEventReactors(const AcRxIsFromModule& isFromModule)
{
    std::vector<AcRxEventReactor*> found;
    if (AcRxEvent* events = acrxEvent)
        std::copy_if(events->reactors().begin(), events->reactors().end(), std::back_inserter(found),
                     [&](const AcRxEventReactor* r) { return isFromModule(r); });
    return [found]
    {
        int withdrawn = 0;
        AcRxEvent* events = acrxEvent;
        for (AcRxEventReactor* reactor : found)
        {
            if (events != nullptr && events->hasReactor(reactor))
            {
                events->removeReactor(reactor);
                ++withdrawn;
            }
        }
        return withdrawn;
    };
}

std::function<int()> SweepOverrules(const AcRxIsFromModule& isFromModule)
{
    std::vector<AcRxOverrule*> found;
    for (AcRxOverrule* overrule : AcRxOverrule::allOverrules())
    {
        if (isFromModule(overrule))
            found.push_back(overrule);
    }
    return [found]
    {
        int withdrawn = 0;
        const std::vector<AcRxOverrule*> registered = AcRxOverrule::allOverrules();
        for (AcRxOverrule* overrule : found)
        {
            if (std::find(registered.begin(), registered.end(), overrule) != registered.end())
            {
                AcRxOverrule::removeEverywhere(overrule);
                ++withdrawn;
            }
        }
        return withdrawn;
    };
}

std::vector<AcRxClass*> ClassesWithCodeIn(const void* base)
{
    std::vector<AcRxClass*> found;
    for (AcRxClass* c : acrxRegisteredClasses())
    {
        if (IsInModule(CodeAddress(c->constructor()), base) ||
            IsInModule(CodeAddress(c->appNameCallbackPtr()), base))
            found.push_back(c);
    }
    return found;
}

std::function<int()> SweepClasses(const std::vector<AcRxClass*>& found)
{
    return [found]
    {
        // Subclasses are deleted before their parents: newest registrations first.
        int withdrawn = 0;
        const std::vector<AcRxClass*> classes = acrxRegisteredClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        {
            if (std::find(found.begin(), found.end(), *it) != found.end())
            {
                deleteAcRxClass(*it);
                ++withdrawn;
            }
        }
        return withdrawn;
    };
}

// Looks, before a module is unmapped, for what of it the host still holds; withdraws what is still held
// once it is unmapped (after its own clean-up, static destructors included, had its chance).
class LeftoverSweep
{
public:
    explicit LeftoverSweep(const void* base)
    {
        const AcRxIsFromModule isFromModule = [base](const void* object)
        { return ObjectIsFromModule(object, base); };
        m_withdraw.push_back(SweepEventReactors(isFromModule));
        m_withdraw.push_back(SweepOverrules(isFromModule));
        for (const AcRxModuleSweep& sweep : Sweeps())
            m_withdraw.push_back(sweep(isFromModule));
        m_withdraw.push_back(SweepClasses(ClassesWithCodeIn(base)));
    }

    void Withdraw(const std::wstring& moduleName) const
    {
        int withdrawn = 0;
        for (const std::function<int()>& withdraw : m_withdraw)
            withdrawn += withdraw ? withdraw() : 0;
        if (withdrawn > 0)
            Warn(moduleName + L" left " + std::to_wstring(withdrawn) +
                 L" reactors, overrules, classes or other objects registered; withdrawn after unloading it");
    }

private:
    std::vector<std::function<int()>> m_withdraw;
};
} // namespace

void acrxAddModuleSweep(AcRxModuleSweep sweep)
{
    if (sweep)
        Sweeps().push_back(std::move(sweep));
}

AcRxDynamicLinker::AcRxDynamicLinker() = default;

// The linker lives as long as the process; whatever is still loaded then stays mapped.
AcRxDynamicLinker::~AcRxDynamicLinker() = default;

bool AcRxDynamicLinker::Fail(std::wstring message, bool printit)
{
    m_lastError = std::move(message);
    if (printit)
        Print(L"\n" + m_lastError + L"\n");
    return false;
}

AcRxDynamicLinker::Module* AcRxDynamicLinker::Find(const std::wstring& name) const
{
    if (name.empty())
        return nullptr;
    if (BuiltinModule* builtin = FindBuiltin(name))
    {
        for (const auto& module : m_modules)
        {
            if (module->builtin == builtin)
                return module.get();
        }
        return nullptr;
    }
    if (!HasSeparator(name))
    {
        // A file name alone: the loaded module of that file name.
        for (const auto& module : m_modules)
        {
            if (module->builtin == nullptr && SameName(BaseName(module->path), name))
                return module.get();
        }
        return nullptr;
    }
    const std::wstring canonical = CanonicalPath(name);
    for (const auto& module : m_modules)
    {
        if (module->builtin == nullptr && (module->path == canonical || SameName(module->path, name)))
            return module.get();
    }
    return nullptr;
}

AcRxDynamicLinker::Module* AcRxDynamicLinker::FindByAppId(void* appId) const
{
    if (appId == nullptr)
        return nullptr;
    for (const auto& module : m_modules)
    {
        if (module->base == appId)
            return module.get();
    }
    return nullptr;
}

void AcRxDynamicLinker::Remove(Module* module)
{
    std::erase_if(m_modules, [module](const std::unique_ptr<Module>& m) { return m.get() == module; });
}

bool AcRxDynamicLinker::Load(const ACHAR* fileName, bool printit)
{
    m_lastError.clear();
    const std::wstring name = fileName ? fileName : L"";
    if (name.empty())
        return Fail(L"No module name given.", printit);
    if (Module* loaded = Find(name))
    {
        ++loaded->count;
        return true;
    }

    if (BuiltinModule* builtin = FindBuiltin(name))
    {
        auto module = std::make_unique<Module>();
        module->path = builtin->name;
        module->builtin = builtin;
        module->count = 1;
        module->locked = false;
        m_modules.push_back(std::move(module));
        for (const wchar_t* service : builtin->services)
            acrxRegisterService(service);
        if (builtin->onLoad != nullptr)
            builtin->onLoad();
        if (printit)
            Print(L"\n" + std::wstring(builtin->name) + L" loaded.\n");
        return true;
    }

    if (!HasSeparator(name))
        return Fail(L"Unknown module " + name + L" (give the path of a module file).", printit);
    const std::wstring path = CanonicalPath(name);
    if (path.empty())
        return Fail(L"Module file " + name + L" not found.", printit);

    // Mapped with RTLD_NOW so that a module missing a host symbol fails here with a clear message
    // instead of at its first call, and with RTLD_LOCAL as a module's names are its own, as on the
    // platform: two deliverables loaded together must not bind each other's classes. Programs that link
    // against a module (the product's main application) still resolve its exported classes through
    // their own dependency on it.
    void* handle = dlopen(WideToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* reason = dlerror();
        return Fail(L"Cannot load " + path + L": " + Utf8ToWide(reason ? reason : "unknown error"), printit);
    }
    // The entry points are the module's own, not ones of a library it depends on.
    const HMODULE base = cadhost::ModuleHandleFromLibrary(handle);
    auto* entry = reinterpret_cast<AcRxEntryPointFunc*>(dlsym(handle, "acrxEntryPoint"));
    if (entry == nullptr || !IsInModule(reinterpret_cast<void*>(entry), base))
    {
        dlclose(handle);
        return Fail(L"Cannot load " + path + L": it has no acrxEntryPoint.", printit);
    }
    auto* apiVersion = reinterpret_cast<AcRxGetApiVersionFunc*>(dlsym(handle, "acrxGetApiVersion"));
    const int version = apiVersion != nullptr && IsInModule(reinterpret_cast<void*>(apiVersion), base)
                            ? apiVersion()
                            : ACRX_API_VERSION;
    if (version != ACRX_API_VERSION)
    {
        dlclose(handle);
        return Fail(L"Cannot load " + path + L": built for API version " + std::to_wstring(version) +
                        L", this host has " + std::to_wstring(ACRX_API_VERSION) + L".",
                    printit);
    }

    // The module is entered in the table before its entry runs, so that it can unlock itself and
    // register itself as MDI-aware while it initialises.
    auto owned = std::make_unique<Module>();
    Module* module = owned.get();
    module->path = path;
    module->handle = handle;
    module->base = base;
    module->entry = entry;
    module->count = 1;
    module->busy = true;
    m_modules.push_back(std::move(owned));
    const AcRx::AppRetCode answer = entry(AcRx::kInitAppMsg, base);
    module->busy = false;
    if (answer != AcRx::kRetOK)
    {
        const LeftoverSweep sweep(base);
        Remove(module);
        Unmap(handle, path);
        sweep.Withdraw(path);
        return Fail(L"Cannot load " + path + L": its initialisation failed.", printit);
    }
    // When the process ends with the module still loaded, it is unloaded as the host does when it quits,
    // before its static objects are destroyed: exit handlers run newest first, and this one is newer than
    // everything the module's mapping registered.
    std::atexit(UnloadAllAtExit);
    if (printit)
        Print(L"\n" + BaseName(path) + L" loaded.\n");
    return true;
}

bool AcRxDynamicLinker::Unload(const ACHAR* fileName, bool force)
{
    m_lastError.clear();
    const std::wstring name = fileName ? fileName : L"";
    Module* module = Find(name);
    if (module == nullptr)
        return Fail(L"Module " + name + L" is not loaded.", false);
    if (module->busy)
        return Fail(L"Module " + module->path + L" is being loaded or unloaded.", false);
    if (!force && module->count > 1)
    {
        --module->count;
        return true;
    }
    if (!force && module->locked)
        return Fail(L"Module " + module->path + L" is locked and cannot be unloaded.", false);

    if (module->builtin != nullptr)
    {
        BuiltinModule* builtin = module->builtin;
        Remove(module);
        if (builtin->onUnload != nullptr)
            builtin->onUnload();
        // A service stays while another loaded built-in module provides it as well.
        for (const wchar_t* service : builtin->services)
        {
            bool stillProvided = std::any_of(
                m_modules.begin(), m_modules.end(),
                [service](const auto& m)
                {
                    return m->builtin != nullptr &&
                           std::any_of(m->builtin->services.begin(), m->builtin->services.end(),
                                       [service](const wchar_t* s) { return SameName(s, service); });
                });
            if (!stillProvided)
                acrxUnregisterService(service);
        }
        return true;
    }

    module->busy = true;
    const AcRx::AppRetCode answer = module->entry(AcRx::kUnloadAppMsg, module->base);
    module->busy = false;
    if (answer != AcRx::kRetOK && !force)
        return Fail(L"Module " + module->path + L" refused to unload.", false);

    const std::wstring path = module->path;
    void* handle = module->handle;
    const LeftoverSweep sweep(module->base);
    Remove(module);
    Unmap(handle, path);
    sweep.Withdraw(path);
    return true;
}

bool AcRxDynamicLinker::loadModule(const ACHAR* fileName, bool printit, bool asCmd)
{
    const bool result = Load(fileName, printit);
    m_calls.push_back(Call{Call::kLoadModule, fileName ? fileName : L"", printit, asCmd, result});
    return result;
}

bool AcRxDynamicLinker::unloadModule(const ACHAR* fileName, bool asCmd)
{
    const bool result = Unload(fileName, false);
    m_calls.push_back(Call{Call::kUnloadModule, fileName ? fileName : L"", false, asCmd, result});
    return result;
}

bool AcRxDynamicLinker::loadApp(const ACHAR* appName, bool printit, bool asCmd)
{
    const bool result = Load(appName, printit);
    m_calls.push_back(Call{Call::kLoadApp, appName ? appName : L"", printit, asCmd, result});
    return result;
}

bool AcRxDynamicLinker::unloadApp(const ACHAR* appName, bool asCmd)
{
    const bool result = Unload(appName, false);
    m_calls.push_back(Call{Call::kUnloadApp, appName ? appName : L"", false, asCmd, result});
    return result;
}

bool AcRxDynamicLinker::SetFlag(void* appId, bool Module::*flag, bool value)
{
    Module* module = FindByAppId(appId);
    if (module == nullptr)
        return false;
    module->*flag = value;
    return true;
}

bool AcRxDynamicLinker::unlockApplication(void* appId)
{
    return SetFlag(appId, &Module::locked, false);
}

bool AcRxDynamicLinker::lockApplication(void* appId)
{
    return SetFlag(appId, &Module::locked, true);
}

bool AcRxDynamicLinker::isAppLocked(const ACHAR* name) const
{
    const Module* module = Find(name ? name : L"");
    return module != nullptr && module->locked;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId)
{
    return SetFlag(appId, &Module::mdiAware, true);
}

bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId)
{
    return SetFlag(appId, &Module::mdiAware, false);
}

bool AcRxDynamicLinker::isAppMDIAware(const ACHAR* name) const
{
    const Module* module = Find(name ? name : L"");
    return module != nullptr && module->mdiAware;
}

const ACHAR* AcRxDynamicLinker::getModuleFileName(void* appId) const
{
    const Module* module = FindByAppId(appId);
    return module ? module->path.c_str() : nullptr;
}

bool AcRxDynamicLinker::isLoaded(const ACHAR* name) const
{
    return Find(name ? name : L"") != nullptr;
}

int AcRxDynamicLinker::loadCount(const ACHAR* name) const
{
    const Module* module = Find(name ? name : L"");
    return module ? module->count : 0;
}

void* AcRxDynamicLinker::appIdOf(const ACHAR* name) const
{
    const Module* module = Find(name ? name : L"");
    return module ? module->base : nullptr;
}

std::vector<std::wstring> AcRxDynamicLinker::loadedModules() const
{
    std::vector<std::wstring> paths;
    for (const auto& module : m_modules)
        paths.push_back(module->path);
    return paths;
}

void AcRxDynamicLinker::unloadAll()
{
    while (!m_modules.empty())
    {
        const std::wstring path = m_modules.back()->path;
        Unload(path.c_str(), true);
    }
}

// --- free functions --------------------------------------------------------------------------------------

namespace
{
// Runs an operation of the host's dynamic linker; false when there is none.
template <class Operation> bool WithLinker(Operation operation)
{
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    return linker != nullptr && operation(*linker);
}
} // namespace

bool acrxLoadModule(const ACHAR* moduleName, bool printit, bool asCmd)
{
    return WithLinker([&](AcRxDynamicLinker& l) { return l.loadModule(moduleName, printit, asCmd); });
}

bool acrxUnloadModule(const ACHAR* moduleName, bool asCmd)
{
    return WithLinker([&](AcRxDynamicLinker& l) { return l.unloadModule(moduleName, asCmd); });
}

bool acrxLoadApp(const ACHAR* appName, bool asCmd)
{
    return WithLinker([&](AcRxDynamicLinker& l) { return l.loadApp(appName, false, asCmd); });
}

bool acrxUnloadApp(const ACHAR* appName, bool asCmd)
{
    return WithLinker([&](AcRxDynamicLinker& l) { return l.unloadApp(appName, asCmd); });
}

bool acrxUnlockApplication(void* appId)
{
    return WithLinker([&](AcRxDynamicLinker& l) { return l.unlockApplication(appId); });
}

bool acrxLockApplication(void* appId)
{
    return WithLinker([&](AcRxDynamicLinker& l) { return l.lockApplication(appId); });
}

bool acrxRegisterAppMDIAware(void* appId)
{
    return WithLinker([&](AcRxDynamicLinker& l) { return l.registerAppMDIAware(appId); });
}

bool acrxRegisterAppNotMDIAware(void* appId)
{
    return WithLinker([&](AcRxDynamicLinker& l) { return l.registerAppNotMDIAware(appId); });
}

bool acrxAttachBuiltinModule(const ACHAR* moduleName, AcRxBuiltinModuleHook onLoad,
                             AcRxBuiltinModuleHook onUnload)
{
    BuiltinModule* builtin = FindBuiltin(moduleName ? moduleName : L"");
    if (builtin == nullptr || HasSeparator(moduleName))
        return false;
    builtin->onLoad = onLoad;
    builtin->onUnload = onUnload;
    return true;
}

bool acrxIsBuiltinModule(const ACHAR* name)
{
    return FindBuiltin(name ? name : L"") != nullptr;
}
