// The system registry: the host's root dictionary, made on first use with the service dictionary, the
// dynamic linker and the event object (which is also the editor) in it.
#include "rx/AcEditor.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"

namespace
{
AcRxDictionary* MakeSystemRegistry()
{
    auto* registry = new AcRxDictionary();
    registry->atPut(ACRX_SERVICE_DICTIONARY, new AcRxDictionary(true));
    registry->atPut(ACRX_DYNAMIC_LINKER, new AcRxDynamicLinker());
    auto* editor = new AcEditor();
    registry->atPut(ACRX_EVENT_OBJ, editor);
    registry->atPut(ACED_EDITOR_OBJ, editor);
    return registry;
}
} // namespace

AcRxDictionary* acrxSysRegistry()
{
    // Lives as long as the process: modules look it up from their static constructors and destructors.
    static AcRxDictionary* registry = MakeSystemRegistry();
    return registry;
}
