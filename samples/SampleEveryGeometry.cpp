// One part holding a geometry of every type with its default data, so that the sample drawing holds every
// filed form; it stands off to one side of the system, before and in front of its start.
#include "SampleDrawing.h"

#include "geometry/GeomBase.h"

namespace
{
const AcGePoint3d kPlace(-48.0, -48.0, 0.0);
} // namespace

Acad::ErrorStatus AddEveryGeometryPart(SampleDrawing& sample)
{
    SamplePart part;
    part.library = L"Catalogue";
    part.part = L"Every Geometry";
    part.placement = AcGeMatrix3d::translation(kPlace.asVector());
    for (Adesk::UInt16 type = 1; type <= GeomBase::kLastGeomType; ++type)
        if (GeomBase* geometry = CreateGeometry(type))
            part.geometries.push_back(geometry);
    return sample.AppendPart(part);
}
