// The proxy draw overrule: a 3D solid drawn into proxy graphics sees a render-command regeneration; any other
// drawing passes through unchanged. Removing the overrule withdraws it from the solids.
#include "db/AcDb3dSolid.h"
#include "module/ProxyDrawOverrule.h"
#include "gi/GiRecordingDraw.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxOverrule.h"

#include <gtest/gtest.h>

namespace
{
// A solid that remembers the regeneration type its world draw was given.
class RegenProbe : public AcDb3dSolid
{
public:
    AcGiRegenType seen = eAcGiRegenTypeInvalid;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        seen = worldDraw->regenType();
        return Adesk::kTrue;
    }
};

AcGiRegenType SeenBySolid(AcGiRegenType regenType)
{
    RegenProbe probe;
    GiRegenOptions options;
    options.regenType = regenType;
    RecordDrawable(&probe, AcGeVector3d::kZAxis, options);
    return probe.seen;
}

TEST(ProxyDrawOverrule, SolidsDrawnForProxyGraphicsDrawAsForARenderCommand)
{
    InstallProxyDrawOverrule();
    EXPECT_EQ(AcRxOverrule::overrulesOf(AcDb3dSolid::desc()).size(), 1u);
    EXPECT_EQ(SeenBySolid(kAcGiSaveWorldDrawForProxy), kAcGiRenderCommand);
    EXPECT_EQ(SeenBySolid(kAcGiStandardDisplay), kAcGiStandardDisplay);
    EXPECT_EQ(SeenBySolid(kAcGiHideOrShadeCommand), kAcGiHideOrShadeCommand);

    RemoveProxyDrawOverrule();
    EXPECT_TRUE(AcRxOverrule::overrulesOf(AcDb3dSolid::desc()).empty());
    EXPECT_EQ(acrxFindAcRxClass(L"TKVRProxyDrawOverrule"), nullptr);
    EXPECT_EQ(SeenBySolid(kAcGiSaveWorldDrawForProxy), kAcGiSaveWorldDrawForProxy);
}
} // namespace
