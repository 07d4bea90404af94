// Parameter: values, clamping, equations, display types and filing of a part parameter.
#include "formula/Parameter.h"

#include "formula/Evaluator.h"
#include "formula/QuoteText.h"
#include "formula/ScriptEngine.h"
#include "formula/SolvedEquation.h"
#include "frame/DwgFilingHelpers.h"

#include <cwchar>

// Keeps the value as text: a number is clamped and formatted on its way in and parsed again on its
// way out. An equation is evaluated against a symbol table and its result goes through the same
// setters as a direct assignment, so the batch lock applies to it and the owning part is told of
// the change. Reading a filed record follows its version and upgrades older values last, once the
// type and the value are both known.
const Adesk::UInt16 Parameter::m_ui16Version = 8;

namespace
{
// Set while a display formula's reduced text is mapped, so that a formula yielding a formula maps to Hide.
bool g_bFormattingDisplayType = false;

const wchar_t* const kBomDescriptionName = L"BOM Report Description";
} // namespace

bool Parameter::IsNumericType(int type)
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

// The types whose older filed value Audit40ParameterValue converts from a numeric id. The area
// reference (24) is left out because it has an upgrade of its own.
bool Parameter::IsCatalogueReferenceType(int type)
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

bool Parameter::IsNumeric() const
{
    return IsNumericType(m_eType);
}

void Parameter::SetValue(const double& value, bool force)
{
    // EvaluateEquation passes force as false, so during a batch lock a recomputed value is dropped
    // and the old one stays.
    if (m_bAffectsItemNumber && !force && OwnerLockedForBatch())
        return;
    double clamped = value;
    // Limits are expressions over the owner's symbols, so without an owner the value is stored
    // unclamped; with both limits empty the symbol table is not asked for.
    if (m_pEntity && (!m_sMinimum.IsEmpty() || !m_sMaximum.IsEmpty()))
    {
        if (const SymbolMap* symbols = OwnerSymbols())
            clamped = ClampToLimits(value, m_sMinimum, m_sMaximum, *symbols);
    }
    m_sValue = FormatValue(clamped);
    OwnerChanged();
}

double Parameter::ClampToLimits(double value, const CString& minimum, const CString& maximum,
                                const SymbolMap& symbols)
{
    double limit = 0.0;
    // The maximum is applied last and wins when the limits cross: 5 with minimum 10 and maximum 8
    // becomes 10, then 8.
    if (!minimum.IsEmpty() && ScriptEngine::GetDoubleFromString(symbols, minimum, limit) && value < limit)
        value = limit;
    if (!maximum.IsEmpty() && ScriptEngine::GetDoubleFromString(symbols, maximum, limit) && value > limit)
        value = limit;
    return value;
}

void Parameter::SetValue(const CString& text, bool force)
{
    if (m_bAffectsItemNumber && !force && OwnerLockedForBatch())
        return;
    // Minimum and maximum are not applied here, whatever the type.
    m_sValue = text;
    OwnerChanged();
}

CString Parameter::ValueAsString() const
{
    // FormatValue turns a tiny negative such as -0.0000001 into "-0"; untyped text keeps those
    // characters as they were stored.
    if (m_eType != kUntypedText && m_sValue == L"-0")
        return L"0";
    return m_sValue;
}

double Parameter::ValueAsDouble() const
{
    // Parsing stops at the first character that does not fit: "12abc" gives 12 and "3/4" gives 3.
    return std::wcstod(m_sValue.GetString(), nullptr);
}

CString Parameter::FormatValue(const double& value)
{
    CString text;
    text.Format(L"%.6lf", value);
    // 2.500000 loses five zeros and stops at the 5. 100.000000 loses six zeros and then the point,
    // and the break there keeps the zeros of 100 from being removed too.
    while (!text.IsEmpty())
    {
        const wchar_t last = text[text.GetLength() - 1];
        if (last != L'0' && last != L'.')
            break;
        text.Truncate(text.GetLength() - 1);
        if (last == L'.')
            break;
    }
    return text;
}

bool Parameter::IsNumber(const CString& text)
{
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const wchar_t ch = text[i];
        if (!((ch >= L'0' && ch <= L'9') || ch == L'.'))
            return false;
    }
    return true;
}

void Parameter::EvaluateEquation()
{
    if (m_sEquation.IsEmpty() || !m_pEntity)
        return;
    if (const SymbolMap* symbols = OwnerSymbols())
        EvaluateEquation(*symbols);
}

// The numeric branch is clamped by SetValue against the owner's table, even when the caller passes
// another one here.
void Parameter::EvaluateEquation(const SymbolMap& symbols)
{
    if (m_sEquation.IsEmpty())
        return;
    if (IsNumeric())
    {
        double value = 0.0;
        // A formula that fails keeps the current number, which is still clamped again and
        // reformatted by SetValue.
        if (!ScriptEngine::GetDoubleFromString(symbols, m_sEquation, value))
            value = ValueAsDouble();
        SetValue(value, false);
        return;
    }
    if (m_sSymbol == L"IN" || m_sName == kBomDescriptionName || m_sEquation.Find(L'{') == 0)
    {
        const ScriptEngine::InchPrecision precision =
            m_sName == kBomDescriptionName ? ScriptEngine::GetInchPrecisionFromInt(BomDescriptionPrecision())
                                           : ScriptEngine::kInchPrecisionWhole;
        SetValue(ScriptEngine::GetComplexStringFromString(symbols, m_sEquation, false, precision, precision,
                                                          false),
                 false);
        return;
    }
    SetValue(StripEnclosingQuotes(ScriptEngine::GetSimpleStringFromString(symbols, m_sEquation)), false);
}

Parameter::DisplayType Parameter::FormatDisplayType(const CString& text) const
{
    const bool formula = !text.IsEmpty() && text[0] == L'[';
    return FormatDisplayType(text, formula && m_pEntity ? OwnerSymbols() : nullptr);
}

Parameter::DisplayType Parameter::FormatDisplayType(const CString& text, const SymbolMap* symbols)
{
    if (text == L"Edit")
        return kEdit;
    if (text == L"View")
        return kView;
    if (text.IsEmpty() || text[0] != L'[' || g_bFormattingDisplayType || !symbols)
        return kHide;
    const CString reduced = ScriptEngine::GetSimpleStringFromString(*symbols, text);
    // Raised only after the reduction; it limits the recursion to one level, so a formula that
    // yields itself cannot loop.
    g_bFormattingDisplayType = true;
    const DisplayType type = FormatDisplayType(reduced, symbols);
    g_bFormattingDisplayType = false;
    return type;
}

CString Parameter::UnformatDisplayType(const DisplayType& type)
{
    if (type == kEdit)
        return L"Edit";
    if (type == kView)
        return L"View";
    return L"Hide";
}

void Parameter::SolvedEquationCacheSetState(bool on)
{
    Evaluator::UseSolvedEquationCache = on;
    if (!on)
        SolvedEquation::ClearSolvedEquationCache();
}

int Parameter::SolvedEquationCacheSize()
{
    return SolvedEquation::GetSolvedEquationCount();
}

// The order and widths here must match what DwgInFields reads for version 8. A new field needs a
// higher m_ui16Version and a version test on the reading side, or older records would be read out
// of step.
Acad::ErrorStatus Parameter::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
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
    if (version < 6)
    {
        // Display modes were filed as numbers; anything unknown reads as Hide.
        Adesk::UInt8 create = 0, modify = 0;
        ReadDwgUInt8(filer, create);
        ReadDwgUInt8(filer, modify);
        m_sCreate = UnformatDisplayType(static_cast<DisplayType>(create));
        m_sModify = UnformatDisplayType(static_cast<DisplayType>(modify));
    }
    ReadDwgBool(filer, m_bFlag1);
    ReadDwgBool(filer, m_bFlag2);
    ReadDwgBool(filer, m_bFlag3);
    // This test and those below skip fields the record predates, which keep the values the object
    // already had: a version 2 record ends with this flag.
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
    // Version 8 records already hold identifier texts, so converting them again would treat an
    // identifier as a numeric id.
    if (version < 8)
        Audit40ParameterValue();
    return filer->filerStatus();
}

void Parameter::Audit40ParameterValue()
{
    if (IsCatalogueReferenceType(m_eType))
        m_sValue = NumericIdToGuidString(m_sValue);
    else if (m_eType == kAreaReference && m_sValue.IsEmpty())
        m_sValue = DefaultBimID();
}
