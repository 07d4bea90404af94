// Grip: evaluation of the driven parameter, moving it, and the filed record (versions 1 to 3).
#include "part/Grip.h"

#include "formula/ScriptEngine.h"
#include "frame/DwgFilingHelpers.h"
#include "frame/ICallbackARX.h"
#include "part/Parameter.h"
#include "part/TKVREntity.h"

// Places and moves a grip through expressions kept as text. Evaluate resolves the parameter name,
// base point and direction against the owner's symbols, and both GetGripPoint and MoveGripPoint
// start from its result, in part-local coordinates. A move sets the parameter, updates its
// dependents, shifts the part if asked and notifies the callback last. The owner pointer is
// neither filed nor copied by CopyDataFrom, so it has to be set separately.
const Adesk::UInt16 Grip::m_ui16Version = 3;

Acad::ErrorStatus Grip::DwgOutFields(AcDbDwgFiler* filer) const
{
    // The order of writes is the record format and has to match DwgInFields; the leading version
    // tells the reader which fields follow.
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_sLabel);
    WriteDwgString(filer, m_sParameterName);
    WriteDwgString(filer, m_sBasePoint);
    WriteDwgString(filer, m_sDirection);
    WriteDwgString(filer, m_sConnectorName);
    WriteDwgBool(filer, m_bMoveOrigin);
    return filer->filerStatus();
}

Acad::ErrorStatus Grip::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version);
    if (es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_sLabel);
    ReadDwgString(filer, m_sParameterName);
    ReadDwgString(filer, m_sBasePoint);
    ReadDwgString(filer, m_sDirection);
    // A version 1 record ends with the direction, version 2 adds the connector name and version 3
    // the move-origin flag. A field the record lacks keeps the value the grip already has.
    if (version > 1)
        ReadDwgString(filer, m_sConnectorName);
    if (version > 2)
        ReadDwgBool(filer, m_bMoveOrigin);
    return filer->filerStatus();
}

Parameter* Grip::Evaluate(AcGePoint3d& base, AcGeVector3d& direction) const
{
    // Set before any return, so the caller has a defined point and direction even when the result
    // is null.
    base = AcGePoint3d::kOrigin;
    direction = AcGeVector3d::kXAxis;
    if (m_pEntity == nullptr || m_sParameterName.IsEmpty() || m_sBasePoint.IsEmpty() ||
        m_sDirection.IsEmpty())
        return nullptr;
    const SymbolMap& symbols = m_pEntity->GetParameterValueMap(false);
    // The name is resolved through the symbols like the base and direction, not taken literally,
    // and may come out empty.
    const CString name = ScriptEngine::GetSimpleStringFromString(symbols, m_sParameterName);
    ScriptEngine::GetPointFromString(symbols, m_sBasePoint, base);
    ScriptEngine::GetVectorFromString(symbols, m_sDirection, direction);
    // Unit length makes the parameter's value a distance along the grip line, and the dot product
    // in MoveGripPoint a length.
    direction.normalize();
    return name.IsEmpty() ? nullptr : m_pEntity->GetParameterNamed(name);
}

AcGePoint3d Grip::GetGripPoint()
{
    AcGePoint3d base;
    AcGeVector3d direction;
    const Parameter* parameter = Evaluate(base, direction);
    if (parameter == nullptr)
        return AcGePoint3d::kOrigin;
    if (m_bMoveOrigin)
        return base;
    // With base 0 0 0, direction 2 0 0 and value 5, the direction becomes 1 0 0 and the grip sits
    // at 5 0 0.
    return base + direction * parameter->ValueAsDouble();
}

void Grip::MoveGripPoint(const AcGeVector3d& offset)
{
    AcGePoint3d base;
    AcGeVector3d direction;
    Parameter* parameter = Evaluate(base, direction);
    if (parameter == nullptr)
        return;
    const double before = parameter->ValueAsDouble();
    // Only the part of the offset along the direction counts: value 10, direction 1 0 0 and offset
    // 3 4 0 ask for 13. SetValue may clamp that, or refuse it under a batch lock.
    parameter->SetValue(before + direction.dotProduct(offset), false);
    if (!parameter->m_sSymbol.IsEmpty())
        m_pEntity->UpdateParametersReferencing(parameter->m_sSymbol, false);
    if (m_bMoveOrigin)
    {
        // Measured from the stored value and not from the offset, so the part moves only as far as
        // the parameter really changed: if a maximum of 12 cuts 13 down, the part moves by 2.
        AcGeVector3d moved = direction * (parameter->ValueAsDouble() - before);
        // The direction is part-local but transformBy on the part works in world coordinates. A
        // vector takes no translation from the matrix.
        moved.transformBy(m_pEntity->WcsXform());
        m_pEntity->transformBy(AcGeMatrix3d::translation(moved));
    }
    ICallbackARX* callback = TKVREntity::GetCallbackARX();
    // A part that is not in a database, such as a temporary copy, has a null id and is not
    // reported.
    if (callback != nullptr && !m_pEntity->objectId().isNull())
        callback->ParameterChangedByGrip(m_pEntity, parameter->m_sSymbol);
}

void Grip::CopyDataFrom(const Grip& other)
{
    m_sLabel = other.m_sLabel;
    m_sParameterName = other.m_sParameterName;
    m_sBasePoint = other.m_sBasePoint;
    m_sDirection = other.m_sDirection;
    m_bMoveOrigin = other.m_bMoveOrigin;
    m_sConnectorName = other.m_sConnectorName;
}

// Compares the texts exactly and not what they evaluate to, so directions 1 0 0 and 2 0 0 differ
// although both normalize to the same vector.
bool Grip::DataMatches(const Grip& other) const
{
    return m_sLabel == other.m_sLabel && m_sParameterName == other.m_sParameterName &&
           m_sBasePoint == other.m_sBasePoint && m_sDirection == other.m_sDirection &&
           m_bMoveOrigin == other.m_bMoveOrigin && m_sConnectorName == other.m_sConnectorName;
}
