// Silhouette classification of shell edges: an inner edge is drawn when the two faces that meet there lie on
// the same side of the plane through the edge and the view direction (they overlap in the view).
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
            for (const std::size_t g : facesOfVertex[c])
            {
                if (g == f || !Contains(faces[g].indices, d))
                    continue;
                const int opposite = OppositeVertex(faces[g].indices, c, d);
                if (opposite != -1)
                {
                    record.neighbourOpposite = opposite;
                    break;
                }
            }
            recorded.insert(pairKey(c, d));
            m_edges.append(record);
        }
    }
}

void ShellEdgeVisibility::ClassifyEdges()
{
    if (m_pViewVector == nullptr || m_pVisibility == nullptr)
        return;
    const int vertexCount = m_vertices.length();
    const auto valid = [vertexCount](int index) { return index >= 0 && index < vertexCount; };
    for (const EdgeRecord& record : m_edges)
    {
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
        const AcGePoint3d& origin = m_vertices[record.first];
        const AcGeVector3d normal = (m_vertices[record.second] - origin).crossProduct(*m_pViewVector);
        const double s1 = normal.dotProduct(m_vertices[record.ownOpposite] - origin);
        const double s2 = normal.dotProduct(m_vertices[record.neighbourOpposite] - origin);
        const bool sameSide =
            (OnPositiveSide(s1) && OnPositiveSide(s2)) || (OnNegativeSide(s1) && OnNegativeSide(s2));
        entry = sameSide ? kVisible : kInvisible;
    }
}
