// GiItemColor: the colour, opacity and line width a display-list item is drawn with, by the rules of the
// renderer's white background (shared by the vector painter and the shaded raster).
#pragma once

#include "gi/GiDisplayList.h"

struct GiRgb
{
    double r = 0.0, g = 0.0, b = 0.0;

    bool isBlack() const { return r == 0.0 && g == 0.0 && b == 0.0; }
};

// The item's true colour when given by RGB, else its colour index (by layer: the layer's) through the
// platform's table; by block and the foreground colour (index 7) show black.
GiRgb GiItemColor(const GiTraitsState& traits);
// 1 unless the transparency gives an alpha.
double GiItemAlpha(const GiTraitsState& traits);
// Line width in device units: lineweights in hundredths of a millimetre at 96 dots per inch, at least one
// unit.
double GiLineWidth(const GiTraitsState& traits);
