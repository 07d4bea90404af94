// The oval duct (end ellipses, side outlines, shell of elliptic rings and caps) and the round pants, which
// keeps and evaluates its data but draws nothing.
#include "geometry/round/GeomOval.h"
#include "geometry/round/GeomRoundPants.h"

#include "RoundTestSupport.h"

namespace
{
// Holds one oval that the tests reshape through its string fields and draw again, so a drawing has
// to follow the strings as they stand.
class GeomOvalTest : public FittingTest
{
protected:
    GeomOvalTest() { m_oval = Add(new GeomOval()); }

    // The values are half lengths, A along the cross direction and B across it: with A = 1, B = .5
    // and the cross direction on Y, the plan reaches y = 1 and the front view z = 0.5.
    void SetEnds(const wchar_t* a1, const wchar_t* b1, const wchar_t* a2, const wchar_t* b2)
    {
        m_oval->m_strSemiAxis1A = a1;
        m_oval->m_strSemiAxis1B = b1;
        m_oval->m_strSemiAxis2A = a2;
        m_oval->m_strSemiAxis2B = b2;
    }

    GeomOval* m_oval = nullptr;
};
} // namespace

TEST_F(GeomOvalTest, DrawnByViewSizeAndDrawType)
{
    const AcGeVector3d iso(1, 1, 1);
    // Two rings of 36 points make 72; 36 quads, each stored as a count and four indices, make 180.
    // The two polygons are the end caps.
    const char* shell = "shell(72,180,0) polygon(36) polygon(36)";
    // The axis is X in all rows, so a cross direction of (1, 1, 0) is not square to it: the 3D
    // view draws nothing, yet the plan keeps its outline. A cross direction along the axis loses
    // the plan as well.
    const struct
    {
        const char* name;
        const wchar_t* cross;
        const wchar_t* a2;
        AcGeVector3d viewDir;
        bool hideOrShade;
        TKVREntity::DrawType drawType;
        const char* drawn;
    } cases[] = {
        {"plan", L"0 1 0", L"1", AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll, "polygon(4)"},
        {"front", L"0 1 0", L"1", AcGeVector3d::kYAxis, false, TKVREntity::kDrawBody, "polygon(4)"},
        {"reducer end-on", L"0 1 0", L"2", AcGeVector3d::kXAxis, false, TKVREntity::kDrawAll, shell},
        {"in 3D", L"0 1 0", L"1", iso, false, TKVREntity::kDrawAll, shell},
        {"hidden or shaded", L"0 1 0", L"1", AcGeVector3d::kZAxis, true, TKVREntity::kDrawAll, shell},
        {"line extras in plan", L"0 1 0", L"1", AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras, ""},
        {"line extras end-on", L"0 1 0", L"1", AcGeVector3d::kXAxis, false, TKVREntity::kDrawLineExtras, ""},
        {"line extras in 3D", L"0 1 0", L"1", iso, false, TKVREntity::kDrawLineExtras, ""},
        {"a slanted cross direction has no ellipse", L"1 1 0", L"1", iso, false, TKVREntity::kDrawAll, ""},
        {"but its plan outline shows", L"1 1 0", L"1", AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll,
         "polygon(4)"},
        {"a cross direction along the axis", L"1 0 0", L"1", AcGeVector3d::kZAxis, false,
         TKVREntity::kDrawAll, ""},
    };
    for (const auto& c : cases)
    {
        m_oval->m_strAxis = L"10 0 0";
        m_oval->m_strCrossDirection = c.cross;
        SetEnds(L"1", L".5", c.a2, L".5");
        EXPECT_EQ(Summary(DrawOf(*m_oval, c.viewDir, c.hideOrShade, c.drawType)), c.drawn) << c.name;
    }
    SetEnds(L"1", L"0", L"1", L".5");
    EXPECT_EQ(Summary(DrawOf(*m_oval, iso)), "");
}

TEST_F(GeomOvalTest, OutlinesShowTheSemiAxesSeen)
{
    m_oval->m_strOrigin = L"5 0 0";
    m_oval->m_strAxis = L"10 0 0";
    SetEnds(L"1", L".5", L"1", L".5");
    const GiDisplayList plan = DrawOf(*m_oval, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(plan), "polygon(4)");
    // Origin 5 plus an axis of 10 puts end 2 at x = 15. The corners are compared by index: from
    // end 1 to end 2 on the positive side, then back on the negative one.
    const AcGePoint3d top[] = {AcGePoint3d(5, 1, 0), AcGePoint3d(15, 1, 0), AcGePoint3d(15, -1, 0),
                               AcGePoint3d(5, -1, 0)};
    for (int i = 0; i < 4; ++i)
        ExpectPointNear(plan[0].points[i], top[i]);
    const GiDisplayList front = DrawOf(*m_oval, AcGeVector3d::kYAxis);
    ASSERT_EQ(Summary(front), "polygon(4)");
    const AcGePoint3d side[] = {AcGePoint3d(5, 0, 0.5), AcGePoint3d(15, 0, 0.5), AcGePoint3d(15, 0, -0.5),
                                AcGePoint3d(5, 0, -0.5)};
    for (int i = 0; i < 4; ++i)
        ExpectPointNear(front[0].points[i], side[i]);
    // The default piece seen along -X: one circle (an ellipse of equal semi-axes) around the moved end 1.
    SetEnds(L".5", L".5", L".5", L".5");
    // The origin is still at x = 5, so end 2 stands at x = 6; extents that are flat at x = 5 show
    // that end 1 alone is drawn.
    m_oval->m_strAxis = L"1 0 0";
    const GiDisplayList end1 = DrawOf(*m_oval, -AcGeVector3d::kXAxis);
    ASSERT_FALSE(end1.empty());
    AcGePoint3d low;
    AcGePoint3d high;
    ASSERT_TRUE(end1.worldExtents(low, high));
    ExpectPointNear(low, AcGePoint3d(5, -0.5, -0.5), 1e-6);
    ExpectPointNear(high, AcGePoint3d(5, 0.5, 0.5), 1e-6);
}

TEST_F(GeomOvalTest, RingsStartOnTheMajorAxisAndCapsFollowTheFlag)
{
    m_oval->m_strAxis = L"10 0 0";
    // End 1 wider across the cross direction, end 2 along it: ring 1 starts on Z, ring 2 on Y.
    SetEnds(L".5", L"1", L"1", L".5");
    const GiDisplayList list = DrawOf(*m_oval, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(list), "shell(72,180,0) polygon(36) polygon(36)");
    ExpectPointNear(list[0].points[0], AcGePoint3d(0, 0, 1));
    ExpectPointNear(list[0].points[36], AcGePoint3d(10, 1, 0));
    // The last quad closes the tube: point 35 wraps to 0, and on ring 2 point 71 wraps to 36.
    // Without the wrap it would name 36 and 72, one in the wrong ring and one past the last point.
    const std::vector<Adesk::Int32> last(list[0].faceList.end() - 5, list[0].faceList.end());
    EXPECT_EQ(last, (std::vector<Adesk::Int32>{4, 35, 0, 36, 71}));
    // One flag opens both ends: both caps go and the shell stays.
    m_oval->m_strOpenEnds = L"1";
    EXPECT_EQ(Summary(DrawOf(*m_oval, AcGeVector3d(1, 1, 1))), "shell(72,180,0)");
}

TEST_F(GeomOvalTest, NoOwnerDrawsThePresetShell)
{
    // Never added to a part. The end-on direction, which shows only end 1 of an owned round piece,
    // makes no difference here.
    GeomOval orphan;
    EXPECT_EQ(Summary(DrawOf(orphan, -AcGeVector3d::kXAxis)), "shell(72,180,0) polygon(36) polygon(36)");
}

TEST_F(GeomOvalTest, PantsDrawNothingButKeepAndEvaluateTheirData)
{
    auto* pants = Add(new GeomRoundPants());
    pants->m_strOrigin = L"1 2 3";
    pants->m_strValue9 = L"7";
    for (const AcGeVector3d& viewDir : {AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, AcGeVector3d(1, 1, 1)})
    {
        for (const auto drawType : {TKVREntity::kDrawAll, TKVREntity::kDrawLineExtras, TKVREntity::kDrawBody})
        {
            EXPECT_TRUE(DrawOf(*pants, viewDir, false, drawType).empty());
            // A temporary that belongs to no part, drawn hidden or shaded, must stay empty as
            // well.
            EXPECT_TRUE(DrawOf(GeomRoundPants(), viewDir, true, drawType).empty());
        }
    }
    // Zeros beforehand, so the 1 and the quarter of pi below must come from evaluating data this
    // test never set. Value 9 lands at index 8, and angles come out in radians.
    double values[9] = {};
    double angle1 = 0.0;
    double angle2 = 0.0;
    AcGeMatrix3d placement;
    pants->EvaluateData(values, angle1, angle2, placement);
    EXPECT_DOUBLE_EQ(values[0], 1.0);
    EXPECT_DOUBLE_EQ(values[8], 7.0);
    EXPECT_DOUBLE_EQ(angle1, std::numbers::pi / 4);
    ExpectVectorNear(placement.translation(), AcGeVector3d(1, 2, 3));
    EXPECT_TRUE(pants->HasSilhouetteLines());
    // The answer follows the helper's toggles, so it is asked once before the push and once after.
    GeomHelper::PushEdgeLineToggles(true, false, true);
    EXPECT_FALSE(pants->HasSilhouetteLines());
}
