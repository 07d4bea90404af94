// The second part of the sample system's rectangular duct: the radius and square-throat elbows with their
// vanes, the offsets, the radius branch, the cross, the wyes, the pants and the square tee, laid on from the
// open end the rectangular run left (SampleRectangularFittings.cpp).
#pragma once

#include "SampleDrawing.h"

// Lays the fittings on from the run's open end (a round outlet) and leaves a round outlet of the same size
// where the next run continues. Outlets that do not carry the run on are capped.
Acad::ErrorStatus AddRectangularFittings(SampleDrawing& sample);
