// GiRecordingDraw: the recording draw context of the stand-in host. It implements the world and viewport
// draw interfaces and keeps every primitive drawn into it as a display-list item, with the sub-entity
// traits in force and the accumulated model transform. It stands in for the host's display context (its
// draw objects answer the class names of the host's own on-screen contexts), and regenerates drawables
// as the host does. It is the main tool of the tests: RecordDrawable(entity, viewDir) gives the list.
#pragma once

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGi.h"
#include "gi/GiDisplayList.h"

#include <memory>
#include <vector>

class AcDbDatabase;
class AcGiDrawable;
class AcGiDrawableTraits;
class AcGiViewportDraw;
class AcGiWorldDraw;

// The draw contexts a regeneration goes through: the host's on-screen contexts (classes "AcGiWorldDrawImp"
// and "AcGiViewportDrawImp"), or the hidden-line service's own (classes "AsdkCustomWorldDraw" and
// "AsdkCustomViewportDraw"). They differ only in the class they answer: in both, a nested drawable
// (AcGiGeometry::draw) is carried by the model transforms pushed around it, as every primitive is.
enum class GiDrawContexts
{
    kOnScreen,
    kHiddenLineService,
};

struct GiRegenOptions
{
    AcGiRegenType regenType = kAcGiStandardDisplay;
    GiDrawContexts contexts = GiDrawContexts::kOnScreen;
    // What the context answers as the drawing being drawn; null: the drawing of the object regenerated.
    AcDbDatabase* database = nullptr;
    bool isPlotGeneration = false;
    bool isPsOut = false;
    bool isDragging = false;
    // Tessellation tolerance answered by deviation(), in world units, whatever the kind.
    double deviation = 0.1;
    Adesk::UInt32 numberOfIsolines = 4;
    // What getNumPixelsInUnitSquare answers in both directions.
    double pixelsPerUnit = 1.0;
    // The camera target of every viewport; the camera sits at target + view direction.
    AcGePoint3d target;
};

class GiRecordingDraw
{
public:
    // Items are appended to output, which must outlive this object.
    explicit GiRecordingDraw(GiDisplayList& output, const GiRegenOptions& options = {});
    ~GiRecordingDraw();
    GiRecordingDraw(const GiRecordingDraw&) = delete;
    GiRecordingDraw& operator=(const GiRecordingDraw&) = delete;

    // Regenerates a drawable as the host does: its attributes are set up first (an invisible drawable
    // draws nothing), then worldDraw once; when that answers false, viewportDraw once per viewport,
    // each viewport looking along its view direction (from the target towards the camera). The
    // drawable overrules registered for its class take part while overruling is on. The traits and the
    // model transform are reset before each drawable. A null drawable draws nothing.
    void regen(AcGiDrawable* drawable, const std::vector<AcGeVector3d>& viewDirs);
    void regen(AcGiDrawable* drawable, const AcGeVector3d& viewDir = AcGeVector3d::kZAxis);

    // The two contexts, for calling a drawable's entry points directly. The viewport context looks along
    // the view direction last set (default +Z).
    AcGiWorldDraw& worldDraw();
    AcGiViewportDraw& viewportDraw();
    // The traits a drawable's setAttributes is given.
    AcGiDrawableTraits& drawableTraits();
    void setView(const AcGeVector3d& viewDir, int viewportIndex = 0);

    // Model transforms pushed and not yet popped (0 after balanced drawing code), and pops of an empty
    // stack that were ignored.
    std::size_t modelTransformDepth() const;
    int unbalancedPops() const;
    // Every bit the drawables regenerated so far (nested ones included) answered from setAttributes.
    Adesk::UInt32 attributesAnswered() const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// Regenerates one drawable into a fresh display list for one viewport.
GiDisplayList RecordDrawable(AcGiDrawable* drawable, const AcGeVector3d& viewDir = AcGeVector3d::kZAxis,
                             const GiRegenOptions& options = {});
