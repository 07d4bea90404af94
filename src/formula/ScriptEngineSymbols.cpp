// The part-independent steps of filling a part's symbol table: unit conversion, length texts, elevation
// symbols and parameter symbols.
#include "formula/ScriptEngine.h"

#include "formula/Parameter.h"

#include <cwchar>

namespace
{
// Builds a symbol table from gathered inputs: elevations first, then parameters. Elevations arrive
// in the drawing's units and parameters in the part's, so FillSymbolMap converts each group by its
// own factor before anything is written in the requested system. The two setters store a text and
// a number for each symbol; for lengths the text is rounded and the number is not. Because
// parameters come second, one whose symbol is "TE" replaces the elevation of that name.
constexpr int kMillimetres = 1;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kInchesPerMillimetre = 0.03937007874015748;
} // namespace

double ScriptEngine::UnitConversionFactor(int partUnitSystem, int unitSystem)
{
    // Equal codes give 1 before any code is interpreted, and so does a pair with an unknown code,
    // leaving the value as it is.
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
    // In millimetres 304.8 becomes "305"; in inches 12.3456 becomes "12.346". Any code other than
    // millimetres takes the three decimals.
    text.Format(unitSystem == kMillimetres ? L"%.0lf" : L"%.3lf", value);
    return text;
}

// Expects all elevations already in unitSystem, which here only selects the text format. With top
// 120, bottom 100 and area 50, TE is 70, BE is 50 and the centre CE is (220 - 100) / 2 = 60.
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
        // Not a length: the text is kept unchanged and factor is not applied. The number is the
        // leading one of the text, 0 when it has none.
        symbols.SetAt(symbol, Symbol(valueText, value));
        return;
    }
    value *= factor;
    // A length of "2" taken from inches to millimetres is stored as the text "51" with the number
    // 50.8.
    symbols.SetAt(symbol, Symbol(FormatLengthText(value, unitSystem), value));
}

void ScriptEngine::FillSymbolMap(const SymbolTableInputs& inputs, SymbolMap& symbols, int unitSystem)
{
    symbols.RemoveAll();
    double top = inputs.top;
    double bottom = inputs.bottom;
    double secondTop = inputs.secondTop;
    double secondBottom = inputs.secondBottom;
    if (inputs.wrapInPartElevations)
    {
        // The elevations are the drawing's: the part's own thicknesses are taken into its units.
        const double partToDrawing = UnitConversionFactor(inputs.partUnitSystem, inputs.drawingUnitSystem);
        const bool wrapped = inputs.wrap && !inputs.wrap->m_sValue.IsEmpty();
        // The first source present decides, even if its value is 0: the thickness parameter, then
        // the record named by the wrap, then fire stopping. The record's thickness is already in
        // the drawing's units and so is not converted.
        double thickness = 0.0;
        if (inputs.wrapThickness)
            thickness = inputs.wrapThickness->ValueAsDouble() * partToDrawing;
        else if (wrapped)
            thickness = inputs.wrapRecordThickness;
        else if (inputs.fireStopping)
            thickness = inputs.fireStopping->ValueAsDouble() * partToDrawing;
        // A thickness parameter alone changes nothing; a non-empty wrap or a fire stopping
        // parameter must be there too. Top and bottom move apart by the same amount, so the
        // centres stay: 100 and 90 with thickness 2 become 102 and 88, centre 95.
        if ((wrapped || inputs.fireStopping) && thickness > 0.0)
        {
            top += thickness;
            secondTop += thickness;
            bottom -= thickness;
            secondBottom -= thickness;
        }
    }
    // Written in the requested unit system, as the parameters' lengths are.
    const double drawingToRequested = UnitConversionFactor(inputs.drawingUnitSystem, unitSystem);
    SetElevationSymbols(symbols, top * drawingToRequested, bottom * drawingToRequested,
                        secondTop * drawingToRequested, secondBottom * drawingToRequested,
                        inputs.areaElevation * drawingToRequested, unitSystem);

    // Taken from the part's unit system, not the drawing's as for the elevations above; the two
    // factors differ when part and drawing use different units.
    const double factor = UnitConversionFactor(inputs.partUnitSystem, unitSystem);
    for (int i = 0; i < inputs.parameterCount; ++i)
    {
        // Null entries are skipped here, and parameters without a symbol name are skipped in
        // SetParameterSymbol.
        const Parameter* parameter = inputs.parameters[i];
        if (!parameter)
            continue;
        SetParameterSymbol(symbols, parameter->m_sSymbol, parameter->ValueAsString(),
                           parameter->m_eType == Parameter::kLength, factor, unitSystem);
    }
}
