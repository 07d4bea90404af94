// Shared pieces of the capture tests: parts built from face-set boxes (closed shells with outward faces),
// a drawable whose drawing is given as functions, and a guard for the process-wide drawing flags.
#pragma once

#include "geometry/GeomFaceSet.h"
#include "geometry/GeomHelper.h"
#include "ge/AcGeMatrix3d.h"
#include "host/gi/TestDrawable.h"
#include "part/TKVREntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct CapturePartDeleter
{
    void operator()(TKVREntity* part) const { delete part; }
};
using CapturePartPtr = std::unique_ptr<TKVREntity, CapturePartDeleter>;

// The axis-aligned box from corner to corner + size as a face set: eight corners, six quadrilaterals
// listed counter-clockwise seen from outside.
inline GeomFaceSet* NewBoxFaceSet(const AcGePoint3d& corner, const AcGeVector3d& size)
{
    auto text = [](double value) { return std::to_wstring(value); };
    std::wstring points;
    for (int k = 0; k < 8; ++k)
    {
        const double x = corner.x + ((k == 1 || k == 2 || k == 5 || k == 6) ? size.x : 0.0);
        const double y = corner.y + ((k == 2 || k == 3 || k == 6 || k == 7) ? size.y : 0.0);
        const double z = corner.z + (k >= 4 ? size.z : 0.0);
        if (!points.empty())
            points += L",";
        points += text(x) + L" " + text(y) + L" " + text(z);
    }
    auto* box = new GeomFaceSet();
    box->m_strPoints = points.c_str();
    box->m_strFaceList = L"4 0 3 2 1 4 4 5 6 7 4 0 1 5 4 4 1 2 6 5 4 2 3 7 6 4 3 0 4 7";
    return box;
}

// A part outside any drawing holding the given geometries. Its class is registered first, as the module's
// start-up does before any part exists: the outliner and the queries know a part by its registered class.
inline CapturePartPtr NewPartWith(std::initializer_list<GeomBase*> geometries)
{
    TKVREntity::rxInit();
    CapturePartPtr part(new TKVREntity());
    for (GeomBase* geometry : geometries)
        part->AddGeometry(geometry);
    return part;
}

// Checks that a test's captures leave the edge-line toggle stack as they found it (the stack reads as its
// default when empty, so it is filled first). The module-state listener puts the flags and the stack back.
class CaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GeomHelper::SetEdgeLineToggles(false, true, true);
        m_toggleDepth = GeomHelper::EdgeLineToggleDepth();
    }
    void TearDown() override
    {
        EXPECT_EQ(GeomHelper::EdgeLineToggleDepth(), m_toggleDepth)
            << "a capture left edge-line toggles pushed";
    }

private:
    std::size_t m_toggleDepth = 0;
};

// A profile in the XY plane (counter-clockwise, not closed) extruded 2 along Z as a shell: the profile at
// z = 0 (vertices 0..n-1), its copy at z = 2 (n..2n-1), one side face per profile side, then both caps.
struct ProfileShell
{
    std::vector<AcGePoint3d> vertices;
    std::vector<Adesk::Int32> faceList;
};

inline ProfileShell ExtrudedProfile(const std::vector<AcGePoint3d>& profile)
{
    ProfileShell shell;
    const auto n = static_cast<Adesk::Int32>(profile.size());
    shell.vertices = profile;
    for (const AcGePoint3d& p : profile)
        shell.vertices.push_back(p + AcGeVector3d(0, 0, 2));
    for (Adesk::Int32 i = 0; i < n; ++i)
        shell.faceList.insert(shell.faceList.end(), {4, i, (i + 1) % n, n + (i + 1) % n, n + i});
    shell.faceList.push_back(n);
    for (Adesk::Int32 i = n - 1; i >= 0; --i)
        shell.faceList.push_back(i);
    shell.faceList.push_back(n);
    for (Adesk::Int32 i = 0; i < n; ++i)
        shell.faceList.push_back(n + i);
    return shell;
}

// Where a shell is captured: as drawn, turned about a slanting axis, far from the origin, and scaled as a
// part of the other unit system is.
inline std::vector<AcGeMatrix3d> CapturePlacements()
{
    return {AcGeMatrix3d::kIdentity, AcGeMatrix3d::rotation(0.5, AcGeVector3d(1, 2, 3).normal()),
            AcGeMatrix3d::translation(AcGeVector3d(1e5, -2e5, 3e4)) *
                AcGeMatrix3d::rotation(2.0, AcGeVector3d(-1, 1, 2).normal()),
            AcGeMatrix3d::scaling(25.4), AcGeMatrix3d::scaling(1.0 / 25.4)};
}
