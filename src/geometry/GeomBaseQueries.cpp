// Base answers of the placement and edge queries that a geometry class does not answer itself. Taps and edges
// are worked out on the geometry's cached modeler body (captured once from what the geometry draws; taps on
// its triangles, kept with it; edges triangulated per query against what is drawn); hangers on face-set
// elbows from the part's plan outline.
#include "geometry/GeomBase.h"

#include "capture/BodyTriangleCallback.h"
#include "capture/BodyViewportDraw.h"
#include "capture/EdgeViewportDraw.h"
#include "capture/Outliner.h"
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "document/DocData.h"
#include "formula/Parameter.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeTol.h"
#include "geometry/GeomHelper.h"
#include "modeler/AModeler.h"

#include <cmath>
#include <memory>
#include <utility>

namespace
{
// Bodies are captured as a hide-or-shade draw seen along this direction, so that every face is drawn.
const AcGeVector3d kCaptureDirection(1.0, 1.0, 1.0);
constexpr int kCaptureMarker = 1;
// The hanger search of face-set elbows: the outline runs meet the opening planes within this tolerance, the
// search starts from this distance, and a direction (a part axis, an end's out vector) with a z within this
// of 0 lies level.
constexpr double kHangerRunTolerance = 0.01;
constexpr double kNoHangerDistance = 999999999.0;
constexpr double kLevelTolerance = 1e-6;

// Clearance and wrap geometries never carry taps, hangers or visible edges.
bool TakesPlacementQueries(const GeomBase& geometry)
{
    if (geometry.m_pOwner == nullptr || geometry.IsDuctWrap() || geometry.IsEquipmentClearance())
        return false;
    const int viewMode = geometry.GetViewMode();
    return viewMode == 0 || viewMode == 3;
}

// The rectangular fittings, the face set, the extrusion and the square cross take taps on their body by
// every method. The round, oval, flat-oval and pipe fittings without a tap search of their own take them
// there by the upper and lower methods only: their body's upper or lower side.
bool TakesTapsOnBody(GeomBase::GeomType type, TKVREntity::NearestTapMethod method)
{
    if ((type >= GeomBase::kBox && type <= GeomBase::kBoxWyeBranch3) || type == GeomBase::kFaceSet ||
        type == GeomBase::kExtrusion || type == GeomBase::kBoxSquareCross)
        return true;
    if (method != TKVREntity::kUpperSide && method != TKVREntity::kLowerSide)
        return false;
    switch (type)
    {
    case GeomBase::kRoundElbowRadius:
    case GeomBase::kRoundFlex:
    case GeomBase::kRoundOffset:
    case GeomBase::kRoundPants:
    case GeomBase::kRoundTee:
    case GeomBase::kRoundWye:
    case GeomBase::kFlatOvalElbowRadius:
    case GeomBase::kFlatOvalElbowSquare:
    case GeomBase::kOval:
    case GeomBase::kRoundElbowAngle:
    case GeomBase::kRoundAngle:
    case GeomBase::kFlatOvalAngle:
    case GeomBase::kPipeElbowRadius:
        return true;
    default:
        return false;
    }
}

// Curves, markers, blocks, booleans, hatches and supports have no edges of their own body.
bool HasBodyEdges(GeomBase::GeomType type)
{
    switch (type)
    {
    case GeomBase::kBase:
    case GeomBase::kBlock:
    case GeomBase::kRoundFlex:
    case GeomBase::kPolyline:
    case GeomBase::kCircle:
    case GeomBase::kFlatOvalLine:
    case GeomBase::kArc:
    case GeomBase::kBoolean:
    case GeomBase::kTruss:
    case GeomBase::kHanger:
    case GeomBase::kPoint:
    case GeomBase::kHatch:
        return false;
    default:
        return true;
    }
}
} // namespace

void DeleteCachedBody(AModeler::Body* body, BodyTriangleCallback* tapTriangles)
{
    delete tapTriangles;
    delete body;
}

AModeler::Body* GeomBase::GetCachedBody() const
{
    if (m_pOwner == nullptr)
        return m_pCachedBody;
    // The body is kept for the transform it was built under: a part answering in its own frame, or carried
    // by an override, is given a body in that frame, never one built in another.
    const AcGeMatrix3d xform = m_pOwner->WcsXform();
    AcGeTol exact;
    exact.setEqualVector(0.0);
    if (m_pCachedBody != nullptr && m_cachedBodyXform.isEqualTo(xform, exact))
        return m_pCachedBody;
    DeleteCachedBody(m_pCachedBody, m_pCachedTapTriangles);
    m_pCachedTapTriangles = nullptr;
    m_cachedBodyXform = xform;
    m_pCachedBody = new AModeler::Body();
    try
    {
        BodyViewportDraw capture(m_pCachedBody, m_pOwner->database());
        {
            const GeomHelper::ScopedEdgeLineToggles toggles(true, false, false);
            const_cast<GeomBase*>(this)->m_nGSMarker = kCaptureMarker;
            Draw(&capture, kCaptureMarker, kCaptureDirection, false, true, TKVREntity::kDrawAll);
        }
        m_pCachedBody->transform(AModeler::Transf3d(xform));
        m_pCachedBody->stitchFaces(true, true, true);
    }
    catch (...)
    {
        // A body that cannot be built is not kept; the next query tries again.
        delete m_pCachedBody;
        m_pCachedBody = nullptr;
    }
    return m_pCachedBody;
}

const BodyTriangleCallback* GeomBase::GetCachedTapTriangles() const
{
    // The body first: it is built afresh (and its triangles released) when the part's transform has changed.
    AModeler::Body* body = GetCachedBody();
    if (body == nullptr)
        return nullptr;
    if (m_pCachedTapTriangles != nullptr)
        return m_pCachedTapTriangles;
    // Kept only once the modeler has handed every polygon over.
    auto triangles = std::make_unique<BodyTriangleCallback>(body, nullptr, nullptr, nullptr,
                                                            BodyTriangleCallback::kInsideAndBoundaryTests);
    body->triangulate(triangles.get(), AModeler::kGenerateTrianglesAndQuads, false);
    m_pCachedTapTriangles = triangles.release();
    return m_pCachedTapTriangles;
}

bool GeomBase::FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                         const bool& project, AcGeMatrix3d& placement,
                                         AcArray<AcGeVector3d>& rodOffsets, double& distance) const
{
    // Face-set elbows hang from the two side runs of their plan outline.
    if (Type() != kFaceSet || !TakesPlacementQueries(*this) || m_pOwner->m_strPart.Find(L"Elbow") < 0)
        return false;
    // Only an elbow whose ends lie level takes a hanger, as every elbow: the rods reach the part's depth
    // below its origin, which is the body's underside under every point of its outline only then (not on a
    // rise, nor on an elbow rolled out of its level plane).
    for (const Connector* connector : m_pOwner->Connectors())
        if (connector != nullptr && std::fabs(connector->WcsOutVector().normal().z) > kLevelTolerance)
            return false;
    Outliner::PointLists loops;
    if (!Outliner::GetPartOutlines(nullptr, m_pOwner, loops, true, true, false) || loops.length() != 1)
        return false;
    // The outline is in drawing units; the wrap, a part length, grows the runs outward around it.
    const double toDrawing = m_pOwner->PartToDrawingUnits();
    const double wrap = GeomHelper::DuctWrapThickness(m_pOwner) * toDrawing;
    AcArray<AcGePlane> openings;
    m_pOwner->GetOpeningPlanes(openings);
    AcGeTol tolerance;
    tolerance.setEqualPoint(kHangerRunTolerance);
    tolerance.setEqualVector(kHangerRunTolerance);
    Outliner::PointLists runs;
    Outliner::OffsetOutlines(loops[0], openings, wrap, AcGeVector3d::kZAxis, runs, tolerance);
    if (runs.length() != 2)
        return false;
    AcGePoint3d sides[2];
    for (int r = 0; r < 2; ++r)
    {
        double nearest = kNoHangerDistance;
        bool found = false;
        for (int i = 0; i + 1 < runs[r].length(); ++i)
        {
            const AcGePoint3d candidate = AcGeLineSeg3d(runs[r][i], runs[r][i + 1]).closestPointTo(pick);
            const double d = candidate.distanceTo(pick);
            if (d < nearest)
            {
                nearest = d;
                sides[r] = candidate;
                found = true;
            }
        }
        if (!found)
            return false;
    }

    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    m_pOwner->WcsXform().getCoordSystem(origin, x, y, z);
    z.normalize();
    // The rods are part lengths (the part carries them into the drawing's units): the extents and the
    // spread between the runs are measured in the drawing, the size parameters are the part's own.
    AcDbExtents extents;
    m_pOwner->getGeomExtents(extents);
    double depth = (extents.maxPoint().z - extents.minPoint().z) / toDrawing;
    const Parameter* width = m_pOwner->GetParameterFor(L"Width", 1);
    const Parameter* height = m_pOwner->GetParameterFor(L"Height", 1);
    if (width != nullptr && height != nullptr)
    {
        if (z.isParallelTo(AcGeVector3d::kZAxis))
            depth = height->ValueAsDouble();
        else if (std::fabs(z.z) < kLevelTolerance)
            depth = width->ValueAsDouble();
    }
    const double spread = sides[0].distanceTo(sides[1]) / toDrawing;
    rodOffsets.removeAll();
    rodOffsets.append(AcGeVector3d::kXAxis * (spread / 2.0) - AcGeVector3d::kZAxis * (depth / 2.0));
    rodOffsets.append(-AcGeVector3d::kXAxis * (spread / 2.0) - AcGeVector3d::kZAxis * (depth / 2.0));

    AcGePoint3d hanger((sides[0].x + sides[1].x) / 2.0, (sides[0].y + sides[1].y) / 2.0, origin.z);
    if (project)
        hanger = hanger.project(AcGePlane(pick, viewDir), viewDir);
    distance = hanger.distanceTo(pick);
    AcGeVector3d toFirst = sides[0] - hanger;
    AcGeVector3d toSecond = sides[1] - hanger;
    toFirst.z = 0.0;
    toSecond.z = 0.0;
    if (x.angleTo(toFirst, AcGeVector3d::kZAxis) > x.angleTo(toSecond, AcGeVector3d::kZAxis))
        std::swap(toFirst, toSecond);
    // A unit frame, as every hanger frame: the rods are measured in it, across to the runs.
    toFirst.normalize();
    placement.setCoordSystem(hanger, toFirst, AcGeVector3d::kZAxis.crossProduct(toFirst),
                             AcGeVector3d::kZAxis);
    return true;
}

bool GeomBase::FindNearestTapLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                      const bool& project, AcGeMatrix3d& placement, double& distance,
                                      TKVREntity::NearestTapMethod method) const
{
    if (!TakesTapsOnBody(Type(), method))
        return false;
    // Only a plain station search (not measured in the view plane) leaves its outcome in the tap cache.
    const bool recordsOutcome = !project && method == TKVREntity::kCircumferenceAtStation;
    auto* self = const_cast<GeomBase*>(this);
    bool found = false;
    try
    {
        const BodyTriangleCallback* triangles =
            TakesPlacementQueries(*this) ? GetCachedTapTriangles() : nullptr;
        if (triangles != nullptr)
            found = triangles->FindNearestTapLocation(m_pOwner, pick, viewDir, project, placement, distance,
                                                      method);
    }
    catch (...)
    {
        found = false;
    }
    if (recordsOutcome)
    {
        self->m_bTapCacheValid = found;
        if (found)
        {
            self->m_tapCacheXform = placement;
            self->m_dTapCacheDistance = distance;
        }
    }
    return found;
}

bool GeomBase::GetTapCuttingPlane(AcGePlane& plane, const AcGePoint3d& point,
                                  const AcGeVector3d& vector) const
{
    // The cut lies a thousandth behind the point so that the tap's own face is not cut away.
    const AcGeVector3d normal = vector.normal();
    plane.set(point - normal * 0.001, vector);
    return true;
}

bool GeomBase::GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const
{
    if (!TakesPlacementQueries(*this) || !HasBodyEdges(Type()))
        return false;
    try
    {
        AModeler::Body* body = GetCachedBody();
        if (body == nullptr)
            return false;
        EdgeViewportDraw capture(kCaptureDirection);
        capture.geometry().pushModelTransform(m_pOwner->WcsXform());
        const_cast<GeomBase*>(this)->m_nGSMarker = kCaptureMarker;
        Draw(&capture, kCaptureMarker, kCaptureDirection, false, true, TKVREntity::kDrawAll);
        BodyTriangleCallback triangles(body, nullptr, nullptr, &capture.GetEdgeViewportGeometry()->GetEdges(),
                                       BodyTriangleCallback::kInsideAndBoundaryTests);
        body->triangulate(&triangles, AModeler::kGenerateTrianglesAndQuads, false);
        return triangles.GetVisibleEdges(edges, plane, flag);
    }
    catch (...)
    {
        return false;
    }
}

bool GeomBase::HasTwoOrthogonalDrawMethods() const
{
    EntitySystem* graph = DocData::GetDocData(nullptr)->GetEntitySystem();
    if (graph == nullptr || m_pOwner == nullptr)
        return false;
    AcDbObjectIdArray taps;
    AcDbObjectId host;
    return graph->GetTapsFor(m_pOwner, taps) || graph->GetEntityForTap(m_pOwner, host);
}
