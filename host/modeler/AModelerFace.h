// AModeler::Face and AModeler::Edge: a planar polygon face of a faceted body and one of its sides. A face
// built on a body belongs to it from then on; an edge belongs to its face (or to the caller that built it).
#pragma once

#include "modeler/AModelerGeometry.h"

#include <vector>

namespace AModeler
{
class Body;
class Face;

// One side of a face, from its start point to its end point (the next corner of the face).
class Edge
{
public:
    Edge() = default;
    Edge(const Point3d& start, const Point3d& end, Face* face = nullptr)
        : m_start(start), m_end(end), m_face(face)
    {
    }

    const Point3d& startPoint() const { return m_start; }
    const Point3d& endPoint() const { return m_end; }
    // The corner at index 0 (start) or 1 (end).
    const Point3d& point(int i) const { return i == 0 ? m_start : m_end; }
    Face* face() const { return m_face; }
    Vector3d vector() const { return m_end - m_start; }

private:
    Point3d m_start;
    Point3d m_end;
    Face* m_face = nullptr;
};

class Face
{
public:
    // A face through count points in their given order (the order fixes the face's orientation: counter-
    // clockwise seen from the side its normal points to). flags are kept for the caller and mean nothing to
    // the geometry. With addToBody true and a body given, the face is appended to that body, which owns it
    // from then on; otherwise the caller owns it. When edges is given it receives the face's count edges.
    // Fewer than 3 points give a face without corners (ignored by every body operation).
    Face(const Point3d points[], int count, int flags, bool addToBody, Body* body, Edge* edges[] = nullptr);
    Face(const Point3d points[], int count, int flags, bool addToBody, Body& body, Edge* edges[] = nullptr);
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    int vertexCount() const { return static_cast<int>(m_points.size()); }
    const Point3d& point(int i) const { return m_points[static_cast<size_t>(i)]; }
    const std::vector<Point3d>& points() const { return m_points; }
    const Edge& edge(int i) const { return m_edges[static_cast<size_t>(i)]; }
    int flags() const { return m_flags; }
    Body* body() const { return m_body; }
    // Newell normal: its length is twice the face's area; null for a degenerate face.
    Vector3d areaNormal() const;
    Vector3d normal() const { return areaNormal().normalize(); }
    double area() const { return areaNormal().length() * 0.5; }

private:
    friend class Body;
    Face(std::vector<Point3d> points, Body* body);
    void rebuildEdges();

    std::vector<Point3d> m_points;
    std::vector<Edge> m_edges;
    int m_flags = 0;
    Body* m_body = nullptr;
};
} // namespace AModeler
