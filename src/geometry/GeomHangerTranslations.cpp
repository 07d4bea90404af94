// GeomHanger: taking over the rod translations a host part offers when the hanger is placed on it.
#include "formula/ScriptEngine.h"
#include "frame/FiniteEntries.h"
#include "geometry/GeomHanger.h"
#include "part/TKVREntity.h"

namespace
{
// A lower attachment of this kind wraps the whole run and hangs from one rod.
const wchar_t kFullBand[] = L"FullBand";
} // namespace

void GeomHanger::SetHangerTranslations(AcArray<AcGeVector3d> translations, const AcDbObjectId& hostPart)
{
    // A rod translation with an infinite or NaN entry is refused: the hanger keeps the rods it has.
    for (const AcGeVector3d& translation : translations)
        if (!IsFinite(translation))
            return;
    m_translations.removeAll();
    switch (translations.length())
    {
    case 1:
    case 2:
        m_translations = translations;
        break;
    case 3:
    {
        // A host offers its middle and both sides: a trapeze takes the sides, a full band the middle.
        const CString lower = m_pOwner == nullptr
                                  ? m_strLowerAttachmentName
                                  : ScriptEngine::GetSimpleStringFromString(
                                        m_pOwner->GetParameterValueMap(false), m_strLowerAttachmentName);
        if (!lower.IsEmpty() && lower.Find(kFullBand) < 0)
        {
            m_translations.append(translations[1]);
            m_translations.append(translations[2]);
        }
        else
            m_translations.append(translations[0]);
        break;
    }
    default:
        break;
    }
    // The rods moved: their length up to the structure and their number follow.
    CalculateHangerLength(hostPart);
}
