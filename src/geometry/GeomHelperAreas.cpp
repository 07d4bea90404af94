// GeomHelper's part measurements: the thickness of the wrap around a part, which grows a duct's size where
// a hanger goes around it.
#include "geometry/GeomHelper.h"

#include "formula/Parameter.h"
#include "document/DocData.h"
#include "settings/InsulationDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "part/TKVREntity.h"

namespace
{
constexpr const wchar_t* kWrapParameter = L"Wrap";
} // namespace

double GeomHelper::DuctWrapThickness(const TKVREntity* part)
{
    if (part == nullptr)
        return 0.0;
    const Parameter* wrap = part->GetParameterNamed(kWrapParameter);
    if (wrap == nullptr)
        return 0.0;
    const CString name = wrap->ValueAsString();
    if (name.IsEmpty())
        return 0.0;
    if (wrap->m_eType == Parameter::kLength)
        return wrap->ValueAsDouble();
    TKVRDrawingSettings* settings = DocData::GetDocData(part->database())->GetDrawingSettings(false);
    const InsulationDetails* record =
        settings == nullptr ? nullptr : settings->GetInsulationDetails(name, false);
    if (record == nullptr || !record->m_bThicknessCounted)
        return 0.0;
    return record->m_dThickness;
}
