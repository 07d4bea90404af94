// AcRxService: a named entry of the service dictionary, by which modules announce what they provide
// (the hidden-line module registers "ASDK_HLR_API_SERVICES") and others ask whether it is there.
#pragma once

#include "rx/AcRxDictionary.h"

class AcRxService : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcRxService);

    AcRxService() = default;
    ~AcRxService() override;

    // The object the provider attaches to its service (not owned); null when none.
    AcRxObject* object() const { return m_object; }
    void setObject(AcRxObject* object) { m_object = object; }

    // Modules that depend on the service count themselves in and out; a service with dependents should
    // not be withdrawn.
    void addDependency() { ++m_dependencyCount; }
    void removeDependency()
    {
        if (m_dependencyCount > 0)
            --m_dependencyCount;
    }
    int dependencyCount() const { return m_dependencyCount; }

private:
    AcRxObject* m_object = nullptr;
    int m_dependencyCount = 0;
};

// The service dictionary (ACRX_SERVICE_DICTIONARY in the system registry). It owns its services.
#define acrxServiceDictionary AcRxDictionary::cast(acrxSysRegistry()->at(ACRX_SERVICE_DICTIONARY))
// Registers a service of that name and answers it; answers the service already registered under the name.
AcRxObject* acrxRegisterService(const ACHAR* serviceName);
bool acrxServiceIsRegistered(const ACHAR* serviceName);
// Withdraws and deletes the service of that name; false when there is none.
bool acrxUnregisterService(const ACHAR* serviceName);

// Name of the service the host's hidden-line modules register.
#define ASDK_HLR_API_SERVICES L"ASDK_HLR_API_SERVICES"
