// ScriptEngine::FillSymbolMap: the half that reads the part (its area, elevations and insulation), handed to
// the formula engine's part-independent steps.
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "settings/AreaDetails.h"
#include "document/DocData.h"
#include "frame/ICallbackARX.h"
#include "settings/InsulationDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "part/TKVREntity.h"

namespace
{
// While the product places a pipe run the parts' elevations are not measured: they count as 0.
const wchar_t kPlacePipeRunCommand[] = L"TKVRPLACEPIPERUN";
} // namespace

// The area and insulation records are looked up in the working drawing's settings; without them the area
// elevation and the record thickness are 0. The part's elevations, its area's and the record's thickness are
// in the drawing's unit system (the part's own without drawing settings).
void ScriptEngine::FillSymbolMap(const TKVREntity* part, SymbolMap& symbols, int unitSystem)
{
    if (part == nullptr)
    {
        symbols.RemoveAll();
        return;
    }
    SymbolTableInputs inputs;
    inputs.partUnitSystem = part->GetUnitSystem();
    inputs.drawingUnitSystem = part->DrawingUnitSystem();
    inputs.parameters = part->Parameters().asArrayPtr();
    inputs.parameterCount = part->Parameters().length();
    TKVRDrawingSettings* settings = DocData::GetDocData(nullptr)->GetDrawingSettings();
    const Parameter* area = part->GetParameterNamed(L"Area");
    if (area != nullptr && area->m_eType == Parameter::kAreaReference && settings != nullptr)
        if (const AreaDetails* details = settings->GetAreaDetails(area->ValueAsString(), false))
            inputs.areaElevation = details->m_dElevation;
    ICallbackARX* callback = TKVREntity::GetCallbackARX();
    if (callback == nullptr || callback->GetActiveCommandName().Find(kPlacePipeRunCommand) < 0)
        part->GetTopAndBottomElevs(inputs.top, inputs.bottom, inputs.secondTop, inputs.secondBottom, false);
    inputs.wrapInPartElevations = settings != nullptr && settings->m_bWrapInPartElevations;
    inputs.wrapThickness = part->GetParameterNamed(L"Wrap Thickness");
    inputs.wrap = part->GetParameterNamed(L"Wrap");
    inputs.fireStopping = part->GetParameterNamed(L"Fire Stopping");
    if (inputs.wrap != nullptr && !inputs.wrap->m_sValue.IsEmpty() && settings != nullptr)
        if (const InsulationDetails* insulation = settings->FindInsulationByName(inputs.wrap->m_sValue))
            inputs.wrapRecordThickness = insulation->m_dThickness;
    FillSymbolMap(inputs, symbols, unitSystem);
}
