// AcGiDrawable: the host's entry points, which call the object's own implementation.
#include "gi/AcGiDrawable.h"

#include "rx/AcRxClass.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcGiDrawable, AcRxObject)

AcGiDrawable::~AcGiDrawable() = default;

Adesk::UInt32 AcGiDrawable::setAttributes(AcGiDrawableTraits* traits)
{
    return subSetAttributes(traits);
}

Adesk::Boolean AcGiDrawable::worldDraw(AcGiWorldDraw* worldDraw)
{
    return subWorldDraw(worldDraw);
}

void AcGiDrawable::viewportDraw(AcGiViewportDraw* viewportDraw)
{
    subViewportDraw(viewportDraw);
}

Adesk::UInt32 AcGiDrawable::viewportDrawLogicalFlags(AcGiViewportDraw* viewportDraw)
{
    return subViewportDrawLogicalFlags(viewportDraw);
}

Adesk::UInt32 AcGiDrawable::subViewportDrawLogicalFlags(AcGiViewportDraw*)
{
    return 0;
}
