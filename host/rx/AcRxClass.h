// AcRxClass: the run-time class descriptor, the class dictionary and class registration
// (newAcRxClass, deleteAcRxClass, acrxFindAcRxClass, acrxBuildClassHierarchy).
//
// Rules of this platform:
// - A class is registered under its name; a second class of the same name is refused (newAcRxClass answers
//   the class already registered).
// - The parent is named, not passed: it is linked at registration when it is already known, otherwise by the
//   next acrxBuildClassHierarchy.
// - deleteAcRxClass removes the class from the dictionary and frees it; its subclasses must be deleted first.
#pragma once

#include "rx/AcRxObject.h"

#include <string>
#include <vector>

class AcRxClass : public AcRxObject
{
public:
    using PseudoConstructor = AcRxObject* (*)();
    // Called by the host before a save to let the application rename itself in the proxy notice.
    using AppNameChangeFuncPtr = void (*)(const AcRxClass* classObj, ACHAR*& newAppName, int saveVer);

    ACRX_DECLARE_MEMBERS(AcRxClass);

    AcRxClass(const ACHAR* name, const ACHAR* parentName, int dwgVersion, int maintenanceVersion,
              int proxyFlags, PseudoConstructor constructor, const ACHAR* dxfName, const ACHAR* appName,
              AppNameChangeFuncPtr appNameCallback);
    ~AcRxClass() override;

    const ACHAR* name() const { return m_name.c_str(); }
    const ACHAR* dxfName() const { return m_dxfName.c_str(); }
    const ACHAR* appName() const { return m_appName.c_str(); }
    const ACHAR* parentName() const { return m_parentName.c_str(); }
    AcRxClass* myParent() const { return m_parent; }
    int proxyFlags() const { return m_proxyFlags; }
    int getClassVersion(int& dwgVersion, int& maintenanceVersion) const
    {
        dwgVersion = m_dwgVersion;
        maintenanceVersion = m_maintenanceVersion;
        return m_dwgVersion;
    }
    AppNameChangeFuncPtr appNameCallbackPtr() const { return m_appNameCallback; }
    PseudoConstructor constructor() const { return m_constructor; }

    // A new object of this class through its pseudo-constructor; null when it has none.
    AcRxObject* create() const;
    // True when this class is other or derives from it.
    bool isDerivedFrom(const AcRxClass* other) const;

    // Used by the class dictionary only.
    void setParent(AcRxClass* parent) { m_parent = parent; }

private:
    std::wstring m_name;
    std::wstring m_parentName;
    std::wstring m_dxfName;
    std::wstring m_appName;
    int m_dwgVersion = 0;
    int m_maintenanceVersion = 0;
    int m_proxyFlags = 0;
    PseudoConstructor m_constructor = nullptr;
    AppNameChangeFuncPtr m_appNameCallback = nullptr;
    AcRxClass* m_parent = nullptr;
};

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags = 0,
                        AcRxClass::PseudoConstructor pseudoConstructor = nullptr,
                        const ACHAR* dxfName = nullptr, const ACHAR* appName = nullptr);
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVersion,
                        int maintenanceVersion, int proxyFlags = 0,
                        AcRxClass::PseudoConstructor pseudoConstructor = nullptr,
                        const ACHAR* dxfName = nullptr, const ACHAR* appName = nullptr,
                        AcRxClass::AppNameChangeFuncPtr callback = nullptr);
void deleteAcRxClass(AcRxClass* pClass);
AcRxClass* acrxFindAcRxClass(const ACHAR* className);
// The class whose DXF name is dxfName, or null.
AcRxClass* acrxFindAcRxClassByDxfName(const ACHAR* dxfName);
void acrxBuildClassHierarchy();
// Every registered class, in registration order.
std::vector<AcRxClass*> acrxRegisteredClasses();

// Registers a class of the platform itself (called once per class from its desc()).
AcRxClass* acrxRegisterHostClass(const ACHAR* className, AcRxClass* parent, AcRxClass::PseudoConstructor cons,
                                 const ACHAR* dxfName);

// Definitions of the run-time type members of the platform's own classes.
#define ACRX_DEFINE_MEMBERS_IMPL(CLASS_NAME, PARENT_CLASS, CONS, DXF)                                        \
    AcRxClass* CLASS_NAME::gpDesc = nullptr;                                                                 \
    AcRxClass* CLASS_NAME::desc()                                                                            \
    {                                                                                                        \
        if (gpDesc == nullptr)                                                                               \
            gpDesc = acrxRegisterHostClass(L## #CLASS_NAME, PARENT_CLASS::desc(), CONS, DXF);                \
        return gpDesc;                                                                                       \
    }                                                                                                        \
    AcRxClass* CLASS_NAME::isA() const                                                                       \
    {                                                                                                        \
        return CLASS_NAME::desc();                                                                           \
    }                                                                                                        \
    void CLASS_NAME::rxInit()                                                                                \
    {                                                                                                        \
        CLASS_NAME::desc();                                                                                  \
    }                                                                                                        \
    namespace                                                                                                \
    {                                                                                                        \
    [[maybe_unused]] const bool kRegistered_##CLASS_NAME = (CLASS_NAME::desc() != nullptr);                  \
    }

#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS)                                                \
    ACRX_DEFINE_MEMBERS_IMPL(CLASS_NAME, PARENT_CLASS, nullptr, L"")

#define ACRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DXF)                                              \
    static AcRxObject* make##CLASS_NAME()                                                                    \
    {                                                                                                        \
        return new CLASS_NAME();                                                                             \
    }                                                                                                        \
    ACRX_DEFINE_MEMBERS_IMPL(CLASS_NAME, PARENT_CLASS, &make##CLASS_NAME, DXF)
