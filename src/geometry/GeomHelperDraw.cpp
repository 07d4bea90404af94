// GeomHelper's drawing operations and the vertex clean-up every polygon and polyline passes through. Points
// and vectors are compared with the host's global tolerance; nothing is reported, invalid input draws
// nothing.
#include "geometry/GeomHelper.h"

#include "rx/AcRxClass.h"

#include "db/AcDbEllipse.h"
#include "db/AcDbHatch.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePlane.h"
#include "geometry/ShellEdgeVisibility.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiEdgeData.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "part/TKVREntity.h"
#include "rx/AcRxClass.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// Step of arc length between the corners of a circle drawn as a polygon, per unit system.
constexpr double kPolygonStepInches = 0.5;
// The same physical length as the inch step: 0.5 times 25.4.
constexpr double kPolygonStepMillimetres = 12.7;
// The value of a part's unit system that selects the millimetre step; every other value takes the
// inch step.
constexpr int kMillimetreUnits = 1;
// A circle drawn as a polygon never gets more corners than this, whatever its radius: a huge radius from a
// formula must not turn into a huge allocation.
constexpr double kMaxPolygonCorners = 4096.0;
// Arcs drawn during hidden-line runs: one sample per 4 degrees, 3 to 90 samples.
constexpr double kHlrSamplesPerDegree = 0.25;
constexpr int kHlrMinSamples = 3;
constexpr int kHlrMaxSamples = 90;

// A missing context and a context without geometry both come out as null, so each drawing method
// needs just one check.
AcGiGeometry* RawGeometry(AcGiCommonDraw* draw)
{
    return draw == nullptr ? nullptr : draw->rawGeometry();
}

// The plane through the first point (origin), the second and the first later point not collinear with them.
bool FindVertexPlane(unsigned int count, const AcGePoint3d* points, AcGePoint3d& origin, AcGeVector3d& normal)
{
    // The first two points have to differ. The result is false when they coincide or when no later
    // point leaves their line, and normal is then not set. On success normal has unit length,
    // which the projection in MakeVerticesCoPlanar relies on.
    if (count < 3)
        return false;
    origin = points[0];
    const AcGeVector3d first = points[1] - origin;
    if (first.isZeroLength())
        return false;
    for (unsigned int i = 2; i < count; ++i)
    {
        // Points on the line through the first two span no plane with it, as their cross product
        // has no direction, so the search moves on to the next point.
        const AcGeVector3d other = points[i] - origin;
        if (other.isZeroLength() || first.isParallelTo(other))
            continue;
        normal = first.crossProduct(other).normal();
        return true;
    }
    return false;
}

// Draws a circular arc as a polyline of sample points, as hidden-line runs need it.
void DrawArcSamples(AcGiGeometry* geometry, const AcGeCircArc3d& arc)
{
    const double degrees = std::fabs(arc.endAng() - arc.startAng()) * 180.0 / std::numbers::pi;
    // A sweep that is not a number (a formula gone wrong) gives no arc; a huge one the most samples.
    if (std::isnan(degrees))
        return;
    // The small addend keeps rounding from costing a sample: a half circle computed as 179.9999999
    // degrees gives 44.99999998, which floor alone would cut to 44 instead of 45. A quarter circle
    // gives 22.
    const double wanted = std::floor(degrees * kHlrSamplesPerDegree + 0.001);
    // The clamp comes before the cast because converting an infinite or oversized double to int is
    // undefined. A sweep of 8 degrees asks for 2 samples and gets 3, so that even a short arc
    // keeps a point between its ends.
    const int count = static_cast<int>(std::clamp(wanted, double(kHlrMinSamples), double(kHlrMaxSamples)));
    AcGePoint3dArray samples;
    arc.getSamplePoints(count, samples);
    if (samples.length() < 2)
        return;
    geometry->polyline(static_cast<Adesk::UInt32>(samples.length()), samples.asArrayPtr(), nullptr, -1);
}
} // namespace

const double GeomHelper::m_dMaximumAllowableDistanceToOrigin = 1000000.0;

// Pushes the transform for the lifetime of the object. The geometry has to outlive it, and scopes
// on one geometry must end in the reverse order of their start, because each destructor pops
// whatever is on top.
GeomHelper::ScopedModelTransform::ScopedModelTransform(AcGiGeometry* geometry, const AcGeMatrix3d& transform)
    : m_pGeometry(geometry)
{
    if (m_pGeometry != nullptr)
        m_pGeometry->pushModelTransform(transform);
}

// Pops only what the constructor pushed: with a null geometry neither call is made, so the stack
// stays balanced.
GeomHelper::ScopedModelTransform::~ScopedModelTransform()
{
    if (m_pGeometry != nullptr)
        m_pGeometry->popModelTransform();
}

// Drops each point that equals the last one kept, within the global tolerance. The points must not
// lie inside out, which is cleared first. Only neighbours are compared: A,A,B,A becomes A,B,A, so
// a closing point survives and callers that close the shape themselves have to remove it.
void GeomHelper::ValidateVertices(unsigned int count, const AcGePoint3d* points, AcGePoint3dArray& out)
{
    out.removeAll();
    out.setGrowLength(1);
    out.setPhysicalLength(static_cast<int>(count));
    if (count == 0 || points == nullptr)
        return;
    out.append(points[0]);
    for (unsigned int i = 1; i < count; ++i)
    {
        // The comparison is with the last point kept, not with the previous input point, so a run
        // of tiny steps cannot vanish altogether: once the steps add up to more than the
        // tolerance, a point is kept.
        if (!points[i].isEqualTo(out.last(), AcGeContext::gTol))
            out.append(points[i]);
    }
}

bool GeomHelper::AreVerticesCoPlanar(unsigned int count, const AcGePoint3d* points)
{
    if (count < 3)
        return true;
    // A quick exact test for outlines parallel to the XY plane, which need no plane fitted.
    // Heights that differ only by rounding fail here and go on to the test with a tolerance below.
    bool sameZ = true;
    for (unsigned int i = 1; i < count && sameZ; ++i)
        sameZ = points[i].z == points[0].z;
    if (sameZ)
        return true;
    AcGePoint3d origin;
    AcGeVector3d normal;
    // All collinear: a line lies in every plane through it.
    if (!FindVertexPlane(count, points, origin, normal))
        return true;
    const AcGePlane plane(origin, normal);
    for (unsigned int i = 0; i < count; ++i)
    {
        if (!plane.isOn(points[i], AcGeContext::gTol))
            return false;
    }
    return true;
}

// Flattens the points in place onto the plane that FindVertexPlane picks. Returns true when they
// are coplanar at the end, whether or not anything had to move.
bool GeomHelper::MakeVerticesCoPlanar(AcGePoint3dArray& points)
{
    if (AreVerticesCoPlanar(static_cast<unsigned int>(points.length()), points.asArrayPtr()))
        return true;
    AcGePoint3d origin;
    AcGeVector3d normal;
    if (!FindVertexPlane(static_cast<unsigned int>(points.length()), points.asArrayPtr(), origin, normal))
        return false;
    // Each point moves along the unit normal by its signed distance from the plane: with the
    // origin at height 0 and the normal along Z, a point at height 0.3 drops to 0 and keeps its X
    // and Y. The points that defined the plane stay put, apart from rounding.
    for (AcGePoint3d& point : points)
        point -= normal * normal.dotProduct(point - origin);
    // Tested again because far from the origin rounding can leave a projected point off the plane
    // by more than the tolerance.
    return AreVerticesCoPlanar(static_cast<unsigned int>(points.length()), points.asArrayPtr());
}

// The vertices are cleaned first, then transformed, then flattened, so the plane is fitted to the
// points as they will be drawn. Fewer than three distinct corners, or corners that cannot be made
// coplanar, draw nothing.
void GeomHelper::DrawPolygon(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, unsigned int count,
                             const AcGePoint3d* points, const bool& filled)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr || count <= 2 || points == nullptr)
        return;
    AcGePoint3dArray vertices;
    ValidateVertices(count, points, vertices);
    // The polygon closes itself: a closing point equal to the first would be a zero-length side.
    if (vertices.length() > 1 && vertices.last().isEqualTo(vertices[0], AcGeContext::gTol))
        vertices.removeLast();
    if (vertices.length() <= 2)
        return;
    if (!matrix.isEqualTo(AcGeMatrix3d::kIdentity))
    {
        for (AcGePoint3d& point : vertices)
            point.transformBy(matrix);
    }
    if (!MakeVerticesCoPlanar(vertices))
        return;
    const auto size = static_cast<Adesk::UInt32>(vertices.length());
    if (!filled)
    {
        geometry->polygon(size, vertices.asArrayPtr());
        return;
    }
    // The traits belong to the draw context and also apply to whatever is drawn next, so the fill
    // type is saved here and put back after the polygon.
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    const AcGiFillType savedFill = traits.fillType();
    traits.setFillType(kAcGiFillAlways);
    geometry->polygon(size, vertices.asArrayPtr());
    traits.setFillType(savedFill);
}

void GeomHelper::DrawPolyline(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, unsigned int count,
                              const AcGePoint3d* points, const AcGeVector3d* normal,
                              Adesk::LongPtr baseSubEntMarker)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr || count <= 1 || points == nullptr)
        return;
    AcGePoint3dArray vertices;
    // Cleaning can leave a single point when all the input points coincide, hence the second count
    // check.
    ValidateVertices(count, points, vertices);
    if (vertices.length() <= 1)
        return;
    for (AcGePoint3d& point : vertices)
        point.transformBy(matrix);
    // The normal is transformed in a copy that lives until the call below; without a normal the
    // host gets null rather than a zero vector.
    AcGeVector3d transformedNormal;
    if (normal != nullptr)
        transformedNormal = AcGeVector3d(*normal).transformBy(matrix);
    geometry->polyline(static_cast<Adesk::UInt32>(vertices.length()), vertices.asArrayPtr(),
                       normal != nullptr ? &transformedNormal : nullptr, baseSubEntMarker);
}

// An empty string stands for a missing context as well as for one without class information.
CString GeomHelper::DrawContextClassName(const AcGiCommonDraw* draw)
{
    const AcRxClass* cls = draw == nullptr ? nullptr : draw->isA();
    return cls == nullptr ? CString() : CString(cls->name());
}

// Draws the polyline segment by segment, straight ones with marker -1 and bulged ones through
// DrawCircularArc, so that arcs become sample points during hidden-line runs.
void GeomHelper::DrawPolylineWithoutGSMarkers(AcGiCommonDraw* draw, const AcDbPolyline* polyline)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr || polyline == nullptr)
        return;
    const unsigned int count = polyline->numVerts();
    if (count < 2)
        return;
    // A closed polyline has one more segment, from the last vertex back to the first: four
    // vertices give four segments, and the modulo below turns index 4 into 0. An open one has
    // three and never wraps.
    const unsigned int segments = polyline->isClosed() ? count : count - 1;
    for (unsigned int i = 0; i < segments; ++i)
    {
        AcGePoint3d points[2];
        double bulge = 0.0;
        polyline->getPointAt(i, points[0]);
        polyline->getPointAt((i + 1) % count, points[1]);
        polyline->getBulgeAt(i, bulge);
        if (bulge == 0.0)
        {
            geometry->polyline(2, points, nullptr, -1);
            continue;
        }
        const AcGeVector3d chord = points[1] - points[0];
        const double length = chord.length();
        // Coinciding ends give no chord direction, and the division by the length below would
        // fail.
        if (length == 0.0)
            continue;
        // The chord turned +90 degrees about Z; the arc's middle lies a sagitta away from the chord's middle,
        // to the right of the chord for a positive (counter-clockwise) bulge.
        const AcGeVector3d side = AcGeVector3d(-chord.y, chord.x, chord.z) / length;
        // A bulge is the tangent of a quarter of the arc's sweep, so this is that quarter angle
        // and twice it is half the sweep.
        const double quarter = std::atan(std::fabs(bulge));
        // Radius minus the signed distance from the centre to the chord. With chord length 2 and
        // bulge 1 the half sweep is 90 degrees, the radius 1 and the distance 0, so the sagitta is
        // 1. Above a half circle the tangent turns negative and the sagitta exceeds the radius:
        // bulge 2 gives 1.25 + 0.75 = 2.
        const double sagitta =
            length / (2.0 * std::sin(2.0 * quarter)) - length / (2.0 * std::tan(2.0 * quarter));
        const AcGePoint3d chordMiddle = points[0] + chord * 0.5;
        // For a chord from (0,0) to (2,0) and bulge 1 the side vector is (0,1), so the middle is
        // (1,-1): the arc runs counter-clockwise below the chord.
        const AcGePoint3d middle = bulge > 0.0 ? chordMiddle - side * sagitta : chordMiddle + side * sagitta;
        DrawCircularArc(draw, AcGeMatrix3d::kIdentity, points[0], middle, points[1], kAcGiArcSimple);
    }
}

void GeomHelper::DrawCircle(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& first,
                            const AcGePoint3d& second, const AcGePoint3d& third)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr)
        return;
    const AcGeTol& tol = AcGeContext::gTol;
    // Two coinciding points leave the circle undetermined, so nothing is drawn.
    if (first.isEqualTo(second, tol) || first.isEqualTo(third, tol) || second.isEqualTo(third, tol))
        return;
    geometry->circle(matrix * first, matrix * second, matrix * third);
}

void GeomHelper::DrawCircle(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& center,
                            double radius, const AcGeVector3d& normal, const TKVREntity* part)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr || part == nullptr || radius == 0.0 || normal.isZeroLength())
        return;
    // The matrix acts on the centre and the normal only; the radius goes on as given, so a scaling
    // matrix does not resize the circle.
    const AcGePoint3d worldCenter = matrix * center;
    const AcGeVector3d worldNormal = AcGeVector3d(normal).transformBy(matrix);
    if (!part->DrawPolygonInPlan())
    {
        geometry->circle(worldCenter, radius, worldNormal);
        return;
    }
    const double step =
        part->GetUnitSystem() == kMillimetreUnits ? kPolygonStepMillimetres : kPolygonStepInches;
    // Rounded up, so that no step is longer than the chosen arc length: a radius of 10 millimetres
    // gives 62.83 / 12.7 = 4.95 and thus 5 corners.
    const double corners = std::ceil(2.0 * std::numbers::pi * radius / step);
    // Written as a negation so that a radius that is not a number stops here too, along with a
    // negative one.
    if (!(corners >= 1.0))
        return;
    // The cap is applied while the value is still a double, so even an infinite radius converts to
    // a valid int.
    const int n = static_cast<int>(std::min(corners, kMaxPolygonCorners));
    const AcGeCircArc3d circle(worldCenter, worldNormal, radius);
    const AcGePoint3d start = circle.startPoint();
    const AcGeVector3d axis = circle.normal();
    AcGePoint3dArray points;
    points.setPhysicalLength(n + 1);
    for (int j = 0; j < n; ++j)
        points.append(AcGePoint3d(start).rotateBy(j * 2.0 * std::numbers::pi / n, axis, worldCenter));
    // The full turn ends exactly where it started, whatever rounding the rotations gathered.
    points.append(start);
    // The points are already transformed, hence the identity matrix. DrawPolygon drops the closing
    // point again, as it closes the outline itself.
    DrawPolygon(draw, AcGeMatrix3d::kIdentity, static_cast<unsigned int>(points.length()),
                points.asArrayPtr(), false);
}

void GeomHelper::DrawCircularArc(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& start,
                                 const AcGePoint3d& point, const AcGePoint3d& end, const AcGiArcType& arcType)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr)
        return;
    const AcGePoint3d first = matrix * start;
    const AcGePoint3d middle = matrix * point;
    const AcGePoint3d last = matrix * end;
    // Outside a hidden-line run the host draws a true arc; during one the arc is rebuilt from the
    // transformed points and sent as a polyline of samples.
    if (!TKVREntity::InHLRRun())
    {
        geometry->circularArc(first, middle, last, arcType);
        return;
    }
    AcGeCircArc3d arc;
    AcGe::ErrorCondition error = AcGe::kOk;
    arc.set(first, middle, last, error);
    // Three points that span no circle give no arc to sample.
    if (error != AcGe::kOk)
        return;
    DrawArcSamples(geometry, arc);
}

void GeomHelper::DrawCircularArc(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcGePoint3d& center,
                                 double radius, const AcGeVector3d& normal, const AcGeVector3d& startVector,
                                 double sweepAngle, const AcGiArcType& arcType)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    // A radius or sweep that is not a finite number (a formula gone wrong) spans no arc.
    if (geometry == nullptr || !std::isfinite(radius) || !std::isfinite(sweepAngle))
        return;
    const AcGePoint3d worldCenter = matrix * center;
    AcGeVector3d worldNormal = AcGeVector3d(normal).transformBy(matrix);
    const AcGeVector3d worldStart = AcGeVector3d(startVector).transformBy(matrix);
    if (!TKVREntity::InHLRRun())
    {
        geometry->circularArc(worldCenter, radius, worldNormal, worldStart, sweepAngle, arcType);
        return;
    }
    // A clockwise sweep is the same arc swept counter-clockwise about the reversed normal; the sampled arc
    // keeps its start point and its extent.
    if (sweepAngle < 0.0)
    {
        // Both signs change together: a sweep of -90 degrees about +Z becomes +90 degrees about
        // -Z, and the angles passed to the arc below run upwards from 0.
        worldNormal = -worldNormal;
        sweepAngle = -sweepAngle;
    }
    // Without a normal there is no plane to build the arc in.
    if (worldNormal.isZeroLength())
        return;
    const AcGeCircArc3d arc(worldCenter, worldNormal, worldStart, radius, 0.0, sweepAngle);
    DrawArcSamples(geometry, arc);
}

void GeomHelper::DrawEllipse(AcGiCommonDraw* draw, const AcGePoint3d& center, const AcGeVector3d& normal,
                             const AcGeVector3d& direction, const double& radiusAlong,
                             const double& radiusAcross)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr)
        return;
    AcDbEllipse ellipse;
    // ConstructEllipse rejects radii that are not positive, zero vectors and a direction not
    // perpendicular to the normal; then nothing is drawn.
    if (ConstructEllipse(&ellipse, center, normal, direction, radiusAlong, radiusAcross))
        geometry->draw(&ellipse);
}

void GeomHelper::DrawEllipticalArc(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix,
                                   const AcGePoint3d& center, const AcGeVector3d& normal, double majorLength,
                                   double minorLength, double startAngle, double endAngle, double tiltAngle,
                                   AcGiArcType arcType)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr)
        return;
    // Only the centre and the normal go through the matrix; lengths and angles reach the host
    // unchanged.
    geometry->ellipticalArc(matrix * center, AcGeVector3d(normal).transformBy(matrix), majorLength,
                            minorLength, startAngle, endAngle, tiltAngle, arcType);
}

void GeomHelper::DrawMesh(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, unsigned int rows,
                          unsigned int columns, const AcGePoint3d* points, const AcGiEdgeData* edgeData,
                          const AcGiFaceData* faceData, const AcGiVertexData* vertexData,
                          bool autoGenerateNormals)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr || points == nullptr || rows == 0 || columns == 0)
        return;
    // One factor is widened before multiplying, because the product of two 32-bit counts can wrap:
    // 70000 by 70000 is 4.9 billion. The caller's array must hold at least rows times columns
    // points.
    const std::size_t count = static_cast<std::size_t>(rows) * columns;
    std::vector<AcGePoint3d> transformed(points, points + count);
    for (AcGePoint3d& point : transformed)
        point.transformBy(matrix);
    geometry->mesh(rows, columns, transformed.data(), edgeData, faceData, vertexData, autoGenerateNormals);
}

void GeomHelper::DrawShell(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, unsigned int vertexCount,
                           const AcGePoint3d* vertices, unsigned int faceListSize, const int* faceList,
                           const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                           const AcGiVertexData* vertexData, const resbuf* resBuf, bool autoGenerateNormals,
                           bool silhouettes, const AcGeVector3d* viewDirection,
                           const AcGeMatrix3d* worldMatrix)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr || vertices == nullptr || faceList == nullptr)
        return;
    // The copy leaves the caller's vertices untouched and keeps their order, so the indices in the
    // face list still fit.
    std::vector<AcGePoint3d> transformed(vertices, vertices + vertexCount);
    for (AcGePoint3d& point : transformed)
        point.transformBy(matrix);
    // Edges are classified only when silhouettes are asked for and both a view direction and edge
    // data are given; otherwise the edge data goes to the host as it came.
    if (silhouettes && viewDirection != nullptr && edgeData != nullptr)
    {
        ShellEdgeVisibility::TransformVertices(vertexCount, transformed.data(), worldMatrix);
        ShellEdgeVisibility visibility(viewDirection, edgeData->visibility());
        visibility.AddFaces(static_cast<int>(faceListSize), faceList);
        visibility.ClassifyEdges();
    }
    geometry->shell(vertexCount, transformed.data(), faceListSize, faceList, edgeData, faceData, vertexData,
                    resBuf, autoGenerateNormals);
}

void GeomHelper::DrawSolidFill(AcGiCommonDraw* draw, const AcGePoint2dArray& vertices,
                               const AcGeDoubleArray& bulges, double elevation, const AcGeMatrix3d& placement)
{
    AcGiGeometry* geometry = RawGeometry(draw);
    if (geometry == nullptr)
        return;
    // The hatch is a local object that exists just for this call; it is set up completely before
    // it is drawn.
    AcDbHatch hatch;
    hatch.setNormal(AcGeVector3d::kZAxis);
    hatch.setElevation(elevation);
    hatch.setAssociative(true);
    hatch.setPatternScale(1.0);
    hatch.setPatternAngle(0.0);
    hatch.setHatchStyle(AcDbHatch::kNormal);
    hatch.setPattern(AcDbHatch::kPreDefined, L"SOLID");
    hatch.appendLoop(AcDbHatch::kDefault, vertices, bulges);
    // The boundary is given in the hatch's own plane, at the elevation along Z, so the placement
    // is applied after the loop is in and moves the fill as a whole.
    if (!placement.isEqualTo(AcGeMatrix3d::kIdentity))
        hatch.transformBy(placement);
    // The hatch is an entity with a layer of its own, so it takes over the layer currently set in
    // the draw context.
    hatch.setLayer(draw->subEntityTraits().layerId());
    geometry->draw(&hatch);
}
