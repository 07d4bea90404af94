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
        m_arcStart = at(2, 0);
        m_arcEnd = at(2, 2);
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
    // How far from a point inside the bend, along a direction in the bend plane, the heel lies: the nearest
    // meeting with the inlet's outer wall piece, the heel arc or the outlet's outer wall piece (as drawn,
    // not their prolongations); -1 when the ray meets none.
    double Reach(const AcGePoint3d& from, const AcGeVector3d& direction) const
    {
        const AcGePoint3d o = Flat(from);
        const AcGeVector3d d = AcGeVector3d(direction.x, direction.y, 0).normal();
        double best = -1.0;
        const auto keep = [&](double t)
        {
            if (t > 1e-12 && (best < 0.0 || t < best))
                best = t;
        };
        const auto segment = [&](const AcGePoint3d& a, const AcGePoint3d& b)
        {
            const AcGeVector3d e = b - a;
            const double det = d.x * -e.y - d.y * -e.x;
            if (std::fabs(det) < 1e-15)
                return;
            const AcGeVector3d w = a - o;
            const double t = (w.x * -e.y - w.y * -e.x) / det;
            const double s = (d.x * w.y - d.y * w.x) / det;
            if (s >= -1e-9 && s <= 1 + 1e-9)
                keep(t);
        };
        segment(m_inletWall[0], m_inletWall[1]);
        segment(m_outletWall[0], m_outletWall[1]);
        // The arc turns counter-clockwise about its pivot from its start to its end.
        const AcGeVector3d w = o - m_pivot;
        const double b = w.dotProduct(d);
        const double c = w.lengthSqrd() - m_radius * m_radius;
        const double disc = b * b - c;
        if (disc >= 0.0)
        {
            const auto angle = [&](const AcGePoint3d& p)
            { return std::atan2(p.y - m_pivot.y, p.x - m_pivot.x); };
            const auto sweep = [](double from, double to)
            {
                const double turn = std::fmod(to - from, 2 * 3.141592653589793);
                return turn < 0 ? turn + 2 * 3.141592653589793 : turn;
            };
            for (const double t : {-b - std::sqrt(disc), -b + std::sqrt(disc)})
            {
                const AcGePoint3d hit = o + d * t;
                if (sweep(angle(m_arcStart), angle(hit)) <= sweep(angle(m_arcStart), angle(m_arcEnd)) + 1e-9)
                    keep(t);
            }
        }
        return best;
    }
    // The outlet section's line, from its outer corner c0 to its throat corner c1.
    const AcGePoint3d& OutletCorner(int i) const { return m_outletLine[i]; }

private:
    AcGePoint3d m_pivot;
    double m_radius = 0.0;
    AcGePoint3d m_arcStart;
    AcGePoint3d m_arcEnd;
    AcGePoint3d m_inletWall[2];
    AcGePoint3d m_outletWall[2];
    AcGePoint3d m_outletLine[2];
};
