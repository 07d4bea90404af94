// GeomArc's drawing: the arc evaluated from its expressions and handed to the host through GeomHelper.
#include "geometry/GeomArc.h"

#include "formula/ScriptEngine.h"
#include "geometry/GeomHelper.h"
#include "geometry/GeomPrimitiveEvaluation.h"

#include <numbers>

// Evaluates the arc's five text expressions against the owner's parameter values at each draw, so
// a changed parameter shows the next time, and stops before evaluating if the owner or one of the
// texts is missing.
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
    const CircleData circle = EvaluateCircleData(symbols, m_strCenter, m_strNormal, m_strRadius);
    const AcGeVector3d startVector = EvaluateUnitVector(symbols, m_strStartVector, AcGeVector3d::kXAxis);
    // The expression gives degrees and the drawing call gets radians: 90 becomes about 1.5708.
    const double sweep = EvaluateDouble(symbols, m_strSweepAngle, 90.0) * (std::numbers::pi / 180.0);
    // A radius of zero or less draws nothing, while a negative sweep passes, since just zero is
    // refused.
    if (circle.radius > 0.0 && sweep != 0.0 && DrawsBody(drawType))
        GeomHelper::DrawCircularArc(draw, AcGeMatrix3d::kIdentity, circle.center, circle.radius,
                                    circle.normal, startVector, sweep, kAcGiArcSimple);
}
