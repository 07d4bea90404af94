// What the reducing radius elbows' shell tests share (round, flat-oval): the heel of a plan outline drawn as
// lines and arcs, read back in the bend's own frame (inlet along +X, throat side +Y, bend axis +Z), and how
// far a shell point lies from it.
#pragma once

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/GiDisplayList.h"

#include <algorithm>
#include <cmath>

// A point dropped onto the bend plane z = 0.
inline AcGePoint3d Flat(const AcGePoint3d& p)
{
    return AcGePoint3d(p.x, p.y, 0);
}

// The centre of the circle through three points, in the XY plane.
inline AcGePoint3d CircleCentre(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
    const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double a2 = a.x * a.x + a.y * a.y;
    const double b2 = b.x * b.x + b.y * b.y;
    const double c2 = c.x * c.x + c.y * c.y;
    return AcGePoint3d((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                       (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d, 0);
}

// How far a point lies from the line through two others, in the XY plane.
inline double FromLine(const AcGePoint3d& p, const AcGePoint3d& from, const AcGePoint3d& to)
{
    const AcGeVector3d along = Flat(to) - Flat(from);
    return std::fabs(along.crossProduct(Flat(p) - Flat(from)).z) / along.length();
}

// The heel of a reducing bend's plan drawn as lines and arcs with both straight pieces of the outer wall:
// inlet line, outlet line, heel arc, throat arc, then the inlet's and the outlet's outer and inner walls
// (items 0 to 7). Its points are taken into the bend's frame by toBend.
class PlanHeel
{
public:
    PlanHeel(const GiDisplayList& plan, const AcGeMatrix3d& toBend)
    {
        const auto at = [&](std::size_t item, std::size_t point)
        { return Flat(toBend * plan[item].points[point]); };
        m_pivot = CircleCentre(at(2, 0), at(2, 1), at(2, 2));
        m_radius = at(2, 0).distanceTo(m_pivot);
        m_inletWall[0] = at(4, 0);
        m_inletWall[1] = at(4, 1);
        m_outletWall[0] = at(6, 0);
        m_outletWall[1] = at(6, 1);
        m_outletLine[0] = at(1, 0);
        m_outletLine[1] = at(1, 1);
    }

    // How far a point of the bend plane lies from the heel: its arc, or the inlet's or outlet's outer wall.
    double Off(const AcGePoint3d& point) const
    {
        return std::min({std::fabs(Flat(point).distanceTo(m_pivot) - m_radius),
                         FromLine(point, m_inletWall[0], m_inletWall[1]),
                         FromLine(point, m_outletWall[0], m_outletWall[1])});
    }
    // The outlet section's line, from its outer corner c0 to its throat corner c1.
    const AcGePoint3d& OutletCorner(int i) const { return m_outletLine[i]; }

private:
    AcGePoint3d m_pivot;
    double m_radius = 0.0;
    AcGePoint3d m_inletWall[2];
    AcGePoint3d m_outletWall[2];
    AcGePoint3d m_outletLine[2];
};
