// Registration procedure shared by the module's registered classes.
#include "frame/ClassRegistration.h"

#include "frame/ProductInfo.h"
#include "release/ReleaseProfile.h"
#include "rx/AcHeap.h"
#include "rx/AcRxAbort.h"

#include <new>
#include <string>

// cachedDesc is the class's own static descriptor, taken by reference so that the new descriptor
// is kept there. Calling again while the host still holds that descriptor changes nothing.
void RegisterModuleClass(AcRxClass*& cachedDesc, const ACHAR* className, const ACHAR* parentName,
                         int proxyFlags, AcRxClass::PseudoConstructor constructor, const ACHAR* dxfName,
                         const ACHAR* appName, AcRxClass::AppNameChangeFuncPtr appNameChange)
{
    if (ModuleClassIsRegistered(cachedDesc, className))
        return;
    const ReleaseProfile& profile = GetReleaseProfile();
    cachedDesc = newAcRxClass(className, parentName, profile.drawingVersion, profile.maintenanceRelease,
                              proxyFlags, constructor, dxfName, appName, appNameChange);
}

bool ModuleClassIsRegistered(const AcRxClass* cachedDesc, const ACHAR* className)
{
    // Without a cached descriptor the answer is false and the dictionary is not consulted.
    if (cachedDesc == nullptr)
        return false;
    const AcRxClass* registered = acrxFindAcRxClass(className);
    if (registered == cachedDesc)
        return true;
    if (registered != nullptr)
        acrx_abort("Class mismatch");
    // The descriptor is cached but the name has left the dictionary, so RegisterModuleClass
    // registers the class again and replaces the cached pointer.
    return false;
}

// Null is passed on for the caller to test before constructing an object in the memory.
void* TryAllocateOnHostHeap(std::size_t size)
{
    return acHeapAlloc(nullptr, size);
}

void* AllocateOnHostHeap(std::size_t size)
{
    void* memory = acHeapAlloc(nullptr, size);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

// Null is accepted because a class's operator delete forwards its pointer here unchecked.
void FreeOnHostHeap(void* memory)
{
    if (memory != nullptr)
        acHeapFree(nullptr, memory);
}

const ACHAR* CompactApplicationName()
{
    // Static, so the text is built once and the returned pointer stays valid after the call.
    static const std::wstring text =
        std::wstring(
            L"TKVRPRQDraft|Product Desc: Dorvantix Draft|Company: DorvantixSoftware LLC|WEB Address: ") +
        kMakerWebAddress;
    return text.c_str();
}

// Same fields as the compact text, but with spaces around the separators; the two are separate
// strings, so a change to one must be repeated in the other.
const ACHAR* SpacedApplicationName()
{
    static const std::wstring text =
        std::wstring(L"TKVRPRQDraft | Product Desc : Dorvantix Draft | Company : "
                     L"DorvantixSoftware LLC | WEB Address : ") +
        kMakerWebAddress;
    return text.c_str();
}
