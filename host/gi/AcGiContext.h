// AcGiContext: what a draw context tells about the output it draws for (plot, PostScript, clipping) and
// the drawing being drawn.
#pragma once

#include "db/AcDbObjectId.h"
#include "gi/AcCmEntityColor.h"
#include "gi/AcCmTransparency.h"
#include "gi/AcDbLineWeight.h"
#include "rx/AcRxObject.h"
#include "rx/adesk.h"

class AcDbDatabase;

class AcGiContext : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcGiContext);

    virtual Adesk::Boolean isPsOut() const = 0;
    // True while a plot is generated (plotted displays may differ from the screen).
    virtual Adesk::Boolean isPlotGeneration() const = 0;
    virtual AcDbDatabase* database() const = 0;
    virtual bool isBoundaryClipping() const = 0;

    // Further queries with the platform's default answers.
    virtual void disableFastMoveDrag() const {}
    virtual bool isNesting() const { return false; }
    virtual AcCmEntityColor effectiveColor() const { return AcCmEntityColor(); }
    virtual AcDb::LineWeight byBlockLineWeight() const { return AcDb::kLnWtByLwDefault; }
    virtual AcDbObjectId byBlockLineType() const { return AcDbObjectId::kNull; }
    virtual AcDbObjectId byBlockMaterial() const { return AcDbObjectId::kNull; }
    virtual AcCmTransparency byBlockTransparency() const { return AcCmTransparency(); }
};
