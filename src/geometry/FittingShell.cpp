// FittingShell: a fitting's shell built face by face, and its one hand-over to the drawing library.
#include "geometry/FittingFrame.h"

#include "geometry/GeomHelper.h"
#include "gi/AcGiEdgeData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace
{
// Two faces lie in one plane when their unit normals differ by less than this and each lies within this
// share of the shell's size of the other's plane: rounding only, far below any fold a drawing shows.
constexpr double kFlatTolerance = 1e-9;
} // namespace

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

void FittingShell::HideEdgesWithinFlatWalls()
{
    if (!m_bEdgeData || m_vertices.isEmpty())
        return;
    AcGePoint3d low = m_vertices.first();
    AcGePoint3d high = low;
    for (const AcGePoint3d& p : m_vertices)
    {
        low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    const double size = low.distanceTo(high);
    struct Face
    {
        AcGeVector3d normal;
        AcGePoint3d anchor;
    };
    std::vector<Face> faces;
    // Each edge by its two vertices (the lower index first): the faces that list it and its byte in each.
    std::map<std::pair<int, int>, std::vector<std::pair<std::size_t, std::size_t>>> sides;
    std::size_t edge = 0;
    for (std::size_t i = 0; i < m_faceList.size();)
    {
        const std::size_t count = static_cast<std::size_t>(std::abs(m_faceList[i]));
        if (i + 1 + count > m_faceList.size())
            break;
        const int* corners = m_faceList.data() + i + 1;
        // The Newell normal: twice the face's area along its unit normal.
        AcGeVector3d normal;
        for (std::size_t k = 0; k < count; ++k)
        {
            const AcGePoint3d& p = m_vertices[corners[k]];
            const AcGePoint3d& q = m_vertices[corners[(k + 1) % count]];
            normal +=
                AcGeVector3d((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
        }
        const double area = normal.length();
        faces.push_back({area > kFlatTolerance * size * size ? normal / area : AcGeVector3d(),
                         count > 0 ? m_vertices[corners[0]] : AcGePoint3d()});
        for (std::size_t k = 0; k < count; ++k, ++edge)
            sides[std::minmax(corners[k], corners[(k + 1) % count])].emplace_back(faces.size() - 1, edge);
        i += 1 + count;
    }
    for (const auto& [ends, list] : sides)
    {
        if (list.size() != 2 || list[0].second >= m_edges.size() || list[1].second >= m_edges.size())
            continue;
        const Face& a = faces[list[0].first];
        const Face& b = faces[list[1].first];
        if (a.normal.isZeroLength() || b.normal.isZeroLength() || !(a.normal.dotProduct(b.normal) > 0.0) ||
            !(a.normal.crossProduct(b.normal).length() <= kFlatTolerance) ||
            !(std::fabs((b.anchor - a.anchor).dotProduct(a.normal)) <= kFlatTolerance * size))
            continue;
        m_edges[list[0].second] = 0;
        m_edges[list[1].second] = 0;
    }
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
