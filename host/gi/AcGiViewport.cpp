// AcGiViewport: run-time class and the platform's default answers of the optional viewport queries.
#include "gi/AcGiViewport.h"

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxClass.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcGiViewport, AcRxObject)

Adesk::Boolean AcGiViewport::layerVisible(const AcDbObjectId&) const
{
    return Adesk::kTrue;
}

AcGeVector3d AcGiViewport::viewDir() const
{
    AcGePoint3d location;
    AcGePoint3d target;
    getCameraLocation(location);
    getCameraTarget(target);
    return location - target;
}
