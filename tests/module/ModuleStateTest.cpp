// The module-wide state snapshot: what a test changes is put back by a restore, flags, lists and stacks
// alike.
#include "capture/Outliner.h"
#include "module/ModuleState.h"
#include "part/PartGripState.h"

#include <gtest/gtest.h>

// Captures the state, changes it through setters, static members, id lists and an edge-line push,
// then restores; flags, lists and angle are compared with fixed defaults, so they must hold those
// defaults on entry.
TEST(ModuleState, RestorePutsBackFlagsListsAndTheToggleStack)
{
    const ModuleState before = ModuleState::Capture();
    // Measured rather than taken as zero, so entries already on the stack don't upset the final
    // comparison.
    const std::size_t toggles = GeomHelper::EdgeLineToggleDepth();

    Outliner::SetOutlining(true);
    Outliner::SetInsulationSuppressed(true);
    // Made-up stub addresses serve only as list entries; the test never opens these ids.
    g_TapConnectedEntityIds.append(AcDbObjectId(reinterpret_cast<AcDbStub*>(0x10)));
    g_HangerConnectedEntityIds.append(AcDbObjectId(reinterpret_cast<AcDbStub*>(0x20)));
    TKVREntity::m_bInHLRRun = true;
    TKVREntity::m_bReverseFlow = true;
    TKVREntity::m_dTapAngle = 1.5;
    // No pop follows here, so the depth check relies on the restore to unwind this push.
    GeomHelper::PushEdgeLineToggles(true, true, true);

    before.Restore();
    EXPECT_FALSE(Outliner::IsOutlining());
    EXPECT_FALSE(Outliner::IsInsulationSuppressed());
    EXPECT_TRUE(g_TapConnectedEntityIds.isEmpty());
    EXPECT_TRUE(g_HangerConnectedEntityIds.isEmpty());
    EXPECT_FALSE(TKVREntity::m_bInHLRRun);
    EXPECT_FALSE(TKVREntity::m_bReverseFlow);
    EXPECT_EQ(TKVREntity::m_dTapAngle, 0.0);
    EXPECT_EQ(GeomHelper::EdgeLineToggleDepth(), toggles);
}
