// GeomCircle's drawing: the circle evaluated from its expressions and handed to the host through GeomHelper.
#include "geometry/GeomCircle.h"

#include "formula/ScriptEngine.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"

void GeomCircle::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d&, const bool&, const bool&,
                      TKVREntity::DrawType drawType) const
{
    if (draw == nullptr || m_pOwner == nullptr)
        return;
    if (m_strCenter.IsEmpty() || m_strNormal.IsEmpty() || m_strRadius.IsEmpty())
        return;
    // Unlike arcs and polylines, circles named as centre lines still draw in hidden-line runs.
    const CircleData circle =
        EvaluateCircleData(m_pOwner->GetParameterValueMap(false), m_strCenter, m_strNormal, m_strRadius);
    if (circle.radius > 0.0 && DrawsBody(drawType))
        GeomHelper::DrawCircle(draw, AcGeMatrix3d::kIdentity, circle.center, circle.radius, circle.normal,
                               m_pOwner);
}
