// The module's plain C entry points for the product's main application.
#include "module/ProductEntryPoints.h"

#include "document/CADUtils.h"
#include "part/TKVREntity.h"

extern "C"
{
    void DorvantixSetPartCallbackARX(ICallbackARX* callback)
    {
        TKVREntity::SetCallbackARX(callback);
    }

    void DorvantixSetUtilsCallbackARX(ICallbackARX* callback)
    {
        Dorvantix::CAD::CADUtils::setCallbackARX(callback);
    }

    void DorvantixRefreshPart(AcDbObject* part)
    {
        if (TKVREntity* entity = TKVREntity::cast(part))
            entity->UpdateVisibility();
    }
}
