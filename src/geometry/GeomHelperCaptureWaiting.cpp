// Stand-ins for the capture adapters' services until they are merged; removed then.
#include "geometry/GeomHelper.h"

#include "ge/AcGeLineSeg3d.h"

void GeomHelper::GetVisibleEdges(TKVREntity*, AcArray<AcGeLineSeg3d>& edges, const AcGeVector3d&, bool)
{
    edges.removeAll();
}

bool GeomHelper::GetOutlineDoubleLines(const TKVREntity*, AcArray<AcArray<AcGePoint3d>>&)
{
    return false;
}

void GeomHelper::DrawBooleanGeometry(AcGiCommonDraw*, const AcGeVector3d&, const bool&, const bool&,
                                     const TKVREntity*)
{
}

bool GeomHelper::DrawPartWithHoles(AcGiCommonDraw*, const AcGeVector3d&, const bool&, const TKVREntity*,
                                   const AcDbObjectIdArray&)
{
    return false;
}

bool GeomHelper::DrawTap(AcGiCommonDraw*, const AcGeVector3d&, const bool&, const TKVREntity*, AcDbObjectId&)
{
    return false;
}

void GeomHelper::DrawInsulation(AcGiCommonDraw*, const AcGeVector3d&, const bool&, const TKVREntity*) {}

void GeomHelper::DrawFilled2DPartOutline(AcGiCommonDraw*, const TKVREntity*, const CString&) {}
