// SetDisplayOverride: the display decision of a key for screen or plot output and the scoped change of the
// draw's sub-entity traits to its display record.
#include "geometry/SetDisplayOverride.h"

#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiSubEntityTraits.h"

namespace
{
// A record colour of 0 keeps the draw's colour.
constexpr Adesk::UInt16 kKeepColor = 0;
} // namespace

SetDisplayOverride::DisplayLookup SetDisplayOverride::m_pfnLookup = nullptr;

SetDisplayOverride::SetDisplayOverride(AcGiCommonDraw* draw, const CString& key, AcDbDatabase* database,
                                       bool apply)
    : m_pDraw(draw), m_strKey(key), m_pDatabase(database)
{
    if (m_pDraw == nullptr || m_strKey.IsEmpty() || m_pfnLookup == nullptr)
        return;
    DisplayDetails record;
    bool batchStatusDisplay = false;
    bool plotCommandActive = false;
    if (!m_pfnLookup(m_pDatabase, m_strKey, record, batchStatusDisplay, plotCommandActive))
        return;
    // Plot output (a plot being generated, or the plot command running) follows the record's plot switch.
    AcGiContext* context = m_pDraw->context();
    if (context != nullptr && context->isPlotGeneration())
        m_bDisplayed = record.m_bShowWhenPlotting;
    else if (plotCommandActive)
        m_bDisplayed = record.m_bShowWhenPlotting;
    else
        m_bDisplayed = record.m_bShowOnScreen;
    // While batch status is displayed, the batch colours rule: the record's traits are not applied.
    if (!batchStatusDisplay && m_bDisplayed && apply)
        ApplyTraits(record);
}

void SetDisplayOverride::ApplyTraits(const DisplayDetails& record)
{
    AcGiSubEntityTraits& traits = m_pDraw->subEntityTraits();
    m_nSavedColor = traits.color();
    m_savedLinetypeId = traits.lineTypeId();
    m_nSavedLineweight = traits.lineWeight();
    m_savedTransparency = traits.transparency();
    if (record.m_ui16ColorIndex != kKeepColor && record.m_ui16ColorIndex != m_nSavedColor)
    {
        traits.setColor(record.m_ui16ColorIndex);
        m_bColorChanged = true;
    }
    if (record.m_iLineweight != DisplayDetails::kLineweightByBlock &&
        record.m_iLineweight != m_nSavedLineweight)
    {
        traits.setLineWeight(static_cast<AcDb::LineWeight>(record.m_iLineweight));
        m_bLineweightChanged = true;
    }
    if (record.m_linetypeId != m_savedLinetypeId && !record.m_strLinetype.IsEmpty() &&
        !(record.m_strLinetype == DisplayDetails::kByBlock))
    {
        traits.setLineType(record.m_linetypeId);
        m_bLinetypeChanged = true;
    }
    if (record.m_dTransparencyPercent > 0.0)
    {
        traits.setTransparency(AcCmTransparency(1.0 - record.m_dTransparencyPercent / 100.0));
        m_bTransparencyChanged = true;
    }
}

SetDisplayOverride::~SetDisplayOverride()
{
    if (!m_bDisplayed)
        return;
    AcGiSubEntityTraits& traits = m_pDraw->subEntityTraits();
    if (m_bColorChanged)
        traits.setColor(m_nSavedColor);
    if (m_bLineweightChanged)
        traits.setLineWeight(m_nSavedLineweight);
    if (m_bLinetypeChanged)
        traits.setLineType(m_savedLinetypeId);
    if (m_bTransparencyChanged)
        traits.setTransparency(m_savedTransparency);
}
