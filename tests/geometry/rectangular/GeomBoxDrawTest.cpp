// The straight rectangular duct's evaluation and drawing: outlines by view, the shell with and without end
// faces, draw types, the interference-check end outlines, placements along world Z and a turned part.
#include "geometry/rectangular/GeomBox.h"

#include "FittingTestSupport.h"

namespace
{
struct DrawCase
{
    const char* name;
    const wchar_t* endWidth;
    const wchar_t* openEnds;
    AcGeVector3d viewDir;
    bool hideOrShade;
    TKVREntity::DrawType drawType;
    bool interference;
    const char* drawn;
};

class GeomBoxDrawTest : public FittingTest
{
protected:
    GeomBoxDrawTest()
    {
        m_box = Add(new GeomBox());
        m_box->m_strAxis = L"10 0 0";
        m_box->m_strStartWidth = L"4";
        m_box->m_strStartDepth = L"2";
        m_box->m_strEndWidth = L"4";
        m_box->m_strEndDepth = L"2";
    }

    GeomBox* m_box = nullptr;
};
} // namespace

TEST_F(GeomBoxDrawTest, OutlineOrShellByViewDrawTypeAndFlags)
{
    const AcGeVector3d iso(1, 1, 1);
    const DrawCase cases[] = {
        {"end face along +X", L"4", L"", AcGeVector3d::kXAxis, false, TKVREntity::kDrawAll, false,
         "polygon(4)"},
        {"start face along -X", L"4", L"", -AcGeVector3d::kXAxis, false, TKVREntity::kDrawBody, false,
         "polygon(4)"},
        {"tapered along +X", L"5", L"", AcGeVector3d::kXAxis, false, TKVREntity::kDrawAll, false,
         "shell(8,30,0)"},
        {"tapered side along -Y", L"5", L"", -AcGeVector3d::kYAxis, false, TKVREntity::kDrawAll, false,
         "polygon(4)"},
        {"top along +Z", L"4", L"", AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll, false, "polygon(4)"},
        {"hidden or shaded", L"4", L"", AcGeVector3d::kXAxis, true, TKVREntity::kDrawAll, false,
         "shell(8,30,0)"},
        {"open ends", L"4", L"1", iso, false, TKVREntity::kDrawAll, false, "shell(8,20,0)"},
        {"line extras along +X", L"4", L"", AcGeVector3d::kXAxis, false, TKVREntity::kDrawLineExtras, false,
         ""},
        {"line extras in 3D", L"4", L"", iso, false, TKVREntity::kDrawLineExtras, false, ""},
        {"interference check", L"4", L"", iso, false, TKVREntity::kDrawAll, true,
         "shell(8,30,0) polygon(4) polygon(4)"},
        {"interference check with an outline", L"4", L"", AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll,
         true, "polygon(4)"},
    };
    for (const DrawCase& c : cases)
    {
        m_box->m_strEndWidth = c.endWidth;
        m_box->m_strOpenEnds = c.openEnds;
        m_box->SetInInterferenceCheckDraw(c.interference);
        EXPECT_EQ(Summary(DrawOf(*m_box, c.viewDir, c.hideOrShade, c.drawType)), c.drawn) << c.name;
    }
}

TEST_F(GeomBoxDrawTest, OutlinesAreTheNamedFacesAndSides)
{
    m_box->m_strEndWidth = L"6";
    const struct
    {
        AcGeVector3d viewDir;
        AcGePoint3d first;
        AcGePoint3d third;
    } cases[] = {
        // The -Y side of the tapered piece from x = 0 to x = 10: corners 0, 4, 7, 3.
        {-AcGeVector3d::kYAxis, AcGePoint3d(0, -2, -1), AcGePoint3d(10, -3, 1)},
        // The +Y side: corners 5, 1, 2, 6.
        {AcGeVector3d::kYAxis, AcGePoint3d(10, 3, -1), AcGePoint3d(0, 2, 1)},
        // The bottom: corners 0, 1, 5, 4.
        {-AcGeVector3d::kZAxis, AcGePoint3d(0, -2, -1), AcGePoint3d(10, 3, -1)},
    };
    for (const auto& c : cases)
    {
        const GiDisplayList list = DrawOf(*m_box, c.viewDir);
        ASSERT_EQ(Summary(list), "polygon(4)");
        ExpectPointNear(list[0].points[0], c.first);
        ExpectPointNear(list[0].points[2], c.third);
    }
    m_box->m_strEndWidth = L"4";
    const GiDisplayList end = DrawOf(*m_box, AcGeVector3d::kXAxis);
    ASSERT_EQ(Summary(end), "polygon(4)");
    for (const AcGePoint3d& p : end[0].points)
        EXPECT_DOUBLE_EQ(p.x, 10.0);
}

// Seen through a turned part, the view that looks along the piece's world axis shows the end face.
TEST_F(GeomBoxDrawTest, ViewTestFollowsThePartsTransform)
{
    SetTransform(TurnedPart());
    const AcGeVector3d alongAxis = Through(TurnedPart(), AcGeVector3d::kXAxis);
    EXPECT_EQ(Summary(DrawOf(*m_box, alongAxis)), "polygon(4)");
    EXPECT_EQ(Summary(DrawOf(*m_box, AcGeVector3d::kXAxis)), "shell(8,30,0)");
    const GiDisplayList top = DrawOf(*m_box, Through(TurnedPart(), AcGeVector3d::kZAxis));
    ASSERT_EQ(Summary(top), "polygon(4)");
    // Points stay in the part's own coordinates: the top side at z = 1.
    EXPECT_DOUBLE_EQ(top[0].points[0].z, 1.0);
}

TEST_F(GeomBoxDrawTest, ShellCornersAndFaces)
{
    const GiDisplayList list = DrawOf(*m_box, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(list), "shell(8,30,0)");
    ExpectPointNear(list[0].points[0], AcGePoint3d(0, -2, -1));
    ExpectPointNear(list[0].points[6], AcGePoint3d(10, 2, 1));
    const std::vector<Adesk::Int32> faces(list[0].faceList.begin(), list[0].faceList.begin() + 10);
    EXPECT_EQ(faces, (std::vector<Adesk::Int32>{4, 0, 1, 5, 4, 4, 0, 4, 7, 3}));
    EXPECT_EQ(list[0].faceList[25], 4);
    EXPECT_EQ(list[0].faceList[29], 7);
}

// Without an owner the presets stand: a unit cube at the origin, drawn as a shell in every view.
TEST(GeomBoxNoOwner, DrawsTheUnitCubeShell)
{
    GeomBox box;
    box.m_strAxis = L"10 0 0";
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    box.Draw(&recorder.viewportDraw(), 1, AcGeVector3d::kXAxis, false, false, TKVREntity::kDrawAll);
    ASSERT_EQ(Summary(list), "shell(8,30,0)");
    ExpectPointNear(list[0].points[6], AcGePoint3d(1, 0.5, 0.5));
    box.Draw(nullptr, 1, AcGeVector3d::kXAxis, false, false, TKVREntity::kDrawAll);
}

TEST_F(GeomBoxDrawTest, NoLengthOrNoNumberDrawsNothing)
{
    for (const wchar_t* axis : {L"0 0 0", L"", L"-0 0 0"})
    {
        m_box->m_strAxis = axis;
        EXPECT_EQ(Summary(DrawOf(*m_box, AcGeVector3d(1, 1, 1))), "") << axis;
    }
    // A size that evaluates to no number (a division by zero) draws nothing at all.
    AddParameter(L"Zero", L"0", Parameter::kLength);
    m_box->m_strAxis = L"10 0 0";
    m_box->m_strStartWidth = L"[1/Zero]";
    EXPECT_EQ(Summary(DrawOf(*m_box, AcGeVector3d(1, 1, 1))), "");
    EXPECT_EQ(Summary(DrawOf(*m_box, AcGeVector3d::kZAxis)), "");
}

// Along world +Z the frame takes X and Y as its Y and Z; along -Z both are negated (a mirror image).
TEST_F(GeomBoxDrawTest, AxisAlongWorldZ)
{
    const struct
    {
        const wchar_t* axis;
        AcGeVector3d y;
        AcGeVector3d z;
    } cases[] = {{L"0 0 3", AcGeVector3d::kXAxis, AcGeVector3d::kYAxis},
                 {L"0 0 -3", -AcGeVector3d::kXAxis, -AcGeVector3d::kYAxis},
                 {L"0 3 0", -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis}};
    for (const auto& c : cases)
    {
        m_box->m_strAxis = c.axis;
        GeomBox::Evaluation e;
        m_box->EvaluateData(e.length, e.startWidth, e.startDepth, e.endWidth, e.endDepth, e.placement,
                            e.openEnds);
        EXPECT_DOUBLE_EQ(e.length, 3.0);
        AcGePoint3d origin;
        AcGeVector3d x, y, z;
        e.placement.getCoordSystem(origin, x, y, z);
        ExpectVectorNear(y, c.y);
        ExpectVectorNear(z, c.z);
    }
}

// Without an owner every output keeps what the caller set; with one an unreadable text gives 0.
TEST_F(GeomBoxDrawTest, EvaluationPresetsAndUnreadableTexts)
{
    GeomBox loose;
    double length = 7, w1 = 7, d1 = 7, w2 = 7, d2 = 7;
    AcGeMatrix3d placement = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
    bool open = true;
    loose.EvaluateData(length, w1, d1, w2, d2, placement, open);
    EXPECT_EQ(length + w1 + d1 + w2 + d2, 35.0);
    EXPECT_TRUE(open);
    EXPECT_EQ(placement, AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)));

    m_box->m_strStartWidth = L"[NoSuchSymbol]";
    m_box->m_strOrigin = L"1 2";
    m_box->EvaluateData(length, w1, d1, w2, d2, placement, open);
    EXPECT_EQ(w1, 0.0);
    EXPECT_FALSE(open);
    // An origin of two numbers is no point: the piece starts at the part's origin.
    ExpectPointNear(placement * AcGePoint3d::kOrigin, AcGePoint3d::kOrigin);
}
