// GeomExtrusion: drawing (the shell, or the plan outline when looking along the profile's normal), the
// elevations of its lengthwise edges and its extents.
#include "db/AcDbExtents.h"
#include "db/AcDbPolyline.h"
#include "formula/ScriptEngine.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint2d.h"
#include "geometry/ExtrusionShellData.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"

namespace
{
// The host's on-screen viewport context draws the outline as a lightweight polyline.
const wchar_t kOnScreenViewportContext[] = L"AcGiViewportDrawImp";

using Evaluated = GeomExtrusion::Evaluation;

// Evaluated against symbols filled afresh from the owner in its unit system (not the owner's cached map).
void EvaluateWithOwnerSymbols(const GeomExtrusion& extrusion, Evaluated& e)
{
    SymbolMap map;
    ScriptEngine::FillSymbolMap(extrusion.m_pOwner, map, extrusion.m_pOwner->GetUnitSystem());
    extrusion.EvaluateData(e, map);
}

// The outline's first four points as a polygon, or all five as a polyline in the on-screen viewport.
void DrawOutline(AcGiCommonDraw* draw, const AcGeMatrix3d& matrix, const AcArray<AcGePoint3d>& outline)
{
    if (outline.isEmpty())
        return;
    if (GeomHelper::DrawContextClassName(draw) != kOnScreenViewportContext)
    {
        GeomHelper::DrawPolygon(draw, matrix, outline.length() - 1, outline.asArrayPtr(), false);
        return;
    }
    AcDbPolyline polyline;
    for (const AcGePoint3d& point : outline)
    {
        const AcGePoint3d placed = matrix * point;
        polyline.addVertexAt(polyline.numVerts(), AcGePoint2d(placed.x, placed.y), 0.0, -1.0, -1.0);
    }
    GeomHelper::DrawPolylineWithoutGSMarkers(draw, &polyline);
}
} // namespace

void GeomExtrusion::Draw(AcGiCommonDraw* draw, const int& gsMarker, const AcGeVector3d& viewDir,
                         const bool& planView, const bool& hideOrShade, TKVREntity::DrawType drawType) const
{
    if (m_pOwner == nullptr || !DrawsBody(drawType))
        return;
    SymbolMap map;
    ScriptEngine::FillSymbolMap(m_pOwner, map, m_pOwner->GetUnitSystem());
    Draw(draw, gsMarker, viewDir, planView, hideOrShade, map, AcGeMatrix3d::kIdentity);
}

void GeomExtrusion::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d& viewDir, const bool&,
                         const bool& hideOrShade, const SymbolMap& map, const AcGeMatrix3d& matrix) const
{
    if (draw == nullptr || m_pOwner == nullptr)
        return;
    Evaluated e;
    EvaluateData(e, map);
    const ExtrusionShellData shell(e, m_pOwner->GetUnitSystem());
    const AcGeMatrix3d local = matrix * e.placement;
    if (!hideOrShade)
    {
        // Only the placement and the owner's world transform decide the view test, not the caller's matrix.
        AcGePoint3d origin;
        AcGeVector3d xAxis;
        AcGeVector3d yAxis;
        AcGeVector3d zAxis;
        e.placement.getCoordSystem(origin, xAxis, yAxis, zAxis);
        zAxis.transformBy(m_pOwner->WcsXform()).normalize(AcGeContext::gTol);
        if (zAxis.isEqualTo(viewDir, AcGeContext::gTol) || zAxis.isEqualTo(-viewDir, AcGeContext::gTol))
        {
            DrawOutline(draw, local, shell.Outline());
            return;
        }
    }
    if (shell.IsEmpty())
        return;
    GeomHelper::DrawShell(draw, local, shell.Vertices().length(), shell.Vertices().asArrayPtr(),
                          shell.FaceList().length(), shell.FaceList().asArrayPtr(), shell.EdgeData(), nullptr,
                          nullptr, nullptr, true, false, nullptr, nullptr);
}

bool GeomExtrusion::GetElevations(double& top, double& bottom, const AcGeVector3d& direction,
                                  const AcGePoint3d& point) const
{
    top = 0.0;
    bottom = 0.0;
    if (m_pOwner == nullptr)
        return false;
    Evaluated e;
    EvaluateWithOwnerSymbols(*this, e);
    if (e.profile.isEmpty())
        return false;
    const AcGeMatrix3d world = m_pOwner->WcsXform() * e.placement;
    const AcGeVector3d sweep = world * AcGeVector3d(e.length, 0.0, 0.0);
    AcGePoint3d highest = world * e.profile.first();
    AcGePoint3d lowest = highest;
    for (const AcGePoint3d& local : e.profile)
    {
        const AcGePoint3d p = world * local;
        if (p.z > highest.z)
            highest = p;
        if (p.z < lowest.z)
            lowest = p;
    }
    // A profile that is not swept has no lengthwise edges: its points are the elevations.
    if (sweep.isZeroLength())
    {
        top = highest.z;
        bottom = lowest.z;
        return true;
    }
    top = AcGeLineSeg3d(highest, sweep).projClosestPointTo(point, direction).z;
    bottom = AcGeLineSeg3d(lowest, sweep).projClosestPointTo(point, direction).z;
    return true;
}

void GeomExtrusion::getGeomExtents(AcDbExtents& extents) const
{
    if (m_pOwner == nullptr)
        return;
    Evaluated e;
    EvaluateWithOwnerSymbols(*this, e);
    const AcGeVector3d sweep(e.length, 0.0, 0.0);
    for (const AcGePoint3d& p : e.profile)
    {
        extents.addPoint(p);
        extents.addPoint(p + sweep);
    }
}
