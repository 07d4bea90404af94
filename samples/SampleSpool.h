// The sample's spools: the spool of the rectangular main that the sample drawing holds, and a run of
// rectangular fittings of any length, for the spool views of tests and benchmarks (SampleSpool.cpp).
#pragma once

#include "SampleDrawing.h"

// The spool kSampleSpoolName of the rectangular main, its tap and its hangers (m_mainParts), kept in the
// drawing's settings.
Acad::ErrorStatus AddMainSpool(SampleDrawing& sample);

// Lays count fittings on from the run's end: straights 30 long and radius elbows, turning left and right in
// turn, of a 16 by 12 section, each part's inlet meeting the outlet before it (the run leaves m_runEnd at its
// last outlet; its parts are the last count of m_parts).
Acad::ErrorStatus AddFittingRun(SampleDrawing& sample, int count);
