// The finiteness tests of placements, offsets and points.
#include "frame/FiniteEntries.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <cmath>

// Tests the numbers one after another with std::isfinite and stops at the first infinity or NaN.
bool IsFinite(const AcGeMatrix3d& matrix)
{
    // Covers the whole matrix, the translation column and the bottom row included, not just the
    // axes.
    for (const auto& row : matrix.entry)
        for (const double value : row)
            if (!std::isfinite(value))
                return false;
    return true;
}

bool IsFinite(const AcGeVector3d& vector)
{
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

bool IsFinite(const AcGePoint3d& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}
