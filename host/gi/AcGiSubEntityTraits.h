// AcGiSubEntityTraits: the traits (colour, layer, linetype, selection marker, fill, ...) that apply to the
// primitives drawn after they are set; AcGiDrawableTraits adds what the host sets up per drawable before
// drawing it. Both are implemented by every draw context.
#pragma once

#include "db/AcDbObjectId.h"
#include "gi/AcCmEntityColor.h"
#include "gi/AcCmTransparency.h"
#include "gi/AcDbLineWeight.h"
#include "gi/AcGi.h"
#include "rx/AcRxObject.h"
#include "rx/adesk.h"

class AcDbEntity;
class AcGiMapper;
class AcGiFill;

class AcGiSubEntityTraits : public AcRxObject
{
public:
    enum DrawFlags : Adesk::UInt32
    {
        kNoDrawFlags = 0,
        kDrawBackfaces = 0x1,
        kDrawHatchGroup = 0x2,
        kDrawFrontfacesOnly = 0x4,
        kDrawGradientFill = 0x8,
        kDrawSolidFill = 0x10,
        kDrawNoLineWeight = 0x20,
        kDrawNoOptimization = 0x40,
    };

    enum ShadowFlags
    {
        kShadowsCastAndReceive = 0,
        kShadowsDoesNotCast = 1,
        kShadowsDoesNotReceive = 2,
        kShadowsIgnore = kShadowsDoesNotCast | kShadowsDoesNotReceive,
    };

    ACRX_DECLARE_MEMBERS(AcGiSubEntityTraits);

    // Setters, in the platform's order.
    virtual void setColor(const Adesk::UInt16 color) = 0;
    virtual void setTrueColor(const AcCmEntityColor& color) = 0;
    virtual void setLayer(const AcDbObjectId layerId) = 0;
    virtual void setLineType(const AcDbObjectId linetypeId) = 0;
    // The graphics-system marker of what follows (what a pick reports back to the drawable).
    virtual void setSelectionMarker(const Adesk::LongPtr markerId) = 0;
    virtual void setFillType(const AcGiFillType fillType) = 0;
    virtual void setLineWeight(const AcDb::LineWeight lineWeight) = 0;
    virtual void setLineTypeScale(double scale = 1.0) = 0;
    virtual void setThickness(double thickness) = 0;
    virtual void setVisualStyle(const AcDbObjectId visualStyleId);
    virtual void setMaterial(const AcDbObjectId materialId);
    virtual void setMapper(const AcGiMapper* mapper);
    virtual void setSectionable(bool sectionable);
    virtual Acad::ErrorStatus setDrawFlags(Adesk::UInt32 flags);
    virtual Acad::ErrorStatus setShadowFlags(ShadowFlags flags);
    virtual void setSelectionGeom(bool selectionGeom);
    virtual void setTransparency(const AcCmTransparency& transparency);
    virtual void setFill(const AcGiFill* fill);

    // Getters, in the platform's order.
    virtual Adesk::UInt16 color() const = 0;
    virtual AcCmEntityColor trueColor() const = 0;
    virtual AcDbObjectId layerId() const = 0;
    virtual AcDbObjectId lineTypeId() const = 0;
    virtual AcGiFillType fillType() const = 0;
    virtual AcDb::LineWeight lineWeight() const = 0;
    virtual double lineTypeScale() const = 0;
    virtual double thickness() const = 0;
    virtual AcDbObjectId visualStyle() const;
    virtual AcDbObjectId materialId() const;
    virtual const AcGiMapper* mapper() const;
    virtual bool sectionable() const;
    virtual Adesk::UInt32 drawFlags() const;
    virtual ShadowFlags shadowFlags() const;
    virtual bool selectionGeom() const;
    virtual AcCmTransparency transparency() const;
    virtual const AcGiFill* fill() const;

    // Selection-marker overrides: while pushed, the given marker replaces every marker set.
    virtual void pushMarkerOverride(bool flag, const Adesk::LongPtr markerId);
    virtual void popMarkerOverride();
    virtual void clearMarkerOverride();
};

class AcGiDrawableTraits : public AcGiSubEntityTraits
{
public:
    ACRX_DECLARE_MEMBERS(AcGiDrawableTraits);

    // Sets the traits from an entity's own properties before it draws.
    virtual void setupForEntity(AcDbEntity* entity);
    virtual void addLight(const AcDbObjectId& lightId);
};
