// FittingShell: a fitting's shell built face by face, and its one hand-over to the drawing library.
#include "geometry/FittingFrame.h"

#include "capture/ShellCorners.h"
#include "geometry/GeomHelper.h"
#include "gi/AcGiEdgeData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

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

namespace
{
// Normals this close are one direction, and corners this close to a plane (relative to the shell's size) lie
// in it: what rounding leaves of faces built in one plane.
constexpr double kParallel = 1e-8;
constexpr double kInPlane = 1e-7;
} // namespace

void FittingShell::HideCoplanarSeams()
{
    if (!m_bEdgeData || m_vertices.isEmpty())
        return;
    struct Face
    {
        int first = 0;
        int count = 0;
        AcGeVector3d normal;
    };
    std::vector<Face> faces;
    // Each edge by its two vertex indices (lower first): its positions in the edge bytes and their faces.
    std::map<std::pair<int, int>, std::vector<std::pair<std::size_t, std::size_t>>> sides;
    const int vertexCount = m_vertices.length();
    std::size_t edge = 0;
    for (std::size_t i = 0; i < m_faceList.size();)
    {
        const int count = std::abs(m_faceList[i]);
        if (i + 1 + static_cast<std::size_t>(count) > m_faceList.size())
            break;
        const int* corners = m_faceList.data() + i + 1;
        if (std::any_of(corners, corners + count, [&](int c) { return c < 0 || c >= vertexCount; }))
            return;
        const AcGeVector3d n = NewellNormal(m_vertices.asArrayPtr(), corners, count);
        faces.push_back({static_cast<int>(i + 1), count, n.isZeroLength() ? n : n.normal()});
        for (int k = 0; k < count; ++k)
            sides[std::minmax(corners[k], corners[(k + 1) % count])].emplace_back(edge + k, faces.size() - 1);
        edge += static_cast<std::size_t>(count);
        i += 1 + static_cast<std::size_t>(count);
    }
    AcGePoint3d low = m_vertices[0];
    AcGePoint3d high = m_vertices[0];
    for (const AcGePoint3d& p : m_vertices)
    {
        low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    const double tolerance = kInPlane * low.distanceTo(high);
    // Whether every corner of face b lies in the plane of face a.
    const auto inPlaneOf = [&](const Face& a, const Face& b)
    {
        const AcGePoint3d& anchor = m_vertices[m_faceList[static_cast<std::size_t>(a.first)]];
        for (int k = 0; k < b.count; ++k)
        {
            const AcGePoint3d& p = m_vertices[m_faceList[static_cast<std::size_t>(b.first + k)]];
            if (std::fabs((p - anchor).dotProduct(a.normal)) > tolerance)
                return false;
        }
        return true;
    };
    for (const auto& [corners, list] : sides)
    {
        if (list.size() != 2 || list[0].second == list[1].second)
            continue;
        const Face& a = faces[list[0].second];
        const Face& b = faces[list[1].second];
        if (a.normal.isZeroLength() || b.normal.isZeroLength() ||
            a.normal.crossProduct(b.normal).length() > kParallel || a.normal.dotProduct(b.normal) <= 0.0 ||
            !inPlaneOf(a, b) || !inPlaneOf(b, a))
            continue;
        for (const auto& [position, face] : list)
            m_edges[position] = 0;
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
