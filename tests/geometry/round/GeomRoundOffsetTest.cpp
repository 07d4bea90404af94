// The round offset: the mitres' set-back and tilt for its displacements, its plan outline, its four-ring
// shell with the quarter lines that depend on the view, and the guards (no tilt, a placement without axes).
#include "geometry/round/GeomRoundOffset.h"

#include "RoundTestSupport.h"

#include <cmath>

namespace
{
// A test starts from one default offset, which the expected numbers describe: radius 0.5, 2 long
// along X, displaced 0.5 towards +Y. The tests edit its text fields and draw again, so a changed
// text stays in force until the same test sets it back.
class GeomRoundOffsetTest : public FittingTest
{
protected:
    GeomRoundOffsetTest() { m_offset = Add(new GeomRoundOffset()); }

    GeomRoundOffset* m_offset = nullptr;
};
} // namespace

TEST_F(GeomRoundOffsetTest, PlanOutlineAndMitreLines)
{
    const GiDisplayList list = DrawOf(*m_offset, AcGeVector3d::kZAxis);
    // The kinds are asserted, not just expected, because the checks below index into the list.
    ASSERT_EQ(Summary(list), "polygon(8) polyline(2) polyline(2)");
    // The outline runs out along the lower side and back along the upper one. Corner 1 at 0.8333
    // is 0.5 plus the set-back of 1/3, and corner 5 at 1.1667 is 1.5 minus it.
    const AcGePoint3d expected[] = {AcGePoint3d(0, -0.5, 0),  AcGePoint3d(0.8333, -0.5, 0),
                                    AcGePoint3d(1.5, 0, 0),   AcGePoint3d(2, 0, 0),
                                    AcGePoint3d(2, 1, 0),     AcGePoint3d(1.1667, 1, 0),
                                    AcGePoint3d(0.5, 0.5, 0), AcGePoint3d(0, 0.5, 0)};
    for (int i = 0; i < 8; ++i)
        ExpectPointNear(list[0].points[i], expected[i], 1e-4);
    ExpectPointNear(list[1].points[1], AcGePoint3d(0.5, 0.5, 0));
    ExpectPointNear(list[2].points[1], AcGePoint3d(1.1667, 1, 0), 1e-4);

    // The set-back follows the displacement: 0.6 for 0.75, 1/7 for 0.25.
    const struct
    {
        const wchar_t* offsetY;
        // With this offset's proportions the set-back for a displacement d is d / (2 - d): 0.75 /
        // 1.25 = 0.6 and 0.25 / 1.75 = 1/7.
        double setBack;
    } cases[] = {{L"0.75", 0.6}, {L"0.25", 1.0 / 7.0}};
    for (const auto& c : cases)
    {
        m_offset->m_strOffsetY = c.offsetY;
        const GiDisplayList moved = DrawOf(*m_offset, AcGeVector3d::kZAxis);
        EXPECT_NEAR(moved[0].points[1].x, 0.5 + c.setBack, 1e-9);
    }
    // Lifted along Z as well: no outline, the shell.
    m_offset->m_strOffsetY = L".5";
    m_offset->m_strOffsetZ = L"0.2";
    // The 144 points are four rings of 36. The three bands between them hold 108 quads, each with
    // five face-list entries (540) and four edge flags (432).
    EXPECT_EQ(Summary(DrawOf(*m_offset, AcGeVector3d::kZAxis)), "shell(144,540,432)");
}

TEST_F(GeomRoundOffsetTest, MitrePlanesOfTheShell)
{
    const GiDisplayList list = DrawOf(*m_offset, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(list), "shell(144,540,432)");
    const GiDisplayItem& shell = list[0];
    // The middle rises 0.5 over a run of 2/3, an angle of atan(0.75) = 0.6435. A mitre halves that
    // angle, so both mitre planes have a normal turned 0.32175 from X.
    const AcGeVector3d normal(std::cos(0.32175), std::sin(0.32175), 0);
    for (int k = 0; k < 36; ++k)
    {
        EXPECT_NEAR((shell.points[36 + k] - AcGePoint3d(2.0 / 3.0, 0, 0)).dotProduct(normal), 0.0, 1e-4) << k;
        EXPECT_NEAR((shell.points[72 + k] - AcGePoint3d(4.0 / 3.0, 0.5, 0)).dotProduct(normal), 0.0, 1e-4)
            << k;
    }
    // Ring points lie 10 degrees apart, starting at -Y, so index 9 is a quarter turn on, at -Z.
    // Index 108 opens the fourth ring, centred on y = 0.5.
    ExpectPointNear(shell.points[9], AcGePoint3d(0, 0, -0.5));
    ExpectPointNear(shell.points[108], AcGePoint3d(2, 0, 0));
    // A displacement towards -Y tilts the middle the other way.
    m_offset->m_strOffsetY = L"-0.5";
    const GiDisplayList down = DrawOf(*m_offset, AcGeVector3d(1, 1, 1));
    // Index 18 is the +Y point of a ring, so this compares the same generator at both mitres.
    EXPECT_LT(down[0].points[72 + 18].y, down[0].points[36 + 18].y);
}

TEST_F(GeomRoundOffsetTest, QuarterLinesByView)
{
    const auto quarterBytes = [](const GiDisplayItem& shell)
    {
        std::vector<int> bytes;
        // Flag 4q + 3 belongs to quad q: 39 is quad 9 and 111 is quad 27 of the first band, and
        // each further band adds 144.
        for (int i = 3; i < 432; i += 4)
        {
            if (shell.edgeVisibility[i] != 0)
                bytes.push_back(i);
        }
        return bytes;
    };
    GeomHelper::PushEdgeLineToggles(false, false, false);
    EXPECT_EQ(quarterBytes(DrawOf(*m_offset, AcGeVector3d(1, 1, 1))[0]),
              (std::vector<int>{39, 111, 183, 255, 327, 399}));
    GeomHelper::PopEdgeLineToggles();
    GeomHelper::PushEdgeLineToggles(true, false, false);
    // Quads 0 and 18 of each band now show as well, giving 3 and 75 in the first one.
    EXPECT_EQ(quarterBytes(DrawOf(*m_offset, AcGeVector3d(1, 1, 1))[0]),
              (std::vector<int>{3, 39, 75, 111, 147, 183, 219, 255, 291, 327, 363, 399}));
    // Seen along local Y the side generators stay hidden, unless hidden or shaded.
    EXPECT_EQ(quarterBytes(DrawOf(*m_offset, AcGeVector3d::kYAxis)[0]),
              (std::vector<int>{39, 111, 183, 255, 327, 399}));
    EXPECT_EQ(quarterBytes(DrawOf(*m_offset, AcGeVector3d::kYAxis, true)[0]).size(), 12u);
}

TEST_F(GeomRoundOffsetTest, GuardsAndDrawTypes)
{
    const struct
    {
        const char* name;
        const wchar_t* direction;
        const wchar_t* length;
        AcGeVector3d viewDir;
        TKVREntity::DrawType drawType;
        const char* drawn;
    } cases[] = {
        {"line extras in plan", L"1 0 0", L"2", AcGeVector3d::kZAxis, TKVREntity::kDrawLineExtras, ""},
        {"line extras in 3D", L"1 0 0", L"2", AcGeVector3d(1, 1, 1), TKVREntity::kDrawLineExtras, ""},
        {"a direction along Z", L"0 0 1", L"2", AcGeVector3d(1, 1, 1), TKVREntity::kDrawAll, ""},
        {"no direction", L"0 0 0", L"2", AcGeVector3d(1, 1, 1), TKVREntity::kDrawAll, ""},
        // A middle too short for its displacement: the tilt's arc cosine has no value.
        {"no tilt", L"1 0 0", L"1.1", AcGeVector3d(1, 1, 1), TKVREntity::kDrawAll, ""},
        {"turned along Y", L"0 1 0", L"2", AcGeVector3d::kZAxis, TKVREntity::kDrawAll,
         "polygon(8) polyline(2) polyline(2)"},
    };
    for (const auto& c : cases)
    {
        // Both texts are set for each row, so no row inherits the geometry of the one before.
        m_offset->m_strDirection = c.direction;
        m_offset->m_strLength = c.length;
        EXPECT_EQ(Summary(DrawOf(*m_offset, c.viewDir, false, c.drawType)), c.drawn) << c.name;
    }
}
