// A drawable whose attributes, world draw and viewport draw are given as functions, for tests of the
// draw contexts.
#pragma once

#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

#include <functional>

// Each overridden hook forwards to the matching std::function when one is set, so a test supplies
// behaviour without deriving a class of its own. The draw hooks raise their counter before
// forwarding, so calls are counted even when no function is set.
class TestDrawable : public AcGiDrawable
{
public:
    std::function<Adesk::UInt32(AcGiDrawableTraits*)> attributes;
    std::function<bool(AcGiWorldDraw*)> world;
    std::function<void(AcGiViewportDraw*)> viewport;
    int worldCalls = 0;
    int viewportCalls = 0;

    Adesk::Boolean isPersistent() const override { return Adesk::kFalse; }
    AcDbObjectId id() const override { return AcDbObjectId::kNull; }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override
    {
        return attributes ? attributes(traits) : 0;
    }
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        ++worldCalls;
        // By AcGi convention false asks for a viewportDraw call as well, which is what an unset
        // function gives.
        return world ? world(worldDraw) : false;
    }
    void subViewportDraw(AcGiViewportDraw* viewportDraw) override
    {
        ++viewportCalls;
        if (viewport)
            viewport(viewportDraw);
    }
};
