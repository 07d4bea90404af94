// The draw overrule the module installs on the host's 3D solids: when a solid is drawn into proxy graphics it
// draws what it draws for a render command, so that parts holding solids keep a faithful proxy image.
#pragma once

#include "gi/AcGiDrawableOverrule.h"
#include "gi/AcGiCommonDraw.h"

class TKVRProxyDrawOverrule : public AcGiDrawableOverrule
{
public:
    ACRX_DECLARE_MEMBERS(TKVRProxyDrawOverrule);
    ~TKVRProxyDrawOverrule() override = default;

    bool isApplicable(const AcRxObject* overruledSubject) const override;
    Adesk::Boolean worldDraw(AcGiDrawable* drawable, AcGiWorldDraw* context) override;
};

// A world-draw context that forwards to the host's, reporting a render-command regeneration wherever the
// host's reports one for proxy graphics.
class TKVRProxyWorldDraw : public AcGiWorldDraw
{
public:
    explicit TKVRProxyWorldDraw(AcGiWorldDraw* wrapped) : m_pWrapped(wrapped) {}

    AcRxClass* isA() const override;

    AcGiRegenType regenType() const override;
    Adesk::Boolean regenAbort() const override;
    AcGiSubEntityTraits& subEntityTraits() const override;
    AcGiGeometry* rawGeometry() const override;
    Adesk::Boolean isDragging() const override;
    double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const override;
    Adesk::UInt32 numberOfIsolines() const override;
    AcGiContext* context() override;
    AcGiWorldGeometry& geometry() const override;

private:
    AcGiWorldDraw* m_pWrapped;
};

// Registers the overrule's class, creates the one overrule and adds it at the end of the 3D solids'
// overrules.
void InstallProxyDrawOverrule();
// Withdraws what InstallProxyDrawOverrule put in place.
void RemoveProxyDrawOverrule();
// Whether the module's overrule is in place.
bool IsProxyDrawOverruleInstalled();
