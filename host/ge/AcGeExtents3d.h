// AcGeExtents3d: an axis-aligned box given by its minimum and maximum corners. A default box is empty
// (minimum above maximum) until a point is added.
#pragma once

#include "ge/AcGePoint3d.h"

#include <algorithm>
#include <limits>

class AcGeExtents3d
{
public:
    AcGeExtents3d() = default;
    AcGeExtents3d(const AcGePoint3d& min, const AcGePoint3d& max) : m_min(min), m_max(max) {}

    const AcGePoint3d& minPoint() const { return m_min; }
    const AcGePoint3d& maxPoint() const { return m_max; }
    void set(const AcGePoint3d& min, const AcGePoint3d& max)
    {
        m_min = min;
        m_max = max;
    }
    bool isValidExtents() const { return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z; }

    AcGeExtents3d& addPoint(const AcGePoint3d& p)
    {
        m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
        m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
        return *this;
    }
    // Whether the point lies in the box, its faces included.
    bool contains(const AcGePoint3d& p) const
    {
        return p.x >= m_min.x && p.x <= m_max.x && p.y >= m_min.y && p.y <= m_max.y && p.z >= m_min.z &&
               p.z <= m_max.z;
    }

private:
    static constexpr double kBig = std::numeric_limits<double>::max();
    AcGePoint3d m_min{kBig, kBig, kBig};
    AcGePoint3d m_max{-kBig, -kBig, -kBig};
};
