// SetDisplayOverride: for the length of one scope, tells whether a display key (a geometry's name or a fixed
// key such as "HiddenLines") is switched on for the current output and, when asked, draws with the colour,
// lineweight, linetype and transparency of its display record; the destructor puts the traits back.
#pragma once

#include "db/AcDbObjectId.h"
#include "settings/DisplayDetails.h"
#include "gi/AcCmTransparency.h"
#include "gi/AcDbLineWeight.h"
#include "mfc/CString.h"
#include "rx/adesk.h"

class AcDbDatabase;
class AcGiCommonDraw;

class SetDisplayOverride
{
public:
    // What the drawing settings answer for a key: the display record (false when there is none), the
    // batch-status display flag of the chosen drawing data, and whether the plot command is active in the
    // current drawing. The settings of the current drawing are used unless they are empty or their display
    // settings are off; then those of the given database.
    using DisplayLookup = bool (*)(AcDbDatabase* database, const CString& key, DisplayDetails& record,
                                   bool& batchStatusDisplay, bool& plotCommandActive);
    // Installed by the per-drawing data when the module loads; without it every display counts as off.
    static DisplayLookup m_pfnLookup;

    SetDisplayOverride(AcGiCommonDraw* draw, const CString& key, AcDbDatabase* database, bool apply);
    virtual ~SetDisplayOverride();
    SetDisplayOverride(const SetDisplayOverride&) = delete;
    SetDisplayOverride& operator=(const SetDisplayOverride&) = delete;

    bool IsDisplayed() const { return m_bDisplayed; }

private:
    void ApplyTraits(const DisplayDetails& record);

    AcGiCommonDraw* m_pDraw;
    CString m_strKey;
    AcDbDatabase* m_pDatabase;
    bool m_bDisplayed = false;
    bool m_bColorChanged = false;
    Adesk::UInt16 m_nSavedColor = 0;
    bool m_bLinetypeChanged = false;
    AcDbObjectId m_savedLinetypeId;
    bool m_bLineweightChanged = false;
    AcDb::LineWeight m_nSavedLineweight = AcDb::kLnWtByBlock;
    bool m_bTransparencyChanged = false;
    AcCmTransparency m_savedTransparency;
};
