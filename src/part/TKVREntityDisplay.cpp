// TKVREntity: display. The world draw serves proxy graphics only; the viewport draw decides the view
// direction, the plan state and the hide-or-shade state and calls Draw, which draws the geometry list under
// the part's world transform with one selection marker per drawn item (1 for the part itself, then 2, 3,
// ...).
#include "part/TKVREntity.h"

#include "connectivity/Connector.h"
#include "formula/Parameter.h"
#include "document/DocData.h"
#include "frame/ICallbackARX.h"
#include "geometry/GeomBase.h"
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
const wchar_t kPublish3dContext[] = L"AcGiViewportDraw3dDwf";

bool ProductDrawsAllGeometry()
{
    ICallbackARX* callback = TKVREntity::GetCallbackARX();
    return callback != nullptr && callback->DrawAllGeometry();
}

} // namespace

Adesk::UInt32 TKVREntity::subSetAttributes(AcGiDrawableTraits* traits)
{
    return AcDbEntity::subSetAttributes(traits) | AcGiDrawable::kDrawableViewIndependentViewportDraw |
           AcGiDrawable::kDrawableRegenTypeDependantGeometry;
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
        bool hideOrShade = callout || GeomHelper::DrawContextClassName(vd) == kPublish3dContext;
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
        // In plan with the HiddenLines display on, only the body is drawn unless the product wants
        // everything.
        const DrawType drawType =
            hiddenLinesOn && m_bPlanView && !ProductDrawsAllGeometry() ? kDrawBody : kDrawAll;
        Draw(vd, viewDir, m_bPlanView, hideOrShade, drawType);
        // A part dragged from the product's palette shows its size (or its jig angle) beside it.
        if (vd->isDragging() && GetCallbackARX() != nullptr &&
            ActiveCommandName() == kCreateFromPaletteCommand)
        {
            AcGePoint3d position;
            AcGeVector3d normal, direction;
            double height = 0.0, widthFactor = 0.0;
            const bool atPartEnd = false;
            const CString text =
                PlacementJigText(position, normal, direction, height, widthFactor, atPartEnd);
            if (!text.IsEmpty())
                vd->geometry().text(position, normal, direction, height, widthFactor, 0.0, text);
        }
    }
    for (TKVREntity* member : m_partAssembly)
        if (member != nullptr)
            member->viewportDraw(vd);
    m_bDrawPolygonInPlan = true;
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
    if (!(hiddenLinesOn && planView && !ProductDrawsAllGeometry()))
        traits.setSelectionMarker(marker);
}

// In the batch-status display a part takes the look of its batch: the settings' batch display values,
// replaced by the drawing's record for the part's "Batch" value when there is one. A hidden batch draws only
// into the hidden-line engine's context; a colour index above 0 colours the part.
bool TKVREntity::ApplyBatchStatusDisplay(AcGiCommonDraw* draw) const
{
    DocData* docData = DocData::GetDocData(database());
    if (!docData->m_bBatchStatusDisplay)
        return true;
    BatchStatusDisplay display;
    if (const TKVRDrawingSettings* settings = docData->GetDrawingSettings())
    {
        display.m_bVisible = settings->m_bBatchDisplayVisible;
        display.m_ui16ColorIndex = settings->m_ui16BatchDisplayColor;
    }
    if (const Parameter* batch = GetParameterNamed(L"Batch"))
        docData->GetBatchStatusDisplay(batch->m_sValue, display);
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
