// Lightweight and 3D polylines: vertices, parameters, transforms, extents, drawing and filing.
#include "db/AcDbPolyline.h"

#include "db/AcDbDwgFiler.h"
#include "db/DbGeometry.h"
#include "db/DbSnapPoints.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGe.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "rx/AcRxClass.h"

#include <cmath>

// Implements two curve classes. The lightweight polyline keeps 2D vertices, each with the bulge
// and widths of the segment that leaves it, in a plane given by a normal and an elevation; toWorld
// carries them into space. PointOnBulge evaluates its segments for parameters, snaps and
// samplePoints, and the samples in turn feed the area and the extents. The 3D polyline stores
// world points joined by straight segments and leaves its parameter arithmetic to DbGeometry.
// Setters and transforms call assertWriteEnabled before they touch a member, and each dwgInFields
// must read exactly the order its dwgOutFields writes.
ACRX_CONS_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve, L"LWPOLYLINE")
ACRX_CONS_DEFINE_MEMBERS(AcDb3dPolyline, AcDbCurve, L"POLYLINE")

namespace
{
// Point of the bulged segment from a to b at fraction t (0..1), in the plane.
AcGePoint2d PointOnBulge(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, double t)
{
    // A straight segment has no finite radius, since the sine below would be zero, so it is
    // interpolated linearly.
    if (bulge == 0.0)
        return AcGePoint2d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    // Included angle 4 atan(bulge); the centre lies left of the chord for a positive bulge.
    const double angle = 4.0 * std::atan(bulge);
    // Example used below: a (0,0), b (2,0), bulge 1 gives an angle of pi and a chord of 2.
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    // Coincident ends have no chord direction to divide by; the segment shrinks to its start
    // point.
    if (chord == 0.0)
        return a;
    // The radius takes the sign of the bulge, and that sign puts the centre on the correct side of
    // the chord. In the example it is 2 / (2 sin(pi/2)) = 1.
    const double radius = chord / (2.0 * std::sin(angle / 2.0));
    const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
    const double nx = -(b.y - a.y) / chord, ny = (b.x - a.x) / chord; // left normal of the chord
    // Signed distance from the chord's middle to the centre. Once the bulge exceeds 1 in size the
    // arc is more than a half circle, the cosine turns negative and the centre crosses to the
    // other side of the chord.
    const double sagittaToCenter = radius * std::cos(angle / 2.0);
    const double cx = mx + nx * sagittaToCenter, cy = my + ny * sagittaToCenter;
    const double startAngle = std::atan2(a.y - cy, a.x - cx);
    const double r = std::fabs(radius);
    // The signed angle sets the direction of travel: counter-clockwise for a positive bulge,
    // clockwise for a negative one. In the example the centre is (1,0), and t = 0.5 gives (1,-1),
    // so a positive bulge swells to the right of the chord.
    const double theta = startAngle + angle * t;
    return AcGePoint2d(cx + r * std::cos(theta), cy + r * std::sin(theta));
}

// Offset sides turning by less than this (radians) meet where the second begins: their crossing slides
// along them by the rounding of their directions over the turn, while the corner it stands for lies within
// the offset times half the turn of that point.
constexpr double kStraightOn = 1e-9;

// The mitred corner of two offset lines (each a point and a unit direction); the second line's point when
// they are parallel or all but.
AcGePoint2d MitreCorner(const AcGePoint2d& p1, const AcGeVector2d& d1, const AcGePoint2d& p2,
                        const AcGeVector2d& d2)
{
    // For unit directions this is the sine of the turn from the first line to the second.
    const double cross = d1.x * d2.y - d1.y * d2.x;
    // The dot product limits this wider tolerance to lines that run the same way; a near reversal
    // goes on to the next test.
    if (std::fabs(cross) < kStraightOn && d1.x * d2.x + d1.y * d2.y > 0.0)
        return p2;
    // What is left here are lines that double back on each other; dividing by so small a cross
    // product would throw the corner far away.
    if (std::fabs(cross) < 1e-12)
        return p2;
    // Distance along the first line to the crossing. For p1 (0,-1), d1 (1,0), p2 (11,0), d2 (0,1)
    // the cross product is 1 and t is 11, so the corner is (11,-1).
    const double t = ((p2.x - p1.x) * d2.y - (p2.y - p1.y) * d2.x) / cross;
    return AcGePoint2d(p1.x + d1.x * t, p1.y + d1.y * t);
}
} // namespace

// --- lightweight polyline ---------------------------------------------------------------------------------

AcDbPolyline::AcDbPolyline(unsigned int numVerts)
{
    // Only reserves memory; the new polyline still has no vertices.
    m_vertices.reserve(numVerts);
}

unsigned int AcDbPolyline::numVerts() const
{
    assertReadEnabled();
    return static_cast<unsigned int>(m_vertices.size());
}

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge,
                                            double startWidth, double endWidth)
{
    // An index equal to the vertex count is allowed and appends. The check comes before
    // assertWriteEnabled, so a refused call does not mark the object as modified or notify
    // reactors; the other indexed setters keep the same order.
    if (index > m_vertices.size())
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    // A negative width stands for the current constant width, resolved now, so the vertex stores
    // an actual number.
    Vertex v{point, bulge, startWidth < 0.0 ? m_constantWidth : startWidth,
             endWidth < 0.0 ? m_constantWidth : endWidth};
    // The vertex before the new one keeps its bulge, which from now on shapes the segment ending
    // at the new vertex.
    m_vertices.insert(m_vertices.begin() + index, v);
    return Acad::eOk;
}

// The bulge and widths of the segment leaving the vertex go with it. The preceding vertex keeps
// its own, and its segment now runs to the vertex that followed.
Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index)
{
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_vertices.erase(m_vertices.begin() + index);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& point) const
{
    assertReadEnabled();
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    point = m_vertices[index].point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    // This overload answers in world coordinates, the 2D one in the polyline's own plane.
    point = toWorld(m_vertices[index].point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& point)
{
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_vertices[index].point = point;
    return Acad::eOk;
}

// The bulge is the tangent of a quarter of the included angle of the segment from this vertex to
// the next: 0 is straight, 1 a half circle.
Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const
{
    assertReadEnabled();
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    bulge = m_vertices[index].bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge)
{
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_vertices[index].bulge = bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
    assertReadEnabled();
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    startWidth = m_vertices[index].startWidth;
    endWidth = m_vertices[index].endWidth;
    return Acad::eOk;
}

// Touches this vertex alone; the constant width stays as it was. Unlike in addVertexAt, a negative
// width is stored as given.
Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth)
{
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_vertices[index].startWidth = startWidth;
    m_vertices[index].endWidth = endWidth;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const
{
    assertReadEnabled();
    width = m_constantWidth;
    return Acad::eOk;
}

// Overwrites the widths of every existing vertex, and becomes the width addVertexAt uses for
// negative arguments.
Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width)
{
    assertWriteEnabled();
    m_constantWidth = width;
    for (Vertex& v : m_vertices)
        v.startWidth = v.endWidth = width;
    return Acad::eOk;
}

// Closing is a flag only: the segment from the last vertex back to the first is implied, and no
// vertex is added.
void AcDbPolyline::setClosed(Adesk::Boolean closed)
{
    assertWriteEnabled();
    m_closed = closed;
}

Adesk::Boolean AcDbPolyline::isClosed() const
{
    assertReadEnabled();
    return m_closed;
}

double AcDbPolyline::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

void AcDbPolyline::setElevation(double elevation)
{
    assertWriteEnabled();
    m_elevation = elevation;
}

AcGeVector3d AcDbPolyline::normal() const
{
    assertReadEnabled();
    return m_normal;
}

// The vertices keep their plane coordinates, so a new normal swings the whole polyline in space. A
// zero vector is refused because it defines no plane.
Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Stored at unit length, as the plane matrices built from it expect a direction.
    m_normal = normal.normal();
    return Acad::eOk;
}

double AcDbPolyline::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}

Acad::ErrorStatus AcDbPolyline::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
    return Acad::eOk;
}

// Without reuse every vertex goes and numVerts is ignored. With reuse the list is only ever
// shortened: of 5 vertices, numVerts 3 keeps the first 3, while numVerts 8 leaves all 5. The
// closed flag, plane and widths are not reset.
void AcDbPolyline::reset(Adesk::Boolean reuse, unsigned int numVerts)
{
    assertWriteEnabled();
    if (!reuse)
        m_vertices.clear();
    else if (numVerts < m_vertices.size())
        m_vertices.resize(numVerts);
}

AcGePoint3d AcDbPolyline::toWorld(const AcGePoint2d& point) const
{
    // The elevation is the z coordinate in the plane's own system, so it measures along the normal
    // and not along world Z.
    return AcGeMatrix3d::planeToWorld(m_normal) * AcGePoint3d(point.x, point.y, m_elevation);
}

Acad::ErrorStatus AcDbPolyline::getPlane(AcGePlane& plane) const
{
    plane.set(toWorld(AcGePoint2d(0, 0)), m_normal);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getEndParam(double& param) const
{
    // Without vertices there is no parameter range, and the subtraction below would wrap around.
    if (m_vertices.empty())
        return Acad::eDegenerateGeometry;
    // Each segment spans one unit of parameter: 4 vertices end at 3 when open and at 4 when
    // closed.
    param = static_cast<double>(m_closed ? m_vertices.size() : m_vertices.size() - 1);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
    double end = 0.0;
    // An empty polyline also leaves here, since getEndParam fails for it; the code below can rely
    // on at least one vertex.
    if (getEndParam(end) != Acad::eOk || param < 0.0 || param > end)
        return Acad::eInvalidInput;
    // The whole part picks the segment and the rest is the fraction along it: 2.25 lies a quarter
    // of the way from vertex 2 to vertex 3.
    const auto index = static_cast<size_t>(std::floor(param));
    // The end parameter belongs to no segment: with 4 vertices it is 3 when open, answered by the
    // last vertex, and 4 when closed, answered by the first. A single vertex answers for its whole
    // range.
    if (index >= m_vertices.size() - (m_closed ? 0 : 1) || m_vertices.size() == 1)
    {
        point = toWorld(m_vertices[m_closed ? 0 : m_vertices.size() - 1].point);
        return Acad::eOk;
    }
    const Vertex& a = m_vertices[index];
    const Vertex& b = m_vertices[(index + 1) % m_vertices.size()];
    point = toWorld(PointOnBulge(a.point, b.point, a.bulge, param - static_cast<double>(index)));
    return Acad::eOk;
}

// Shoelace area of the sampled outline (arcs included through their samples).
Acad::ErrorStatus AcDbPolyline::getArea(double& area) const
{
    area = 0.0;
    // The samples are world points; turning them back into the plane leaves the elevation in z,
    // which the sum ignores.
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(m_normal);
    std::vector<AcGePoint3d> points = samplePoints();
    for (size_t i = 0; i < points.size(); ++i)
    {
        const AcGePoint3d p = toPlane * points[i];
        // The index wraps, so an open polyline is measured as if a straight line joined its ends.
        const AcGePoint3d q = toPlane * points[(i + 1) % points.size()];
        area += p.x * q.y - q.x * p.y;
    }
    // The sum is twice the area, signed by the direction of travel. A unit square run
    // counter-clockwise sums to 2, giving 1; fabs makes the clockwise one equal.
    area = std::fabs(area) / 2.0;
    return Acad::eOk;
}

std::vector<AcGePoint3d> AcDbPolyline::samplePoints() const
{
    std::vector<AcGePoint3d> points;
    const size_t count = m_vertices.size();
    const size_t segments = count < 2 ? 0 : (m_closed ? count : count - 1);
    if (count > 0)
        points.push_back(toWorld(m_vertices[0].point));
    for (size_t i = 0; i < segments; ++i)
    {
        const Vertex& a = m_vertices[i];
        const Vertex& b = m_vertices[(i + 1) % count];
        // An arc becomes 32 chords whose ends lie on it, so results built on the samples are close
        // approximations for arcs.
        const int steps = a.bulge == 0.0 ? 1 : 32;
        // Starts at 1 because the segment's start was already added as the end of the one before.
        for (int s = 1; s <= steps; ++s)
            points.push_back(
                toWorld(PointOnBulge(a.point, b.point, a.bulge, static_cast<double>(s) / steps)));
    }
    // The closing segment ended on the first vertex again. A closed square of straight sides thus
    // yields 4 points, not 5.
    if (m_closed && points.size() > 1)
        points.pop_back();
    return points;
}

// The vertices are carried into the plane of the transformed normal; a mirroring transform reverses the
// bulges so that the arcs keep their shape.
Acad::ErrorStatus AcDbPolyline::subTransformBy(const AcGeMatrix3d& xform)
{
    // A bulge can only describe a circular arc, and unequal scaling or shear would turn arcs into
    // ellipses.
    if (!xform.isUniScaledOrtho())
        return Acad::eNotApplicable;
    assertWriteEnabled();
    // World positions must be taken before the normal and elevation change, because toWorld
    // depends on both.
    std::vector<AcGePoint3d> world;
    for (const Vertex& v : m_vertices)
        world.push_back(xform * toWorld(v.point));
    // One transformed point of the old plane is enough to find the new elevation, as all points of
    // a plane share it.
    AcGePoint3d origin = xform * toWorld(AcGePoint2d(0, 0));
    m_normal.transformBy(xform);
    m_normal.normalize();
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(m_normal);
    m_elevation = (toPlane * origin).z;
    const double scale = xform.scale();
    const bool mirrored = xform.det() < 0.0;
    for (size_t i = 0; i < m_vertices.size(); ++i)
    {
        const AcGePoint3d p = toPlane * world[i];
        m_vertices[i].point.set(p.x, p.y);
        m_vertices[i].startWidth *= scale;
        m_vertices[i].endWidth *= scale;
        // Example: the half circle from (0,0) to (2,0) with bulge 1 passes (1,-1). Mirrored in x
        // it runs from (0,0) to (-2,0) and must pass (-1,-1), now on the left of its chord, which
        // needs bulge -1.
        if (mirrored)
            m_vertices[i].bulge = -m_vertices[i].bulge;
    }
    m_constantWidth *= scale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // Reset first, so that nothing of the caller's earlier box remains, even when the call fails.
    extents = AcDbExtents();
    if (m_vertices.empty())
        return Acad::eInvalidExtents;
    for (const AcGePoint3d& p : samplePoints())
        extents.addPoint(p);
    return Acad::eOk;
}

Adesk::Boolean AcDbPolyline::subWorldDraw(AcGiWorldDraw* wd)
{
    // Hands over the polyline itself rather than samples, so the receiver can still read its
    // bulges and widths.
    if (wd != nullptr)
        wd->geometry().pline(*this);
    return Adesk::kTrue;
}

// Copies are made through a copy filer as well, so a field left out here would be lost in clones
// too. The count goes before the vertices, as the reader needs it to know how many follow.
Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeBool(m_closed);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_constantWidth);
    filer->writeDouble(m_thickness);
    filer->writeVector3d(m_normal);
    filer->writeInt32(static_cast<Adesk::Int32>(m_vertices.size()));
    for (const Vertex& v : m_vertices)
    {
        filer->writePoint2d(v.point);
        filer->writeDouble(v.bulge);
        filer->writeDouble(v.startWidth);
        filer->writeDouble(v.endWidth);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->readBool(&m_closed);
    filer->readDouble(&m_elevation);
    filer->readDouble(&m_constantWidth);
    filer->readDouble(&m_thickness);
    filer->readVector3d(&m_normal);
    // toWorld needs a direction to build its plane from, so a filed zero normal falls back to the
    // Z axis.
    if (m_normal.isZeroLength())
        m_normal = AcGeVector3d::kZAxis;
    int count = 0;
    DbGeometry::ReadFiledCount(filer, count);
    // The object may already hold vertices; reading replaces them.
    m_vertices.clear();
    // No reservation from the count: a damaged count stops at the first failing read instead.
    for (int i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        Vertex v;
        filer->readPoint2d(&v.point);
        filer->readDouble(&v.bulge);
        filer->readDouble(&v.startWidth);
        filer->readDouble(&v.endWidth);
        m_vertices.push_back(v);
    }
    return filer->filerStatus();
}

// --- 3D polyline ------------------------------------------------------------------------------------------

AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, Adesk::Boolean closed)
    : m_type(type), m_closed(closed)
{
    for (int i = 0; i < vertices.length(); ++i)
        m_vertices.push_back(vertices[i]);
}

AcDb::Poly3dType AcDb3dPolyline::polyType() const
{
    assertReadEnabled();
    return m_type;
}

// Sets the flag only; the first vertex is not repeated in the list, and drawing and snapping add
// the closing segment themselves.
Acad::ErrorStatus AcDb3dPolyline::makeClosed()
{
    assertWriteEnabled();
    m_closed = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::makeOpen()
{
    assertWriteEnabled();
    m_closed = false;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_vertices.push_back(point);
    return Acad::eOk;
}

// Returns the list itself, not a copy: it shows later changes, and iterators into it end with the
// next append.
const std::vector<AcGePoint3d>& AcDb3dPolyline::vertices() const
{
    assertReadEnabled();
    return m_vertices;
}

Adesk::Boolean AcDb3dPolyline::isClosed() const
{
    assertReadEnabled();
    return m_closed;
}

Acad::ErrorStatus AcDb3dPolyline::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getEndParam(double& param) const
{
    return DbGeometry::EndParamOfVertices(m_vertices, m_closed, param);
}

Acad::ErrorStatus AcDb3dPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
    return DbGeometry::PointAlongVertices(m_vertices, m_closed, param, point);
}

// Vertices are plain world points with no plane, bulge or width to preserve, so any matrix is
// accepted, unequal scaling included.
Acad::ErrorStatus AcDb3dPolyline::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (AcGePoint3d& p : m_vertices)
        p.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents = AcDbExtents();
    for (const AcGePoint3d& p : m_vertices)
        extents.addPoint(p);
    return m_vertices.empty() ? Acad::eInvalidExtents : Acad::eOk;
}

Adesk::Boolean AcDb3dPolyline::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr || m_vertices.empty())
        return Adesk::kTrue;
    // Works on a copy, so that the first vertex can be repeated to close the outline: 3 vertices
    // of a closed polyline are sent as 4 points.
    std::vector<AcGePoint3d> points = m_vertices;
    if (m_closed)
        points.push_back(m_vertices.front());
    wd->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data());
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDb3dPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_type));
    filer->writeBool(m_closed);
    DbGeometry::WritePointList(filer, m_vertices);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dPolyline::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt8 type = 0;
    filer->readUInt8(&type);
    // The byte is checked before the cast, so a value beyond the last known type becomes a simple
    // polyline instead of an invalid enumerator.
    m_type = type <= AcDb::k3dCubicSplinePoly ? static_cast<AcDb::Poly3dType>(type) : AcDb::k3dSimplePoly;
    filer->readBool(&m_closed);
    DbGeometry::ReadPointList(filer, m_vertices);
    return filer->filerStatus();
}

// --- snap points and offsets ------------------------------------------------------------------------------

Acad::ErrorStatus AcDbPolyline::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker,
                                                  const AcGePoint3d& pickPoint, const AcGePoint3d&,
                                                  const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray&) const
{
    assertReadEnabled();
    DbSnapPoints snaps(osnapMode, pickPoint, viewXform);
    const size_t count = m_vertices.size();
    // Ends are added per vertex and not per segment, so a lone vertex can be snapped to as well.
    for (const Vertex& vertex : m_vertices)
        snaps.AddEnd(toWorld(vertex.point));
    const size_t segments = count < 2 ? 0 : (m_closed ? count : count - 1);
    for (size_t i = 0; i < segments; ++i)
    {
        const Vertex& a = m_vertices[i];
        const Vertex& b = m_vertices[(i + 1) % count];
        const AcGePoint3d start = toWorld(a.point);
        const AcGePoint3d end = toWorld(b.point);
        // Coincident ends give no three distinct points to lay a circle through, so such a segment
        // counts as straight.
        if (a.bulge == 0.0 || start.isEqualTo(end))
        {
            snaps.AddSegment(start, end);
            continue;
        }
        // An arc segment: the circle through its ends and its middle, run counter-clockwise about that
        // circle's normal from the start.
        const AcGeCircArc3d arc(start, toWorld(PointOnBulge(a.point, b.point, a.bulge, 0.5)), end);
        const double startAngle = DbGeometry::AngleOfPoint(arc.center(), arc.normal(), start);
        // The circle's normal already follows the direction of travel, so the sweep is positive
        // for either sign of bulge: 1 and -1 both give pi.
        const double sweep = 4.0 * std::atan(std::fabs(a.bulge));
        snaps.AddArc(arc.center(), arc.normal(), arc.radius(), startAngle, startAngle + sweep, false);
    }
    snaps.AppendTo(snapPoints);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    std::vector<AcGePoint2d> points;
    for (const Vertex& vertex : m_vertices)
    {
        // Refused before anything is allocated, so offsetCurves is left unchanged.
        if (vertex.bulge != 0.0)
            return Acad::eNotImplementedYet;
        // A repeated point would make a segment of zero length, which has no direction to offset.
        if (points.empty() || !points.back().isEqualTo(vertex.point))
            points.push_back(vertex.point);
    }
    // A closed outline that also repeats its first point at the end would get such a segment from
    // the implied closing side.
    if (m_closed && points.size() > 1 && points.back().isEqualTo(points.front()))
        points.pop_back();
    if (points.size() < 2)
        return Acad::eInvalidInput;
    // Each segment moved to its right (direction (dy, -dx) in the plane), then consecutive moved segments
    // meet at their mitred corner.
    const size_t count = points.size();
    const size_t segments = m_closed ? count : count - 1;
    std::vector<AcGePoint2d> starts;
    std::vector<AcGeVector2d> directions;
    for (size_t i = 0; i < segments; ++i)
    {
        const AcGePoint2d& a = points[i];
        const AcGePoint2d& b = points[(i + 1) % count];
        const AcGeVector2d direction = (b - a).normal();
        const AcGeVector2d right(direction.y, -direction.x);
        // starts and directions share the segment index. With a positive distance a
        // counter-clockwise outline grows, as its right side is the outside.
        starts.push_back(a + right * offsetDist);
        directions.push_back(direction);
    }
    // Built directly through its members. The raw pointer ends up in offsetCurves and nothing here
    // keeps it, so the caller takes it over.
    auto* offset = new AcDbPolyline();
    offset->m_normal = m_normal;
    offset->m_elevation = m_elevation;
    offset->m_closed = m_closed;
    for (size_t k = 0; k < count; ++k)
    {
        AcGePoint2d corner;
        // The free ends of an open polyline have one neighbour and no mitre. Offsetting (0,0),
        // (10,0), (10,10) by 1 gives (0,-1), the mitred (11,-1), and (11,0) moved 10 along the
        // last side, (11,10).
        if (!m_closed && k == 0)
            corner = starts.front();
        else if (!m_closed && k + 1 == count)
            corner = starts.back() + directions.back() * (points[k] - points[k - 1]).length();
        else
        {
            // Adding segments before the modulo keeps the unsigned index from wrapping at k = 0:
            // in a closed outline of 4 sides, corner 0 joins side 3 to side 0.
            const size_t before = (k + segments - 1) % segments;
            corner = MitreCorner(starts[before], directions[before], starts[k], directions[k]);
        }
        offset->m_vertices.push_back(Vertex{corner, 0.0, 0.0, 0.0});
    }
    offsetCurves.append(offset);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker,
                                                    const AcGePoint3d& pickPoint, const AcGePoint3d&,
                                                    const AcGeMatrix3d& viewXform,
                                                    AcGePoint3dArray& snapPoints, AcDbIntArray&) const
{
    assertReadEnabled();
    DbSnapPoints snaps(osnapMode, pickPoint, viewXform);
    const size_t count = m_vertices.size();
    for (const AcGePoint3d& vertex : m_vertices)
        snaps.AddEnd(vertex);
    // Fewer than two vertices make no segment; a closed polyline has one more than an open one,
    // reached by the wrapped index below.
    const size_t segments = count < 2 ? 0 : (m_closed ? count : count - 1);
    for (size_t i = 0; i < segments; ++i)
        snaps.AddSegment(m_vertices[i], m_vertices[(i + 1) % count]);
    snaps.AppendTo(snapPoints);
    return Acad::eOk;
}
