// RectangularSection: the rectangular cross-section the rectangular fittings share: a ring of four corners
// and the four side faces joining two such rings, in the one corner order all of them use.
#pragma once

#include "ge/AcGeArrays.h"
#include "geometry/FittingFrame.h"

class RectangularSection
{
public:
    // Appends the four corners of the section at local x, in the order (-y, -z), (+y, -z), (+y, +z), (-y,
    // +z).
    static void AppendRing(AcGePoint3dArray& points, double x, double yLow, double yHigh, double zLow,
                           double zHigh)
    {
        points.append(AcGePoint3d(x, yLow, zLow));
        points.append(AcGePoint3d(x, yHigh, zLow));
        points.append(AcGePoint3d(x, yHigh, zHigh));
        points.append(AcGePoint3d(x, yLow, zHigh));
    }
    // The same for a section of the given size centred on the local X axis.
    static void AppendCentredRing(AcGePoint3dArray& points, double x, double width, double depth)
    {
        AppendRing(points, x, -width / 2, width / 2, -depth / 2, depth / 2);
    }
    // The four sides between the ring starting at vertex first and the one at second, each wound outwards:
    // bottom, -Y, top, +Y. Every edge takes the shell's default visibility.
    static void AddSides(FittingShell& shell, int first, int second)
    {
        const int a = first;
        const int b = second;
        shell.AddFace({a, a + 1, b + 1, b});
        shell.AddFace({a, b, b + 3, a + 3});
        shell.AddFace({a + 3, b + 3, b + 2, a + 2});
        shell.AddFace({a + 2, b + 2, b + 1, a + 1});
    }
};
