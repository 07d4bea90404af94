// TKVREntity: display. The world draw serves proxy graphics only; the viewport draw decides the view
// direction, the plan state and the hide-or-shade state and calls Draw, which draws the geometry list under
// the part's world transform with one selection marker per drawn item (1 for the part itself, then 2, 3,
// ...).
#include "part/TKVREntity.h"

#include "connectivity/Connector.h"
#include "frame/ICallbackARX.h"
#include "geometry/GeomBase.h"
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

// Geometry view modes: 0 always, 1 interference-check draws only, 2 plan only, 3 outside plan only.
constexpr int kViewAlways = 0;
constexpr int kViewInterference = 1;
constexpr int kViewPlan = 2;
constexpr int kViewNotPlan = 3;

CString ActiveCommandName()
{
    ICallbackARX* callback = TKVREntity::GetCallbackARX();
    return callback == nullptr ? CString() : callback->GetActiveCommandName();
}

bool ProductDrawsAllGeometry()
{
    ICallbackARX* callback = TKVREntity::GetCallbackARX();
    return callback != nullptr && callback->DrawAllGeometry();
}

// Whether the view-mode rule lets a geometry draw in this view.
bool ViewModePasses(int mode, bool planView, bool hideOrShade, const AcGeVector3d& viewDir)
{
    if (mode == kViewAlways)
        return true;
    if (planView && !hideOrShade && viewDir.isParallelTo(AcGeVector3d::kZAxis))
        return mode == kViewPlan;
    if (mode == kViewNotPlan)
        return true;
    return mode == kViewInterference && TKVREntity::InInterferenceCheckDraw();
}
} // namespace

Adesk::UInt32 TKVREntity::subSetAttributes(AcGiDrawableTraits* traits)
{
    return AcDbEntity::subSetAttributes(traits) | AcGiDrawable::kDrawableViewIndependentViewportDraw |
           AcGiDrawable::kDrawableRegenTypeDependantGeometry;
}

// Proxy graphics are saved in the form the drawing settings' proxy-graphics mode asks for; while those
// settings are not reachable the mode counts as none, so parts store no proxy graphics.
Adesk::Boolean TKVREntity::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr || wd->regenType() != kAcGiSaveWorldDrawForProxy)
        return Adesk::kFalse;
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

        const CString command = ActiveCommandName();
        bool hideOrShade = command == L"AECCALLOUT";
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
    m_bDrawPolygonInPlan = draw->isA() != AcGiViewportDraw::desc();
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setSelectionMarker(1);
    int marker = 2;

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
        if (!ViewModePasses(item->GetViewMode(), planView, hideOrShade, viewDir))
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
