// Corners of drawn faces: Newell's normal, the merging of corners a hair apart, and the area test.
#include "capture/ShellCorners.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

// Places a shell's vertices, finds which of them fall together and judges whether a loop of
// corners has width. PlaceShell sets the order: the extent of the placed points gives the
// tolerance, and that feeds CoincidentCorners. LoopHasArea weighs the length of NewellNormal's
// vector against the loop's own extent. Corner values must be valid indices into the points passed
// with them.
AcGeVector3d NewellNormal(const AcGePoint3d* points, const int* corners, int count)
{
    AcGeVector3d n;
    for (int k = 0; k < count; ++k)
    {
        const AcGePoint3d& a = points[corners[k]];
        const AcGePoint3d& b = points[corners[(k + 1) % count]];
        // A unit square in XY, taken counter-clockwise from the origin, adds 0, 0, 2 and 0 to z:
        // twice its area.
        n += AcGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return n;
}

double ExtentOf(const std::vector<AcGePoint3d>& points)
{
    if (points.empty())
        return 0.0;
    AcGePoint3d low = points.front();
    AcGePoint3d high = points.front();
    for (const AcGePoint3d& p : points)
    {
        low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    return low.distanceTo(high);
}

std::vector<int> CoincidentCorners(const std::vector<AcGePoint3d>& points, double tolerance)
{
    std::vector<int> first(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        first[i] = static_cast<int>(i);
    // The negated test turns NaN away too. Points all on one spot have extent 0, so PlaceShell's
    // tolerance is 0 and they leave here unmerged.
    if (!(tolerance > 0.0) || !std::isfinite(tolerance))
        return first;
    // Points go into cells as wide as the tolerance; a point within tolerance of another lies in one of the
    // 27 cells around it. Cells far beyond what an integer holds are not searched (such a point stays
    // itself).
    constexpr double kFarthestCell = 1e15;
    using Cell = std::array<std::int64_t, 3>;
    std::map<Cell, std::vector<int>> cells;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const AcGePoint3d& p = points[i];
        const double at[3] = {p.x / tolerance, p.y / tolerance, p.z / tolerance};
        if (std::any_of(at, at + 3, [](double c) { return !(std::fabs(c) < kFarthestCell); }))
            continue;
        const Cell cell = {static_cast<std::int64_t>(std::floor(at[0])),
                           static_cast<std::int64_t>(std::floor(at[1])),
                           static_cast<std::int64_t>(std::floor(at[2]))};
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                for (std::int64_t dz = -1; dz <= 1; ++dz)
                {
                    const auto found = cells.find({cell[0] + dx, cell[1] + dy, cell[2] + dz});
                    if (found == cells.end())
                        continue;
                    // Taking first[j] instead of j chains the merging: with tolerance 1, points at
                    // 0, 0.9 and 1.8 on a line all get index 0.
                    for (const int j : found->second)
                        if (points[static_cast<std::size_t>(j)].distanceTo(p) <= tolerance)
                            first[i] = std::min(first[i], first[static_cast<std::size_t>(j)]);
                }
        // Entered only after the search, so a point is compared with earlier ones alone.
        cells[cell].push_back(static_cast<int>(i));
    }
    return first;
}

bool LoopHasArea(const std::vector<AcGePoint3d>& points, const std::vector<int>& corners, double tolerance)
{
    if (corners.size() < 3)
        return false;
    std::vector<AcGePoint3d> loop;
    loop.reserve(corners.size());
    for (const int c : corners)
        loop.push_back(points[static_cast<std::size_t>(c)]);
    const double twiceArea =
        NewellNormal(points.data(), corners.data(), static_cast<int>(corners.size())).length();
    // Multiplying spares a division by the extent: when all corners coincide both sides are 0 and
    // the strict test says no area.
    return twiceArea > tolerance * ExtentOf(loop);
}

PlacedShell PlaceShell(const AcGeMatrix3d& transform, Adesk::UInt32 vertexCount, const AcGePoint3d* vertices)
{
    PlacedShell shell;
    shell.points.reserve(vertexCount);
    for (Adesk::UInt32 i = 0; i < vertexCount; ++i)
        shell.points.push_back(transform * vertices[i]);
    // Measured after the transform, so the tolerance follows the placed size: a diagonal of 1000
    // gives 1e-5.
    shell.tolerance = kSameCornerShare * ExtentOf(shell.points);
    shell.same = CoincidentCorners(shell.points, shell.tolerance);
    return shell;
}
