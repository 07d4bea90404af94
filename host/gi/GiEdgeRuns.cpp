// GiEdgeRuns: curves kept as runs of world points (see GiEdgeRuns.h).
#include "gi/GiEdgeRuns.h"

#include "gi/GiTessellator.h"

// Tessellates an item into lines and files each as a run over one shared point array; an item
// without lines leaves no traits behind.
void GiEdgeRuns::append(const GiDisplayItem& item)
{
    GiShape shape;
    GiTessellate(item, shape);
    if (shape.lines.empty())
        return;
    if (m_traits.empty() || !(m_traits.back() == item.traits))
        m_traits.push_back(item.traits);
    const auto traits = static_cast<std::uint32_t>(m_traits.size() - 1);
    for (const std::vector<AcGePoint3d>& line : shape.lines)
    {
        // Pushed before its points, so the current size is the run's start.
        m_runs.push_back({m_points.size(), static_cast<std::uint32_t>(line.size()), traits});
        m_points.insert(m_points.end(), line.begin(), line.end());
    }
}
