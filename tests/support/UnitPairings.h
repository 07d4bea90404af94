// The four pairings of a part's unit system with its drawing's, shared by the tests that check a part of
// either unit system in a drawing of either.
#pragma once

#include "settings/TKVRDrawingSettings.h"

// scale is how many drawing units make one part unit. The first pairing is an inch part in an inch drawing.
struct UnitPairing
{
    const char* name;
    int partUnits;
    TKVRDrawingSettings::UnitSystem drawingUnits;
    double scale;
};

inline constexpr UnitPairing kUnitPairings[] = {
    {"an inch part in an inch drawing", TKVRDrawingSettings::kInches, TKVRDrawingSettings::kInches, 1.0},
    {"a metric part in a metric drawing", TKVRDrawingSettings::kMillimetres,
     TKVRDrawingSettings::kMillimetres, 1.0},
    {"a metric part in an inch drawing", TKVRDrawingSettings::kMillimetres, TKVRDrawingSettings::kInches,
     1.0 / 25.4},
    {"an inch part in a metric drawing", TKVRDrawingSettings::kInches, TKVRDrawingSettings::kMillimetres,
     25.4},
};
