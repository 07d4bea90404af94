// AcGiGeometry and its world and viewport forms: run-time classes and the platform's default primitives
// that are expressed through the polyline primitive.
#include "gi/AcGiGeometry.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxClass.h"

// Gives the geometry classes their run-time class definitions and a few ready-made primitives.
// worldLine and polypoint both end in the pure virtual polyline, so a concrete geometry that
// implements polyline gets them too.
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiGeometry, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiWorldGeometry, AcGiGeometry)
ACRX_NO_CONS_DEFINE_MEMBERS(AcGiViewportGeometry, AcGiGeometry)

Adesk::Boolean AcGiGeometry::worldLine(const AcGePoint3d points[2])
{
    // polyline expects model coordinates, so the inverse transform cancels the current one: under
    // a shift of (10, 0, 0) the world point (12, 0, 0) is passed as (2, 0, 0).
    AcGeMatrix3d worldToModel;
    getWorldToModelTransform(worldToModel);
    const AcGePoint3d modelPoints[2] = {worldToModel * points[0], worldToModel * points[1]};
    return polyline(2, modelPoints, nullptr, -1);
}

Adesk::Boolean AcGiGeometry::polypoint(const Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                       const AcGeVector3d* normals, const Adesk::LongPtr* subEntMarkers) const
{
    // False means go on, so a null list is skipped without stopping the drawable.
    if (vertexList == nullptr)
        return Adesk::kFalse;
    for (Adesk::UInt32 i = 0; i < nbPoints; ++i)
    {
        const AcGePoint3d twice[2] = {vertexList[i], vertexList[i]};
        // When given, normals needs nbPoints entries, one for each point.
        const AcGeVector3d* normal = normals != nullptr ? &normals[i] : nullptr;
        const Adesk::LongPtr marker = subEntMarkers != nullptr ? subEntMarkers[i] : -1;
        if (polyline(2, twice, normal, marker))
            return Adesk::kTrue;
    }
    return Adesk::kFalse;
}

Adesk::Boolean AcGiGeometry::edge(const AcArray<AcGeCurve2d*>&) const
{
    return Adesk::kTrue;
}
