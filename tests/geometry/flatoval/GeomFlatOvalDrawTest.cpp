// The straight flat-oval piece's evaluation and drawing: the outline of each view, the shell with its ring
// points, faces, edge bytes and caps, draw types, invalid data, a part without an owner or turned, and the
// ends of a connected male coupler.
#include "geometry/flatoval/GeomFlatOval.h"

#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

#include "FlatOvalTestSupport.h"

#include <string>

namespace
{
const AcGeVector3d kIso(1, 1, 1);

class GeomFlatOvalDrawTest : public FittingTest
{
protected:
    // A piece 10 long along X, 4 wide along Y, 2 high along Z: h = 1 at both ends.
    GeomFlatOvalDrawTest()
    {
        m_piece = Add(new GeomFlatOval());
        m_piece->m_strDirection = L"10 0 0";
        m_piece->m_strRadius1 = m_piece->m_strRadius2 = L"1";
        m_piece->m_strWidth1 = m_piece->m_strWidth2 = L"4";
    }

    GeomFlatOval* m_piece = nullptr;
};
} // namespace

TEST_F(GeomFlatOvalDrawTest, OutlineOrShellByViewDrawTypeAndData)
{
    const std::string shell = "shell(76,190,152)";
    const std::string capped = shell + " polygon(38) polygon(38)";
    const std::string endRing = "polyline(2) polyline(2) arc arc";
    const std::string bothRings = "polyline(2) polyline(2) polyline(2) polyline(2) polyline(2) polyline(2) "
                                  "polyline(2) polyline(2) arc arc arc arc";
    const struct
    {
        const char* name;
        const wchar_t* width2;
        const wchar_t* radius2;
        const wchar_t* upOffset;
        const wchar_t* openStart;
        const wchar_t* openEnd;
        AcGeVector3d viewDir;
        bool hideOrShade;
        TKVREntity::DrawType drawType;
        std::string drawn;
    } cases[] = {
        {"3D", L"4", L"1", L"0", L"", L"", kIso, false, TKVREntity::kDrawAll, capped},
        {"open start", L"4", L"1", L"0", L"1", L"", kIso, false, TKVREntity::kDrawAll,
         shell + " polygon(38)"},
        {"both ends open", L"4", L"1", L"0", L"1", L"1", kIso, false, TKVREntity::kDrawBody, shell},
        {"along +X", L"4", L"1", L"0", L"", L"", AcGeVector3d::kXAxis, false, TKVREntity::kDrawAll, endRing},
        {"along -X", L"4", L"1", L"0", L"", L"", -AcGeVector3d::kXAxis, false, TKVREntity::kDrawBody,
         endRing},
        {"transition along +X", L"5", L"1", L"0", L"", L"", AcGeVector3d::kXAxis, false, TKVREntity::kDrawAll,
         bothRings},
        {"offset along -X", L"4", L"1", L"1", L"", L"", -AcGeVector3d::kXAxis, false, TKVREntity::kDrawAll,
         bothRings},
        {"broad side along +Z", L"4", L"1", L"0", L"", L"", AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll,
         "polygon(4)"},
        {"broad side along -Z, transition", L"5", L"1", L"0", L"", L"", -AcGeVector3d::kZAxis, false,
         TKVREntity::kDrawAll, "polygon(4)"},
        {"broad side, second end round", L"2", L"1", L"0", L"", L"", AcGeVector3d::kZAxis, false,
         TKVREntity::kDrawAll, "polygon(4) polyline(3)"},
        {"narrow side along +Y", L"4", L"1", L"0", L"", L"", AcGeVector3d::kYAxis, false,
         TKVREntity::kDrawAll, "polygon(4)"},
        {"offset broad side", L"4", L"1", L"1", L"", L"", AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll,
         capped},
        {"offset narrow side", L"4", L"1", L"1", L"", L"", -AcGeVector3d::kYAxis, false, TKVREntity::kDrawAll,
         capped},
        {"hidden or shaded along +X", L"4", L"1", L"0", L"", L"", AcGeVector3d::kXAxis, true,
         TKVREntity::kDrawAll, capped},
        {"line extras along +X", L"4", L"1", L"0", L"", L"", AcGeVector3d::kXAxis, false,
         TKVREntity::kDrawLineExtras, ""},
        {"line extras in 3D", L"4", L"1", L"0", L"", L"", kIso, true, TKVREntity::kDrawLineExtras, ""},
    };
    for (const auto& c : cases)
    {
        m_piece->m_strWidth2 = c.width2;
        m_piece->m_strRadius2 = c.radius2;
        m_piece->m_strUpOffset = c.upOffset;
        m_piece->m_strOpenStart = c.openStart;
        m_piece->m_strOpenEnd = c.openEnd;
        EXPECT_EQ(Summary(DrawOf(*m_piece, c.viewDir, c.hideOrShade, c.drawType)), c.drawn) << c.name;
    }
}

TEST_F(GeomFlatOvalDrawTest, OutlinesAreTheNamedEndsAndSides)
{
    GiDisplayList list = DrawOf(*m_piece, AcGeVector3d::kXAxis);
    // Seen along +X the nearer end, at x = 10: its +s side, its -s side, then the semicircles.
    ExpectPointNear(list[0].points[0], AcGePoint3d(10, 1, 1));
    ExpectPointNear(list[0].points[1], AcGePoint3d(10, -1, 1));
    ExpectPointNear(list[1].points[0], AcGePoint3d(10, 1, -1));
    ExpectPointNear(list[2].points[1], AcGePoint3d(10, 2, 0));
    ExpectPointNear(list[3].points[1], AcGePoint3d(10, -2, 0));
    list = DrawOf(*m_piece, -AcGeVector3d::kXAxis);
    ExpectPointNear(list[0].points[0], AcGePoint3d(0, 1, 1));

    // Both rings in the first end's plane: the second (5 wide, moved 1 along s) joined corner to corner.
    m_piece->m_strWidth2 = L"5";
    m_piece->m_strSideOffset = L"1";
    list = DrawOf(*m_piece, AcGeVector3d::kXAxis);
    ASSERT_EQ(list.size(), 12u);
    ExpectPointNear(list[2].points[0], AcGePoint3d(0, 1.5, 2));
    ExpectPointNear(list[4].points[0], AcGePoint3d(0, 1, 1));
    ExpectPointNear(list[4].points[1], AcGePoint3d(0, 1.5, 2));
    ExpectPointNear(list[7].points[1], AcGePoint3d(0, -1.5, 0));
    ExpectPointNear(list[8].points[1], AcGePoint3d(0, 2, 0));
    ExpectPointNear(list[10].points[1], AcGePoint3d(0, 2.5, 1));
    ExpectPointNear(list[11].points[1], AcGePoint3d(0, -2.5, 1));

    // The broad side with a round second end: the lines from the first end's straight-side ends to its
    // centre.
    m_piece->m_strSideOffset = L"0";
    m_piece->m_strWidth2 = L"2";
    list = DrawOf(*m_piece, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(list), "polygon(4) polyline(3)");
    ExpectPointNear(list[0].points[0], AcGePoint3d(0, 2, 0));
    ExpectPointNear(list[0].points[2], AcGePoint3d(10, -1, 0));
    ExpectPointNear(list[1].points[0], AcGePoint3d(0, 1, 0));
    ExpectPointNear(list[1].points[1], AcGePoint3d(10, 0, 0));
    // A round first end instead: from the second end's straight-side ends to the origin.
    m_piece->m_strWidth2 = L"4";
    m_piece->m_strWidth1 = L"2";
    list = DrawOf(*m_piece, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(list), "polygon(4) polyline(3)");
    ExpectPointNear(list[1].points[0], AcGePoint3d(10, 1, 0));
    ExpectPointNear(list[1].points[1], AcGePoint3d::kOrigin);

    list = DrawOf(*m_piece, AcGeVector3d::kYAxis);
    ASSERT_EQ(Summary(list), "polygon(4)");
    ExpectPointNear(list[0].points[0], AcGePoint3d(0, 0, 1));
    ExpectPointNear(list[0].points[2], AcGePoint3d(10, 0, -1));
}

TEST_F(GeomFlatOvalDrawTest, ShellRingsFacesEdgesAndCaps)
{
    m_piece->m_strOrigin = L"1 2 3";
    m_piece->m_strUpOffset = L"0.5";
    GeomHelper::PushEdgeLineToggles(false, false, false);
    GiDisplayList list = DrawOf(*m_piece, kIso);
    ASSERT_EQ(Summary(list), "shell(76,190,152) polygon(38) polygon(38)");
    const std::vector<AcGePoint3d>& v = list[0].points;
    // The ring numbering, in the part's coordinates (the origin moves the piece).
    const struct
    {
        int index;
        AcGePoint3d point;
    } named[] = {{0, {1, 3, 4}},  {1, {1, 1, 4}},     {10, {1, 0, 3}},    {19, {1, 1, 2}},   {20, {1, 3, 2}},
                 {29, {1, 4, 3}}, {38, {11, 3.5, 4}}, {48, {11, 0.5, 3}}, {67, {11, 4.5, 3}}};
    for (const auto& n : named)
        ExpectPointNear(v[n.index], n.point);
    const std::vector<Adesk::Int32>& faces = list[0].faceList;
    EXPECT_EQ(std::vector<Adesk::Int32>(faces.begin(), faces.begin() + 10),
              (std::vector<Adesk::Int32>{4, 0, 1, 39, 38, 4, 1, 2, 40, 39}));
    EXPECT_EQ(std::vector<Adesk::Int32>(faces.end() - 5, faces.end()),
              (std::vector<Adesk::Int32>{4, 37, 0, 38, 75}));
    // Ring edges show; of the lengthwise edges only those at the straight sides' ends, once each.
    std::vector<int> expected;
    for (int i = 0; i < 152; i += 2)
        expected.push_back(i);
    for (const int lengthwise : {1, 3, 77, 79})
        expected.push_back(lengthwise);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(VisibleEdgeIndices(list[0]), expected);
    // The caps: the first ring reversed, the second in order.
    ExpectPointNear(list[1].points[0], v[37]);
    ExpectPointNear(list[1].points[37], v[0]);
    ExpectPointNear(list[2].points[0], v[38]);

    // The first toggle shows the semicircles' extremes too.
    GeomHelper::PushEdgeLineToggles(true, false, false);
    list = DrawOf(*m_piece, kIso);
    EXPECT_EQ(list[0].edgeVisibility[43], 1);
    EXPECT_EQ(list[0].edgeVisibility[119], 1);
    EXPECT_EQ(VisibleEdgeCount(list[0]), 82);
    // With the silhouette toggle the edges on the view's outline show as well; shaded, the third toggle
    // keeps the extremes hidden.
    GeomHelper::PushEdgeLineToggles(true, true, true);
    EXPECT_GT(VisibleEdgeCount(DrawOf(*m_piece, kIso)[0]), 80);
    EXPECT_EQ(DrawOf(*m_piece, kIso, true)[0].edgeVisibility[43], 0);
}

// W = 2r: a round piece whose straight sides have no length; the caps lose their coincident points.
TEST_F(GeomFlatOvalDrawTest, RoundPieceKeepsItsThirtyEightPointRings)
{
    m_piece->m_strWidth1 = m_piece->m_strWidth2 = L"2";
    const GiDisplayList list = DrawOf(*m_piece, kIso);
    ASSERT_EQ(Summary(list), "shell(76,190,152) polygon(36) polygon(36)");
    ExpectPointNear(list[0].points[0], list[0].points[1]);
    ExpectPointNear(list[0].points[10], AcGePoint3d(0, -1, 0));
}

TEST_F(GeomFlatOvalDrawTest, InvalidDataDrawsNothing)
{
    AddParameter(L"Zero", L"0", Parameter::kLength);
    const struct
    {
        const wchar_t* direction;
        const wchar_t* up;
        const wchar_t* radius1;
        const wchar_t* width1;
    } cases[] = {
        {L"0 0 0", L"0 1 0", L"1", L"4"},         // no length
        {L"10 0 0", L"3 0 0", L"1", L"4"},        // up along the piece: no side vector
        {L"10 0 0", L"", L"1", L"4"},             // no up vector
        {L"10 0 0", L"0 1 0", L"0", L"4"},        // no radius
        {L"10 0 0", L"0 1 0", L"1", L"1.9"},      // narrower than its diameter
        {L"10 0 0", L"0 1 0", L"[1/Zero]", L"4"}, // no number
    };
    for (const auto& c : cases)
    {
        m_piece->m_strDirection = c.direction;
        m_piece->m_strUpVector = c.up;
        m_piece->m_strRadius1 = c.radius1;
        m_piece->m_strWidth1 = c.width1;
        for (const AcGeVector3d& view : {kIso, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis})
            EXPECT_EQ(Summary(DrawOf(*m_piece, view)), "") << c.direction << ' ' << c.up << ' ' << c.radius1;
    }
}

// Without an owner the presets stand (a unit piece along X, 2 by 1), drawn as a shell in every view and
// without silhouette data.
TEST(GeomFlatOvalNoOwner, DrawsThePresetShell)
{
    GeomFlatOval piece;
    piece.m_strDirection = L"10 0 0";
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    piece.Draw(&recorder.viewportDraw(), 1, AcGeVector3d::kXAxis, false, false, TKVREntity::kDrawAll);
    ASSERT_EQ(Summary(list), "shell(76,190,152) polygon(38) polygon(38)");
    ExpectPointNear(list[0].points[0], AcGePoint3d(0, 0.5, 0.5));
    ExpectPointNear(list[0].points[38 + 29], AcGePoint3d(1, 1, 0));
    piece.Draw(nullptr, 1, AcGeVector3d::kXAxis, false, false, TKVREntity::kDrawAll);

    AcGeVector3d direction(7, 7, 7), up, side;
    double r1 = 7, r2 = 7, w1 = 7, w2 = 7, a = 7, b = 7;
    AcGeMatrix3d placement = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
    bool openStart = true, openEnd = true;
    piece.EvaluateData(direction, up, side, r1, r2, w1, w2, a, b, placement, openStart, openEnd);
    EXPECT_EQ(direction, AcGeVector3d(7, 7, 7));
    EXPECT_EQ(r1 + r2 + w1 + w2 + a + b, 42.0);
    EXPECT_TRUE(openStart && openEnd);
}

// With an owner an unreadable text gives 0; a zero direction still gives a side vector (from +X).
TEST_F(GeomFlatOvalDrawTest, EvaluationOfAxesAndUnreadableTexts)
{
    m_piece->m_strDirection = L"0 0 0";
    m_piece->m_strUpVector = L"0 0 5";
    m_piece->m_strRadius1 = L"[NoSuchSymbol]";
    m_piece->m_strOrigin = L"1 2 3";
    const GeomFlatOval::Evaluation e = m_piece->Evaluate();
    EXPECT_EQ(e.direction, AcGeVector3d(0, 0, 0));
    ExpectVectorNear(e.up, AcGeVector3d::kZAxis);
    ExpectVectorNear(e.side, -AcGeVector3d::kYAxis);
    EXPECT_EQ(e.radius1, 0.0);
    EXPECT_EQ(e.placement, AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)));
}

// The view test reads the piece's axes through the part's transform; points stay in the part's coordinates.
TEST_F(GeomFlatOvalDrawTest, ViewTestFollowsThePartsTransform)
{
    SetTransform(TurnedPart());
    EXPECT_EQ(Summary(DrawOf(*m_piece, Through(TurnedPart(), AcGeVector3d::kXAxis))),
              "polyline(2) polyline(2) arc arc");
    EXPECT_EQ(Summary(DrawOf(*m_piece, AcGeVector3d::kXAxis)), "shell(76,190,152) polygon(38) polygon(38)");
    const GiDisplayList side = DrawOf(*m_piece, Through(TurnedPart(), -AcGeVector3d::kZAxis));
    ASSERT_EQ(Summary(side), "polygon(4)");
    ExpectPointNear(side[0].points[0], AcGePoint3d(0, 2, 0));
}

// A flat-oval male coupler in a drawing: its first and fifth geometries are its ends, which vanish once that
// end is connected; other parts and shorter lists draw everything.
TEST(GeomFlatOvalCouplerTest, EndsOfAConnectedCouplerVanish)
{
    TKVREntity::rxInit();
    AcDbDatabase database;
    EntitySystem* graph = EntitySystem::GetEntitySystem(&database);
    ASSERT_NE(graph, nullptr);
    const auto drawn = [&](int geometries, const wchar_t* library, const wchar_t* connector)
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = library;
        part->m_strPart = L"Male Coupler";
        for (int i = 0; i < geometries; ++i)
            part->AddGeometry(new GeomFlatOval());
        AcDbObjectId id;
        database.addAcDbObject(id, part);
        part->close();
        graph->RemoveAll();
        Connection closed;
        closed.m_entityId2 = id;
        closed.m_strConnectorName2 = connector;
        graph->Append(closed);
        AcDbObjectPointer<TKVREntity> open(id, AcDb::kForRead);
        std::string result;
        for (GeomBase* geometry : open->Geometries())
        {
            GiDisplayList list;
            GiRecordingDraw recorder(list);
            geometry->Draw(&recorder.viewportDraw(), 1, kIso, false, false, TKVREntity::kDrawAll);
            result += list.empty() ? '-' : 'o';
        }
        return result;
    };
    EXPECT_EQ(drawn(6, L"Flat Oval", L"1"), "-ooooo");
    EXPECT_EQ(drawn(6, L"Flat Oval", L"2"), "oooo-o");
    EXPECT_EQ(drawn(4, L"Flat Oval", L"1"), "oooo");
    EXPECT_EQ(drawn(6, L"Round", L"1"), "oooooo");
    graph->RemoveAll();
}
