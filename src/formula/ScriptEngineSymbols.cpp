// The part-independent steps of filling a part's symbol table: unit conversion, length texts, elevation
// symbols and parameter symbols.
#include "formula/ScriptEngine.h"

#include <cwchar>

namespace
{
constexpr int kMillimetres = 1;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kInchesPerMillimetre = 0.03937007874015748;
} // namespace

double ScriptEngine::UnitConversionFactor(int partUnitSystem, int unitSystem)
{
    if (partUnitSystem == unitSystem)
        return 1.0;
    if (partUnitSystem == 0 && unitSystem == kMillimetres)
        return kMillimetresPerInch;
    if (partUnitSystem == kMillimetres && unitSystem == 0)
        return kInchesPerMillimetre;
    return 1.0;
}

CString ScriptEngine::FormatLengthText(double value, int unitSystem)
{
    CString text;
    text.Format(unitSystem == kMillimetres ? L"%.0lf" : L"%.3lf", value);
    return text;
}

void ScriptEngine::SetElevationSymbols(SymbolMap& symbols, double top, double bottom, double secondTop,
                                       double secondBottom, double areaElevation, int unitSystem)
{
    const struct
    {
        const wchar_t* name;
        double value;
    } elevations[] = {
        {L"TE", top - areaElevation},
        {L"CE", (top + bottom - 2.0 * areaElevation) / 2.0},
        {L"BE", bottom - areaElevation},
        {L"TE2", secondTop - areaElevation},
        {L"CE2", (secondTop + secondBottom - 2.0 * areaElevation) / 2.0},
        {L"BE2", secondBottom - areaElevation},
    };
    for (const auto& elevation : elevations)
        symbols.SetAt(elevation.name, Symbol(FormatLengthText(elevation.value, unitSystem), elevation.value));
}

void ScriptEngine::SetParameterSymbol(SymbolMap& symbols, const CString& symbol, const CString& valueText,
                                      bool isLength, double factor, int unitSystem)
{
    if (symbol.IsEmpty())
        return;
    double value = std::wcstod(valueText.GetString(), nullptr);
    if (!isLength)
    {
        symbols.SetAt(symbol, Symbol(valueText, value));
        return;
    }
    value *= factor;
    symbols.SetAt(symbol, Symbol(FormatLengthText(value, unitSystem), value));
}
