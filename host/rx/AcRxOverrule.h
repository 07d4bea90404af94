// AcRxOverruleBase and AcRxOverrule: objects that take over operations of the objects of a class (and of
// its subclasses) while overruling is switched on. Kinds of overrule (the drawable overrule of the drawing
// interfaces, ...) derive from AcRxOverrule and ask applicableOverrules / nextOverrule for the chain to call.
//
// Rules of this platform:
// - An overrule is registered for a class; it applies to the objects of that class and of every class
//   derived from it, and only when isApplicable(subject) says so.
// - Calling order for a subject: the overrules registered for the subject's own class first, then those
//   of its parent, and so on up the hierarchy (myParent). Within one class, addOverrule puts a new
//   overrule first, or last with bAddAtLast. An overrule registered for several classes of the chain is
//   called once, at its first place.
// - Overruling is switched off at start; while it is off no overrule applies.
// - Registering the same overrule twice for one class is refused (eDuplicateKey). Overrules are not owned:
//   whoever adds one removes it before deleting it. Deleting a class drops its registrations.
#pragma once

#include "rx/AcRxObject.h"

#include <vector>

class AcRxOverruleBase : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcRxOverruleBase);
    ~AcRxOverruleBase() override;

protected:
    AcRxOverruleBase() = default;
};

class AcRxOverrule : public AcRxOverruleBase
{
public:
    ACRX_DECLARE_MEMBERS(AcRxOverrule);
    ~AcRxOverrule() override;

    // Whether this overrule takes over for subject.
    virtual bool isApplicable(const AcRxObject* overruledSubject) const = 0;

    static Acad::ErrorStatus addOverrule(AcRxClass* targetClass, AcRxOverrule* overrule,
                                         bool bAddAtLast = false);
    static Acad::ErrorStatus removeOverrule(AcRxClass* targetClass, AcRxOverrule* overrule);
    static void setIsOverruling(bool bIsOverruling);
    static bool isOverruling();
    // Whether an overrule of kind overruleClass applies to subject now.
    static bool hasOverrule(const AcRxObject* subject, const AcRxClass* overruleClass);

    // The overrules of kind overruleClass (the overrule's own class derives from it) that apply to
    // subject, in calling order; empty while overruling is off.
    static std::vector<AcRxOverrule*> applicableOverrules(const AcRxObject* subject,
                                                          const AcRxClass* overruleClass);
    // The overrule to call after current in that order (current null: the first); null at the end of the
    // chain, when current is no longer in it, or while overruling is off.
    static AcRxOverrule* nextOverrule(const AcRxObject* subject, const AcRxClass* overruleClass,
                                      const AcRxOverrule* current);

    // Host support: the overrules registered for exactly targetClass, in order.
    static std::vector<AcRxOverrule*> overrulesOf(const AcRxClass* targetClass);
    // Host support: withdraws overrule from every class it is registered for.
    static void removeEverywhere(const AcRxOverrule* overrule);
    // Every registered overrule, each once.
    static std::vector<AcRxOverrule*> allOverrules();
    // Called when a class is deleted: drops the registrations for it.
    static void classDeleted(const AcRxClass* targetClass);

protected:
    AcRxOverrule() = default;
};
