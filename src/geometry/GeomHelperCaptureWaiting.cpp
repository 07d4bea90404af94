// Stand-ins for the capture adapters' services until they are merged; removed then.
#include "geometry/GeomHelper.h"

bool GeomHelper::GetOutlineDoubleLines(const TKVREntity*, AcArray<AcArray<AcGePoint3d>>&)
{
    return false;
}

void GeomHelper::DrawInsulation(AcGiCommonDraw*, const AcGeVector3d&, const bool&, const TKVREntity*) {}

void GeomHelper::DrawFilled2DPartOutline(AcGiCommonDraw*, const TKVREntity*, const CString&) {}
