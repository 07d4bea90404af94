// The registration members shared by every class the module registers with the host: descriptor look-up,
// initialiser (with and without the application-name-change callback), host-heap pseudo-constructor, isA,
// cast and the static class name.
#pragma once

#include "rx/AcRxClass.h"

#include <cstddef>

// Registers className with the host unless the dictionary already holds that very class; another class of the
// same name registered under another descriptor is a fatal "Class mismatch".
void RegisterModuleClass(AcRxClass*& cachedDesc, const ACHAR* className, const ACHAR* parentName,
                         int proxyFlags, AcRxClass::PseudoConstructor constructor, const ACHAR* dxfName,
                         const ACHAR* appName, AcRxClass::AppNameChangeFuncPtr appNameChange);

// True when the dictionary already holds cachedDesc under className; another class of that name registered
// under another descriptor is a fatal "Class mismatch". Shared by every registration of the module.
bool ModuleClassIsRegistered(const AcRxClass* cachedDesc, const ACHAR* className);

// Module objects of registered classes live on the host heap. The first form answers null when the heap is
// exhausted (the pseudo-constructor's contract), the second throws as operator new must.
void* TryAllocateOnHostHeap(std::size_t size);
void* AllocateOnHostHeap(std::size_t size);
void FreeOnHostHeap(void* memory);

// Proxy flags of the module's entities: every edit the host's proxy flags define is allowed on a proxy, and
// the host's proxy warning stays on.
constexpr int kAllProxyEdits = 0xBFF;
// The settings object allows nothing on its proxy.
constexpr int kNoProxyEdits = 0;

// Application-name texts shown by the host for objects of this module when the module is absent.
const ACHAR* CompactApplicationName();
const ACHAR* SpacedApplicationName();

// Class-body declarations of a registered class.
#define TKVR_DECLARE_MEMBERS(CLASS_NAME)                                                                     \
    ACRX_DECLARE_MEMBERS(CLASS_NAME);                                                                        \
    static void rxInit(AcRxClass::AppNameChangeFuncPtr appNameChange);                                       \
    static const ACHAR* className();                                                                         \
    static void* operator new(std::size_t size);                                                             \
    static void operator delete(void* memory)

// Definitions of the registration members; the class is registered by its entry in the module's class table.
#define TKVR_DEFINE_MEMBERS(CLASS_NAME, PARENT_NAME, DXF_NAME, PROXY_FLAGS, APP_NAME)                        \
    AcRxClass* CLASS_NAME::gpDesc = nullptr;                                                                 \
    AcRxClass* CLASS_NAME::desc()                                                                            \
    {                                                                                                        \
        if (gpDesc == nullptr)                                                                               \
            gpDesc = acrxFindAcRxClass(L## #CLASS_NAME);                                                     \
        return gpDesc;                                                                                       \
    }                                                                                                        \
    AcRxClass* CLASS_NAME::isA() const                                                                       \
    {                                                                                                        \
        return CLASS_NAME::desc();                                                                           \
    }                                                                                                        \
    const ACHAR* CLASS_NAME::className()                                                                     \
    {                                                                                                        \
        return L## #CLASS_NAME;                                                                              \
    }                                                                                                        \
    void* CLASS_NAME::operator new(std::size_t size)                                                         \
    {                                                                                                        \
        return AllocateOnHostHeap(size);                                                                     \
    }                                                                                                        \
    void CLASS_NAME::operator delete(void* memory)                                                           \
    {                                                                                                        \
        FreeOnHostHeap(memory);                                                                              \
    }                                                                                                        \
    static AcRxObject* Make##CLASS_NAME()                                                                    \
    {                                                                                                        \
        void* memory = TryAllocateOnHostHeap(sizeof(CLASS_NAME));                                            \
        return memory == nullptr ? nullptr : ::new (memory) CLASS_NAME();                                    \
    }                                                                                                        \
    void CLASS_NAME::rxInit()                                                                                \
    {                                                                                                        \
        CLASS_NAME::rxInit(nullptr);                                                                         \
    }                                                                                                        \
    void CLASS_NAME::rxInit(AcRxClass::AppNameChangeFuncPtr appNameChange)                                   \
    {                                                                                                        \
        RegisterModuleClass(gpDesc, L## #CLASS_NAME, PARENT_NAME, PROXY_FLAGS, &Make##CLASS_NAME, DXF_NAME,  \
                            APP_NAME, appNameChange);                                                        \
    }
