// AcGiDrawable: what the host can draw. The host calls the public entry points (worldDraw, viewportDraw,
// setAttributes, viewportDrawLogicalFlags); they give the drawable overrules registered for the object's
// class their turn while overruling is on, and otherwise call the object's own sub* implementation.
#pragma once

#include "db/AcDbObjectId.h"
#include "rx/AcRxObject.h"
#include "rx/adesk.h"

class AcGiDrawableTraits;
class AcGiWorldDraw;
class AcGiViewportDraw;
class AcGiDrawableOverrule;

class AcGiDrawable : public AcRxObject
{
public:
    // Bits a drawable answers from setAttributes.
    enum SetAttributesFlags : Adesk::UInt32
    {
        kDrawableNone = 0,
        kDrawableIsAnEntity = 0x1,
        kDrawableUsesNesting = 0x2,
        kDrawableIsCompoundObject = 0x4,
        kDrawableViewIndependentViewportDraw = 0x8,
        kDrawableIsInvisible = 0x10,
        kDrawableHasAttributes = 0x20,
        kDrawableRegenTypeDependantGeometry = 0x40,
        kDrawableIsDimension = 0x80,
        kDrawableRegenDraw = 0x100,
    };

    enum DrawableType
    {
        kGeometry = 0,
        kDistantLight = 1,
        kPointLight = 2,
        kSpotLight = 3,
        kAmbientLight = 4,
        kSolidBackground = 5,
    };

    ACRX_DECLARE_MEMBERS(AcGiDrawable);
    ~AcGiDrawable() override;

    Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits);
    // Answers true when the drawable drew itself completely (the host then skips viewportDraw).
    Adesk::Boolean worldDraw(AcGiWorldDraw* worldDraw);
    void viewportDraw(AcGiViewportDraw* viewportDraw);
    Adesk::UInt32 viewportDrawLogicalFlags(AcGiViewportDraw* viewportDraw);

    // True for an object of a database (it has an object id).
    virtual Adesk::Boolean isPersistent() const = 0;
    virtual AcDbObjectId id() const = 0;
    virtual DrawableType drawableType() const { return kGeometry; }

protected:
    // The overrules' default operations continue with these.
    friend class AcGiDrawableOverrule;

    AcGiDrawable() = default;

    virtual Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) = 0;
    virtual Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) = 0;
    virtual void subViewportDraw(AcGiViewportDraw* viewportDraw) = 0;
    virtual Adesk::UInt32 subViewportDrawLogicalFlags(AcGiViewportDraw* viewportDraw);
};
