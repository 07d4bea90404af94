// GeomArc's drawing: the arc evaluated from its expressions and handed to the host through GeomHelper.
#include "geometry/GeomArc.h"

#include "formula/ScriptEngine.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"

#include <numbers>

void GeomArc::Draw(AcGiCommonDraw* draw, const int&, const AcGeVector3d&, const bool&, const bool&,
                   TKVREntity::DrawType drawType) const
{
    if (draw == nullptr || m_pOwner == nullptr)
        return;
    if (m_strCenter.IsEmpty() || m_strNormal.IsEmpty() || m_strRadius.IsEmpty() ||
        m_strStartVector.IsEmpty() || m_strSweepAngle.IsEmpty())
        return;
    // Centre lines stay out of hidden-line results.
    if (TKVREntity::InHLRRun() && IsCenterLines(m_strName))
        return;
    const SymbolMap& symbols = m_pOwner->GetParameterValueMap(false);
    AcGePoint3d center;
    ScriptEngine::GetPointFromString(symbols, m_strCenter, center);
    const AcGeVector3d normal = EvaluateUnitVector(symbols, m_strNormal, AcGeVector3d::kZAxis);
    const double radius = EvaluateDouble(symbols, m_strRadius, 1.0);
    const AcGeVector3d startVector = EvaluateUnitVector(symbols, m_strStartVector, AcGeVector3d::kXAxis);
    const double sweep = EvaluateDouble(symbols, m_strSweepAngle, 90.0) * (std::numbers::pi / 180.0);
    if (radius > 0.0 && sweep != 0.0 &&
        (drawType == TKVREntity::kDrawAll || drawType == TKVREntity::kDrawBody))
        GeomHelper::DrawCircularArc(draw, AcGeMatrix3d::kIdentity, center, radius, normal, startVector, sweep,
                                    kAcGiArcSimple);
}
