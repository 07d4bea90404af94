// FittingShell: a fitting's shell built face by face, and its one hand-over to the drawing library.
#include "geometry/FittingFrame.h"

#include "geometry/GeomHelper.h"
#include "gi/AcGiEdgeData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace
{
// Two faces lie in one plane when their unit normals differ by no more than this and their corners lie
// within this share of the shell's size of each other's plane: rounding, not shape.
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
    const double reach = kFlatTolerance * std::max(low.distanceTo(high), 1e-300);
    // Each face's unit normal (Newell's, for any corner count), where its list starts, and every edge byte
    // by the vertex pair it joins.
    struct Face
    {
        AcGeVector3d normal;
        std::size_t first = 0;
        int count = 0;
    };
    std::vector<Face> faces;
    std::map<std::pair<int, int>, std::vector<std::pair<std::size_t, std::size_t>>> sides;
    std::size_t edge = 0;
    for (std::size_t i = 0; i < m_faceList.size();)
    {
        Face face;
        face.count = std::abs(m_faceList[i]);
        face.first = i + 1;
        if (face.first + static_cast<std::size_t>(face.count) > m_faceList.size())
            return;
        for (int k = 0; k < face.count; ++k)
        {
            const int a = m_faceList[face.first + static_cast<std::size_t>(k)];
            const int b = m_faceList[face.first + static_cast<std::size_t>((k + 1) % face.count)];
            if (a < 0 || b < 0 || a >= m_vertices.length() || b >= m_vertices.length())
                return;
            const AcGePoint3d& p = m_vertices[a];
            const AcGePoint3d& q = m_vertices[b];
            face.normal +=
                AcGeVector3d((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
            sides[std::minmax(a, b)].emplace_back(faces.size(), edge++);
        }
        face.normal = face.normal.isZeroLength() ? AcGeVector3d() : face.normal.normal();
        faces.push_back(face);
        i = face.first + static_cast<std::size_t>(face.count);
    }
    const auto inPlaneOf = [&](const Face& plane, const Face& other)
    {
        const AcGePoint3d& anchor = m_vertices[m_faceList[plane.first]];
        for (int k = 0; k < other.count; ++k)
        {
            const AcGePoint3d& p = m_vertices[m_faceList[other.first + static_cast<std::size_t>(k)]];
            if (std::fabs((p - anchor).dotProduct(plane.normal)) > reach)
                return false;
        }
        return true;
    };
    for (const auto& [corners, list] : sides)
    {
        if (list.size() != 2)
            continue;
        const Face& one = faces[list[0].first];
        const Face& two = faces[list[1].first];
        if (one.normal.isZeroLength() || two.normal.isZeroLength() ||
            one.normal.dotProduct(two.normal) <= 0.0 ||
            one.normal.crossProduct(two.normal).length() > kFlatTolerance || !inPlaneOf(one, two))
            continue;
        for (const auto& side : list)
            m_edges[side.second] = 0;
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
