// AcGiDrawable: the host's entry points. Each asks the drawable overrules that apply to the object (while
// overruling is on) and otherwise the object's own implementation.
#include "gi/AcGiDrawable.h"

#include "gi/AcGiDrawableOverrule.h"
#include "rx/AcRxClass.h"

// Routes each host call either to the first applicable overrule or to the object's own sub*
// method, never to both from here.
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiDrawable, AcRxObject)

AcGiDrawable::~AcGiDrawable() = default;

Adesk::UInt32 AcGiDrawable::setAttributes(AcGiDrawableTraits* traits)
{
    // An overrule found here takes over the whole call; the object's own attributes count only if
    // that overrule passes the call on.
    if (AcGiDrawableOverrule* overrule = AcGiDrawableOverrule::firstFor(this))
        return overrule->setAttributes(this, traits);
    return subSetAttributes(traits);
}

Adesk::Boolean AcGiDrawable::worldDraw(AcGiWorldDraw* worldDraw)
{
    // The overrule's answer goes back unchanged, so it also decides whether viewportDraw follows.
    if (AcGiDrawableOverrule* overrule = AcGiDrawableOverrule::firstFor(this))
        return overrule->worldDraw(this, worldDraw);
    return subWorldDraw(worldDraw);
}

void AcGiDrawable::viewportDraw(AcGiViewportDraw* viewportDraw)
{
    if (AcGiDrawableOverrule* overrule = AcGiDrawableOverrule::firstFor(this))
    {
        // Returning after this call keeps the object from drawing itself a second time.
        overrule->viewportDraw(this, viewportDraw);
        return;
    }
    subViewportDraw(viewportDraw);
}

Adesk::UInt32 AcGiDrawable::viewportDrawLogicalFlags(AcGiViewportDraw* viewportDraw)
{
    if (AcGiDrawableOverrule* overrule = AcGiDrawableOverrule::firstFor(this))
        return overrule->viewportDrawLogicalFlags(this, viewportDraw);
    return subViewportDrawLogicalFlags(viewportDraw);
}

Adesk::UInt32 AcGiDrawable::subViewportDrawLogicalFlags(AcGiViewportDraw*)
{
    // Default for drawables that do not override this: no flags set.
    return 0;
}
