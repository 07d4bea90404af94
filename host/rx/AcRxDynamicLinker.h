// AcRxDynamicLinker: loads and unloads modules (the system registry's ACRX_DYNAMIC_LINKER entry), and the
// free functions acrxLoadModule, acrxUnloadModule, acrxLoadApp, acrxUnloadApp.
//
// Rules of this platform:
// - A path names a module file (.dbx): it is mapped with dlopen and entered through its exported
//   acrxEntryPoint, with kInitAppMsg after loading and kUnloadAppMsg before unloading. The appId given
//   with both is the module's handle (HMODULE: where it is mapped, win/WinModule.h); unlockApplication /
//   registerAppMDIAware take it.
// - A module whose entry answers anything but kRetOK to kInitAppMsg is unmapped at once (it gets no
//   kUnloadAppMsg) and the load fails. A module that answers kRetError to kUnloadAppMsg stays loaded.
// - A module may export acrxGetApiVersion; a module built for another API version is refused.
// - Applications are locked when loaded: a module that is to be unloadable unlocks itself (usually while
//   handling kInitAppMsg). Unloading a locked module fails.
// - Loads are counted: loading a loaded module only counts up (no second kInitAppMsg); each unload counts
//   down, and the module is unloaded when the count reaches zero. Modules and applications share the count.
// - The platform's own modules ("AecModeler.dbx", "AcGeomentObj.dbx", "AsdkHlrApi20.dbx" ..
//   "AsdkHlrApi24.dbx") are built in: they load by name, also when a folder is put in front (with / or \),
//   and loading one registers its services. Any other bare name fails: the file system is never searched.
// - Names compare as on the platform's file system: without regard to letter case. A module can be
//   unloaded by its path or by its file name alone.
// - Modules still loaded when the process ends are unloaded then (kUnloadAppMsg, newest first), before
//   their static objects are destroyed.
// - What a module leaves behind when it is unmapped (event reactors or overrules whose code was in it,
//   classes whose pseudo-constructor was in it, and whatever the sweeps of other areas find) is withdrawn
//   by the linker, with a warning on stderr.
#pragma once

#include "rx/AcRx.h"
#include "rx/AcRxDictionary.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AcRxDynamicLinker : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);

    AcRxDynamicLinker();
    ~AcRxDynamicLinker() override;
    AcRxDynamicLinker(const AcRxDynamicLinker&) = delete;
    AcRxDynamicLinker& operator=(const AcRxDynamicLinker&) = delete;

    // printit prints the outcome on the command line; asCmd (running the load as a command) makes no
    // difference on this host and is recorded only.
    virtual bool loadModule(const ACHAR* fileName, bool printit, bool asCmd = false);
    virtual bool unloadModule(const ACHAR* fileName, bool asCmd = false);
    virtual bool loadApp(const ACHAR* appName, bool printit, bool asCmd = false);
    virtual bool unloadApp(const ACHAR* appName, bool asCmd = false);

    virtual bool unlockApplication(void* appId);
    virtual bool lockApplication(void* appId);
    virtual bool isAppLocked(const ACHAR* name) const;
    virtual bool registerAppMDIAware(void* appId);
    virtual bool registerAppNotMDIAware(void* appId);
    virtual bool isAppMDIAware(const ACHAR* name) const;
    // The full file name of the module of appId (a built-in module: its name); null when unknown.
    virtual const ACHAR* getModuleFileName(void* appId) const;

    // Host support ---------------------------------------------------------------------------------
    bool isLoaded(const ACHAR* name) const;
    // How many loads of the module are outstanding (0: not loaded).
    int loadCount(const ACHAR* name) const;
    // The appId (the module handle) of a loaded module file; null for built-in or unknown modules.
    void* appIdOf(const ACHAR* name) const;
    // Full file names (built-in modules: their names) of the loaded modules, in load order.
    std::vector<std::wstring> loadedModules() const;
    // Why the last load or unload failed (empty after a success).
    const std::wstring& lastError() const { return m_lastError; }
    // Unloads every module, newest first, whatever its count or lock (as the host does when it quits).
    void unloadAll();

    // Every load and unload request, for tests of what a module asks the linker to do.
    struct Call
    {
        enum Kind
        {
            kLoadModule,
            kUnloadModule,
            kLoadApp,
            kUnloadApp
        };
        Kind kind;
        std::wstring name;
        bool printit;
        bool asCmd;
        bool result;
    };
    const std::vector<Call>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    struct Module;

private:
    bool Load(const ACHAR* name, bool printit);
    bool Unload(const ACHAR* name, bool force);
    bool Fail(std::wstring message, bool printit);
    Module* Find(const std::wstring& name) const;
    Module* FindByAppId(void* appId) const;
    bool SetFlag(void* appId, bool Module::*flag, bool value);
    void Remove(Module* module);

    std::vector<std::unique_ptr<Module>> m_modules; // in load order
    std::vector<Call> m_calls;
    std::wstring m_lastError;
};

// The host's dynamic linker; null when absent.
#define acrxDynamicLinker AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER))

bool acrxLoadModule(const ACHAR* moduleName, bool printit, bool asCmd = false);
bool acrxUnloadModule(const ACHAR* moduleName, bool asCmd = false);
bool acrxLoadApp(const ACHAR* appName, bool asCmd = false);
bool acrxUnloadApp(const ACHAR* appName, bool asCmd = false);
bool acrxUnlockApplication(void* appId);
bool acrxLockApplication(void* appId);
bool acrxRegisterAppMDIAware(void* appId);
bool acrxRegisterAppNotMDIAware(void* appId);

// Host support: other areas of the host attach what one of the built-in modules provides. onLoad runs
// when the module is loaded (after its services are registered), onUnload when it is unloaded. Answers
// false for a name that is not a built-in module.
using AcRxBuiltinModuleHook = void (*)();
bool acrxAttachBuiltinModule(const ACHAR* moduleName, AcRxBuiltinModuleHook onLoad,
                             AcRxBuiltinModuleHook onUnload);
// Whether name (a file name, or a path ending in one) names a built-in module.
bool acrxIsBuiltinModule(const ACHAR* name);

// Host support: an area that holds objects a module may give it (database reactors, ...) adds a sweep.
// Before a module is unmapped, the sweep looks for what it holds whose class is the module's (the test
// answers that for a polymorphic object) and answers a function that, called once the module is unmapped,
// withdraws those still held (without touching them: their code is gone) and answers how many it withdrew.
using AcRxIsFromModule = std::function<bool(const void* object)>;
using AcRxModuleSweep = std::function<std::function<int()>(const AcRxIsFromModule& isFromModule)>;
void acrxAddModuleSweep(AcRxModuleSweep sweep);
