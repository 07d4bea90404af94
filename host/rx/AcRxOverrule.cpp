// The overrule registry: overrules per class, and the chain of overrules that applies to an object.
#include "rx/AcRxOverrule.h"

#include "rx/AcRxClass.h"

#include <algorithm>
#include <map>

// Holds a process-wide table from class to an ordered list of overrules, and works out from it
// which overrules apply to an object. Registration edits the lists; applicableOverrules walks from
// the object's class up through its parents and builds the chain, which hasOverrule and
// nextOverrule read. The global switch gates that lookup but not registration. Overrules are held
// as plain pointers and aren't deleted here.
ACRX_NO_CONS_DEFINE_MEMBERS(AcRxOverruleBase, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcRxOverrule, AcRxOverruleBase)

namespace
{
struct OverruleRegistry
{
    // No list stays empty in the map: the removing functions drop an entry with its last overrule,
    // so an empty map means nothing is registered.
    std::map<const AcRxClass*, std::vector<AcRxOverrule*>> byClass;
    bool overruling = false;
};

OverruleRegistry& Registry()
{
    // Never destroyed, so calls made while static objects are being torn down still find it.
    static OverruleRegistry* registry = new OverruleRegistry(); // lives as long as the process
    return *registry;
}
} // namespace

AcRxOverruleBase::~AcRxOverruleBase() = default;

AcRxOverrule::~AcRxOverrule() = default;

Acad::ErrorStatus AcRxOverrule::addOverrule(AcRxClass* targetClass, AcRxOverrule* overrule, bool bAddAtLast)
{
    if (targetClass == nullptr || overrule == nullptr)
        return Acad::eNullPtr;
    std::vector<AcRxOverrule*>& list = Registry().byClass[targetClass];
    // Duplicates are refused per class only; the same overrule may be registered on several
    // classes.
    if (std::find(list.begin(), list.end(), overrule) != list.end())
        return Acad::eDuplicateKey;
    list.insert(bAddAtLast ? list.end() : list.begin(), overrule);
    return Acad::eOk;
}

Acad::ErrorStatus AcRxOverrule::removeOverrule(AcRxClass* targetClass, AcRxOverrule* overrule)
{
    if (targetClass == nullptr || overrule == nullptr)
        return Acad::eNullPtr;
    auto& byClass = Registry().byClass;
    auto it = byClass.find(targetClass);
    if (it == byClass.end())
        return Acad::eKeyNotFound;
    auto pos = std::find(it->second.begin(), it->second.end(), overrule);
    if (pos == it->second.end())
        return Acad::eKeyNotFound;
    it->second.erase(pos);
    if (it->second.empty())
        byClass.erase(it);
    return Acad::eOk;
}

void AcRxOverrule::setIsOverruling(bool bIsOverruling)
{
    Registry().overruling = bIsOverruling;
}

bool AcRxOverrule::isOverruling()
{
    return Registry().overruling;
}

bool AcRxOverrule::hasOverrule(const AcRxObject* subject, const AcRxClass* overruleClass)
{
    return nextOverrule(subject, overruleClass, nullptr) != nullptr;
}

std::vector<AcRxOverrule*> AcRxOverrule::applicableOverrules(const AcRxObject* subject,
                                                             const AcRxClass* overruleClass)
{
    std::vector<AcRxOverrule*> chain;
    const OverruleRegistry& registry = Registry();
    if (!registry.overruling || subject == nullptr || registry.byClass.empty())
        return chain;
    // The nearest class comes first. With A and B on a class and B and C on its parent, the chain
    // is A, B, C, as B is skipped the second time.
    for (const AcRxClass* c = subject->isA(); c != nullptr; c = c->myParent())
    {
        auto it = registry.byClass.find(c);
        if (it == registry.byClass.end())
            continue;
        for (AcRxOverrule* overrule : it->second)
        {
            if (std::find(chain.begin(), chain.end(), overrule) != chain.end())
                continue;
            if (overruleClass != nullptr && !overrule->isKindOf(overruleClass))
                continue;
            if (overrule->isApplicable(subject))
                chain.push_back(overrule);
        }
    }
    return chain;
}

// Rebuilds the chain on each call. With chain A, B, C, null gives A, A gives B and C gives null; a
// current that no longer applies also gives null.
AcRxOverrule* AcRxOverrule::nextOverrule(const AcRxObject* subject, const AcRxClass* overruleClass,
                                         const AcRxOverrule* current)
{
    const std::vector<AcRxOverrule*> chain = applicableOverrules(subject, overruleClass);
    if (current == nullptr)
        return chain.empty() ? nullptr : chain.front();
    auto pos = std::find(chain.begin(), chain.end(), current);
    if (pos == chain.end() || ++pos == chain.end())
        return nullptr;
    return *pos;
}

std::vector<AcRxOverrule*> AcRxOverrule::overrulesOf(const AcRxClass* targetClass)
{
    const auto& byClass = Registry().byClass;
    auto it = byClass.find(targetClass);
    return it == byClass.end() ? std::vector<AcRxOverrule*>{} : it->second;
}

// Compares the pointer without following it, so it also works once the overrule's code or memory
// is gone.
void AcRxOverrule::removeEverywhere(const AcRxOverrule* overrule)
{
    auto& byClass = Registry().byClass;
    for (auto it = byClass.begin(); it != byClass.end();)
    {
        std::erase(it->second, overrule);
        it = it->second.empty() ? byClass.erase(it) : std::next(it);
    }
}

std::vector<AcRxOverrule*> AcRxOverrule::allOverrules()
{
    std::vector<AcRxOverrule*> all;
    // The map is ordered by class address, so the result doesn't follow the order of registration.
    for (const auto& [targetClass, list] : Registry().byClass)
    {
        for (AcRxOverrule* overrule : list)
        {
            if (std::find(all.begin(), all.end(), overrule) == all.end())
                all.push_back(overrule);
        }
    }
    return all;
}

void AcRxOverrule::classDeleted(const AcRxClass* targetClass)
{
    Registry().byClass.erase(targetClass);
}
