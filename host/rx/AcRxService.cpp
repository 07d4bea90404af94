// Services and the service dictionary.
#include "rx/AcRxService.h"

#include "rx/AcRxClass.h"

// Keeps named service objects in the service dictionary: registering finds or creates an entry,
// unregistering takes it out and deletes it. The dictionary is looked up afresh on each call, and
// without it the functions answer null or false.
ACRX_CONS_DEFINE_MEMBERS(AcRxService, AcRxObject, L"")

AcRxService::~AcRxService() = default;

AcRxObject* acrxRegisterService(const ACHAR* serviceName)
{
    AcRxDictionary* services = acrxServiceDictionary;
    if (serviceName == nullptr || serviceName[0] == 0 || services == nullptr)
        return nullptr;
    if (AcRxObject* existing = services->at(serviceName))
        return existing;
    auto* service = new AcRxService();
    services->atPut(serviceName, service);
    return service;
}

bool acrxServiceIsRegistered(const ACHAR* serviceName)
{
    AcRxDictionary* services = acrxServiceDictionary;
    return services != nullptr && serviceName != nullptr && services->has(serviceName);
}

bool acrxUnregisterService(const ACHAR* serviceName)
{
    AcRxDictionary* services = acrxServiceDictionary;
    if (services == nullptr || serviceName == nullptr || !services->has(serviceName))
        return false;
    // The entry leaves the dictionary first, so no lookup finds a deleted object.
    delete services->remove(serviceName);
    return true;
}
