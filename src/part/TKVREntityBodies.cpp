// TKVREntity: what the part answers about its shape without being shown: modeler bodies captured from its
// geometries' drawing, visible edges, opening, section and tap-cutting planes, the nearest tap and hanger
// locations (each geometry answers with its own distance; the strictly nearest wins, so the first of equally
// near geometries keeps the place), the double-line outline and gross area, and the debug build's explode
// into what the part draws.
#include "part/TKVREntity.h"

#include <algorithm>
#include <iterator>

#include "capture/BodyViewportDraw.h"
#include "capture/ExplodeViewportDraw.h"
#include "connectivity/Connector.h"
#include "connectivity/PartPlacementQueries.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomHelper.h"
#include "modeler/AModeler.h"
#include "release/ReleaseProfile.h"

namespace
{
constexpr double kFarAway = 999999999999.0;
// Bodies are captured as a hide-or-shade draw seen along this direction, so that every face is drawn.
const AcGeVector3d kCaptureDirection(1.0, 1.0, 1.0);
constexpr int kCaptureMarker = 1;

struct HangerPlacement
{
    AcGeMatrix3d frame;
    AcArray<AcGeVector3d> rods;
};

// Asks every geometry (but a duct wrap when skipDuctWrap) for its answer and distance and keeps the strictly
// nearest answer in best.
template <class Result, class Ask>
bool NearestAnswer(const TKVREntity& part, bool skipDuctWrap, Result& best, Ask ask)
{
    bool found = false;
    double bestDistance = kFarAway;
    for (const GeomBase* geometry : part.Geometries())
    {
        if (geometry == nullptr || (skipDuctWrap && geometry->IsDuctWrap()))
            continue;
        Result result;
        double distance = kFarAway;
        if (!ask(*geometry, result, distance))
            continue;
        if (!found || distance < bestDistance)
        {
            bestDistance = distance;
            best = result;
        }
        found = true;
    }
    return found;
}
} // namespace

void TKVREntity::DrawBodyGeometries(AModeler::Body* body, bool solid, bool includeDuctWrap) const
{
    BodyViewportDraw capture(body, database());
    for (GeomBase* geometry : m_geometries)
    {
        if (geometry == nullptr)
            continue;
        const int viewMode = geometry->GetViewMode();
        if (viewMode == 1 || viewMode == 2)
            continue;
        if (solid ? geometry->Type() == GeomBase::kHatch || (geometry->IsDuctWrap() && !includeDuctWrap)
                  : geometry->IsDuctWrap() || geometry->IsEquipmentClearance())
            continue;
        geometry->DrawWithGSMarker(&capture, kCaptureMarker, kCaptureDirection, false, true, kDrawAll);
    }
}

void TKVREntity::GetShellBody(AModeler::Body* body) const
{
    assertReadEnabled();
    if (body == nullptr)
        return;
    try
    {
        DrawBodyGeometries(body, false, false);
        body->transform(AModeler::Transf3d(WcsXform()));
    }
    catch (...)
    {
        // The body keeps what was captured before the failure.
    }
}

void TKVREntity::GetSolidBody(AModeler::Body* body, const bool& includeDuctWrap) const
{
    assertReadEnabled();
    if (body == nullptr)
        return;
    try
    {
        {
            const GeomHelper::ScopedEdgeLineToggles toggles(true, false, false);
            DrawBodyGeometries(body, true, includeDuctWrap);
        }
        body->transform(AModeler::Transf3d(WcsXform()));
        body->stitchFaces(true, true, true);
    }
    catch (...)
    {
        // The body keeps what was captured before the failure.
    }
}

bool TKVREntity::GetExtendedSolidBody(AModeler::Body* body, const AcGePlane& plane,
                                      const bool& holeMode) const
{
    assertReadEnabled();
    if (body == nullptr)
        return false;
    for (const GeomBase* geometry : m_geometries)
    {
        if (geometry == nullptr || !(holeMode ? geometry->m_bHoleExtension : geometry->m_bTapExtension))
            continue;
        if (geometry->GetExtendedGeometry(body, plane))
            return true;
    }
    return false;
}

bool TKVREntity::GetVisibleEdges(AcArray<AcGeLineSeg3d>& edges, const AcGePlane* plane, bool flag) const
{
    assertReadEnabled();
    bool any = false;
    for (const GeomBase* geometry : m_geometries)
    {
        if (geometry != nullptr && geometry->GetVisibleEdges(edges, plane, flag))
            any = true;
    }
    return any;
}

bool TKVREntity::GetOpeningPlanes(AcArray<AcGePlane>& planes) const
{
    assertReadEnabled();
    bool any = false;
    for (const GeomBase* geometry : m_geometries)
    {
        if (geometry != nullptr && !geometry->IsDuctWrap() && !geometry->IsEquipmentClearance() &&
            geometry->GetOpeningPlanes(planes))
            any = true;
    }
    if (any)
        return true;
    // Without geometry planes every connector opens across its out vector.
    for (const Connector* connector : m_connectors)
    {
        if (connector != nullptr)
            planes.append(AcGePlane(connector->WcsLocation(false), connector->WcsOutVector().normal()));
    }
    return true;
}

bool TKVREntity::GetSectionPlane(const AcGeVector3d& direction, AcGePlane& plane) const
{
    assertReadEnabled();
    if (direction.isZeroLength())
        return false;
    for (const GeomBase* geometry : m_geometries)
    {
        if (geometry != nullptr && geometry->GetSectionPlane(direction, plane))
            return true;
    }
    return false;
}

bool TKVREntity::GetTapCuttingPlane(AcGePlane& plane, const AcGePoint3d& point,
                                    const AcGeVector3d& vector) const
{
    assertReadEnabled();
    for (const GeomBase* geometry : m_geometries)
    {
        if (geometry != nullptr && geometry->GetTapCuttingPlane(plane, point, vector))
            return true;
    }
    return false;
}

bool TKVREntity::FindNearestTapLocation(const AcGePoint3d& pick, const AcGeVector3d& direction,
                                        const bool& project, AcGeMatrix3d& placement,
                                        NearestTapMethod method) const
{
    assertReadEnabled();
    if (PartPlacementQueries::HasConnectorOf(this, &Connector::IsTapType))
        return false;
    return NearestAnswer(
        *this, true, placement,
        [&](const GeomBase& geometry, AcGeMatrix3d& frame, double& distance)
        { return geometry.FindNearestTapLocation(pick, direction, project, frame, distance, method); });
}

bool TKVREntity::FindNearestHangerLocation(const AcGePoint3d& pick, const AcGeVector3d& direction,
                                           const bool& project, AcGeMatrix3d& placement,
                                           AcArray<AcGeVector3d>& rodOffsets) const
{
    assertReadEnabled();
    if (PartPlacementQueries::HasConnectorOf(this, &Connector::IsHangerType))
        return false;
    HangerPlacement best;
    const bool found = NearestAnswer(*this, false, best,
                                     [&](const GeomBase& geometry, HangerPlacement& result, double& distance)
                                     {
                                         return geometry.FindNearestHangerLocation(
                                             pick, direction, project, result.frame, result.rods, distance);
                                     });
    if (!found)
        return found;
    // The geometry measures the rods in the part's units; the frame is in the drawing's, and so are the rods
    // the part answers.
    const double toDrawing = PartToDrawingUnits();
    for (AcGeVector3d& rod : best.rods)
        rod *= toDrawing;
    placement = best.frame;
    rodOffsets = best.rods;
    return found;
}

namespace
{
// The libraries whose parts have a double-line outline; piping parts have one whatever their library.
const wchar_t* const kDoubleLineLibraries[] = {L"Rectangular", L"Round",      L"Flat Oval",
                                               L"Phenolic",    L"Structural", L"Survey"};
} // namespace

bool TKVREntity::GetDoubleLineGeometry(AcArray<AcArray<AcGePoint3d>>& polylines) const
{
    assertReadEnabled();
    const bool listed = std::any_of(std::begin(kDoubleLineLibraries), std::end(kDoubleLineLibraries),
                                    [&](const wchar_t* library) { return m_strLibrary == library; });
    if (!listed && m_strLogicalLibrary != L"Piping")
        return false;
    return GeomHelper::GetDoubleLineGeometry(this, polylines);
}

double TKVREntity::CalculateGrossArea() const
{
    assertReadEnabled();
    return GeomHelper::CalculateGrossArea(this);
}

void TKVREntity::Clear3DBodyCache() const
{
    for (GeomBase* geometry : m_geometries)
    {
        if (geometry != nullptr)
            geometry->ClearCachedBody();
    }
}

Acad::ErrorStatus TKVREntity::subExplode(AcDbVoidPtrArray& entitySet) const
{
    if (!GetReleaseProfile().debugAdditions)
        return AcDbEntity::subExplode(entitySet);
    // Seen obliquely in a hide-or-shade regeneration, the part draws its full 3D form.
    return ExplodeViewportDraw::ExplodeDrawable(const_cast<TKVREntity*>(this), database(), kCaptureDirection,
                                                entitySet);
}
