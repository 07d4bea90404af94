// AcGiCommonDraw and its two forms: the draw context a drawable receives. AcGiWorldDraw is for graphics
// that do not depend on the view (the host keeps them for every viewport); AcGiViewportDraw is asked per
// viewport when worldDraw answered false, and offers the viewport being drawn.
#pragma once

#include "db/AcDbObjectId.h"
#include "gi/AcGi.h"
#include "rx/AcRxObject.h"
#include "rx/adesk.h"

class AcGePoint3d;
class AcGiContext;
class AcGiGeometry;
class AcGiSubEntityTraits;
class AcGiViewport;
class AcGiViewportGeometry;
class AcGiWorldGeometry;

class AcGiCommonDraw : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcGiCommonDraw);

    virtual AcGiRegenType regenType() const = 0;
    virtual Adesk::Boolean regenAbort() const = 0;
    virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
    // The geometry of this context as its common base (the same object as geometry()).
    virtual AcGiGeometry* rawGeometry() const = 0;
    virtual Adesk::Boolean isDragging() const = 0;
    // The largest allowed distance between a curve and its tessellation, in world units, near a point.
    virtual double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const = 0;
    virtual Adesk::UInt32 numberOfIsolines() const = 0;
    virtual AcGiContext* context() = 0;
    // True when the host draws the drawable a second time in the same regen.
    virtual bool secondaryCall() const { return false; }
};

class AcGiWorldDraw : public AcGiCommonDraw
{
public:
    ACRX_DECLARE_MEMBERS(AcGiWorldDraw);

    virtual AcGiWorldGeometry& geometry() const = 0;
};

class AcGiViewportDraw : public AcGiCommonDraw
{
public:
    ACRX_DECLARE_MEMBERS(AcGiViewportDraw);

    virtual AcGiViewport& viewport() const = 0;
    virtual AcGiViewportGeometry& geometry() const = 0;
    virtual Adesk::UInt32 sequenceNumber() const = 0;
    virtual Adesk::Boolean isValidId(const Adesk::ULongPtr acgiId) const = 0;
    virtual AcDbObjectId viewportObjectId() const = 0;
};
