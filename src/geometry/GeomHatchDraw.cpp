// GeomHatch: the draw. Each draw builds a temporary host hatch from the evaluated texts, bounded by the
// boundary points in their own plane or by the part's 2D outlines, and hands it to the draw as a nested
// drawable.
#include "capture/Outliner.h"
#include "db/AcDbHatch.h"
#include "formula/ScriptEngine.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePlane.h"
#include "geometry/GeomHatch.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

namespace
{
constexpr double kRadiansPerDegree = 0.017453292519943295;
// The use-part-outline text that selects the outline, compared ignoring case.
const wchar_t kTrue[] = L"true";

// Set while an outline hatch takes its part's outline and elevation. Both draw the part, which draws this
// hatch again: that inner draw adds nothing, or the computation would never end.
bool g_bOutlineHatchUnderWay = false;

class OutlineHatchScope
{
public:
    OutlineHatchScope() { g_bOutlineHatchUnderWay = true; }
    ~OutlineHatchScope() { g_bOutlineHatchUnderWay = false; }
    OutlineHatchScope(const OutlineHatchScope&) = delete;
    OutlineHatchScope& operator=(const OutlineHatchScope&) = delete;
};
} // namespace

bool GeomHatch::GetPlane(const AcGePoint3d& point, AcArray<AcGePoint3d> points, AcGePlane& plane) const
{
    if (points.length() < 3)
        return false;
    const AcGeVector3d first = points[1] - points[0];
    for (int i = 2; i < points.length(); ++i)
    {
        const AcGeVector3d other = points[i] - points[0];
        if (first.isParallelTo(other, AcGeContext::gTol))
            continue;
        plane.set(point, first.crossProduct(other).normal());
        if (!plane.isOn(point, AcGeContext::gTol))
            return false;
        for (const AcGePoint3d& boundaryPoint : points)
            if (!plane.isOn(boundaryPoint, AcGeContext::gTol))
                return false;
        return true;
    }
    return false;
}

bool GeomHatch::SetBoundaryLoop(AcDbHatch& hatch, const SymbolMap& symbols) const
{
    AcGePoint3d planePoint;
    if (!m_strPlanePoint.IsEmpty())
        ScriptEngine::GetPointFromString(symbols, m_strPlanePoint, planePoint);
    AcGePoint3dArray evaluated;
    if (!m_strBoundaryPoints.IsEmpty())
        ScriptEngine::GetPointArrayFromString(symbols, m_strBoundaryPoints, evaluated);
    AcArray<AcGePoint3d> boundary;
    for (const AcGePoint3d& point : evaluated)
        if (boundary.isEmpty() || !point.isEqualTo(boundary.last(), AcGeContext::gTol))
            boundary.append(point);
    AcGePlane plane;
    if (!GetPlane(planePoint, boundary, plane))
        return false;
    hatch.setNormal(plane.normal());
    // The hatch reads its loops in its own frame, the one its normal gives about the origin (with the
    // elevation as its height), not in the frame of the plane's point: the boundary is placed there.
    const AcGeMatrix3d toHatch = AcGeMatrix3d::worldToPlane(plane.normal());
    AcGePoint2dArray loop;
    for (const AcGePoint3d& point : boundary)
    {
        const AcGePoint3d inHatch = toHatch * point;
        const AcGePoint2d converted(inHatch.x, inHatch.y);
        if (loop.isEmpty() || !converted.isEqualTo(loop.last()))
            loop.append(converted);
    }
    hatch.appendLoop(AcDbHatch::kDefault, loop, AcGeDoubleArray());
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
    plane.getCoefficients(a, b, c, d);
    hatch.setElevation(-d);
    return true;
}

bool GeomHatch::SetOutlineLoops(AcDbHatch& hatch, AcGiCommonDraw* draw, bool planView) const
{
    if (g_bOutlineHatchUnderWay)
        return false;
    const OutlineHatchScope underWay;
    hatch.setNormal(AcGeVector3d::kZAxis);
    Outliner::PointLists loops;
    if (!Outliner::GetPartOutlines(draw, m_pOwner, loops, planView, true, true))
        return false;
    for (const Outliner::PointList& loop : loops)
    {
        AcGePoint2dArray vertices;
        for (const AcGePoint3d& point : loop)
            vertices.append(AcGePoint2d(point.x, point.y));
        hatch.appendLoop(AcDbHatch::kDefault, vertices, AcGeDoubleArray());
    }
    hatch.setElevation(OutlineElevation());
    return true;
}

double GeomHatch::OutlineElevation() const
{
    double top = 0.0;
    double bottom = 0.0;
    m_pOwner->GetElevations(top, bottom, false);
    return top;
}

void GeomHatch::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d&, const bool& planView, const bool&,
                     TKVREntity::DrawType drawType) const
{
    if (draw == nullptr || m_pOwner == nullptr || !DrawsBody(drawType))
        return;
    AcGiGeometry* geometry = draw->rawGeometry();
    if (geometry == nullptr)
        return;
    const SymbolMap& symbols = *OwnerSymbols();
    const CString pattern = ScriptEngine::GetSimpleStringFromString(symbols, m_strPatternName);
    AcDbHatch hatch;
    hatch.setAssociative(false);
    hatch.setPatternScale(EvaluateDouble(symbols, m_strPatternScale, 0.0));
    hatch.setPatternAngle(EvaluateDouble(symbols, m_strPatternAngle, 0.0) * kRadiansPerDegree);
    hatch.setHatchStyle(AcDbHatch::kNormal);
    const bool outline = m_strUsePartOutline.CompareNoCase(kTrue) == 0;
    if (outline ? !SetOutlineLoops(hatch, draw, planView) : !SetBoundaryLoop(hatch, symbols))
        return;
    if (hatch.setPattern(AcDbHatch::kPreDefined, pattern) != Acad::eOk)
        return;
    hatch.setLayer(draw->subEntityTraits().layerId());
    // The hatch is drawn under the part's transform, which every context (the hidden-line service's too)
    // applies to a nested drawable: boundary points are in the part's coordinates already, outlines are in
    // the world's and are taken into the part's first.
    if (outline)
        hatch.transformBy(m_pOwner->WcsXform().inverse());
    geometry->draw(&hatch);
}
