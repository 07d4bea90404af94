// Parameter: filing of all stored versions, value setting with limits, and equation evaluation.
#include "part/Parameter.h"

#include "formula/ScriptEngine.h"
#include "frame/DwgFilingHelpers.h"
#include "part/QuoteText.h"
#include "part/TKVREntity.h"

#include <cwchar>

// Keeps each value as text, whatever its type, and converts on the way in and out. Both setters
// pass the batch lock check and end in StoreValue, which drops the owner's cached symbols so that
// later formulas see the new value. EvaluateEquation reads those symbols and stores through the
// same setters, so a computed value obeys the same lock, and a computed number the same limits.
// Filing writes the current version and converts older records while reading them.
const Adesk::UInt16 Parameter::m_ui16Version = 8;

namespace
{
// Gives the display modes of records before version 6 the words stored now. Any number other than
// 1 or 2 becomes Hide.
CString DisplayTypeText(Adesk::UInt8 type)
{
    if (type == Parameter::kEdit)
        return L"Edit";
    if (type == Parameter::kView)
        return L"View";
    return L"Hide";
}

// Decides whether EvaluateEquation computes a number, with limits and formatting, or a text.
bool IsNumericType(int type)
{
    switch (type)
    {
    case 1:
    case 2:
    case 3:
    case 4:
    case 26:
    case 27:
        return true;
    default:
        return false;
    }
}

// Types whose value is a catalogue record id; values filed before version 8 were plain numbers.
bool IsCatalogueReferenceType(int type)
{
    switch (type)
    {
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
    case 15:
    case 16:
    case 20:
    case 21:
    case 22:
    case 25:
    case 36:
        return true;
    default:
        return false;
    }
}

} // namespace

Acad::ErrorStatus Parameter::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    // The type is filed as one byte, so its values have to stay within 0 to 255.
    WriteDwgUInt8(filer, m_eType);
    WriteDwgString(filer, m_sName);
    WriteDwgString(filer, m_sSymbol);
    WriteDwgString(filer, m_sValue);
    WriteDwgBool(filer, m_bFlag1);
    WriteDwgBool(filer, m_bFlag2);
    WriteDwgBool(filer, m_bFlag3);
    WriteDwgBool(filer, m_bAffectsItemNumber);
    WriteDwgString(filer, m_sEquation);
    WriteDwgString(filer, m_sMinimum);
    WriteDwgString(filer, m_sMaximum);
    WriteDwgBool(filer, m_bFlag5);
    WriteDwgStringArray(filer, m_saTexts);
    WriteDwgString(filer, m_sCreate);
    WriteDwgString(filer, m_sModify);
    WriteDwgUInt8(filer, m_iUpdateMode);
    return filer->filerStatus();
}

Acad::ErrorStatus Parameter::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version);
    if (es != Acad::eOk)
        return es;
    ReadDwgUInt8(filer, m_eType);
    ReadDwgString(filer, m_sName);
    ReadDwgString(filer, m_sSymbol);
    ReadDwgString(filer, m_sValue);
    // These records hold the two display modes as bytes right after the value. They have to be
    // consumed here, or every later field would be read from the wrong position. Bytes 2 and 1
    // become Edit and View.
    if (version < 6)
    {
        Adesk::UInt8 create = 0;
        Adesk::UInt8 modify = 0;
        ReadDwgUInt8(filer, create);
        ReadDwgUInt8(filer, modify);
        m_sCreate = DisplayTypeText(create);
        m_sModify = DisplayTypeText(modify);
    }
    ReadDwgBool(filer, m_bFlag1);
    ReadDwgBool(filer, m_bFlag2);
    ReadDwgBool(filer, m_bFlag3);
    // From here on each group is read only if the record's version has it; otherwise the members
    // keep the values they had.
    if (version >= 2)
        ReadDwgBool(filer, m_bAffectsItemNumber);
    if (version >= 3)
        ReadDwgString(filer, m_sEquation);
    if (version >= 4)
    {
        ReadDwgString(filer, m_sMinimum);
        ReadDwgString(filer, m_sMaximum);
    }
    if (version >= 5)
    {
        ReadDwgBool(filer, m_bFlag5);
        ReadDwgStringArray(filer, m_saTexts);
    }
    if (version >= 6)
    {
        ReadDwgString(filer, m_sCreate);
        ReadDwgString(filer, m_sModify);
    }
    if (version >= 7)
        ReadDwgUInt8(filer, m_iUpdateMode);
    // The conversion needs both the type and the value, so it follows the reads.
    if (version < 8)
        Audit40ParameterValue();
    return filer->filerStatus();
}

void Parameter::Audit40ParameterValue()
{
    // Assigns the value directly, without StoreValue's write check and cache reset, because it is
    // part of reading the record.
    if (IsCatalogueReferenceType(m_eType))
        m_sValue = NumericIdToGuidString(m_sValue);
}

// The lock stops only parameters that affect the item number, and only while the owner is locked.
// Force, or having no owner, gets past it. The setters then return silently with the old value in
// place.
bool Parameter::RefusedByBatchLock(bool force) const
{
    return m_bAffectsItemNumber && !force && m_pEntity != nullptr && m_pEntity->IsLockedForBatch();
}

void Parameter::StoreValue(const CString& text)
{
    if (m_pEntity != nullptr)
    {
        // Comes before the change, so that undo recording can still capture the old value.
        m_pEntity->assertWriteEnabled();
        // A symbol map reference obtained earlier should be treated as stale after this; fetch it
        // again before evaluating anything else.
        m_pEntity->ResetParameterValueMapCache();
    }
    m_sValue = text;
}

void Parameter::SetValue(const double& value, bool force)
{
    if (RefusedByBatchLock(force))
        return;
    double clamped = value;
    // Limits are expressions over the owner's symbols, so a parameter without an owner is not
    // clamped.
    if (m_pEntity != nullptr && (!m_sMinimum.IsEmpty() || !m_sMaximum.IsEmpty()))
    {
        const SymbolMap& symbols = m_pEntity->GetParameterValueMap(false);
        double limit = 0.0;
        // A limit that does not evaluate is ignored. The maximum is applied second and wins if the
        // two cross: with minimum 10 and maximum 5, a value of 7 becomes 10 and then 5.
        if (!m_sMinimum.IsEmpty() && ScriptEngine::GetDoubleFromString(symbols, m_sMinimum, limit) &&
            clamped < limit)
            clamped = limit;
        if (!m_sMaximum.IsEmpty() && ScriptEngine::GetDoubleFromString(symbols, m_sMaximum, limit) &&
            clamped > limit)
            clamped = limit;
    }
    StoreValue(FormatValue(clamped));
}

void Parameter::SetValue(const CString& text, bool force)
{
    if (RefusedByBatchLock(force))
        return;
    StoreValue(text);
}

CString Parameter::ValueAsString() const
{
    // FormatValue turns a tiny negative number such as -0.0000001 into -0, which is shown here as
    // 0. Untyped text is returned as it was entered.
    if (m_eType != kUntypedText && m_sValue == L"-0")
        return L"0";
    return m_sValue;
}

double Parameter::ValueAsDouble() const
{
    // Reads the leading number and ignores the rest: 12 in gives 12, and text without a leading
    // number gives 0.
    return std::wcstod(m_sValue.GetString(), nullptr);
}

CString Parameter::FormatValue(const double& value)
{
    CString text;
    text.Format(L"%.6lf", value);
    // Strips from the right and stops once the decimal point is gone, which protects the zeros of
    // whole numbers: 2.500000 becomes 2.5, and 100.000000 becomes 100 and not 1.
    while (!text.IsEmpty())
    {
        const wchar_t last = text[text.GetLength() - 1];
        if (last != L'0' && last != L'.')
            break;
        text = text.Left(text.GetLength() - 1);
        if (last == L'.')
            break;
    }
    return text;
}

bool Parameter::IsNumeric() const
{
    return IsNumericType(m_eType);
}

void Parameter::EvaluateEquation()
{
    if (m_sEquation.IsEmpty() || m_pEntity == nullptr)
        return;
    const SymbolMap& symbols = m_pEntity->GetParameterValueMap(false);
    if (IsNumeric())
    {
        double value = 0.0;
        // If the equation fails, the current value is kept, but it still passes through SetValue
        // and so is clamped and formatted again.
        if (!ScriptEngine::GetDoubleFromString(symbols, m_sEquation, value))
            value = ValueAsDouble();
        SetValue(value, false);
        return;
    }
    // These texts use the complex string evaluation, and the result is stored as returned. Other
    // texts take the simple evaluation below and lose their enclosing quotes.
    if (m_sSymbol == L"IN" || m_sName == L"BOM Report Description" || m_sEquation.Left(1) == L"{")
    {
        const CString text = ScriptEngine::GetComplexStringFromString(
            symbols, m_sEquation, false, ScriptEngine::kInchPrecisionWhole, ScriptEngine::kInchPrecisionWhole,
            false);
        SetValue(text, false);
        return;
    }
    SetValue(StripEnclosingQuotes(ScriptEngine::GetSimpleStringFromString(symbols, m_sEquation)), false);
}
