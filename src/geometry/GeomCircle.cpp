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
    const SymbolMap& symbols = m_pOwner->GetParameterValueMap(false);
    AcGePoint3d center;
    ScriptEngine::GetPointFromString(symbols, m_strCenter, center);
    const AcGeVector3d normal = EvaluateUnitVector(symbols, m_strNormal, AcGeVector3d::kZAxis);
    const double radius = EvaluateDouble(symbols, m_strRadius, 1.0);
    if (radius > 0.0 && (drawType == TKVREntity::kDrawAll || drawType == TKVREntity::kDrawBody))
        GeomHelper::DrawCircle(draw, AcGeMatrix3d::kIdentity, center, radius, normal, m_pOwner);
}
