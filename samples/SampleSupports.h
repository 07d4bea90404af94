// The sample drawing's supports and cut parts: a duct run with a tap cut into it, an insulated section,
// trapeze hangers under the run and two boolean-cut parts.
#pragma once

#include "rx/AcadErrorStatus.h"

class AcDbBlockTableRecord;
class TKVRDrawingSettings;

// Adds the parts to model space (open for write) and the insulation and display records they draw with to
// the drawing's settings (open for write).
Acad::ErrorStatus AddSupportSamples(AcDbBlockTableRecord* space, TKVRDrawingSettings* settings);
