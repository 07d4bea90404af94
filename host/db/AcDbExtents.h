// AcDbExtents: an axis-aligned box in world coordinates. A new box is empty (min above max) until a point
// is added.
#pragma once

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcadErrorStatus.h"

#include <algorithm>
#include <limits>

// Keeps a box as two corners that only grow as points are merged in, coordinate by coordinate. The
// starting corners are inverted, so the first point becomes both minimum and maximum without a
// special case. Merging a box and transforming both go through addPoint, after isValidExtents has
// screened out an empty source.
class AcDbExtents
{
public:
    AcDbExtents() = default;
    AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : m_min(min), m_max(max) {}

    const AcGePoint3d& minPoint() const { return m_min; }
    const AcGePoint3d& maxPoint() const { return m_max; }
    // Refuses inverted corners and leaves the box as it was; the two-point constructor makes no
    // such check.
    Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max)
    {
        if (min.x > max.x || min.y > max.y || min.z > max.z)
            return Acad::eInvalidExtents;
        m_min = min;
        m_max = max;
        return Acad::eOk;
    }
    // A box holding a single point is valid, because equal corners pass.
    bool isValidExtents() const { return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z; }

    void addPoint(const AcGePoint3d& p)
    {
        m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
        m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
    }
    void addExt(const AcDbExtents& other)
    {
        // An empty box still holds the huge starting values; adding those as points would stretch
        // this box to the limits of double.
        if (!other.isValidExtents())
            return;
        addPoint(other.m_min);
        addPoint(other.m_max);
    }
    void expandBy(const AcGeVector3d& v)
    {
        addPoint(m_min + v);
        addPoint(m_max + v);
    }
    // The box around the eight transformed corners.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform)
    {
        if (!isValidExtents())
            return Acad::eInvalidExtents;
        // Collected in a separate box because the loop still reads the old corners from the
        // members.
        AcDbExtents box;
        for (int i = 0; i < 8; ++i)
        {
            // Each bit of i picks the maximum on one axis: i = 5 (binary 101) gives max x, min y,
            // max z.
            AcGePoint3d corner((i & 1) ? m_max.x : m_min.x, (i & 2) ? m_max.y : m_min.y,
                               (i & 4) ? m_max.z : m_min.z);
            box.addPoint(xform * corner);
        }
        *this = box;
        return Acad::eOk;
    }

private:
    static constexpr double kBig = std::numeric_limits<double>::max();
    AcGePoint3d m_min{kBig, kBig, kBig};
    AcGePoint3d m_max{-kBig, -kBig, -kBig};
};
