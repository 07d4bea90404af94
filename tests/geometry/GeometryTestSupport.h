// Shared helpers of the geometry tests: a recording draw context to draw into and a part to own geometries.
#pragma once

#include "geometry/GeomHelper.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"
#include "support/UnitPairings.h"
#include "settings/TKVRDrawingSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// A viewport draw context whose display list the test reads.
class RecordingContext
{
public:
    explicit RecordingContext(const GiRegenOptions& options = {}) : m_recorder(m_list, options) {}
    AcGiCommonDraw* Draw() { return &m_recorder.viewportDraw(); }
    const GiDisplayList& List() const { return m_list; }

private:
    GiDisplayList m_list;
    GiRecordingDraw m_recorder;
};

// A geometry test with a recording context. The process-wide drawing flags (hidden-line run, preview, the
// toggle stack) are put back after each test by the module-state listener.
class GeometryTest : public ::testing::Test
{
protected:
    RecordingContext m_context;
};

inline void ExpectPointNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// How far apart two segments lie in the XY plane (0 where they cross).
inline double SegmentGap(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c,
                         const AcGePoint3d& d)
{
    const auto cross = [](const AcGePoint3d& o, const AcGePoint3d& p, const AcGePoint3d& q)
    { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    const double d1 = cross(c, d, a);
    const double d2 = cross(c, d, b);
    const double d3 = cross(a, b, c);
    const double d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return 0.0;
    const auto toSegment = [](const AcGePoint3d& p, const AcGePoint3d& s, const AcGePoint3d& e)
    {
        const double ex = e.x - s.x;
        const double ey = e.y - s.y;
        const double length = ex * ex + ey * ey;
        const double t =
            length > 0.0 ? std::clamp(((p.x - s.x) * ex + (p.y - s.y) * ey) / length, 0.0, 1.0) : 0.0;
        return std::hypot(p.x - s.x - t * ex, p.y - s.y - t * ey);
    };
    return std::min({toSegment(a, c, d), toSegment(b, c, d), toSegment(c, a, b), toSegment(d, a, b)});
}

// Whether the closed polygon through the points is simple in the XY plane: once neighbouring points within
// tol of each other are merged, no two edges that are not neighbours come within tol of each other.
inline bool IsSimplePolygon(const std::vector<AcGePoint3d>& points, double tol)
{
    std::vector<AcGePoint3d> p;
    for (const AcGePoint3d& point : points)
    {
        if (p.empty() || std::hypot(point.x - p.back().x, point.y - p.back().y) > tol)
            p.push_back(point);
    }
    while (p.size() > 1 && std::hypot(p.front().x - p.back().x, p.front().y - p.back().y) <= tol)
        p.pop_back();
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        for (std::size_t j = i + 2; j < n; ++j)
        {
            if (i == 0 && j == n - 1)
                continue;
            if (SegmentGap(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]) <= tol)
                return false;
        }
    }
    return true;
}
