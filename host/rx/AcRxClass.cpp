// The class dictionary of the platform and the root classes AcRxObject and AcRxClass.
#include "rx/AcRxClass.h"

#include "rx/AcRxOverrule.h"

#include <algorithm>
#include <map>
#include <memory>

namespace
{
// Registration order is kept so that listings and hierarchy builds are deterministic.
struct ClassDictionary
{
    // Holds one class per name. Both containers point to the same objects, so a class must enter
    // and leave them together.
    std::map<std::wstring, AcRxClass*> byName;
    std::vector<AcRxClass*> inOrder;
};

// Created on the first call, so classes can register from static initialisers of other source
// files, whatever order those run in.
ClassDictionary& Dictionary()
{
    static ClassDictionary* dictionary = new ClassDictionary(); // lives as long as the process
    return *dictionary;
}

// Adds a class whose name the callers have already found to be free. The parent is linked only if
// it is registered by now; otherwise it stays unset until acrxBuildClassHierarchy.
AcRxClass* Register(AcRxClass* pClass)
{
    ClassDictionary& dict = Dictionary();
    dict.byName[pClass->name()] = pClass;
    dict.inOrder.push_back(pClass);
    if (pClass->parentName()[0] != 0)
    {
        auto parent = dict.byName.find(pClass->parentName());
        if (parent != dict.byName.end())
            pClass->setParent(parent->second);
    }
    return pClass;
}
} // namespace

// --- AcRxObject -------------------------------------------------------------------------------------------

AcRxClass* AcRxObject::gpDesc = nullptr;

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc()
{
    if (gpDesc == nullptr)
        gpDesc = acrxRegisterHostClass(L"AcRxObject", nullptr, nullptr, L"");
    return gpDesc;
}

AcRxClass* AcRxObject::isA() const
{
    return AcRxObject::desc();
}

bool AcRxObject::isKindOf(const AcRxClass* aClass) const
{
    const AcRxClass* mine = isA();
    return mine != nullptr && mine->isDerivedFrom(aClass);
}

// Needs two things of the object's class: a pseudo-constructor, without which create() answers
// null, and a copyFrom that answers eOk. The base copyFrom refuses, so a class that doesn't
// override it gets null here and the fresh object is deleted. The caller owns the copy.
AcRxObject* AcRxObject::clone() const
{
    AcRxObject* copy = isA()->create();
    if (copy != nullptr && copy->copyFrom(this) != Acad::eOk)
    {
        delete copy;
        return nullptr;
    }
    return copy;
}

Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*)
{
    return Acad::eNotApplicable;
}

// Identity by default: two distinct objects with equal contents are not equal unless a class
// overrides this.
bool AcRxObject::isEqualTo(const AcRxObject* other) const
{
    return other == this;
}

// --- AcRxClass --------------------------------------------------------------------------------------------

AcRxClass* AcRxClass::gpDesc = nullptr;

AcRxClass* AcRxClass::desc()
{
    // The argument AcRxObject::desc() runs first and registers the root, so Register finds the
    // parent and links it at once.
    if (gpDesc == nullptr)
        gpDesc = acrxRegisterHostClass(L"AcRxClass", AcRxObject::desc(), nullptr, L"");
    return gpDesc;
}

AcRxClass* AcRxClass::isA() const
{
    return AcRxClass::desc();
}

void AcRxClass::rxInit()
{
    AcRxClass::desc();
}

AcRxClass::AcRxClass(const ACHAR* name, const ACHAR* parentName, int dwgVersion, int maintenanceVersion,
                     int proxyFlags, PseudoConstructor constructor, const ACHAR* dxfName,
                     const ACHAR* appName, AppNameChangeFuncPtr appNameCallback)
    : m_name(name ? name : L""), m_parentName(parentName ? parentName : L""),
      m_dxfName(dxfName ? dxfName : L""), m_appName(appName ? appName : L""), m_dwgVersion(dwgVersion),
      m_maintenanceVersion(maintenanceVersion), m_proxyFlags(proxyFlags), m_constructor(constructor),
      m_appNameCallback(appNameCallback)
{
}

AcRxClass::~AcRxClass() = default;

AcRxObject* AcRxClass::create() const
{
    return m_constructor ? m_constructor() : nullptr;
}

// Follows the parent links, not the parent names, and counts a class as derived from itself. While
// a class's parent is still unlinked, it answers false for every ancestor.
bool AcRxClass::isDerivedFrom(const AcRxClass* other) const
{
    if (other == nullptr)
        return false;
    for (const AcRxClass* c = this; c != nullptr; c = c->m_parent)
    {
        if (c == other)
            return true;
    }
    return false;
}

// --- registration -----------------------------------------------------------------------------------------

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags,
                        AcRxClass::PseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                        const ACHAR* appName)
{
    return newAcRxClass(className, parentClassName, 0, 0, proxyFlags, pseudoConstructor, dxfName, appName,
                        nullptr);
}

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVersion,
                        int maintenanceVersion, int proxyFlags,
                        AcRxClass::PseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                        const ACHAR* appName, AcRxClass::AppNameChangeFuncPtr callback)
{
    if (className == nullptr || className[0] == 0)
        return nullptr;
    // A name that is already registered gives back the existing class unchanged; the other
    // arguments are ignored.
    if (AcRxClass* existing = acrxFindAcRxClass(className))
        return existing;
    return Register(new AcRxClass(className, parentClassName, dwgVersion, maintenanceVersion, proxyFlags,
                                  pseudoConstructor, dxfName, appName, callback));
}

// Acts only when the dictionary holds this very object under its name. The name is read from
// pClass first, so the pointer must still refer to a live class.
void deleteAcRxClass(AcRxClass* pClass)
{
    if (pClass == nullptr)
        return;
    ClassDictionary& dict = Dictionary();
    auto it = dict.byName.find(pClass->name());
    if (it == dict.byName.end() || it->second != pClass)
        return;
    dict.byName.erase(it);
    dict.inOrder.erase(std::remove(dict.inOrder.begin(), dict.inOrder.end(), pClass), dict.inOrder.end());
    // Children would otherwise keep a pointer to the deleted class. They keep their parent name,
    // so a parent registered again under it can be linked by acrxBuildClassHierarchy.
    for (AcRxClass* c : dict.inOrder)
    {
        if (c->myParent() == pClass)
            c->setParent(nullptr);
    }
    // Runs before the delete, while the pointer is still valid.
    AcRxOverrule::classDeleted(pClass);
    delete pClass;
}

AcRxClass* acrxFindAcRxClass(const ACHAR* className)
{
    if (className == nullptr)
        return nullptr;
    ClassDictionary& dict = Dictionary();
    auto it = dict.byName.find(className);
    return it == dict.byName.end() ? nullptr : it->second;
}

AcRxClass* acrxFindAcRxClassByDxfName(const ACHAR* dxfName)
{
    // An empty name would otherwise match the first class without a DXF name, such as AcRxObject.
    // When several classes share a name, the one registered first wins.
    if (dxfName == nullptr || dxfName[0] == 0)
        return nullptr;
    for (AcRxClass* c : Dictionary().inOrder)
    {
        if (std::wstring(c->dxfName()) == dxfName)
            return c;
    }
    return nullptr;
}

// Fills in only missing links, so it can be called repeatedly. If B names A as its parent but
// registers before it, B has no parent until this runs after A is registered.
void acrxBuildClassHierarchy()
{
    ClassDictionary& dict = Dictionary();
    for (AcRxClass* c : dict.inOrder)
    {
        if (c->myParent() != nullptr || c->parentName()[0] == 0)
            continue;
        auto parent = dict.byName.find(c->parentName());
        if (parent != dict.byName.end())
            c->setParent(parent->second);
    }
}

// The list is a copy, so deleting or registering classes while walking it doesn't disturb the
// walk. The classes themselves are not copied, and a deleted one leaves a dangling pointer in it.
std::vector<AcRxClass*> acrxRegisteredClasses()
{
    return Dictionary().inOrder;
}

// Only the parent's name is passed on; Register looks it up again, so the link is made at once
// only if the parent is in the dictionary.
AcRxClass* acrxRegisterHostClass(const ACHAR* className, AcRxClass* parent, AcRxClass::PseudoConstructor cons,
                                 const ACHAR* dxfName)
{
    if (AcRxClass* existing = acrxFindAcRxClass(className))
        return existing;
    return Register(
        new AcRxClass(className, parent ? parent->name() : L"", 0, 0, 0, cons, dxfName, L"", nullptr));
}

namespace
{
// Its initialiser registers both root classes during static initialisation, since
// AcRxClass::desc() calls AcRxObject::desc() for its parent.
[[maybe_unused]] const bool kRootClassesRegistered = (AcRxClass::desc() != nullptr);
}
