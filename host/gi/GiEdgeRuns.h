// GiEdgeRuns: the curves of a hidden-line result as the renderer strokes them: runs of connected points in
// world coordinates, each with the sub-entity traits its curve was drawn with. A result of hundreds of
// thousands of pieces keeps a few dozen bytes a piece, where a display list keeps each call's whole record.
#pragma once

#include "gi/GiDisplayList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GiEdgeRuns
{
public:
    struct Run
    {
        std::size_t first = 0;   // index of its first point
        std::uint32_t count = 0; // points
        std::uint32_t traits = 0;
    };

    // Appends the item's curves as the tessellator gives them in world coordinates, with its traits.
    void append(const GiDisplayItem& item);

    bool empty() const { return m_runs.empty(); }
    const std::vector<Run>& runs() const { return m_runs; }
    const AcGePoint3d* points(const Run& run) const { return m_points.data() + run.first; }
    // Every run's points, run after run.
    const std::vector<AcGePoint3d>& allPoints() const { return m_points; }
    const GiTraitsState& traits(const Run& run) const { return m_traits[run.traits]; }

private:
    std::vector<AcGePoint3d> m_points;
    std::vector<Run> m_runs;
    std::vector<GiTraitsState> m_traits; // runs in a row drawn with equal traits share one
};
