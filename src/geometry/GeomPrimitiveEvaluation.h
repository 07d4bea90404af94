// Evaluation helpers shared by the simple primitives: an expression with its fallback when it does not
// evaluate, a unit vector with its fallback when it has no direction, the circle data of arcs and circles,
// and the name and draw-type tests.
#pragma once

#include "formula/ScriptEngine.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"
#include "mfc/CString.h"
#include "part/TKVREntity.h"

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

// The coordinate system at the origin expression with the X and Z axis expressions, each normalised (not made
// perpendicular to each other), and Y = Z x X normalised: the placement of extrusions and trusses.
inline AcGeMatrix3d EvaluatePlacement(const SymbolMap& symbols, const CString& origin, const CString& xAxis,
                                      const CString& zAxis)
{
    AcGePoint3d at;
    ScriptEngine::GetPointFromString(symbols, origin, at);
    AcGeVector3d x;
    AcGeVector3d z;
    ScriptEngine::GetVectorFromString(symbols, xAxis, x);
    ScriptEngine::GetVectorFromString(symbols, zAxis, z);
    x.normalize(AcGeContext::gTol);
    z.normalize(AcGeContext::gTol);
    AcGeMatrix3d placement;
    placement.setCoordSystem(at, x, z.crossProduct(x).normal(AcGeContext::gTol), z);
    return placement;
}

// Geometries whose name holds this are centre lines (a display key of the drawing settings).
inline bool IsCenterLines(const CString& name)
{
    return name.Find(L"CenterLines") >= 0;
}

// Centre, unit normal and radius of an arc or a circle (fallbacks: origin, +Z, 1).
struct CircleData
{
    AcGePoint3d center;
    AcGeVector3d normal;
    double radius = 1.0;
};

inline CircleData EvaluateCircleData(const SymbolMap& symbols, const CString& center, const CString& normal,
                                     const CString& radius)
{
    CircleData data;
    ScriptEngine::GetPointFromString(symbols, center, data.center);
    data.normal = EvaluateUnitVector(symbols, normal, AcGeVector3d::kZAxis);
    data.radius = EvaluateDouble(symbols, radius, 1.0);
    return data;
}

// The body is drawn by a full draw and by a body-only draw, not with the line extras alone.
inline bool DrawsBody(TKVREntity::DrawType drawType)
{
    return drawType == TKVREntity::kDrawAll || drawType == TKVREntity::kDrawBody;
}

// Line extras (vanes, centre lines) are drawn by a full draw and by the line-extras draw, not by a body-only
// draw.
inline bool DrawsLineExtras(TKVREntity::DrawType drawType)
{
    return drawType == TKVREntity::kDrawAll || drawType == TKVREntity::kDrawLineExtras;
}
