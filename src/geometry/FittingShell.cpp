// FittingShell: a fitting's shell built face by face, and its one hand-over to the drawing library.
#include "geometry/FittingFrame.h"

#include "geometry/GeomHelper.h"
#include "gi/AcGiEdgeData.h"

void FittingShell::Reserve(int vertexCount, int faceListSize)
{
    m_vertices.setPhysicalLength(vertexCount);
    m_faceList.reserve(static_cast<std::size_t>(faceListSize));
    if (m_bEdgeData)
        m_edges.reserve(static_cast<std::size_t>(faceListSize));
}

int FittingShell::AddVertex(const AcGePoint3d& point)
{
    m_vertices.append(point);
    return m_vertices.length() - 1;
}

void FittingShell::SetVertices(const AcGePoint3dArray& points)
{
    m_vertices = points;
}

void FittingShell::AddFace(std::initializer_list<int> indices)
{
    AddVisibleFace(indices.begin(), indices.end());
}

void FittingShell::AddFace(const std::vector<int>& indices)
{
    AddVisibleFace(indices.data(), indices.data() + indices.size());
}

void FittingShell::AddVisibleFace(const int* first, const int* last)
{
    m_faceList.push_back(static_cast<int>(last - first));
    m_faceList.insert(m_faceList.end(), first, last);
    if (m_bEdgeData)
        m_edges.insert(m_edges.end(), static_cast<std::size_t>(last - first), Adesk::UInt8(1));
}

void FittingShell::AddFace(std::initializer_list<std::pair<int, Adesk::UInt8>> cornersAndEdges)
{
    m_faceList.push_back(static_cast<int>(cornersAndEdges.size()));
    for (const auto& [index, visible] : cornersAndEdges)
    {
        m_faceList.push_back(index);
        if (m_bEdgeData)
            m_edges.push_back(visible);
    }
}

void FittingShell::SetEdgeVisibility(int edge, Adesk::UInt8 visible)
{
    if (edge >= 0 && edge < EdgeCount())
        m_edges[static_cast<std::size_t>(edge)] = visible;
}

void FittingShell::Draw(AcGiCommonDraw* draw, const FittingFrame& frame, const AcGeMatrix3d& placement,
                        bool silhouettes, const AcGeVector3d* viewDir) const
{
    if (draw == nullptr || m_vertices.isEmpty() || m_faceList.empty() || !FittingFrame::AllFinite(m_vertices))
        return;
    // The silhouette classification rewrites the edge bytes in place: a copy keeps this shell drawable again.
    std::vector<Adesk::UInt8> edges = m_edges;
    AcGiEdgeData edgeData;
    edgeData.setVisibility(edges.data());
    const AcGiEdgeData* handed = m_bEdgeData ? &edgeData : nullptr;
    // Silhouettes need the owner's world transform: without an owner none are asked for. The drawing
    // library classifies the vertices after the placement has moved them, so only the owner's transform is
    // left to take them on into the view's space.
    const bool withSilhouettes = silhouettes && viewDir != nullptr && frame.HasOwner();
    const AcGeMatrix3d world = frame.World(AcGeMatrix3d::kIdentity);
    GeomHelper::DrawShell(draw, placement, static_cast<unsigned int>(m_vertices.length()),
                          m_vertices.asArrayPtr(), static_cast<unsigned int>(m_faceList.size()),
                          m_faceList.data(), handed, nullptr, nullptr, nullptr, true, withSilhouettes,
                          withSilhouettes ? viewDir : nullptr, withSilhouettes ? &world : nullptr);
}

void FittingShell::DrawOutline(AcGiCommonDraw* draw, const AcGeMatrix3d& placement,
                               std::initializer_list<int> indices) const
{
    AcGePoint3dArray points;
    points.setPhysicalLength(static_cast<int>(indices.size()) + 1);
    for (const int index : indices)
        points.append(m_vertices[index]);
    DrawClosed(draw, placement, points);
}

void FittingShell::DrawOutline(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, int first,
                               int count) const
{
    AcGePoint3dArray points;
    points.setPhysicalLength(count + 1);
    for (int i = 0; i < count; ++i)
        points.append(m_vertices[first + i]);
    DrawClosed(draw, placement, points);
}

void FittingShell::DrawClosed(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, AcGePoint3dArray& points)
{
    if (points.isEmpty() || !FittingFrame::AllFinite(points))
        return;
    // Closed back to the first point, as the end outlines are listed.
    points.append(points.first());
    GeomHelper::DrawPolygon(draw, placement, static_cast<unsigned int>(points.length()), points.asArrayPtr(),
                            false);
}
