// The round wye: its plan outline, the shell's face list, seams and quarter lines, the guards, and the seam
// point that keeps to the seam when two seam lines miss each other.
#include "geometry/round/GeomRoundWye.h"

#include "RoundTestSupport.h"

#include <cmath>

namespace
{
class GeomRoundWyeTest : public FittingTest
{
protected:
    GeomRoundWyeTest() { m_wye = Add(new GeomRoundWye()); }

    GeomRoundWye* m_wye = nullptr;
};

std::vector<Adesk::Int32> Face(const GiDisplayItem& shell, int face)
{
    return std::vector<Adesk::Int32>(shell.faceList.begin() + 5 * face,
                                     shell.faceList.begin() + 5 * face + 5);
}
} // namespace

TEST_F(GeomRoundWyeTest, PlanOutlineSeenAlongZEitherWay)
{
    const AcGePoint3d expected[] = {
        AcGePoint3d(0, -1, 0),          AcGePoint3d(1, -1, 0),     AcGePoint3d(1.5, -1.866, 0),
        AcGePoint3d(3.2321, -0.866, 0), AcGePoint3d(2.7321, 0, 0), AcGePoint3d(3.2321, 0.866, 0),
        AcGePoint3d(1.5, 1.866, 0),     AcGePoint3d(1, 1, 0),      AcGePoint3d(0, 1, 0)};
    for (const AcGeVector3d& viewDir : {AcGeVector3d::kZAxis, -AcGeVector3d::kZAxis})
    {
        const GiDisplayList list = DrawOf(*m_wye, viewDir);
        ASSERT_EQ(Summary(list), "polygon(9)");
        for (int i = 0; i < 9; ++i)
            ExpectPointNear(list[0].points[i], expected[i], 1e-4);
    }
    // The +Y branch twice as long: its inner end twice as far from the crotch.
    m_wye->m_strBranchLengthPlusY = L"2";
    const GiDisplayList longer = DrawOf(*m_wye, AcGeVector3d::kZAxis);
    EXPECT_NEAR(longer[0].points[5].distanceTo(longer[0].points[4]), 2.0, 1e-9);
    EXPECT_NEAR(longer[0].points[3].distanceTo(longer[0].points[4]), 1.0, 1e-9);
    // At 45 degrees the crotch lies at a + r (2 - cos 45) / sin 45.
    m_wye->m_strBranchAngle = L"45";
    EXPECT_NEAR(DrawOf(*m_wye, AcGeVector3d::kZAxis)[0].points[4].x, 2.8284, 1e-4);
}

TEST_F(GeomRoundWyeTest, ShellFacesSeamsAndQuarterLines)
{
    GeomHelper::PushEdgeLineToggles(true, false, true);
    const GiDisplayList list = DrawOf(*m_wye, AcGeVector3d::kXAxis);
    ASSERT_EQ(Summary(list), "shell(162,540,432)");
    const GiDisplayItem& shell = list[0];
    EXPECT_EQ(Face(shell, 17), (std::vector<Adesk::Int32>{4, 17, 18, 126, 125}));
    EXPECT_EQ(Face(shell, 53), (std::vector<Adesk::Int32>{4, 161, 126, 54, 53}));
    EXPECT_EQ(Face(shell, 90), (std::vector<Adesk::Int32>{4, 126, 161, 91, 90}));
    EXPECT_EQ(Face(shell, 107), (std::vector<Adesk::Int32>{4, 145, 108, 72, 107}));
    // Every odd byte hidden but the quarter lines, bytes 3, 39, ..., 399; no silhouettes made any visible.
    for (int byte = 1; byte < 432; byte += 2)
        EXPECT_EQ(shell.edgeVisibility[byte], (byte - 3) % 36 == 0 ? 1 : 0) << byte;
    // Ring 0 from +Z over -Y; the seams lie where the inlet's wall meets each branch's, none at the origin.
    ExpectPointNear(shell.points[0], AcGePoint3d(0, 0, 1));
    ExpectPointNear(shell.points[9], AcGePoint3d(0, -1, 0));
    for (int i = 108; i < 162; ++i)
        EXPECT_GT(shell.points[i].distanceTo(AcGePoint3d::kOrigin), 0.5) << i;
    ExpectPointNear(shell.points[108 + 9], AcGePoint3d(1, -1, 0), 1e-9);
    // The crotch seam starts on top where the branches' axes cross, r / sin 60 short of the crotch.
    ExpectPointNear(shell.points[144], AcGePoint3d(2.7321 - 1 / std::sin(std::numbers::pi / 3), 0, 1), 1e-4);
}

// Whatever the branch angle, every quadrilateral of the shell has four distinct corners and the crotch seam
// lies in the plane of symmetry: at a quarter turn the branches' inner walls are one straight duct, and the
// seam still divides it between them rather than collapsing one branch's inner faces onto its end ring.
TEST_F(GeomRoundWyeTest, ShellFacesHaveAreaAtEveryBranchAngle)
{
    // Branches long enough that their outer walls have length at a quarter turn.
    m_wye->m_strBranchLengthPlusY = m_wye->m_strBranchLengthMinusY = L"3";
    for (const wchar_t* angle : {L"30", L"45", L"60", L"75", L"90", L"120"})
    {
        m_wye->m_strBranchAngle = angle;
        const GiDisplayList list = DrawOf(*m_wye, AcGeVector3d::kXAxis);
        ASSERT_EQ(Summary(list), "shell(162,540,432)");
        const GiDisplayItem& shell = list[0];
        SCOPED_TRACE(::testing::Message() << angle << " degrees");
        ExpectFacesHaveArea(shell);
        for (int i = 144; i < 162; ++i)
            EXPECT_NEAR(shell.points[i].y, 0.0, 1e-9) << "seam " << i;
    }
}

TEST_F(GeomRoundWyeTest, GuardsAndDrawTypes)
{
    const struct
    {
        const char* name;
        const wchar_t* angle;
        AcGeVector3d viewDir;
        TKVREntity::DrawType drawType;
        const char* drawn;
    } cases[] = {
        {"line extras in plan", L"60", AcGeVector3d::kZAxis, TKVREntity::kDrawLineExtras, ""},
        {"line extras in 3D", L"60", AcGeVector3d::kXAxis, TKVREntity::kDrawLineExtras, ""},
        {"body only in plan", L"60", AcGeVector3d::kZAxis, TKVREntity::kDrawBody, "polygon(9)"},
        {"no angle", L"0", AcGeVector3d::kXAxis, TKVREntity::kDrawAll, ""},
        {"a half turn", L"180", AcGeVector3d::kZAxis, TKVREntity::kDrawAll, ""},
        {"a quarter turn", L"90", AcGeVector3d::kXAxis, TKVREntity::kDrawAll, "shell(162,540,432)"},
    };
    for (const auto& c : cases)
    {
        m_wye->m_strBranchAngle = c.angle;
        EXPECT_EQ(Summary(DrawOf(*m_wye, c.viewDir, false, c.drawType)), c.drawn) << c.name;
    }
    EXPECT_EQ(Summary(DrawOf(GeomRoundWye(), AcGeVector3d::kZAxis)), "shell(162,540,432)");
}

TEST(GeomRoundWyeSeamTest, MissingLinesKeepTheNearestSeamPoint)
{
    // Crossing lines meet.
    ExpectPointNear(GeomRoundWye::SeamPoint(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGePoint3d(2, -1, 0),
                                            AcGeVector3d::kYAxis),
                    AcGePoint3d(2, 0, 0));
    // Skew lines 0.002 apart: halfway between their nearest points, not the origin.
    ExpectPointNear(GeomRoundWye::SeamPoint(AcGePoint3d(5, 5, 5), AcGeVector3d::kXAxis,
                                            AcGePoint3d(7, 4, 5.002), AcGeVector3d::kYAxis),
                    AcGePoint3d(7, 5, 5.001));
    // Parallel lines: halfway from the first point to the second line.
    ExpectPointNear(GeomRoundWye::SeamPoint(AcGePoint3d(1, 2, 3), AcGeVector3d::kXAxis, AcGePoint3d(9, 2, 5),
                                            -AcGeVector3d::kXAxis),
                    AcGePoint3d(1, 2, 4));
}
