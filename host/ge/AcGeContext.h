// AcGeContext: process-wide geometry settings; gTol is the default tolerance of every comparison.
#pragma once

#include "ge/AcGeTol.h"

class AcGeVector3d;

struct AcGeContext
{
    static AcGeTol gTol;
    // The rule perpVector uses to pick a vector perpendicular to its argument (the arbitrary-axis rule
    // by default, see AcGeVector3d::perpVector).
    static void (*gOrthoVector)(const AcGeVector3d& vec, AcGeVector3d& perp);
};
