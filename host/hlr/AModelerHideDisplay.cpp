// AModeler::Body::hideDisplay: the modeler's hidden-line display. The body's faces become one welded
// triangle mesh; the edges worth drawing for the view are cut into visible and hidden pieces by
// PolyhedralHider and reported in model coordinates. Projection is parallel along the view's direction
// (a perspective view is treated as parallel along the line from its target to its view point).
#include "hlr/PolyhedralHider.h"
#include "modeler/AModelerBody.h"
#include "modeler/FaceMesh.h"

namespace AModeler
{
void Body::hideDisplay(const Transf3d& view, OutputPolylineCallback* callback, bool outputHidden,
                       HiddenLineDrawingImprove /*improve*/, const Transf3d* outputTransform) const
{
    // Every improvement mode reports each edge's maximal visible and hidden runs as 2-point polylines.
    if (callback == nullptr || m_faces.empty())
        return;
    const FaceMesh mesh = FaceMesh::fromBody(*this, kSamePointTolerance, true);
    const PolyhedralHider hider(mesh.vertices, mesh.triangles, view.viewDirection());
    for (const PolyhedralHider::DrawnEdge& e :
         PolyhedralHider::drawnEdges(mesh.vertices, mesh.triangles, view.viewDirection()))
    {
        const Point3d& a = mesh.vertices[static_cast<size_t>(e.v0)];
        const Point3d& b = mesh.vertices[static_cast<size_t>(e.v1)];
        Face* face = m_faces[static_cast<size_t>(mesh.triangleFace[static_cast<size_t>(e.triangle)])];
        const std::vector<PolyhedralHider::Piece> pieces = hider.classify(a, b);
        for (const PolyhedralHider::Piece& piece : pieces)
        {
            if (!piece.visible && !outputHidden)
                continue;
            Point3d pts[2] = {a + (b - a) * piece.t0, a + (b - a) * piece.t1};
            if (outputTransform != nullptr)
                for (Point3d& p : pts)
                    p = *outputTransform * p;
            Edge edge(a, b, face);
            Edge* edges[1] = {&edge};
            const double bulges[2] = {0.0, 0.0};
            callback->outputPolyline(edges, pts, bulges, 2, false, piece.visible);
        }
    }
}
} // namespace AModeler
