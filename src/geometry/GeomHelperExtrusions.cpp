// GeomHelper's measurements of a group of extrusion profiles: the height, width and aligning transform that
// hanger and truss geometries place their beams by.
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomHelper.h"

#include <algorithm>

namespace
{
// A profile of this view mode is drawn only in interference checks and takes no part in the measurements.
constexpr int kInterferenceOnlyViewMode = 1;
const wchar_t kDuctWrapName[] = L"DuctWrap";

// The rotated profile points' extent along Y and Z; empty when no profile gave a point.
struct ProfileBox
{
    bool empty = true;
    double minY = 0.0;
    double maxY = 0.0;
    double minZ = 0.0;
    double maxZ = 0.0;
};

ProfileBox GatherProfiles(const AcArray<GeomExtrusion*>& profiles, double rotation, const SymbolMap& map,
                          bool includeDuctWrap)
{
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(rotation, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin);
    ProfileBox box;
    AcArray<AcGePoint3d> points;
    for (const GeomExtrusion* profile : profiles)
    {
        if (profile == nullptr || profile->GetViewMode() == kInterferenceOnlyViewMode)
            continue;
        if (!includeDuctWrap && profile->m_strName == kDuctWrapName)
            continue;
        profile->getVertices(points, map);
        for (const AcGePoint3d& local : points)
        {
            const AcGePoint3d p = turn * local;
            if (box.empty)
            {
                box = {false, p.y, p.y, p.z, p.z};
                continue;
            }
            box.minY = std::min(box.minY, p.y);
            box.maxY = std::max(box.maxY, p.y);
            box.minZ = std::min(box.minZ, p.z);
            box.maxZ = std::max(box.maxZ, p.z);
        }
    }
    return box;
}
} // namespace

double GeomHelper::ExtrusionHeight(const AcArray<GeomExtrusion*>& profiles, double rotation,
                                   const SymbolMap& map)
{
    const ProfileBox box = GatherProfiles(profiles, rotation, map, true);
    return box.maxZ - box.minZ;
}

double GeomHelper::ExtrusionWidth(const AcArray<GeomExtrusion*>& profiles, double rotation,
                                  const SymbolMap& map)
{
    const ProfileBox box = GatherProfiles(profiles, rotation, map, true);
    return box.maxY - box.minY;
}

AcGeMatrix3d GeomHelper::ExtrusionTransform(const AcArray<GeomExtrusion*>& profiles, double rotation,
                                            HorzAlign horizontal, VertAlign vertical, const SymbolMap& map,
                                            bool includeDuctWrap)
{
    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(rotation, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin);
    const ProfileBox box = GatherProfiles(profiles, rotation, map, includeDuctWrap);
    if (box.empty)
        return turn;
    double y = box.maxY;
    if (horizontal == kLeft)
        y = box.minY;
    else if (horizontal == kCenter)
        y = (box.minY + box.maxY) / 2.0;
    double z = box.minZ;
    if (vertical == kTop)
        z = box.maxZ;
    else if (vertical == kMiddle)
        z = (box.minZ + box.maxZ) / 2.0;
    return AcGeMatrix3d::translation(AcGeVector3d(0.0, -y, -z)) * turn;
}
