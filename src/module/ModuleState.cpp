// ModuleState: the snapshot of the module-wide state listed in its header, and the check of what start-up
// installs.
#include "module/ModuleState.h"

#include "settings/AreaDetails.h"
#include "capture/Outliner.h"
#include "document/CADUtils.h"
#include "document/DocData.h"
#include "document/DocDataLoadHooks.h"
#include "frame/DwgFilingHelpers.h"
#include "module/ProxyDrawOverrule.h"
#include "part/PartGripState.h"
#include "settings/SettingsLoadHooks.h"
#include "formula/Evaluator.h"
#include "formula/ScriptEngine.h"
#include "formula/SolvedEquation.h"
#include "spool/Scale.h"
#include "spool/SpoolDetails.h"

// Copies module-wide statics into a value object and later writes them back, so that a caller can
// undo what ran in between. Capture only reads them; Restore is const, so one snapshot can be
// applied repeatedly. Flags, numbers and lists are copied, while hooks, callbacks and the jig part
// are kept as bare pointers whose targets are neither copied nor owned. An item added to one
// method needs its counterpart in the other. FirstMissingStartUpHook uses no snapshot and looks at
// the live state.
ModuleState ModuleState::Capture()
{
    ModuleState state;
    state.m_pSettingsLoadHooks = SettingsLoadHooks::Get();
    state.m_pfnDisplayLookup = SetDisplayOverride::m_pfnLookup;
    // Only the fact of installation is kept; Restore gets back to it through the install and
    // remove calls.
    state.m_bProxyDrawOverrule = IsProxyDrawOverruleInstalled();
    state.m_pPartCallback = TKVREntity::GetCallbackARX();
    state.m_pUtilitiesCallback = Dorvantix::CAD::CADUtils::m_pCallbackARX;

    state.m_bInHLRRun = TKVREntity::m_bInHLRRun;
    state.m_bInPreviewDraw = TKVREntity::m_bInPreviewDraw;
    state.m_bInInterferenceCheckDraw = TKVREntity::m_bInInterferenceCheckDraw;
    state.m_bCalcElevation = TKVREntity::m_bCalcElevation;
    state.m_bCalcTopAndBottomElevations = TKVREntity::m_bCalcTopAndBottomElevations;
    state.m_bReverseFlow = TKVREntity::m_bReverseFlow;
    state.m_dTapAngle = TKVREntity::m_dTapAngle;
    state.m_eMethod = TKVREntity::m_eMethod;
    state.m_rotateAxis = TKVREntity::g_RotateAxis;
    state.m_rotateZeroVector = TKVREntity::g_RotateZeroVector;
    state.m_dRotateAngleOffset = TKVREntity::g_dRotateAngleOffset;
    // The part must still exist when Restore puts this pointer back.
    state.m_pRotateJigEntity = TKVREntity::g_pRotateJigEntity;
    state.m_tapConnectedEntityIds = g_TapConnectedEntityIds;
    state.m_hangerConnectedEntityIds = g_HangerConnectedEntityIds;
    state.m_bOutlining = Outliner::IsOutlining();
    state.m_bInsulationSuppressed = Outliner::IsInsulationSuppressed();

    // The whole stack is copied, not just its top, so unbalanced pushes and pops are undone as
    // well.
    state.m_edgeLineOptions = GeomHelper::edgeLineOptions;
    state.m_bUseNewScriptEngine = ScriptEngine::m_bUseNewScriptEngine;
    state.m_bUseSolvedEquationCache = Evaluator::UseSolvedEquationCache;

    state.m_bNewerVersionWarningShown = NewerVersionWarningShown();
    state.m_invalidCutoffAreaNames.Copy(AreaDetails::m_aInvalidCutoffElevAreaNames);
    state.m_invalidCutoffElevations = AreaDetails::m_aCutoffElevs;
    state.m_iCountReadDrawingSettings = DocData::m_iCountReadDrawingSettings;
    state.m_iCountWriteDrawingSettings = DocData::m_iCountWriteDrawingSettings;
    state.m_iScaleCustomIndex = Dorvantix::Spool::Scale::m_iCustomIndex;
    state.m_iScaleToFitIndex = Dorvantix::Spool::Scale::m_iScaleToFitIndex;
    state.m_undefinedView = SpoolDetails::m_undefinedView;
    return state;
}

void ModuleState::Restore() const
{
    SettingsLoadHooks::Set(m_pSettingsLoadHooks);
    SetDisplayOverride::m_pfnLookup = m_pfnDisplayLookup;
    // Acts only where the live state differs from the snapshot, so the overrule is neither
    // installed twice nor removed when absent.
    if (m_bProxyDrawOverrule && !IsProxyDrawOverruleInstalled())
        InstallProxyDrawOverrule();
    else if (!m_bProxyDrawOverrule && IsProxyDrawOverruleInstalled())
        RemoveProxyDrawOverrule();
    TKVREntity::SetCallbackARX(m_pPartCallback);
    Dorvantix::CAD::CADUtils::m_pCallbackARX = m_pUtilitiesCallback;

    TKVREntity::m_bInHLRRun = m_bInHLRRun;
    TKVREntity::m_bInPreviewDraw = m_bInPreviewDraw;
    TKVREntity::m_bInInterferenceCheckDraw = m_bInInterferenceCheckDraw;
    TKVREntity::m_bCalcElevation = m_bCalcElevation;
    TKVREntity::m_bCalcTopAndBottomElevations = m_bCalcTopAndBottomElevations;
    TKVREntity::m_bReverseFlow = m_bReverseFlow;
    TKVREntity::m_dTapAngle = m_dTapAngle;
    TKVREntity::m_eMethod = m_eMethod;
    TKVREntity::g_RotateAxis = m_rotateAxis;
    TKVREntity::g_RotateZeroVector = m_rotateZeroVector;
    TKVREntity::g_dRotateAngleOffset = m_dRotateAngleOffset;
    TKVREntity::g_pRotateJigEntity = m_pRotateJigEntity;
    g_TapConnectedEntityIds = m_tapConnectedEntityIds;
    g_HangerConnectedEntityIds = m_hangerConnectedEntityIds;
    Outliner::SetOutlining(m_bOutlining);
    Outliner::SetInsulationSuppressed(m_bInsulationSuppressed);

    // Replaces the stack in one go, so call Restore outside any scope that still has to pop its
    // own entry.
    GeomHelper::edgeLineOptions = m_edgeLineOptions;
    ScriptEngine::m_bUseNewScriptEngine = m_bUseNewScriptEngine;
    Evaluator::UseSolvedEquationCache = m_bUseSolvedEquationCache;
    // The cache is not part of the snapshot, so it is emptied rather than put back; later
    // evaluations fill it again under the restored settings.
    SolvedEquation::ClearSolvedEquationCache();

    // Acts only when the snapshot predates the warning; one taken after it leaves the flag as it
    // is now.
    if (!m_bNewerVersionWarningShown)
        ResetNewerVersionWarning();
    // Copy overwrites the contents and the size, dropping names added since the capture.
    AreaDetails::m_aInvalidCutoffElevAreaNames.Copy(m_invalidCutoffAreaNames);
    AreaDetails::m_aCutoffElevs = m_invalidCutoffElevations;
    // A counter captured at 3 and since raised to 5 goes back to 3.
    DocData::m_iCountReadDrawingSettings = m_iCountReadDrawingSettings;
    DocData::m_iCountWriteDrawingSettings = m_iCountWriteDrawingSettings;
    Dorvantix::Spool::Scale::m_iCustomIndex = m_iScaleCustomIndex;
    Dorvantix::Spool::Scale::m_iScaleToFitIndex = m_iScaleToFitIndex;
    SpoolDetails::m_undefinedView = m_undefinedView;
}

const wchar_t* ModuleState::FirstMissingStartUpHook()
{
    // The checks stop at the first gap: with the hooks and the overrule both missing, only the
    // hooks are named. Product callbacks are not checked, since start-up does not set them.
    if (SettingsLoadHooks::Get() == nullptr)
        return L"settings-load hooks";
    if (SetDisplayOverride::m_pfnLookup == nullptr)
        return L"display look-up";
    if (!IsProxyDrawOverruleInstalled())
        return L"proxy draw overrule";
    return nullptr;
}
