// Base answers of the placement and edge queries that a geometry class does not answer itself, worked out on
// the geometry's cached modeler body: the body is captured once from what the geometry draws and then
// triangulated per query.
#include "geometry/GeomBase.h"

#include "capture/BodyTriangleCallback.h"
#include "capture/BodyViewportDraw.h"
#include "capture/EdgeViewportDraw.h"
#include "connectivity/EntitySystem.h"
#include "document/DocData.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomHelper.h"
#include "modeler/AModeler.h"

namespace
{
// Bodies are captured as a hide-or-shade draw seen along this direction, so that every face is drawn.
const AcGeVector3d kCaptureDirection(1.0, 1.0, 1.0);
constexpr int kCaptureMarker = 1;

// Clearance and wrap geometries never carry taps, hangers or visible edges.
bool TakesPlacementQueries(const GeomBase& geometry)
{
    if (geometry.m_pOwner == nullptr || geometry.IsDuctWrap() || geometry.IsEquipmentClearance())
        return false;
    const int viewMode = geometry.GetViewMode();
    return viewMode == 0 || viewMode == 3;
}

// The rectangular fittings, the face set, the extrusion and the square cross take taps on their body.
bool TakesTapsOnBody(GeomBase::GeomType type)
{
    return (type >= GeomBase::kBox && type <= GeomBase::kBoxWyeBranch3) || type == GeomBase::kFaceSet ||
           type == GeomBase::kExtrusion || type == GeomBase::kBoxSquareCross;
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

void DeleteCachedBody(AModeler::Body* body)
{
    delete body;
}

AModeler::Body* GeomBase::GetCachedBody() const
{
    if (m_pCachedBody != nullptr || m_pOwner == nullptr)
        return m_pCachedBody;
    m_pCachedBody = new AModeler::Body();
    try
    {
        BodyViewportDraw capture(m_pCachedBody, m_pOwner->database());
        {
            const GeomHelper::ScopedEdgeLineToggles toggles(true, false, false);
            const_cast<GeomBase*>(this)->m_nGSMarker = kCaptureMarker;
            Draw(&capture, kCaptureMarker, kCaptureDirection, false, true, TKVREntity::kDrawAll);
        }
        m_pCachedBody->transform(AModeler::Transf3d(m_pOwner->WcsXform()));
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

bool GeomBase::FindNearestHangerLocation(const AcGePoint3d&, const AcGeVector3d&, const bool&, AcGeMatrix3d&,
                                         AcArray<AcGeVector3d>&, double&) const
{
    return false;
}

bool GeomBase::FindNearestTapLocation(const AcGePoint3d& pick, const AcGeVector3d& viewDir,
                                      const bool& project, AcGeMatrix3d& placement, double& distance,
                                      TKVREntity::NearestTapMethod method) const
{
    if (!TakesTapsOnBody(Type()))
        return false;
    // Only a plain station search (not measured in the view plane) leaves its outcome in the tap cache.
    const bool recordsOutcome = !project && method == TKVREntity::kCircumferenceAtStation;
    auto* self = const_cast<GeomBase*>(this);
    bool found = false;
    try
    {
        AModeler::Body* body = TakesPlacementQueries(*this) ? GetCachedBody() : nullptr;
        if (body != nullptr)
        {
            BodyTriangleCallback triangles(body, nullptr, nullptr, nullptr,
                                           BodyTriangleCallback::kInsideAndBoundaryTests);
            body->triangulate(&triangles, AModeler::kGenerateTrianglesAndQuads, false);
            found = triangles.FindNearestTapLocation(m_pOwner, pick, viewDir, project, placement, distance,
                                                     method);
        }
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
