// AcGiDrawableOverrule: takes over the drawing of the drawables of a class (registered with
// AcRxOverrule::addOverrule) while overruling is on. An override does its own drawing and may call the
// base operation, which continues with the next applicable drawable overrule or, at the end of the chain,
// with the drawable's own sub* implementation.
#pragma once

#include "rx/AcRxOverrule.h"
#include "rx/adesk.h"

class AcGiDrawable;
class AcGiDrawableTraits;
class AcGiViewportDraw;
class AcGiWorldDraw;

class AcGiDrawableOverrule : public AcRxOverrule
{
public:
    ACRX_DECLARE_MEMBERS(AcGiDrawableOverrule);
    ~AcGiDrawableOverrule() override;

    virtual Adesk::UInt32 setAttributes(AcGiDrawable* subject, AcGiDrawableTraits* traits);
    virtual Adesk::Boolean worldDraw(AcGiDrawable* subject, AcGiWorldDraw* worldDraw);
    virtual void viewportDraw(AcGiDrawable* subject, AcGiViewportDraw* viewportDraw);
    virtual Adesk::UInt32 viewportDrawLogicalFlags(AcGiDrawable* subject, AcGiViewportDraw* viewportDraw);

    // Host support: the first drawable overrule that applies to subject now (null when none applies or
    // overruling is off).
    static AcGiDrawableOverrule* firstFor(const AcGiDrawable* subject);

protected:
    AcGiDrawableOverrule() = default;

private:
    AcGiDrawableOverrule* nextFor(const AcGiDrawable* subject) const;
};
