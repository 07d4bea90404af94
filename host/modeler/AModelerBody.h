// AModeler::Body: a faceted solid (or an open set of faces) made of planar polygon faces. Curved primitives
// are faceted when built: a cylinder of n sides is an n-sided prism whose corners lie on the circle.
// Booleans, sections and hulls run on exact predicates behind the facade (AModelerBodyCgal.cpp); nothing
// of the library shows here.
//
// Rules of this modeler:
// - Faces keep the point order they were built with; stitchFaces merges coincident corners and turns the
//   faces of each closed shell so that their normals point out of the material.
// - A boolean or a section that cannot be computed throws AModeler::Exception; when
//   keepInputBodiesWhenBooleanOperationsFail() is set the bodies are left as they were, otherwise the body
//   operated on is left empty.
// - Point containment treats a point within kBoundaryTolerance of a face as on the boundary.
// Implemented in AModelerBody.cpp (construction, containment, mass, output), AModelerBodyCgal.cpp (booleans,
// sections, hulls, the only file that sees the library) and hlr/AModelerHideDisplay.cpp (hideDisplay, which
// belongs to the hidden-line solver beside it).
#pragma once

#include "modeler/AModelerCallbacks.h"
#include "modeler/AModelerException.h"
#include "modeler/AModelerFace.h"
#include "modeler/AModelerGeometry.h"

#include <memory>
#include <vector>

namespace AModeler
{
class Body
{
public:
    // Distance within which a point counts as on a face, edge or vertex (drawing units).
    static constexpr double kBoundaryTolerance = 1e-6;
    // Distance within which stitching merges corners.
    static constexpr double kStitchTolerance = 1e-8;
    // Corners count as the same when a body's faces are read as one mesh only when they are equal: results
    // of booleans carry distinct corners closer together than any tolerance.
    static constexpr double kSamePointTolerance = 0.0;

    Body();
    ~Body();
    Body(const Body& other);
    Body& operator=(const Body& other);
    Body(Body&& other) noexcept;
    Body& operator=(Body&& other) noexcept;

    // Empties the body. freeFaces false hands the faces' ownership to whoever kept their pointers.
    void init(bool freeFaces = true);
    bool isNull() const { return m_faces.empty(); }
    int faceCount() const { return static_cast<int>(m_faces.size()); }
    Face* face(int i) const { return m_faces[static_cast<size_t>(i)]; }
    Body copy() const { return *this; }

    // Primitives. box: the axis-aligned box from corner to corner + size (negative sizes allowed).
    // cylinder: an approx-sided prism around the axis from axis.point to axis.point + axis.vector.
    // cone: a frustum with radius1 at axis.point and radius2 at the other end (0 makes a point).
    // convexHull: the hull of the points (at least 4 not in one plane).
    // Degenerate input (zero size, fewer than 3 sides, a zero axis, flat point set) throws.
    static Body box(const Point3d& corner, const Vector3d& size);
    static Body cylinder(const Line3d& axis, double radius, int approx);
    static Body cone(const Line3d& axis, double radius1, double radius2, int approx);
    static Body convexHull(const Point3d points[], int count);
    static Body convexHull(const std::vector<Point3d>& points)
    {
        return convexHull(points.data(), static_cast<int>(points.size()));
    }

    // Merges coincident corners (kStitchTolerance) so that faces share edges; with orientFaces, turns faces
    // so that neighbours agree; with outward, turns each closed shell so that its normals point out.
    // dropDegenerate removes faces with no area. Answers whether the body is now closed.
    bool stitchFaces(bool dropDegenerate = true, bool orientFaces = true, bool outward = true);
    // True when every edge is shared by exactly two faces.
    bool isClosed() const;

    // Moves every corner; a mirroring transform also reverses each face so that normals keep pointing out.
    Body& transform(const Transf3d& t);
    Body& translate(const Vector3d& v);

    // In-place booleans on exact predicates: union, subtraction, intersection. Both bodies must be closed
    // (they are stitched first); an empty operand is allowed and gives the obvious result.
    Body& operator+=(const Body& other);
    Body& operator-=(const Body& other);
    Body& operator*=(const Body& other);
    Body operator+(const Body& other) const { return Body(*this) += other; }
    Body operator-(const Body& other) const { return Body(*this) -= other; }
    Body operator*(const Body& other) const { return Body(*this) *= other; }

    // Cuts the body by the plane and keeps the part on the plane's negative side (opposite the normal),
    // closing the cut with faces on the plane. keepInputOnFailure: see the rules above.
    Body& section(const Plane& plane, bool keepInputOnFailure = true);

    PointInBodyLocation contains(const Point3d& p) const;

    // area: the summed area of the faces; volume and centroid of the enclosed material (a closed body);
    // moments: Ixx, Iyy, Izz and products Ixy, Iyz, Izx about the centroid for unit density.
    void massProperties(double& area, double& volume, Point3d& centroid, Point3d& moments,
                        Point3d& products) const;
    void boundingBox(Point3d& minPoint, Point3d& maxPoint) const;

    // Reports every face as triangles (or convex quads kept whole) to the callback; with strips true each
    // triangle goes to outputTriStrip instead.
    void triangulate(OutputTriangleCallback* callback, TriangulationType type = kGenerateTriangles,
                     bool strips = false) const;
    // Writes the triangulation as 3DFACE entities to a DXF file. overwrite false refuses an existing file.
    // Answers false when the file cannot be written.
    bool triangulateDxf(const wchar_t* fileName, TriangulationType type = kGenerateTriangles,
                        bool overwrite = true) const;
    bool triangulateDxf(const char* fileName, TriangulationType type = kGenerateTriangles,
                        bool overwrite = true) const;

    // Hidden-line display seen through the viewing transform: the body's edges (sharp edges, borders and the
    // silhouette for this view; edges between facets of a curved surface only where they are silhouette)
    // cut into visible and hidden pieces and reported to the callback in model coordinates. Hidden pieces
    // are reported only with outputHidden. outputTransform, when given, maps every reported point.
    // The projection is parallel; a perspective view is seen along the line from its target to its view
    // point. Facets meeting at less than 13 degrees count as one curved surface.
    void hideDisplay(const Transf3d& view, OutputPolylineCallback* callback, bool outputHidden = false,
                     HiddenLineDrawingImprove improve = kConnectDrawingImprove,
                     const Transf3d* outputTransform = nullptr) const;

private:
    friend class Face;
    void addFace(Face* face);
    void addFace(std::vector<Point3d> points);
    void freeFaces();
    bool isClosedWithin(double tolerance) const;
    void boolean(const Body& other, int op);

    // Triangles and boxes for containment queries, built on first use and dropped by every change.
    struct QueryCache;
    const QueryCache& queryCache() const;
    void invalidateCache();

    std::vector<Face*> m_faces; // owned
    mutable std::unique_ptr<QueryCache> m_cache;
    // Built as a convex primitive (box, cylinder, cone, hull), possibly moved since: closed, outward and free
    // of self-intersections by construction, so that booleans need not check it. Any added or re-stitched
    // face drops it.
    bool m_convexSolid = false;
};
} // namespace AModeler
