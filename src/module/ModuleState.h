// ModuleState: every piece of module-wide state (static flags, installed hooks, callback pointers, caches
// and the edge-line toggle stack) in one list, with who sets each and who puts it back. A snapshot of all of
// it can be taken and restored: the tests restore it after every test, so that no test leaks state into the
// next. A new static belongs in this list (and in the snapshot when it outlives the call that sets it).
//
// Each item: what it is; who sets it; who puts it back.
// - settings-load hooks (SettingsLoadHooks) and the display look-up (SetDisplayOverride::m_pfnLookup):
//   start-up (DocDataLoadHooks::Install); shut-down.
// - proxy draw overrule on 3D solids: start-up (InstallProxyDrawOverrule); shut-down.
// - registered classes (the class entry table): start-up; shut-down. The host's class dictionary keeps them,
//   so the snapshot leaves them alone.
// - product callbacks (TKVREntity's and CADUtils'): the product's main application; the product.
// - part draw flags (in hidden-line run, in preview, in interference check): the caller of the draw (the
//   hidden-line engine, the preview, the product); the same caller when the draw ends.
// - part elevation flags (calculate elevation, top and bottom): the elevation query; the same query.
// - part tap flags (reverse flow, tap angle, nearest-tap method): the product before placing a tap; the
//   product.
// - rotate-jig state (axis, zero vector, angle offset, part): the product's rotate jig; the jig when it ends.
// - grip connected runs (g_TapConnectedEntityIds, g_HangerConnectedEntityIds): a tap's (hanger's) grip
//   collection; the next grip collection empties them first.
// - outline flags (Outliner's outlining and insulation-suppressed): the outline capture while it works (the
//   outlining scope) and the product (insulation); the same scope, the product.
// - edge-line toggle stack (GeomHelper): drawing scopes push, options set; the same scopes pop.
// - script-engine choice and solved-equation cache switch (Parameter::SolvedEquationCacheSetState): the
//   product; the product.
// - solved-equation cache: every evaluation fills it; its own bound, or switching it off, empties it.
// - newer-version warning shown: the first newer record read; never while the module is loaded.
// - invalid cut-off elevation lists (AreaDetails): the hanger length calculation; the product (Clear...).
// - settings read and write counters (DocData): the per-drawing data; never (counters).
// - spool scale-list indices (Scale): the scale list when it is built; never (fixed once built).
// - undefined spool view (SpoolDetails): the view look-up empties its name; each look-up.
// Kept elsewhere, and listed here for completeness:
// - per-drawing data (DocDataManager) and the global event reactor's post-load lists: created per drawing and
//   dropped when the host destroys the drawing;
// - geometry factory table: filled when the module is mapped, never changed;
// - the debug build's dump counters (GeomHelper's body, face-list and vertex-list dump numbers): the dumps;
//   never while the module is loaded (they number files);
// - re-entry guards set and put back by a scope around one call (the tilted elbow's elevation guard);
// - scratch buffers overwritten by every use (FaceHelper's static lists, ShellEdgeVisibility's vertices and
//   transform, the evaluator's nesting counters, the display-formula mapping flag).
#pragma once

#include "db/AcDbArrays.h"
#include "ge/AcGeVector3d.h"
#include "geometry/GeomHelper.h"
#include "geometry/SetDisplayOverride.h"
#include "mfc/Afx.h"
#include "part/TKVREntity.h"
#include "spool/View.h"

#include <deque>

class ICallbackARX;
class SettingsLoadHooks;

class ModuleState
{
public:
    // A copy of every item of the snapshot as it is now.
    static ModuleState Capture();
    // Puts every item back as it was captured: hooks and the overrule are installed or withdrawn, flags,
    // pointers and lists assigned, the solved-equation cache emptied.
    void Restore() const;

    // What start-up must have installed: null when all is in place, else the name of the first missing one.
    static const wchar_t* FirstMissingStartUpHook();

private:
    SettingsLoadHooks* m_pSettingsLoadHooks = nullptr;
    SetDisplayOverride::DisplayLookup m_pfnDisplayLookup = nullptr;
    bool m_bProxyDrawOverrule = false;
    ICallbackARX* m_pPartCallback = nullptr;
    ICallbackARX* m_pUtilitiesCallback = nullptr;

    bool m_bInHLRRun = false;
    bool m_bInPreviewDraw = false;
    bool m_bInInterferenceCheckDraw = false;
    bool m_bCalcElevation = false;
    bool m_bCalcTopAndBottomElevations = false;
    bool m_bReverseFlow = false;
    double m_dTapAngle = 0.0;
    TKVREntity::NearestTapMethod m_eMethod = TKVREntity::kByFlowAndAngle;
    AcGeVector3d m_rotateAxis;
    AcGeVector3d m_rotateZeroVector;
    double m_dRotateAngleOffset = 0.0;
    TKVREntity* m_pRotateJigEntity = nullptr;
    AcDbObjectIdArray m_tapConnectedEntityIds;
    AcDbObjectIdArray m_hangerConnectedEntityIds;
    bool m_bOutlining = false;
    bool m_bInsulationSuppressed = false;

    std::deque<GeomHelper::EdgeLineOptions> m_edgeLineOptions;
    bool m_bUseNewScriptEngine = true;
    bool m_bUseSolvedEquationCache = true;

    bool m_bNewerVersionWarningShown = false;
    CStringArray m_invalidCutoffAreaNames;
    AcGeDoubleArray m_invalidCutoffElevations;
    int m_iCountReadDrawingSettings = 0;
    int m_iCountWriteDrawingSettings = 0;
    int m_iScaleCustomIndex = 0;
    int m_iScaleToFitIndex = 0;
    Dorvantix::Spool::View m_undefinedView;
};
