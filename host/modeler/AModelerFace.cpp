// Faces and their edges: a face copies its corners, builds one edge per side and joins its body.
#include "modeler/AModelerFace.h"

#include "modeler/AModelerBody.h"
#include "modeler/FaceMesh.h"

namespace AModeler
{
// The edges handed back point into m_edges, so they last only as long as the face and until
// rebuildEdges runs again. The face joins its body last, when corners and edges are complete.
Face::Face(const Point3d points[], int count, int flags, bool addToBody, Body* body, Edge* edges[])
    : m_flags(flags), m_body(addToBody ? body : nullptr)
{
    if (points != nullptr && count >= 3)
        m_points.assign(points, points + count);
    rebuildEdges();
    if (edges != nullptr)
        for (size_t i = 0; i < m_edges.size(); ++i)
            edges[i] = &m_edges[i];
    if (m_body != nullptr)
        m_body->addFace(this);
}

Face::Face(const Point3d points[], int count, int flags, bool addToBody, Body& body, Edge* edges[])
    : Face(points, count, flags, addToBody, &body, edges)
{
}

// Records the body without joining it; adding the face to the body's list is left to the caller.
Face::Face(std::vector<Point3d> points, Body* body) : m_points(std::move(points)), m_body(body)
{
    rebuildEdges();
}

// Edges hold copies of the corners, so this must run after every change to m_points. The modulo
// closes the loop from the last corner to the first.
void Face::rebuildEdges()
{
    m_edges.clear();
    const size_t n = m_points.size();
    m_edges.reserve(n);
    for (size_t i = 0; i < n; ++i)
        m_edges.emplace_back(m_points[i], m_points[(i + 1) % n], this);
}

Vector3d Face::areaNormal() const
{
    return newellNormal(m_points);
}
} // namespace AModeler
