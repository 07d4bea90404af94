// AcGiDrawableOverrule: the default operations pass the call down the chain of applicable drawable
// overrules and end in the drawable's own implementation.
#include "gi/AcGiDrawableOverrule.h"

#include "gi/AcGiDrawable.h"
#include "rx/AcRxClass.h"

// Lets several overrules act on one drawable in turn. An entry point starts at the first
// applicable overrule, and each default operation hands the call to the next one, or to the
// drawable's sub* method when none is left. An override that does not call its base operation
// therefore ends the chain, and the drawable's own code does not run.
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiDrawableOverrule, AcRxOverrule)

AcGiDrawableOverrule::~AcGiDrawableOverrule() = default;

AcGiDrawableOverrule* AcGiDrawableOverrule::firstFor(const AcGiDrawable* subject)
{
    // Passing null as the current overrule starts the search at the head of the chain.
    return static_cast<AcGiDrawableOverrule*>(AcRxOverrule::nextOverrule(subject, desc(), nullptr));
}

AcGiDrawableOverrule* AcGiDrawableOverrule::nextFor(const AcGiDrawable* subject) const
{
    // Passing this continues the search after the current overrule, so the chain moves forward.
    return static_cast<AcGiDrawableOverrule*>(AcRxOverrule::nextOverrule(subject, desc(), this));
}

Adesk::UInt32 AcGiDrawableOverrule::setAttributes(AcGiDrawable* subject, AcGiDrawableTraits* traits)
{
    // Tested first because the subject is dereferenced at the end of the chain.
    if (subject == nullptr)
        return 0;
    if (AcGiDrawableOverrule* next = nextFor(subject))
        return next->setAttributes(subject, traits);
    // Calling the public setAttributes here would start the chain again from its first overrule
    // and never end.
    return subject->subSetAttributes(traits);
}

Adesk::Boolean AcGiDrawableOverrule::worldDraw(AcGiDrawable* subject, AcGiWorldDraw* worldDraw)
{
    // False reports the drawing as not complete.
    if (subject == nullptr)
        return Adesk::kFalse;
    if (AcGiDrawableOverrule* next = nextFor(subject))
        return next->worldDraw(subject, worldDraw);
    return subject->subWorldDraw(worldDraw);
}

void AcGiDrawableOverrule::viewportDraw(AcGiDrawable* subject, AcGiViewportDraw* viewportDraw)
{
    if (subject == nullptr)
        return;
    if (AcGiDrawableOverrule* next = nextFor(subject))
    {
        next->viewportDraw(subject, viewportDraw);
        return;
    }
    subject->subViewportDraw(viewportDraw);
}

Adesk::UInt32 AcGiDrawableOverrule::viewportDrawLogicalFlags(AcGiDrawable* subject,
                                                             AcGiViewportDraw* viewportDraw)
{
    if (subject == nullptr)
        return 0;
    if (AcGiDrawableOverrule* next = nextFor(subject))
        return next->viewportDrawLogicalFlags(subject, viewportDraw);
    return subject->subViewportDrawLogicalFlags(viewportDraw);
}
