// GiModelView: what the renderer shows of a drawing's model space along a view in a render style: every
// entity regenerated as the host regenerates it for that style (wire: the standard display; shaded: the
// shaded display, for which parts draw their bodies), and the hidden-line service's result for the view
// (shaded and hidden styles), its curves recorded as display lists.
#pragma once

#include "gi/GiRenderer.h"
#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

struct GiModelViewCounts
{
    int entities = 0;      // model-space entities taken in
    int visiblePieces = 0; // curve pieces the hidden-line result shows
    int hiddenPieces = 0;
};

// Fills content for the view; entities that cannot be opened are left out. Answers the failure to read
// model space.
Acad::ErrorStatus GiMakeModelView(AcDbDatabase& database, const AcGeVector3d& viewDir, GiRenderStyle style,
                                  GiViewContent& content, GiModelViewCounts* counts = nullptr);
