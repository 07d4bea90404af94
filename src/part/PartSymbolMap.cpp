// ScriptEngine::FillSymbolMap: the half that reads the part (its area, elevations and parameters), handed to
// the formula engine's part-independent steps.
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "part/TKVREntity.h"

// Area elevation, top and bottom elevations and the insulation inputs come from the drawing settings and the
// part's elevation queries; while those are not reachable they keep their zero defaults, so every elevation
// symbol is 0.
void ScriptEngine::FillSymbolMap(const TKVREntity* part, SymbolMap& symbols, int unitSystem)
{
    if (part == nullptr)
    {
        symbols.RemoveAll();
        return;
    }
    SymbolTableInputs inputs;
    inputs.partUnitSystem = part->GetUnitSystem();
    inputs.parameters = part->Parameters().asArrayPtr();
    inputs.parameterCount = part->Parameters().length();
    FillSymbolMap(inputs, symbols, unitSystem);
}
