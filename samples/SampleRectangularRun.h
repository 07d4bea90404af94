// The sample drawing's run of rectangular fittings: a round inlet, duct, reducer, radius offset, angle piece,
// mitred elbow, side-outlet turn and a flat-oval outlet, joined end to end at their connectors.
#pragma once

#include "rx/AcadErrorStatus.h"

class AcDbBlockTableRecord;

// Appends the run to the space; its first part's rectangular start lies at (0, y, 0) and it runs along +X.
Acad::ErrorStatus AppendRectangularRun(AcDbBlockTableRecord* space, double y);
