// A test module that forgets to withdraw what it registered (an event reactor, an overrule, a class): the
// linker must withdraw them when it unmaps the module, so that the host never calls into unmapped code.
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxEvent.h"
#include "rx/AcRxOverrule.h"

namespace
{
class SloppyReactor : public AcRxEventReactor
{
};

class SloppyOverrule : public AcRxOverrule
{
public:
    bool isApplicable(const AcRxObject*) const override { return true; }
};

AcRxObject* MakeNothing()
{
    return nullptr;
}

// Built when the module is mapped, as module-wide reactors are; never removed.
SloppyReactor g_reactor;
SloppyOverrule* g_overrule = nullptr;
[[maybe_unused]] const bool g_reactorAdded = []
{
    if (AcRxEvent* events = acrxEvent)
        events->addReactor(&g_reactor);
    return true;
}();
} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    if (msg != AcRx::kInitAppMsg)
        return AcRx::kRetOK;
    acrxUnlockApplication(appId);
    newAcRxClass(L"SloppyObject", L"AcRxObject", 0, &MakeNothing);
    static SloppyOverrule overrule;
    g_overrule = &overrule;
    AcRxOverrule::addOverrule(AcRxObject::desc(), g_overrule);
    return AcRx::kRetOK;
}
