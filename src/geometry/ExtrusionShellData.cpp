// ExtrusionShellData: tessellation of the profile's arc segments, the plan outline, and the side and cap
// faces of the swept profile with the visibility of their edges.
#include "geometry/ExtrusionShellData.h"

#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
constexpr double kFullTurn = 2.0 * std::numbers::pi;
constexpr Adesk::UInt8 kInvisible = 0;
constexpr Adesk::UInt8 kVisible = 1;
// Side faces and the vertex count in front of every face of the host's face list.
constexpr int kSideFaceVertices = 4;
} // namespace

ExtrusionShellData::ExtrusionShellData(const AcArray<AcGePoint3d>& profile, double length,
                                       const AcArray<bool>& arcFlags, const AcGePoint3d& arcCenter,
                                       bool noStartCap, bool noEndCap, int unitSystem)
{
    const int count = profile.length();
    if (count <= 2 || !profile.first().isEqualTo(profile.last(), AcGeContext::gTol) || !(length > 0.0))
        return;
    m_arcFlags = arcFlags;
    m_dLength = length;
    BuildWorkingPoints(profile, arcCenter, unitSystem);
    if (m_working.isEmpty())
        return;
    BuildOutline();
    const AcGeVector3d sweep(m_dLength, 0.0, 0.0);
    for (const AcGePoint3d& point : m_working)
        m_vertices.append(point);
    for (const AcGePoint3d& point : m_working)
        m_vertices.append(point + sweep);
    BuildFaces(noStartCap, noEndCap);
    setVisibility(m_visibility.asArrayPtr());
}

int ExtrusionShellData::ArcSteps(double radius, double sweep, int unitSystem)
{
    const double step = unitSystem == 1 ? kArcStepMillimetres : kArcStepInches;
    const double steps = std::ceil(radius * sweep / step);
    if (!(sweep > 0.0) || !(steps >= 0.0))
        return 0;
    // Clamped by the steps a full turn would get, which also bounds the count for any radius.
    const double perTurn = steps * kFullTurn / sweep;
    if (perTurn < kMinStepsPerTurn)
        return int(sweep * kMinStepsPerTurn / kFullTurn);
    if (perTurn > kMaxStepsPerTurn)
        return int(sweep * kMaxStepsPerTurn / kFullTurn);
    return int(steps);
}

void ExtrusionShellData::BuildWorkingPoints(const AcArray<AcGePoint3d>& profile, const AcGePoint3d& arcCenter,
                                            int unitSystem)
{
    // A flag list longer than the profile's segments is read only as far as the last segment.
    const int segments = std::min(m_arcFlags.length(), profile.length() - 1);
    for (int j = 0; j < segments; ++j)
    {
        const AcGePoint3d& start = profile[j];
        const AcGePoint3d& end = profile[j + 1];
        m_working.append(start);
        m_corners.append(kVisible);
        if (!m_arcFlags[j])
        {
            m_working.append(end);
            m_corners.append(kVisible);
            continue;
        }
        // An arc turns the short way about the X axis: by at most half a turn.
        const AcGeVector3d a = start - arcCenter;
        const AcGeVector3d b = end - arcCenter;
        AcGeVector3d axis = AcGeVector3d::kXAxis;
        double sweep = a.angleTo(b, axis);
        if (sweep > std::numbers::pi)
        {
            axis = -AcGeVector3d::kXAxis;
            sweep = a.angleTo(b, axis);
        }
        if (!(sweep > 0.0))
            continue;
        const int steps = ArcSteps(a.length(), sweep, unitSystem);
        for (int k = 1; k <= steps; ++k)
        {
            AcGeMatrix3d turn;
            turn.setToRotation(k * sweep / steps, axis, arcCenter);
            m_working.append(turn * start);
            m_corners.append(k == steps ? kVisible : kInvisible);
        }
    }
    // The closing point equals the first and is not repeated.
    if (!m_working.isEmpty())
    {
        m_working.removeLast();
        m_corners.removeLast();
    }
}

void ExtrusionShellData::BuildOutline()
{
    int lowest = 0;
    int highest = 0;
    double top = m_working.first().z;
    for (int i = 1; i < m_working.length(); ++i)
    {
        if (m_working[i].y < m_working[lowest].y)
            lowest = i;
        if (m_working[i].y > m_working[highest].y)
            highest = i;
        top = std::max(top, m_working[i].z);
    }
    const AcGeVector3d sweep(m_dLength, 0.0, 0.0);
    for (AcGePoint3d point : {m_working[lowest], m_working[highest], m_working[highest] + sweep,
                              m_working[lowest] + sweep, m_working[lowest]})
    {
        point.z = top;
        m_outline.append(point);
    }
}

void ExtrusionShellData::BuildFaces(bool noStartCap, bool noEndCap)
{
    const int n = m_working.length();
    for (int i = 0; i < n; ++i)
    {
        const int next = i + 1 < n ? i + 1 : 0;
        for (int entry : {kSideFaceVertices, i, next, n + next, n + i})
            m_faceList.append(entry);
        // Both profile edges are visible; the lengthwise edge at point i only where it is a corner.
        for (Adesk::UInt8 visible : {kVisible, kInvisible, kVisible, m_corners[i]})
            m_visibility.append(visible);
    }
    for (const auto& [omitted, first] : {std::pair{noStartCap, 0}, std::pair{noEndCap, n}})
    {
        if (omitted)
            continue;
        m_faceList.append(n);
        for (int i = 0; i < n; ++i)
        {
            m_faceList.append(first + i);
            m_visibility.append(kInvisible);
        }
    }
}
