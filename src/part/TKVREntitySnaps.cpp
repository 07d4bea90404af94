// TKVREntity: object snaps and extents, both from what the part draws into a snap-point capture. Snap points
// of the modes end, middle, centre, quadrant and insertion are cached per mode until the view transform
// changes; extents (the body's end points and the insulation lines drawn in plan) are cached until the part
// is updated. Node snaps (the connectors and the anchor points) and the corners of block geometries are
// answered without drawing and never cached.
#include "part/TKVREntity.h"

#include "capture/OsnapViewportDraw.h"
#include "connectivity/Connector.h"
#include "db/AcDbExtents.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomBlock.h"
#include "geometry/GeomHelper.h"
#include "part/FlagScope.h"

namespace
{
// The cached snap modes, in cache order.
constexpr AcDb::OsnapMode kCachedModes[] = {AcDb::kOsModeEnd, AcDb::kOsModeMid, AcDb::kOsModeCen,
                                            AcDb::kOsModeQuad, AcDb::kOsModeIns};
constexpr int kNoCache = -1;
// A part that offers no snap point takes a cube of this half size around its location as its extents.
constexpr double kEmptyExtentsHalfSize = 1.0;

int CacheIndex(AcDb::OsnapMode mode)
{
    for (int i = 0; i < static_cast<int>(std::size(kCachedModes)); ++i)
    {
        if (kCachedModes[i] == mode)
            return i;
    }
    return kNoCache;
}
} // namespace

void TKVREntity::ClearOsnapCache() const
{
    for (int i = 0; i < kOsnapCacheSize; ++i)
    {
        m_osnapCacheValid[i] = false;
        m_osnapCache[i].removeAll();
    }
}

Acad::ErrorStatus TKVREntity::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray&) const
{
    assertReadEnabled();
    const int cache = CacheIndex(osnapMode);
    if (!viewXform.isEqualTo(m_osnapXform))
    {
        ClearOsnapCache();
        m_osnapXform = viewXform;
    }
    else if (cache != kNoCache && m_osnapCacheValid[cache])
    {
        snapPoints.append(m_osnapCache[cache]);
        return Acad::eOk;
    }
    if (osnapMode == AcDb::kOsModeNode)
    {
        for (const Connector* connector : m_connectors)
        {
            if (connector != nullptr)
                snapPoints.append(connector->WcsLocation(true));
        }
        snapPoints.append(CalculateAnchorPoints());
        return Acad::eOk;
    }
    // A part shown by blocks snaps to the corners of their extents, whatever the mode.
    if (AppendBlockCorners(snapPoints))
        return Acad::eOk;
    const AcGeVector3d viewDir = AcGeVector3d(viewXform(2, 0), viewXform(2, 1), viewXform(2, 2)).normal();
    OsnapViewportDraw capture(viewDir.isParallelTo(AcGeVector3d::kZAxis), osnapMode, gsSelectionMark,
                              pickPoint, lastPoint, viewXform, !m_bCalcElevation);
    const_cast<TKVREntity*>(this)->viewportDraw(&capture);
    const AcArray<AcGePoint3d>& collected = capture.GetOsnapViewportGeometry()->GetOsnapPoints();
    if (collected.isEmpty())
        return Acad::eOk;
    snapPoints.append(collected);
    if (cache != kNoCache)
    {
        m_osnapCache[cache] = collected;
        m_osnapCacheValid[cache] = true;
    }
    return Acad::eOk;
}

bool TKVREntity::AppendBlockCorners(AcGePoint3dArray& points) const
{
    bool hasBlocks = false;
    for (const GeomBase* geometry : m_geometries)
    {
        if (geometry == nullptr || geometry->Type() != GeomBase::kBlock)
            continue;
        hasBlocks = true;
        AcDbExtents extents;
        static_cast<const GeomBlock*>(geometry)->GetExtents(extents);
        if (!extents.isValidExtents())
            continue;
        points.append(extents.minPoint());
        points.append(extents.maxPoint());
    }
    return hasBlocks;
}

Acad::ErrorStatus TKVREntity::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (m_cachedExtents.minPoint().x > m_cachedExtents.maxPoint().x)
    {
        // The extents are the end points the part offers, seen as when elevations are measured (the end
        // snap request of the identity view, every shell edge taken), with its circles and arcs held whole:
        // their end snaps alone would leave out an arc's bulge and a circle entirely. The request is drawn
        // here rather than asked through the snap entry, whose cache keeps what a user's snaps are given.
        AcGePoint3dArray points;
        if (!AppendBlockCorners(points))
        {
            const FlagScope plan(m_bPlanView, false);
            const FlagScope calculating(m_bCalcElevation, true);
            OsnapViewportDraw capture(true, AcDb::kOsModeEnd, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                      AcGeMatrix3d::kIdentity, false);
            capture.GetOsnapViewportGeometry()->SetWholeCurves(true);
            const_cast<TKVREntity*>(this)->viewportDraw(&capture);
            points.append(capture.GetOsnapViewportGeometry()->GetOsnapPoints());
        }
        AcDbExtents box;
        for (const AcGePoint3d& point : points)
            box.addPoint(point);
        if (points.isEmpty())
        {
            const AcGePoint3d location = WcsXform() * AcGePoint3d::kOrigin;
            const AcGeVector3d half(kEmptyExtentsHalfSize, kEmptyExtentsHalfSize, kEmptyExtentsHalfSize);
            box.set(location - half, location + half);
        }
        m_cachedExtents = box;
        // The wrap and lining lines the part draws in plan stand around and inside its outline: the extents
        // hold them too. They are drawn on a plane through the centre of the body's extents, which the cache
        // answers meanwhile.
        OsnapViewportDraw plan(true, AcDb::kOsModeEnd, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                               AcGeMatrix3d::kIdentity, false);
        GeomHelper::DrawInsulation(&plan, AcGeVector3d::kZAxis, false, this);
        for (const AcGePoint3d& point : plan.GetOsnapViewportGeometry()->GetOsnapPoints())
            box.addPoint(point);
        m_cachedExtents = box;
    }
    extents = m_cachedExtents;
    return Acad::eOk;
}
