// The process-wide stack of edge-line toggles: which edges of a body the geometries draw. Callers bracket a
// drawing with a push and a pop; geometries read the top at each draw. An empty stack reads as the default.
#include "geometry/GeomHelper.h"

namespace
{
// What an empty stack answers: no edge lines, silhouettes, silhouettes on hide or shade.
const GeomHelper::EdgeLineOptions kDefaultToggles(false, true, true);
} // namespace

std::deque<GeomHelper::EdgeLineOptions> GeomHelper::edgeLineOptions;

void GeomHelper::EdgeLineOptions::GetToggles(bool hideOrShade, bool& edgeLines, bool& silhouettes) const
{
    if (hideOrShade && m_bSilhouettesOnHideOrShade)
    {
        edgeLines = false;
        silhouettes = true;
        return;
    }
    edgeLines = m_bEdgeLines;
    silhouettes = m_bSilhouettes;
}

void GeomHelper::InitializeEdgeLineOptionsIfEmpty()
{
    if (edgeLineOptions.empty())
        edgeLineOptions.push_back(kDefaultToggles);
}

void GeomHelper::GetEdgeLineToggles(bool& edgeLines, bool& silhouettes, bool& silhouettesOnHideOrShade)
{
    InitializeEdgeLineOptionsIfEmpty();
    const EdgeLineOptions& top = edgeLineOptions.back();
    edgeLines = top.EdgeLines();
    silhouettes = top.Silhouettes();
    silhouettesOnHideOrShade = top.SilhouettesOnHideOrShade();
}

void GeomHelper::GetEdgeLineTogglesOnHideOrShade(bool hideOrShade, bool& edgeLines, bool& silhouettes)
{
    InitializeEdgeLineOptionsIfEmpty();
    edgeLineOptions.back().GetToggles(hideOrShade, edgeLines, silhouettes);
}

void GeomHelper::PushEdgeLineToggles(bool edgeLines, bool silhouettes, bool silhouettesOnHideOrShade)
{
    edgeLineOptions.emplace_back(edgeLines, silhouettes, silhouettesOnHideOrShade);
}

void GeomHelper::PopEdgeLineToggles()
{
    // Popping an empty stack removes the default it would have read: the stack stays empty.
    InitializeEdgeLineOptionsIfEmpty();
    edgeLineOptions.pop_back();
}

void GeomHelper::SetEdgeLineToggles(bool edgeLines, bool silhouettes, bool silhouettesOnHideOrShade)
{
    edgeLineOptions.clear();
    PushEdgeLineToggles(edgeLines, silhouettes, silhouettesOnHideOrShade);
}

std::size_t GeomHelper::EdgeLineToggleDepth()
{
    return edgeLineOptions.size();
}
