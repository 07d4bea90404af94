// Proxy-graphics draw overrule of 3D solids and its forwarding world-draw context.
#include "module/ProxyDrawOverrule.h"

#include "db/AcDb3dSolid.h"
#include "frame/ClassRegistration.h"
#include "rx/AcRxClass.h"

namespace
{
// Makes 3D solids draw into proxy graphics as they would for a render command, by putting a
// forwarding context between the solid and the host. InstallProxyDrawOverrule registers the class,
// creates the overrule and hooks it to AcDb3dSolid; worldDraw then wraps the host's context only
// during a proxy save. The wrapper alters the regeneration type and forwards the drawing queries.
// This pointer owns the installed overrule and is null when there is none.
TKVRProxyDrawOverrule* g_pProxyDrawOverrule = nullptr;
} // namespace

AcRxClass* TKVRProxyDrawOverrule::gpDesc = nullptr;

AcRxClass* TKVRProxyDrawOverrule::desc()
{
    // A failed lookup leaves gpDesc null, so the next call searches again.
    if (gpDesc == nullptr)
        gpDesc = acrxFindAcRxClass(L"TKVRProxyDrawOverrule");
    return gpDesc;
}

AcRxClass* TKVRProxyDrawOverrule::isA() const
{
    return desc();
}

void TKVRProxyDrawOverrule::rxInit()
{
    // The short registration form: no versions, pseudo-constructor, DXF name or application name.
    if (ModuleClassIsRegistered(gpDesc, L"TKVRProxyDrawOverrule"))
        return;
    gpDesc = newAcRxClass(L"TKVRProxyDrawOverrule", L"AcGiDrawableOverrule", 0);
}

bool TKVRProxyDrawOverrule::isApplicable(const AcRxObject*) const
{
    // Which objects are affected is settled by hooking the overrule to AcDb3dSolid, so no object
    // is turned away here.
    return true;
}

Adesk::Boolean TKVRProxyDrawOverrule::worldDraw(AcGiDrawable* drawable, AcGiWorldDraw* context)
{
    if (context != nullptr && context->regenType() == kAcGiSaveWorldDrawForProxy)
    {
        // The wrapper is on the stack and valid for this one draw only, so nothing called from
        // here may keep a pointer to it.
        TKVRProxyWorldDraw wrapper(context);
        return AcGiDrawableOverrule::worldDraw(drawable, &wrapper);
    }
    return AcGiDrawableOverrule::worldDraw(drawable, context);
}

AcRxClass* TKVRProxyWorldDraw::isA() const
{
    // Never registered: looked up by name on first use, as the host would find it if anything registered it.
    static AcRxClass* cached = nullptr;
    if (cached == nullptr)
        cached = acrxFindAcRxClass(L"TKVRProxyWorldDraw");
    return cached;
}

AcGiRegenType TKVRProxyWorldDraw::regenType() const
{
    const AcGiRegenType type = m_pWrapped->regenType();
    // Only the proxy type is swapped; any other type reaches the solid as the host reported it.
    return type == kAcGiSaveWorldDrawForProxy ? kAcGiRenderCommand : type;
}

Adesk::Boolean TKVRProxyWorldDraw::regenAbort() const
{
    return m_pWrapped->regenAbort();
}

AcGiSubEntityTraits& TKVRProxyWorldDraw::subEntityTraits() const
{
    return m_pWrapped->subEntityTraits();
}

AcGiGeometry* TKVRProxyWorldDraw::rawGeometry() const
{
    return m_pWrapped->rawGeometry();
}

Adesk::Boolean TKVRProxyWorldDraw::isDragging() const
{
    return m_pWrapped->isDragging();
}

double TKVRProxyWorldDraw::deviation(const AcGiDeviationType type, const AcGePoint3d& point) const
{
    return m_pWrapped->deviation(type, point);
}

Adesk::UInt32 TKVRProxyWorldDraw::numberOfIsolines() const
{
    return m_pWrapped->numberOfIsolines();
}

AcGiContext* TKVRProxyWorldDraw::context()
{
    return m_pWrapped->context();
}

AcGiWorldGeometry& TKVRProxyWorldDraw::geometry() const
{
    // This is the host's own geometry object, so what the solid draws still lands in the proxy
    // graphics being saved, although regenType names a render command.
    return m_pWrapped->geometry();
}

void InstallProxyDrawOverrule()
{
    TKVRProxyDrawOverrule::rxInit();
    g_pProxyDrawOverrule = new TKVRProxyDrawOverrule();
    AcRxOverrule::addOverrule(AcDb3dSolid::desc(), g_pProxyDrawOverrule, true);
    // Overruling is a session-wide switch. RemoveProxyDrawOverrule leaves it on, as other
    // overrules in the session may depend on it.
    AcRxOverrule::setIsOverruling(true);
}

bool IsProxyDrawOverruleInstalled()
{
    return g_pProxyDrawOverrule != nullptr;
}

void RemoveProxyDrawOverrule()
{
    if (g_pProxyDrawOverrule != nullptr)
    {
        // The overrule has to be withdrawn before it is deleted, or the host would call through a
        // dangling pointer at the next solid it draws.
        AcRxOverrule::removeOverrule(AcDb3dSolid::desc(), g_pProxyDrawOverrule);
        delete g_pProxyDrawOverrule;
        g_pProxyDrawOverrule = nullptr;
    }
    // The class goes after the overrule, whose isA refers to it. The lookup by name also runs when
    // no overrule is installed.
    if (AcRxClass* overruleClass = acrxFindAcRxClass(L"TKVRProxyDrawOverrule"))
        deleteAcRxClass(overruleClass);
    // Cleared because it would otherwise point to the deleted class; a later desc or rxInit then
    // starts afresh.
    TKVRProxyDrawOverrule::gpDesc = nullptr;
}
