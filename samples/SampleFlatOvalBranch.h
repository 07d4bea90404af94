// The sample system's flat-oval branch: flat-oval duct laid upstream from the system's flat-oval inlet
// (SampleFlatOvalBranch.cpp).
#pragma once

#include "SampleDrawing.h"

// Lays the branch from the system's start (the inlet's flat-oval end) upstream and leaves the system's start
// at the branch's far end.
Acad::ErrorStatus AddFlatOvalBranch(SampleDrawing& sample);
