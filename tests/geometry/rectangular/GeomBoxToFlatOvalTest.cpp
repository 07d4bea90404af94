// The rectangular-to-flat-oval transition: the oval rings, the shell's faces and edge bytes, outlines by
// view, the end outlines of an interference check, and the presets without an owner.
#include "geometry/rectangular/GeomBoxToFlatOval.h"

#include "FittingTestSupport.h"

namespace
{
const AcGeVector3d kIso(1, 1, 1);

class GeomBoxToFlatOvalTest : public FittingTest
{
protected:
    GeomBoxToFlatOvalTest()
    {
        m_toOval = Add(new GeomBoxToFlatOval());
        GeomHelper::PushEdgeLineToggles(false, false, false);
    }

    GeomBoxToFlatOval* m_toOval = nullptr;
};
} // namespace

TEST_F(GeomBoxToFlatOvalTest, RingsFacesAndEdgeBytes)
{
    const GiDisplayList list = DrawOf(*m_toOval, kIso);
    ASSERT_EQ(Summary(list), "shell(84,372,290)");
    const GiDisplayItem& shell = list[0];
    ExpectPointNear(shell.points[8], AcGePoint3d(2, 0.5, 1));
    ExpectPointNear(shell.points[9], AcGePoint3d(2, -0.5, 1));
    ExpectPointNear(shell.points[18], AcGePoint3d(2, -1.5, 0));
    ExpectPointNear(shell.points[27], AcGePoint3d(2, -0.5, -1));
    ExpectPointNear(shell.points[37], AcGePoint3d(2, 1.5, 0));
    ExpectPointNear(shell.points[46], AcGePoint3d(3, 0.5, 1));
    // Collar 16, fans 36 + 8, flats 16, oval collar rings 72 and six lengthwise edges at flats and extremes
    // (each shared by two quads), side triangles 6.
    EXPECT_EQ(VisibleEdgeCount(shell), 162);
    const std::vector<Adesk::Int32> sides(shell.faceList.end() - 8, shell.faceList.end());
    EXPECT_EQ(sides, (std::vector<Adesk::Int32>{3, 7, 4, 18, 3, 5, 6, 37}));
    // A longer transition keeps them all.
    m_toOval->m_strLength = L"4";
    EXPECT_EQ(VisibleEdgeCount(DrawOf(*m_toOval, kIso)[0]), 162);
    // A transition of no length is a flat ring across the collars' ends: the lines that bound the fans,
    // the flats and the side triangles are seams inside one plane and hide (eight edges, two bytes each).
    m_toOval->m_strLength = L"2";
    EXPECT_EQ(VisibleEdgeCount(DrawOf(*m_toOval, kIso)[0]), 162 - 16);
    // An oval of no flats: the flats' ends coincide.
    m_toOval->m_strOvalWidth = L"2";
    const GiDisplayList round = DrawOf(*m_toOval, kIso);
    ExpectPointNear(round[0].points[8], round[0].points[9]);
    ExpectPointNear(round[0].points[27], round[0].points[28]);
}

TEST_F(GeomBoxToFlatOvalTest, OutlinesByView)
{
    const struct
    {
        const wchar_t* length;
        const wchar_t* ovalCollar;
        AcGeVector3d viewDir;
        const char* drawn;
    } cases[] = {
        {L"3", L"1", AcGeVector3d::kZAxis, "polyline(2) polyline(2) polygon(4) polygon(4) polygon(4)"},
        {L"3", L"1", -AcGeVector3d::kYAxis, "polyline(2) polyline(2) polygon(4) polygon(4) polygon(4)"},
        // No middle: the transition polygon is still drawn, edge-on.
        {L"2", L"1", AcGeVector3d::kZAxis, "polyline(2) polyline(2) polygon(4) polygon(4) polygon(4)"},
        {L"3", L"0", AcGeVector3d::kYAxis, "polyline(2) polyline(2) polygon(4) polygon(4)"},
        {L"3", L"1", AcGeVector3d::kXAxis, "shell(84,372,290)"},
        {L"3", L"1", -AcGeVector3d::kXAxis, "shell(84,372,290)"},
    };
    for (const auto& c : cases)
    {
        m_toOval->m_strLength = c.length;
        m_toOval->m_strOvalCollar = c.ovalCollar;
        EXPECT_EQ(Summary(DrawOf(*m_toOval, c.viewDir)), c.drawn) << c.length << ' ' << c.ovalCollar;
    }
    m_toOval->m_strLength = L"3";
    m_toOval->m_strOvalCollar = L"1";
    const GiDisplayList top = DrawOf(*m_toOval, AcGeVector3d::kZAxis);
    // From the collar's end to where the oval's curve meets its side.
    ExpectPointNear(top[0].points[0], AcGePoint3d(1, -0.5, 0.5));
    ExpectPointNear(top[0].points[1], AcGePoint3d(2, -0.5, 0));
    ExpectPointNear(top[1].points[1], AcGePoint3d(2, 0.5, 0));
    for (const AcGeVector3d& view : {AcGeVector3d::kZAxis, kIso})
        EXPECT_EQ(Summary(DrawOf(*m_toOval, view, false, TKVREntity::kDrawLineExtras)), "");
    // Turned, the view along the part's own Z still sees the outline.
    SetTransform(TurnedPart());
    EXPECT_EQ(Summary(DrawOf(*m_toOval, Through(TurnedPart(), AcGeVector3d::kZAxis))),
              "polyline(2) polyline(2) polygon(4) polygon(4) polygon(4)");
}

TEST_F(GeomBoxToFlatOvalTest, InterferenceOutlinesAndPresets)
{
    m_toOval->SetInInterferenceCheckDraw(true);
    const GiDisplayList list = DrawOf(*m_toOval, kIso);
    ASSERT_EQ(Summary(list), "shell(84,372,290) polygon(38) polygon(4)");
    EXPECT_DOUBLE_EQ(list[1].points[0].x, 3.0);
    // Without an owner the presets draw, silhouettes or not, and no outline is chosen.
    GeomHelper::PopEdgeLineToggles();
    GeomBoxToFlatOval loose;
    const GiDisplayList presets = DrawOf(loose, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(presets), "shell(84,372,290)");
    EXPECT_EQ(VisibleEdgeCount(presets[0]), 162);
    ExpectPointNear(presets[0].points[46], AcGePoint3d(1, 0.5, 1));
}
