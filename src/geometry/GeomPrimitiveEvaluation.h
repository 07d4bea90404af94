// Evaluation helpers shared by the simple primitives: an expression with its fallback when it does not
// evaluate, a unit vector with its fallback when it has no direction, and the centre-line name test.
#pragma once

#include "formula/ScriptEngine.h"
#include "mfc/CString.h"

// The number of the expression, or the fallback when the text does not evaluate.
inline double EvaluateDouble(const SymbolMap& symbols, const CString& text, double fallback)
{
    double value = 0.0;
    return ScriptEngine::GetDoubleFromString(symbols, text, value) ? value : fallback;
}

// The vector of the expression, normalised; the fallback when it does not evaluate to a direction.
inline AcGeVector3d EvaluateUnitVector(const SymbolMap& symbols, const CString& text,
                                       const AcGeVector3d& fallback)
{
    AcGeVector3d vector;
    ScriptEngine::GetVectorFromString(symbols, text, vector);
    if (vector.isZeroLength())
        return fallback;
    return vector.normal();
}

// Geometries whose name holds this are centre lines (a display key of the drawing settings).
inline bool IsCenterLines(const CString& name)
{
    return name.Find(L"CenterLines") >= 0;
}
