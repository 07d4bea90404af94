// GeomPolyline's drawing: a host polyline through the evaluated points. In rectangular radius elbows it is
// the heavy line, drawn with the line extras at lineweight 0.30 mm instead of with the body.
#include "geometry/GeomPolyline.h"

#include "formula/ScriptEngine.h"
#include "geometry/GeomPrimitiveEvaluation.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

namespace
{
// View-mode texts this long are expressions of their own, not the short codes heavy lines carry.
constexpr int kHeavyLineViewModeLimit = 30;
} // namespace

void GeomPolyline::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d&, const bool&, const bool&,
                        TKVREntity::DrawType drawType) const
{
    if (draw == nullptr || m_pOwner == nullptr || m_strPoints.IsEmpty())
        return;
    if (TKVREntity::InHLRRun() && IsCenterLines(m_strName))
        return;
    AcGePoint3dArray points;
    ScriptEngine::GetPointArrayFromString(m_pOwner->GetParameterValueMap(false), m_strPoints, points);
    if (points.length() < 2)
        return;
    const bool heavy = m_pOwner->m_strLibrary == L"Rectangular" && m_pOwner->m_strPart == L"Radius Elbow" &&
                       m_strViewMode.GetLength() < kHeavyLineViewModeLimit;
    if (heavy && TKVREntity::InPreviewDraw())
        return;
    const bool drawn = drawType == TKVREntity::kDrawAll || (drawType == TKVREntity::kDrawBody && !heavy) ||
                       (drawType == TKVREntity::kDrawLineExtras && heavy);
    AcGiGeometry* geometry = draw->rawGeometry();
    if (!drawn || geometry == nullptr)
        return;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    const AcDb::LineWeight savedLineWeight = traits.lineWeight();
    if (heavy)
        traits.setLineWeight(AcDb::kLnWt030);
    geometry->polyline(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr(), nullptr, -1);
    if (heavy)
        traits.setLineWeight(savedLineWeight);
}

bool GeomPolyline::GetOpeningPlanes(AcArray<AcGePlane>&) const
{
    return false;
}

bool GeomPolyline::GetSectionPlane(const AcGeVector3d&, AcGePlane&) const
{
    return false;
}
