// BodyTriangleCallback: collecting the mesh (filters, vertex merging, edge visibility), its area, its
// visible edges and its drawing. The nearest-location search is in BodyTriangleCallbackLocation.cpp.
#include "capture/BodyTriangleCallback.h"

#include "capture/BodyContainment.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeTol.h"
#include "geometry/ShellEdgeVisibility.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiEdgeData.h"
#include "gi/AcGiGeometry.h"
#include "modeler/AModeler.h"

#include <algorithm>
#include <bit>
#include <map>
#include <utility>
#include <climits>
#include <cmath>

namespace
{
// Corners closer than this are one vertex; planes and edges compare with this pair.
constexpr double kPointTolerance = 1e-8;
constexpr double kVectorTolerance = 1e-6;
// Vertices are hashed by cells of this size (not smaller than the merge tolerance, so that a vertex within
// the tolerance always lies in the same or a neighbouring cell).
constexpr double kCellSize = 1e-6;
constexpr double kLargestCell = 4.0e18;
constexpr int kGrowLength = 32;

AcGeTol MeshTolerance()
{
    AcGeTol tolerance;
    tolerance.setEqualPoint(kPointTolerance);
    tolerance.setEqualVector(kVectorTolerance);
    return tolerance;
}

// Every coordinate has a cell: huge and infinite ones the outermost cells, NaN the cell at the origin (a NaN
// corner matches no vertex, as no comparison with it holds, so where it is filed does not matter).
std::int64_t CellIndex(double coordinate)
{
    const double cell = std::floor(coordinate / kCellSize);
    if (std::isnan(cell))
        return 0;
    return static_cast<std::int64_t>(std::clamp(cell, -kLargestCell, kLargestCell));
}

// Three corners that span a plane.
bool SpansPlane(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
    return !(b - a).crossProduct(c - a).isZeroLength();
}
} // namespace

size_t BodyTriangleCallback::CellHash::operator()(const CellKey& key) const
{
    const auto mix = [](std::uint64_t h, std::int64_t v)
    { return h ^ (static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); };
    return static_cast<size_t>(mix(mix(mix(0, key.x), key.y), key.z));
}

BodyTriangleCallback::BodyTriangleCallback(AModeler::Body* insideBody, AcArray<AcGePlane>* planes,
                                           AModeler::Body* boundaryBody,
                                           AcArray<AcGeLineSeg3d>* referenceEdges, BTCFilter filter)
    : m_pInsideBody(insideBody), m_pPlanes(planes), m_pBoundaryBody(boundaryBody),
      m_pReferenceEdges(referenceEdges), m_vertices(0, kGrowLength), m_faceList(0, kGrowLength),
      m_edgeVisibility(0, kGrowLength), m_filter(filter)
{
}

void BodyTriangleCallback::outputTriStrip(const AModeler::Point3d[], int) {}

int BodyTriangleCallback::VertexIndex(const AcGePoint3d& point)
{
    const AcGeTol tolerance = MeshTolerance();
    const CellKey cell{CellIndex(point.x), CellIndex(point.y), CellIndex(point.z)};
    // The first collected vertex that matches wins, as a search in collection order would find it.
    int found = INT_MAX;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy)
            for (std::int64_t dz = -1; dz <= 1; ++dz)
            {
                const auto range = m_vertexCells.equal_range(CellKey{cell.x + dx, cell.y + dy, cell.z + dz});
                for (auto it = range.first; it != range.second; ++it)
                {
                    if (it->second < found && m_vertices[it->second].isEqualTo(point, tolerance))
                        found = it->second;
                }
            }
    if (found != INT_MAX)
        return found;
    const int index = m_vertices.append(point);
    m_vertexCells.emplace(cell, index);
    return index;
}

bool BodyTriangleCallback::IsInsideTheInsideBody(const AcGePoint3d& point)
{
    const CellKey bits{std::bit_cast<std::int64_t>(point.x), std::bit_cast<std::int64_t>(point.y),
                       std::bit_cast<std::int64_t>(point.z)};
    const auto [answer, added] = m_insideAnswers.try_emplace(bits, false);
    if (added)
        answer->second = IsInsideBody(m_pInsideBody, point);
    return answer->second;
}

bool BodyTriangleCallback::Rejected(const AcArray<AcGePoint3d>& corners)
{
    if ((m_filter & kInsideTest) != 0 && m_pInsideBody != nullptr)
    {
        AcGeVector3d sum;
        for (const AcGePoint3d& corner : corners)
        {
            if (IsInsideTheInsideBody(corner))
                return true;
            sum += corner.asVector();
        }
        if (IsInsideTheInsideBody(AcGePoint3d::kOrigin + sum / corners.length()))
            return true;
    }
    if (m_pPlanes != nullptr && SpansPlane(corners[0], corners[1], corners[2]))
    {
        const AcGePlane own(corners[0], corners[1], corners[2]);
        const AcGeTol tolerance = MeshTolerance();
        for (const AcGePlane& plane : *m_pPlanes)
        {
            if (own.isCoplanarTo(plane, tolerance))
                return true;
        }
    }
    if ((m_filter & kBoundaryTest) != 0 && m_pBoundaryBody != nullptr)
    {
        const bool allOnBoundary =
            std::all_of(corners.begin(), corners.end(),
                        [&](const AcGePoint3d& corner) { return IsOnBodyBoundary(m_pBoundaryBody, corner); });
        if (allOnBoundary)
            return true;
    }
    return false;
}

unsigned char BodyTriangleCallback::EdgeVisible(const AcGePoint3d& start, const AcGePoint3d& end) const
{
    const AcGeTol tolerance = MeshTolerance();
    if (m_pPlanes != nullptr)
    {
        for (const AcGePlane& plane : *m_pPlanes)
        {
            if (plane.isOn(start, tolerance) && plane.isOn(end, tolerance))
                return 1;
        }
    }
    // An edge along the other body's surface, not a chord across it: a diagonal of a flat wall between two
    // corners on a curved surface has its middle off that surface.
    if (m_pBoundaryBody != nullptr)
    {
        if (IsOnBodyBoundary(m_pBoundaryBody, start) && IsOnBodyBoundary(m_pBoundaryBody, end) &&
            IsOnBodyBoundary(m_pBoundaryBody, start + (end - start) * 0.5))
            return 1;
    }
    if (m_pReferenceEdges != nullptr)
    {
        for (const AcGeLineSeg3d& reference : *m_pReferenceEdges)
        {
            if (reference.isOn(start, tolerance) && reference.isOn(end, tolerance))
                return 1;
        }
    }
    return 0;
}

void BodyTriangleCallback::outputTriangle(AModeler::Edge* edges[], int count)
{
    if (edges == nullptr || count < 3)
        return;
    AcArray<AcGePoint3d> corners(count, 1);
    for (int i = 0; i < count; ++i)
        corners.append(edges[i]->startPoint().toAcGe());
    if (Rejected(corners))
    {
        // Still the body's surface (a wall running into another lump of it): it blocks the view of a side.
        for (int i = 1; i + 1 < count; ++i)
            m_rejectedTriangles.insert(m_rejectedTriangles.end(), {corners[0], corners[i], corners[i + 1]});
        return;
    }
    // Neighbouring corners that merge into one vertex count once; a polygon left with fewer than three
    // corners has no area (the modeler leaves such slivers where its cuts pass within the merge tolerance of
    // a corner) and is not kept: the edges on either side of it merge too, so that nothing opens there.
    AcArray<int> indices(count, 1);
    for (const AcGePoint3d& corner : corners)
        indices.append(VertexIndex(corner));
    for (int i = indices.length() - 1; i >= 0 && indices.length() >= 3; --i)
    {
        if (indices[i] == indices[(i + 1) % indices.length()])
        {
            indices.removeAt(i);
            corners.removeAt(i);
        }
    }
    if (indices.length() < 3)
        return;
    count = indices.length();
    // A polygon that names no face is a face of its own.
    const AModeler::Face* face = edges[0]->face();
    const auto [known, added] =
        face == nullptr ? std::pair(m_faceNumbers.end(), true) : m_faceNumbers.try_emplace(face, m_faceCount);
    m_polygonFaces.append(added ? m_faceCount++ : known->second);
    if (added)
    {
        const bool ownSides = face != nullptr && face->vertexCount() >= 2;
        m_faceFirstSides.append(ownSides ? (face->point(1) - face->point(0)).toAcGe()
                                         : corners[1] - corners[0]);
    }
    m_faceList.append(count);
    for (const int index : indices)
        m_faceList.append(index);
    for (int i = 0; i < count; ++i)
        m_edgeVisibility.append(EdgeVisible(corners[i], corners[(i + 1) % count]));
}

// --- triangle helpers -------------------------------------------------------------------------------------

bool BodyTriangleCallback::TriangleIsValid(const AcGePoint3d& first, const AcGePoint3d& second,
                                           const AcGePoint3d& third)
{
    return !first.isEqualTo(second) && !second.isEqualTo(third) && !third.isEqualTo(first);
}

double BodyTriangleCallback::CalculateTriangleArea(const AcGePoint3d& first, const AcGePoint3d& second,
                                                   const AcGePoint3d& third)
{
    const double u = first.distanceTo(second);
    const double v = second.distanceTo(third);
    const double w = third.distanceTo(first);
    if (!(u > 0.0) || !(v > 0.0) || !(w > 0.0))
        return 0.0;
    const double s = (u + v + w) / 2.0;
    const double product = s * (s - u) * (s - v) * (s - w);
    // A flat triangle can come out slightly negative through rounding: its area is 0, not a NaN.
    return product > 0.0 ? std::sqrt(product) : 0.0;
}

bool BodyTriangleCallback::PointIsOnTriangle(const AcGePoint3d& point, const AcGePoint3d& a,
                                             const AcGePoint3d& b, const AcGePoint3d& c)
{
    // The angles seen from a point inside the triangle add up to a full turn.
    constexpr double kFullTurnLow = 6.2830853071795865;
    constexpr double kFullTurnHigh = 6.283285307179586;
    if (!TriangleIsValid(a, b, c))
        return false;
    if (point.isEqualTo(a) || point.isEqualTo(b) || point.isEqualTo(c))
        return true;
    const AcGeVector3d toA = a - point;
    const AcGeVector3d toB = b - point;
    const AcGeVector3d toC = c - point;
    const double sum = toA.angleTo(toB) + toB.angleTo(toC) + toC.angleTo(toA);
    return sum > kFullTurnLow && sum < kFullTurnHigh;
}

AcGePoint3d BodyTriangleCallback::ClosestPointOnTriangle(const AcGePoint3d& point, const AcGePoint3d& a,
                                                         const AcGePoint3d& b, const AcGePoint3d& c)
{
    if (!TriangleIsValid(a, b, c) || PointIsOnTriangle(point, a, b, c))
        return point;
    if (SpansPlane(a, b, c))
    {
        const AcGePlane plane(a, b, c);
        const AcGePoint3d projected = point.orthoProject(plane);
        if (plane.isOn(projected) && PointIsOnTriangle(projected, a, b, c))
            return projected;
    }
    const AcGePoint3d onAB = AcGeLineSeg3d(a, b).closestPointTo(point);
    const AcGePoint3d onBC = AcGeLineSeg3d(b, c).closestPointTo(point);
    const AcGePoint3d onCA = AcGeLineSeg3d(c, a).closestPointTo(point);
    const double e = point.distanceTo(onAB);
    const double f = point.distanceTo(onBC);
    const double g = point.distanceTo(onCA);
    if (e <= f && e <= g)
        return onAB;
    if (f <= g)
        return onBC;
    return onCA;
}

// --- results ----------------------------------------------------------------------------------------------

double BodyTriangleCallback::CalculateArea() const
{
    double area = 0.0;
    for (int p = 0; p < m_faceList.length(); p += std::abs(m_faceList[p]) + 1)
    {
        const int n = m_faceList[p];
        if (n == 3)
            area += CalculateTriangleArea(m_vertices[m_faceList[p + 1]], m_vertices[m_faceList[p + 2]],
                                          m_vertices[m_faceList[p + 3]]);
        if (n == 4)
        {
            const AcGePoint3d& P = m_vertices[m_faceList[p + 1]];
            const AcGePoint3d& Q = m_vertices[m_faceList[p + 2]];
            const AcGePoint3d& R = m_vertices[m_faceList[p + 3]];
            const AcGePoint3d& S = m_vertices[m_faceList[p + 4]];
            area += CalculateTriangleArea(P, Q, R) + CalculateTriangleArea(R, S, P);
        }
    }
    return area;
}

bool BodyTriangleCallback::GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane*, bool) const
{
    if (m_faceList.isEmpty() || m_edgeVisibility.isEmpty())
        return false;
    int position = 0;
    for (int p = 0; p < m_faceList.length(); p += std::abs(m_faceList[p]) + 1)
    {
        const int n = m_faceList[p];
        const int count = std::abs(n);
        if ((n == 3 || n == 4) && position + n <= m_edgeVisibility.length())
        {
            for (int k = 0; k < n; ++k)
            {
                if (m_edgeVisibility[position + k] == 1)
                    edges.append(AcGeLineSeg3d(m_vertices[m_faceList[p + 1 + k]],
                                               m_vertices[m_faceList[p + 1 + (k + 1) % n]]));
            }
        }
        position += count;
    }
    return true;
}

void BodyTriangleCallback::MarkOpenEdgesVisible()
{
    // Each face edge by its two vertex indices, smaller first; the visibility bytes follow the face list's
    // edges in order.
    std::map<std::pair<int, int>, int> uses;
    const auto forEachEdge = [this](auto&& visit)
    {
        int edge = 0;
        for (int p = 0; p < m_faceList.length(); p += std::abs(m_faceList[p]) + 1)
        {
            const int n = std::abs(m_faceList[p]);
            for (int i = 0; i < n; ++i, ++edge)
            {
                const int a = m_faceList[p + 1 + i];
                const int b = m_faceList[p + 1 + (i + 1) % n];
                visit(std::minmax(a, b), edge);
            }
        }
    };
    forEachEdge([&uses](const std::pair<int, int>& key, int) { ++uses[key]; });
    forEachEdge(
        [&](const std::pair<int, int>& key, int edge)
        {
            if (uses[key] == 1 && edge < m_edgeVisibility.length())
                m_edgeVisibility[edge] = 1;
        });
}

void BodyTriangleCallback::Draw(AcGiCommonDraw* draw, bool silhouettes, const AcGeVector3d* viewDir,
                                const AcGeMatrix3d* transform)
{
    if (draw == nullptr)
        return;
    m_vertices.setPhysicalLength(m_vertices.length());
    m_faceList.setPhysicalLength(m_faceList.length());
    m_edgeVisibility.setPhysicalLength(m_edgeVisibility.length());
    AcGiEdgeData edgeData;
    edgeData.setVisibility(m_edgeVisibility.asArrayPtr());
    if (silhouettes && viewDir != nullptr)
    {
        ShellEdgeVisibility::TransformVertices(m_vertices, transform);
        ShellEdgeVisibility visibility(viewDir, m_edgeVisibility.asArrayPtr());
        visibility.AddFaces(m_faceList.length(), m_faceList.asArrayPtr());
        visibility.ClassifyEdges();
    }
    AcGiGeometry* geometry = draw->rawGeometry();
    if (geometry == nullptr)
        return;
    geometry->shell(static_cast<Adesk::UInt32>(m_vertices.length()), m_vertices.asArrayPtr(),
                    static_cast<Adesk::UInt32>(m_faceList.length()), m_faceList.asArrayPtr(), &edgeData,
                    nullptr, nullptr, nullptr, true);
}
