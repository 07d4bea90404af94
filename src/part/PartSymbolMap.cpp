// ScriptEngine::FillSymbolMap: the half that reads the part (its area, elevations and parameters).
#include "formula/ScriptEngine.h"
#include "part/Parameter.h"
#include "part/TKVREntity.h"

// Area elevation, top and bottom elevations and duct-wrap thickness come from the drawing settings and the
// part's elevation queries; while those are not reachable they count as 0, so every elevation symbol is 0.
void ScriptEngine::FillSymbolMap(const TKVREntity* part, SymbolMap& symbols, int unitSystem)
{
    symbols.RemoveAll();
    if (part == nullptr)
        return;
    const double areaElevation = 0.0;
    const double top = 0.0;
    const double bottom = 0.0;
    const double secondTop = 0.0;
    const double secondBottom = 0.0;
    SetElevationSymbols(symbols, top, bottom, secondTop, secondBottom, areaElevation, unitSystem);
    const double factor = UnitConversionFactor(part->GetUnitSystem(), unitSystem);
    for (const Parameter* parameter : part->Parameters())
    {
        if (parameter == nullptr || parameter->m_sSymbol.IsEmpty())
            continue;
        SetParameterSymbol(symbols, parameter->m_sSymbol, parameter->ValueAsString(),
                           parameter->m_eType == Parameter::kLength, factor, unitSystem);
    }
}
