// Silhouette classification of shell edges: an inner edge is drawn when the two faces that meet there lie on
// the same side of the plane through the edge and the view direction (they overlap in the view). Faces
// without extent across the edge, and edges without length, are passed over: within rounding they lie on
// both sides of every plane and would make the edge a silhouette in every view.
#include "geometry/ShellEdgeVisibility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{
// Signed distances within this of zero count as lying on both sides of the edge's plane.
constexpr double kSideTolerance = 1e-8;
// A vertex within this part of the face's size from an edge's line lies on it; an edge this short against
// its faces has no direction of its own.
constexpr double kOnTheLine = 1e-6;
constexpr Adesk::UInt8 kInvisible = 0;
constexpr Adesk::UInt8 kVisible = 1;
constexpr Adesk::UInt8 kSilhouette = 2;

bool OnPositiveSide(double s)
{
    return s > 0.0 || std::fabs(s) < kSideTolerance;
}

bool OnNegativeSide(double s)
{
    return s < 0.0 || std::fabs(s) < kSideTolerance;
}

// The faces of a face list, each as its span of vertex indices. A count that is not positive (a hole loop)
// is stepped over with its |n| indices so that edge numbering stays in step with the host's; a count running
// past the end stops the walk.
struct Face
{
    std::span<const int> indices;
    // Edge number of the face's first edge.
    int firstEdge = 0;
    bool isLoop = true;
};

std::vector<Face> SplitFaces(int faceListSize, const int* faceList)
{
    std::vector<Face> faces;
    int edge = 0;
    for (int p = 0; p < faceListSize;)
    {
        const int n = faceList[p];
        const int count = n < 0 ? -n : n;
        if (count > faceListSize - p - 1)
            break;
        faces.push_back(
            {std::span<const int>(faceList + p + 1, static_cast<std::size_t>(count)), edge, n > 0});
        edge += count;
        p += count + 1;
    }
    return faces;
}

bool Contains(std::span<const int> indices, int vertex)
{
    for (const int index : indices)
    {
        if (index == vertex)
            return true;
    }
    return false;
}

// The first vertex of the face that is neither c nor d; -1 when there is none.
int OppositeVertex(std::span<const int> indices, int c, int d)
{
    for (const int index : indices)
    {
        if (index != c && index != d)
            return index;
    }
    return -1;
}
} // namespace

AcGePoint3dArray ShellEdgeVisibility::m_vertices;
const AcGeMatrix3d* ShellEdgeVisibility::m_pTransform = nullptr;

ShellEdgeVisibility::ShellEdgeVisibility(const AcGeVector3d* viewVector, Adesk::UInt8* visibility)
    : m_pViewVector(viewVector), m_pVisibility(visibility)
{
    m_edges.setGrowLength(8);
}

void ShellEdgeVisibility::TransformVertices(unsigned int count, const AcGePoint3d* vertices,
                                            const AcGeMatrix3d* matrix)
{
    m_vertices.removeAll();
    m_pTransform = matrix;
    if (vertices == nullptr)
        return;
    m_vertices.setPhysicalLength(static_cast<int>(count));
    for (unsigned int i = 0; i < count; ++i)
        m_vertices.append(matrix != nullptr ? *matrix * vertices[i] : vertices[i]);
}

void ShellEdgeVisibility::TransformVertices(const AcGePoint3dArray& vertices, const AcGeMatrix3d* matrix)
{
    TransformVertices(static_cast<unsigned int>(vertices.length()), vertices.asArrayPtr(), matrix);
}

void ShellEdgeVisibility::AddFaces(int faceListSize, const int* faceList)
{
    if (m_pVisibility == nullptr || faceList == nullptr)
        return;
    const std::vector<Face> faces = SplitFaces(faceListSize, faceList);
    // Faces of an earlier call stay where they are: the records of that call name them.
    const int base = static_cast<int>(m_faces.size());
    for (const Face& face : faces)
    {
        m_faces.push_back({static_cast<int>(m_faceIndices.size()), static_cast<int>(face.indices.size())});
        m_faceIndices.insert(m_faceIndices.end(), face.indices.begin(), face.indices.end());
    }
    // The faces around each vertex, in face-list order: the neighbour of an edge is the first face other than
    // its own that holds both ends, so only the faces around one end need looking at. Recorded edges are kept
    // by their unordered pair of vertices. Both keep large triangulations linear.
    std::unordered_map<int, std::vector<std::size_t>> facesOfVertex;
    for (std::size_t g = 0; g < faces.size(); ++g)
    {
        if (!faces[g].isLoop)
            continue;
        for (const int vertex : faces[g].indices)
        {
            std::vector<std::size_t>& around = facesOfVertex[vertex];
            if (around.empty() || around.back() != g)
                around.push_back(g);
        }
    }
    std::unordered_set<std::uint64_t> recorded;
    const auto pairKey = [](int c, int d)
    {
        const auto low = static_cast<std::uint32_t>(std::min(c, d));
        const auto high = static_cast<std::uint32_t>(std::max(c, d));
        return (static_cast<std::uint64_t>(low) << 32) | high;
    };
    for (std::size_t f = 0; f < faces.size(); ++f)
    {
        const Face& face = faces[f];
        if (!face.isLoop)
            continue;
        const std::size_t n = face.indices.size();
        for (std::size_t k = 0; k < n; ++k)
        {
            const int c = face.indices[k];
            const int d = face.indices[(k + 1) % n];
            const int edgeNumber = face.firstEdge + static_cast<int>(k);
            if (recorded.count(pairKey(c, d)) != 0 || m_pVisibility[edgeNumber] == kVisible)
                continue;
            EdgeRecord record;
            record.edge = edgeNumber;
            record.first = c;
            record.second = d;
            record.ownOpposite = OppositeVertex(face.indices, c, d);
            std::vector<int> sharing = {base + static_cast<int>(f)};
            for (const std::size_t g : facesOfVertex[c])
            {
                if (g == f || !Contains(faces[g].indices, d))
                    continue;
                const int opposite = OppositeVertex(faces[g].indices, c, d);
                if (opposite == -1)
                    continue;
                if (record.neighbourOpposite == -1)
                    record.neighbourOpposite = opposite;
                sharing.push_back(base + static_cast<int>(g));
            }
            recorded.insert(pairKey(c, d));
            m_edges.append(record);
            m_recordFaces.push_back(std::move(sharing));
        }
    }
}

void ShellEdgeVisibility::ClassifyEdges()
{
    if (m_pViewVector == nullptr || m_pVisibility == nullptr)
        return;
    const int vertexCount = m_vertices.length();
    const auto valid = [vertexCount](int index) { return index >= 0 && index < vertexCount; };
    for (int r = 0; r < m_edges.length(); ++r)
    {
        const EdgeRecord& record = m_edges[r];
        // A boundary edge, or a face without a third vertex, keeps what the caller gave it.
        if (record.ownOpposite == -1 || record.neighbourOpposite == -1)
            continue;
        Adesk::UInt8& entry = m_pVisibility[record.edge];
        if (entry == kSilhouette)
        {
            entry = kInvisible;
            continue;
        }
        // Indices outside the vertex store come from a broken face list: the entry is left alone.
        if (!valid(record.first) || !valid(record.second) || !valid(record.ownOpposite) ||
            !valid(record.neighbourOpposite))
            continue;
        // The faces on either side as they show across the edge: a face without extent there (or an edge
        // without length) leaves the entry as the caller gave it.
        const std::vector<int>& sharing = m_recordFaces[static_cast<std::size_t>(r)];
        const int own = OppositeAcross(m_faces[static_cast<std::size_t>(sharing.front())], record.first,
                                       record.second, record.ownOpposite);
        int neighbour = -1;
        for (std::size_t k = 1; k < sharing.size() && neighbour == -1; ++k)
            neighbour = OppositeAcross(m_faces[static_cast<std::size_t>(sharing[k])], record.first,
                                       record.second, k == 1 ? record.neighbourOpposite : -1);
        if (own == -1 || neighbour == -1)
            continue;
        const AcGePoint3d& origin = m_vertices[record.first];
        const AcGeVector3d normal = (m_vertices[record.second] - origin).crossProduct(*m_pViewVector);
        const double s1 = normal.dotProduct(m_vertices[own] - origin);
        const double s2 = normal.dotProduct(m_vertices[neighbour] - origin);
        const bool sameSide =
            (OnPositiveSide(s1) && OnPositiveSide(s2)) || (OnNegativeSide(s1) && OnNegativeSide(s2));
        entry = sameSide ? kVisible : kInvisible;
    }
}

int ShellEdgeVisibility::FarthestFromEdge(const FaceSpan& face, int c, int d, double& distance) const
{
    const int vertexCount = m_vertices.length();
    const AcGePoint3d& origin = m_vertices[c];
    const AcGeVector3d edge = m_vertices[d] - origin;
    const double length = edge.length();
    int farthest = -1;
    distance = 0.0;
    for (int i = face.first; i < face.first + face.count; ++i)
    {
        const int index = m_faceIndices[static_cast<std::size_t>(i)];
        if (index == c || index == d || index < 0 || index >= vertexCount)
            continue;
        const AcGeVector3d toVertex = m_vertices[index] - origin;
        const double away = length > 0.0 ? edge.crossProduct(toVertex).length() / length : toVertex.length();
        if (farthest == -1 || away > distance)
        {
            farthest = index;
            distance = away;
        }
    }
    return farthest;
}

int ShellEdgeVisibility::OppositeAcross(const FaceSpan& face, int c, int d, int recorded) const
{
    double distance = 0.0;
    const int farthest = FarthestFromEdge(face, c, d, distance);
    const double length = m_vertices[d].distanceTo(m_vertices[c]);
    // The face's size about the edge: the edge's length and how far the face reaches from it.
    const double size = std::max(length, distance);
    if (farthest == -1 || distance <= kOnTheLine * size || length <= kOnTheLine * size)
        return -1;
    if (recorded == -1)
        return farthest;
    const AcGeVector3d edge = m_vertices[d] - m_vertices[c];
    const double away = edge.crossProduct(m_vertices[recorded] - m_vertices[c]).length() / length;
    return away > kOnTheLine * size ? recorded : farthest;
}
