// TKVREntity: display. The world draw serves proxy graphics only; the viewport draw decides the view
// direction, the plan state and the hide-or-shade state and calls Draw, which draws the geometry list under
// the part's world transform with one selection marker per drawn item (1 for the part itself, then 2, 3,
// ...).
#include "part/TKVREntity.h"

#include "capture/Outliner.h"
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "formula/Parameter.h"
#include "db/AcDbDatabase.h"
#include "document/DocData.h"
#include "formula/ScriptEngine.h"
#include "settings/BatchStatusDisplay.h"
#include "frame/ICallbackARX.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomBlock.h"
#include "geometry/GeomHelper.h"
#include "geometry/SetDisplayOverride.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiViewport.h"

namespace
{
// An empty geometry list is shown as a circle of this radius at the part's origin.
constexpr double kEmptyPartRadius = 0.5;

// Proxy-graphics modes of the drawing settings: a plan view, or an isometric view drawn as bodies.
constexpr Adesk::UInt32 kProxyGraphicsPlan = 1;
constexpr Adesk::UInt32 kProxyGraphicsIsometric = 2;

const wchar_t kCalloutCommand[] = L"AECCALLOUT";
const wchar_t kCreateFromPaletteCommand[] = L"TKVRCREATEFROMPALETTE";
constexpr double kJigTextHeight = 3.0;
constexpr double kJigTextWidthFactor = 0.75;
const wchar_t kPublish3dContext[] = L"AcGiViewportDraw3dDwf";
// The host's on-screen viewport context: only it shows the 2D fill and the stored hidden-line view.
const wchar_t kOnScreenContext[] = L"AcGiViewportDrawImp";

bool ProductDrawsAllGeometry()
{
    ICallbackARX* callback = TKVREntity::GetCallbackARX();
    return callback != nullptr && callback->DrawAllGeometry();
}

} // namespace

Adesk::UInt32 TKVREntity::subSetAttributes(AcGiDrawableTraits* traits)
{
    const Adesk::UInt32 flags = AcDbEntity::subSetAttributes(traits) |
                                AcGiDrawable::kDrawableViewIndependentViewportDraw |
                                AcGiDrawable::kDrawableRegenTypeDependantGeometry;
    return DrawsFromRunTimeState() ? flags | AcGiDrawable::kDrawableRegenDraw : flags;
}

bool TKVREntity::DrawsFromRunTimeState() const
{
    AcDbDatabase* db = database();
    // Connectors and display records read the working drawing's settings and data.
    if (db == nullptr || db != acdbHostApplicationServices()->workingDatabase())
        return true;
    const DocData* data = DocData::GetDocData(db);
    if (!data->SettingsDrawnMayBeKept() || data->m_bBatchStatusDisplay || data->IsPlotCommandActive() ||
        !data->m_idPartInHiddenLineCalculation.isNull())
        return true;
    if (ProductDrawsAllGeometry() || ActiveCommandName() == kCopyClipCommand)
        return true;
    // An empty toggle stack reads as the default; asking it would fill it.
    bool edgeLines = false;
    bool silhouettes = true;
    bool silhouettesOnHideOrShade = true;
    if (GeomHelper::EdgeLineToggleDepth() > 0)
        GeomHelper::GetEdgeLineToggles(edgeLines, silhouettes, silhouettesOnHideOrShade);
    return edgeLines || !silhouettes || !silhouettesOnHideOrShade || m_bInHLRRun || m_bInPreviewDraw ||
           m_bInInterferenceCheckDraw || m_bCalcElevation || m_bCalcTopAndBottomElevations ||
           Outliner::IsOutlining() || Outliner::IsInsulationSuppressed() ||
           !ScriptEngine::m_bUseNewScriptEngine;
}

// Proxy graphics are saved in the form the drawing settings' proxy-graphics mode asks for; any other mode,
// settings that are not reachable and a copy to the clipboard store none.
Adesk::Boolean TKVREntity::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr || wd->regenType() != kAcGiSaveWorldDrawForProxy)
        return Adesk::kFalse;
    if (ActiveCommandName() == TKVREntity::kCopyClipCommand)
        return Adesk::kFalse;
    const TKVRDrawingSettings* settings = DocData::GetDocData(database())->GetDrawingSettings();
    const Adesk::UInt32 mode = settings == nullptr ? 0u : Adesk::UInt32(settings->m_eProxyGraphicsMode);
    if (mode == kProxyGraphicsPlan)
    {
        Draw(wd, AcGeVector3d::kZAxis, true, false, kDrawAll);
        return Adesk::kTrue;
    }
    if (mode == kProxyGraphicsIsometric)
    {
        Draw(wd, AcGeVector3d(1.0, 1.0, 1.0), false, true, kDrawAll);
        return Adesk::kTrue;
    }
    return Adesk::kFalse;
}

void TKVREntity::subViewportDraw(AcGiViewportDraw* vd)
{
    assertReadEnabled();
    m_bPlanView = false;
    if (vd != nullptr)
    {
        AcGeVector3d viewDir = vd->viewport().viewDir();
        viewDir.normalize();
        m_bPlanView = viewDir.isCodirectionalTo(AcGeVector3d::kZAxis);

        // A callout of the architectural add-on and a 3D publish draw bodies; the callout shows only the
        // fixed edge lines, without silhouettes.
        const bool callout = ActiveCommandName() == kCalloutCommand;
        const CString contextClass = GeomHelper::DrawContextClassName(vd);
        bool hideOrShade = callout || contextClass == kPublish3dContext;
        const GeomHelper::ScopedEdgeLineToggles calloutToggles(true, false, false, callout);
        const SetDisplayOverride hiddenLines(vd, L"HiddenLines", database(), false);
        const bool hiddenLinesOn = hiddenLines.IsDisplayed();
        if (!hideOrShade)
        {
            const bool productDrawsAll = ProductDrawsAllGeometry();
            const bool wantsBody = productDrawsAll || vd->regenType() != kAcGiStandardDisplay ||
                                   m_bCalcElevation || m_bInPreviewDraw || m_bInInterferenceCheckDraw;
            hideOrShade = wantsBody && !(m_bPlanView && hiddenLinesOn && !productDrawsAll);
            if (m_bInHLRRun)
                hideOrShade = false;
        }
        if (m_bCalcElevation)
            hideOrShade = true;

        int marker = 1;
        const bool onScreen = contextClass == kOnScreenContext;
        if (onScreen)
            DrawFill2D(vd, marker);
        const bool hiddenLinesDrawn = onScreen && hiddenLinesOn && m_bPlanView && !hideOrShade &&
                                      HiddenLinesAllowed() && !objectId().isNull() && !vd->isDragging() &&
                                      !GeomHelper::DoesEntityContainBlock(this) && !m_bInHLRRun &&
                                      DrawHiddenLineView(vd, viewDir, hideOrShade, marker);
        if (!hiddenLinesDrawn)
        {
            // In plan with the HiddenLines display on, only the body is drawn unless the product wants
            // everything.
            const DrawType drawType =
                hiddenLinesOn && m_bPlanView && !ProductDrawsAllGeometry() ? kDrawBody : kDrawAll;
            Draw(vd, viewDir, m_bPlanView, hideOrShade, drawType);
            DrawPlacementJigText(vd);
        }
    }
    for (TKVREntity* member : m_partAssembly)
        if (member != nullptr)
            member->viewportDraw(vd);
    m_bDrawPolygonInPlan = true;
}

// Without the product, the drawing's HiddenLines record forbids hidden lines when it is off on screen but
// on when plotting (the lines are then meant for paper only).
bool TKVREntity::HiddenLinesAllowed() const
{
    if (GetCallbackARX() != nullptr)
        return true;
    TKVRDrawingSettings* settings = DocData::GetDocData(nullptr)->GetDrawingSettings();
    const DisplayDetails* record =
        settings == nullptr ? nullptr : settings->GetDisplayDetails(L"HiddenLines", false);
    return record == nullptr || record->m_bShowOnScreen || !record->m_bShowWhenPlotting;
}

void TKVREntity::DrawFill2D(AcGiViewportDraw* vd, int& marker) const
{
    const SetDisplayOverride fill(vd, L"Fill2D", database(), false);
    const Parameter* color = GetParameterNamed(L"Fill Color 2D");
    if (!fill.IsDisplayed() || color == nullptr)
        return;
    vd->subEntityTraits().setSelectionMarker(marker);
    GeomHelper::DrawFilled2DPartOutline(vd, this, color->ValueAsString());
    ++marker;
}

bool TKVREntity::DrawHiddenLineView(AcGiViewportDraw* vd, const AcGeVector3d& viewDir,
                                    const bool& hideOrShade, int& marker) const
{
    bool extras = false;
    const bool drawn = GeomHelper::DrawHiddenGeometry(vd, const_cast<TKVREntity*>(this), extras, marker);
    ++marker;
    if (!extras)
        return drawn;
    Draw(vd, viewDir, m_bPlanView, hideOrShade, kDrawLineExtras);
    AcGiSubEntityTraits& traits = vd->subEntityTraits();
    AcGiGeometry* geometry = vd->rawGeometry();
    if (geometry == nullptr)
        return drawn;
    // Centre lines and clearances stay visible over the hidden-line view.
    geometry->pushModelTransform(WcsXform());
    for (GeomBase* item : m_geometries)
    {
        if (item == nullptr ||
            !GeomBase::ViewModePasses(item->GetViewMode(), m_bPlanView, hideOrShade, viewDir))
            continue;
        if (item->m_strName.Find(L"CenterLines") < 0 && item->m_strName != L"EquipmentClearance")
            continue;
        const SetDisplayOverride named(vd, item->m_strName, database(), true);
        if (!named.IsDisplayed())
            continue;
        traits.setSelectionMarker(marker);
        item->DrawWithGSMarker(vd, marker, viewDir, m_bPlanView, hideOrShade, kDrawAll);
        ++marker;
    }
    for (Connector* connector : m_connectors)
    {
        if (connector == nullptr || m_bCalcElevation)
            continue;
        traits.setSelectionMarker(marker);
        connector->Draw(vd, connector->m_strName, marker, viewDir, m_bPlanView, hideOrShade);
        ++marker;
    }
    geometry->popModelTransform();
    GeomHelper::DrawInsulation(vd, viewDir, hideOrShade, this);
    return drawn;
}

// A part dragged from the product's palette shows its size (or its jig angle) beside it.
void TKVREntity::DrawPlacementJigText(AcGiViewportDraw* vd)
{
    if (!vd->isDragging() || GetCallbackARX() == nullptr || ActiveCommandName() != kCreateFromPaletteCommand)
        return;
    // What the text takes when the part does not place it.
    AcGePoint3d position = AcGePoint3d::kOrigin;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    AcGeVector3d direction = AcGeVector3d::kXAxis;
    double height = kJigTextHeight;
    double widthFactor = kJigTextWidthFactor;
    const bool atPartEnd = false;
    const CString text = PlacementJigText(position, normal, direction, height, widthFactor, atPartEnd);
    if (!text.IsEmpty())
        vd->geometry().text(position, normal, direction, height, widthFactor, 0.0, text);
}

void TKVREntity::Draw(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const bool& planView,
                      const bool& hideOrShade, DrawType drawType) const
{
    if (draw == nullptr)
        return;
    const SetDisplayOverride hiddenLines(draw, L"HiddenLines", database(), false);
    const bool hiddenLinesOn = hiddenLines.IsDisplayed();
    // The part whose hidden lines are being computed draws its true outlines, not the plan polygons. A part
    // outside any drawing (a null id, as the id of no calculation) is never that part.
    const AcDbObjectId calculating = DocData::GetDocData(nullptr)->m_idPartInHiddenLineCalculation;
    m_bDrawPolygonInPlan =
        draw->isA() != AcGiViewportDraw::desc() && (objectId().isNull() || objectId() != calculating);
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setSelectionMarker(1);
    int marker = 2;
    if (!ApplyBatchStatusDisplay(draw))
        return;

    AcGiGeometry* geometry = draw->rawGeometry();
    if (geometry == nullptr)
        return;
    bool holesDrawn = false;
    bool tapDrawn = false;
    if (drawType == kDrawAll || drawType == kDrawBody)
    {
        DrawTapsAndHoles(draw, viewDir, hideOrShade, marker, holesDrawn, tapDrawn);
        GeomHelper::DrawBooleanGeometry(draw, viewDir, planView, hideOrShade, this);
    }

    geometry->pushModelTransform(WcsXform());
    if (m_geometries.isEmpty())
    {
        traits.setSelectionMarker(marker++);
        geometry->circle(AcGePoint3d::kOrigin, kEmptyPartRadius, AcGeVector3d::kZAxis);
    }
    for (GeomBase* item : m_geometries)
    {
        if (item == nullptr)
            continue;
        if (m_bCalcElevation && (item->m_strName == L"DuctWrap" || item->m_strName == L"EquipmentClearance"))
            continue;
        // The body with its tap holes is drawn: the geometries add their line extras only.
        if (holesDrawn && item->Type() != GeomBase::kPolyline && item->m_strName != L"DuctWrap")
        {
            traits.setSelectionMarker(marker);
            item->DrawWithGSMarker(draw, marker, viewDir, planView, hideOrShade, kDrawLineExtras);
            ++marker;
            continue;
        }
        // The tap is drawn where it stands outside its host: its extensions into the host are not.
        if (tapDrawn && item->m_bTapExtension)
            continue;
        if (!GeomBase::ViewModePasses(item->GetViewMode(), planView, hideOrShade, viewDir))
            continue;
        if (!item->m_strName.IsEmpty())
        {
            // A named geometry draws under its display record; in plan with the HiddenLines display on it
            // draws only when the product asks for everything.
            const SetDisplayOverride named(draw, item->m_strName, database(), true);
            if (!named.IsDisplayed() && !m_bInInterferenceCheckDraw)
                continue;
            if (hiddenLinesOn && planView && !m_bInHLRRun && !ProductDrawsAllGeometry())
                continue;
            traits.setSelectionMarker(marker);
            item->DrawWithGSMarker(draw, marker, viewDir, planView, hideOrShade, drawType);
            ++marker;
            continue;
        }
        bool interference = false;
        item->GetInInterferenceCheckDraw(interference);
        item->SetInInterferenceCheckDraw(m_bInInterferenceCheckDraw);
        traits.setSelectionMarker(marker);
        item->DrawWithGSMarker(draw, marker, viewDir, planView, hideOrShade, drawType);
        item->SetInInterferenceCheckDraw(interference);
        ++marker;
    }
    // Every connector takes a marker number, drawn or not.
    for (Connector* connector : m_connectors)
    {
        if (connector != nullptr && !m_bCalcElevation)
        {
            traits.setSelectionMarker(marker);
            connector->Draw(draw, connector->m_strName, marker, viewDir, planView, hideOrShade);
        }
        ++marker;
    }
    geometry->popModelTransform();
    // Insulation takes the next marker whenever it would be drawn.
    if (hiddenLinesOn && planView && !ProductDrawsAllGeometry())
        return;
    traits.setSelectionMarker(marker++);
    GeomHelper::DrawInsulation(draw, viewDir, hideOrShade, this);
}

// A duct draws its body with the openings of the taps on it; a tap draws itself where it stands outside
// the part it sits on. Each drawn item takes a marker.
void TKVREntity::DrawTapsAndHoles(AcGiCommonDraw* draw, const AcGeVector3d& viewDir, const bool& hideOrShade,
                                  int& marker, bool& holesDrawn, bool& tapDrawn) const
{
    EntitySystem* graph = DocData::GetDocData(database())->GetEntitySystem();
    if (graph == nullptr)
        return;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    AcDbObjectIdArray taps;
    if (graph->GetTapsFor(this, taps) && !taps.isEmpty())
    {
        traits.setSelectionMarker(marker);
        holesDrawn = GeomHelper::DrawPartWithHoles(draw, viewDir, hideOrShade, this, taps);
        marker += holesDrawn ? 1 : 0;
    }
    if (!IsTap())
        return;
    AcDbObjectId host;
    graph->GetEntityForTap(this, host);
    traits.setSelectionMarker(marker);
    tapDrawn = GeomHelper::DrawTap(draw, viewDir, hideOrShade, this, host);
    marker += tapDrawn ? 1 : 0;
}

void TKVREntity::CreateBlocks()
{
    if (isUndoing())
        return;
    assertWriteEnabled();
    for (GeomBase* item : m_geometries)
        if (auto* block = dynamic_cast<GeomBlock*>(item))
            block->CreateBlockTableRecord();
}

// In the batch-status display a part takes the look of its batch: the settings' batch display values,
// replaced by the drawing's record for the part's "Batch" value when there is one.
bool TKVREntity::FindBatchStatusDisplay(DocData& docData, BatchStatusDisplay& display) const
{
    if (!docData.m_bBatchStatusDisplay)
        return false;
    if (const TKVRDrawingSettings* settings = docData.GetDrawingSettings())
    {
        display.m_bVisible = settings->m_bBatchDisplayVisible;
        display.m_ui16ColorIndex = settings->m_ui16BatchDisplayColor;
    }
    if (const Parameter* batch = GetParameterNamed(L"Batch"))
        docData.GetBatchStatusDisplay(batch->m_sValue, display);
    return true;
}

// A hidden batch draws only into the hidden-line engine's context; a colour index above 0 colours the part.
bool TKVREntity::ApplyBatchStatusDisplay(AcGiCommonDraw* draw) const
{
    BatchStatusDisplay display;
    if (!FindBatchStatusDisplay(*DocData::GetDocData(database()), display))
        return true;
    // A part hidden by its batch status still draws into the hidden-line engine's context, so that it keeps
    // hiding the parts behind it.
    if (!display.m_bVisible && GeomHelper::DrawContextClassName(draw) != GeomHelper::kHiddenLineDrawContext)
        return false;
    if (display.m_ui16ColorIndex > 0)
        draw->subEntityTraits().setColor(display.m_ui16ColorIndex);
    return true;
}

bool TKVREntity::GeometryHasTwoOrthogonalDrawMethods() const
{
    for (const GeomBase* item : m_geometries)
        if (item != nullptr && item->HasTwoOrthogonalDrawMethods())
            return true;
    return false;
}

bool TKVREntity::HasSilhouetteLines() const
{
    for (const GeomBase* item : m_geometries)
        if (item != nullptr && item->HasSilhouetteLines())
            return true;
    return false;
}
