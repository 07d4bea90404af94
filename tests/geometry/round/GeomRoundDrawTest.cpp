// The straight round piece's drawing: circles, side outline or shell by view, draw type, hidden-line run and
// toggles; the discs and open ends; the sleeves of a connected male coupler and the round end cap.
#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "geometry/round/GeomRound.h"

#include "RoundTestSupport.h"

namespace
{
// Draws round pieces into a recorded display list for a given view direction, then compares the
// list's short summary and, where position matters, its points, normals, face list and edge flags.
// The fixture keeps one piece on a part; a test edits the piece's text fields or the part's names
// and draws again, so earlier settings carry over until changed. The hidden-line flag and the
// edge-line toggles are static state outside the piece, so they are set per case or pushed and
// popped in pairs. The coupler test works without the fixture: it builds its own database and
// connection graph, because there the result depends on what the part is connected to.
class GeomRoundDrawTest : public FittingTest
{
protected:
    GeomRoundDrawTest()
    {
        // Set explicitly so that the expected outlines don't depend on the part's default for this
        // flag.
        m_part->m_bDrawPolygonInPlan = false;
        m_round = Add(new GeomRound());
    }

    GeomRound* m_round = nullptr;
};

} // namespace

// A plain outline needs a view it can represent. A reducer keeps its four-cornered side outline
// but gets a shell end-on, where its two circles differ; an offset piece gets a shell in both
// views. A hidden-line run replaces the end-on circle with the shell but leaves the side outline
// alone.
TEST_F(GeomRoundDrawTest, OutlineOrShellByViewSizeAndDrawType)
{
    const AcGeVector3d iso(1, 1, 1);
    const struct
    {
        const char* name;
        const wchar_t* radius2;
        const wchar_t* offset;
        AcGeVector3d viewDir;
        bool hideOrShade;
        bool hiddenLineRun;
        TKVREntity::DrawType drawType;
        // In "shell(72,180,144)" the 72 points are two rings of 36, the 180 face entries are 36
        // quadrilaterals of a corner count plus four indices, and the 144 edge flags are four per
        // quadrilateral. An empty text means nothing was drawn.
        const char* drawn;
    } cases[] = {
        {"end 2 seen along +X", L".5", L"0", AcGeVector3d::kXAxis, false, false, TKVREntity::kDrawAll,
         "circle"},
        {"end 1 seen along -X", L".5", L"0", -AcGeVector3d::kXAxis, false, false, TKVREntity::kDrawBody,
         "circle"},
        {"side seen along +Z", L".5", L"0", AcGeVector3d::kZAxis, false, false, TKVREntity::kDrawAll,
         "polygon(4)"},
        {"in 3D", L".5", L"0", iso, false, false, TKVREntity::kDrawAll,
         "shell(72,180,144) polygon(36) polygon(36)"},
        {"reducer end-on", L".25", L"0", AcGeVector3d::kXAxis, false, false, TKVREntity::kDrawAll,
         "shell(72,180,144) polygon(36) polygon(36)"},
        {"reducer from the side", L".25", L"0", AcGeVector3d::kZAxis, false, false, TKVREntity::kDrawAll,
         "polygon(4)"},
        {"offset end-on", L".5", L".1", -AcGeVector3d::kXAxis, false, false, TKVREntity::kDrawAll,
         "shell(72,180,144) polygon(36) polygon(36)"},
        {"offset from the side", L".5", L".1", AcGeVector3d::kZAxis, false, false, TKVREntity::kDrawAll,
         "shell(72,180,144) polygon(36) polygon(36)"},
        {"line extras where an outline would be", L".5", L"0", AcGeVector3d::kXAxis, false, false,
         TKVREntity::kDrawLineExtras, ""},
        {"line extras in 3D", L".5", L"0", iso, false, false, TKVREntity::kDrawLineExtras, ""},
        {"hidden or shaded", L".5", L"0", AcGeVector3d::kXAxis, true, false, TKVREntity::kDrawAll,
         "shell(72,180,144) polygon(36) polygon(36)"},
        {"hidden-line run end-on", L".5", L"0", AcGeVector3d::kXAxis, false, true, TKVREntity::kDrawAll,
         "shell(72,180,144) polygon(36) polygon(36)"},
        {"hidden-line run from the side", L".5", L"0", AcGeVector3d::kZAxis, false, true,
         TKVREntity::kDrawAll, "polygon(4)"},
    };
    for (const auto& c : cases)
    {
        m_round->m_strRadius2 = c.radius2;
        m_round->m_strOffset = c.offset;
        // The flag is static, so it is written on every pass, false included; otherwise a case
        // would inherit the previous one's run.
        TKVREntity::SetInHLRRun(c.hiddenLineRun);
        EXPECT_EQ(Summary(DrawOf(*m_round, c.viewDir, c.hideOrShade, c.drawType)), c.drawn) << c.name;
    }
}

TEST_F(GeomRoundDrawTest, CirclesAndSideOutlinesAreTheNamedEnds)
{
    // The view direction points from the piece towards the viewer, so +X shows end 2 at the tip of
    // the axis and -X shows end 1 at the origin.
    const GiDisplayList end2 = DrawOf(*m_round, AcGeVector3d::kXAxis);
    // An assertion rather than an expectation: the lines below index the list, which must hold its
    // circle first.
    ASSERT_EQ(Summary(end2), "circle");
    ExpectPointNear(end2[0].points[0], AcGePoint3d(1, 0, 0));
    EXPECT_DOUBLE_EQ(end2[0].radius, 0.5);
    ExpectVectorNear(end2[0].normal, AcGeVector3d::kXAxis);
    const GiDisplayList end1 = DrawOf(*m_round, -AcGeVector3d::kXAxis);
    ASSERT_EQ(Summary(end1), "circle");
    ExpectPointNear(end1[0].points[0], AcGePoint3d::kOrigin);
    ExpectVectorNear(end1[0].normal, -AcGeVector3d::kXAxis);

    m_round->m_strRadius2 = L".25";
    const GiDisplayList side = DrawOf(*m_round, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(side), "polygon(4)");
    // The unequal radii tell the ends apart: half-height 0.5 at x = 0 and 0.25 at x = 1. The
    // corners run from end 1's -Y side along to end 2 and back on the +Y side.
    const AcGePoint3d trapezoid[] = {AcGePoint3d(0, -0.5, 0), AcGePoint3d(1, -0.25, 0),
                                     AcGePoint3d(1, 0.25, 0), AcGePoint3d(0, 0.5, 0)};
    for (int i = 0; i < 4; ++i)
        ExpectPointNear(side[0].points[i], trapezoid[i]);
}

// A part turned and moved: the end that faces the viewer follows the part's transform, and the side outline
// runs across the view in the part's own coordinates.
TEST_F(GeomRoundDrawTest, ViewTestFollowsThePartsTransform)
{
    SetTransform(TurnedPart());
    m_round->m_strOrigin = L"2 0 0";
    // The view direction is turned along with the part, so it still meets end 2 squarely. The
    // recorded centre stays in part coordinates: origin 2 plus axis length 1 gives x = 3.
    const GiDisplayList end2 = DrawOf(*m_round, Through(TurnedPart(), AcGeVector3d::kXAxis));
    ASSERT_EQ(Summary(end2), "circle");
    ExpectPointNear(end2[0].points[0], AcGePoint3d(3, 0, 0));
    // This direction is given in world coordinates and lies along none of the turned piece's own
    // axes, so neither outline applies.
    EXPECT_EQ(Summary(DrawOf(*m_round, AcGeVector3d(1, 1, 1))), "shell(72,180,144) polygon(36) polygon(36)");
    const GiDisplayList side = DrawOf(*m_round, Through(TurnedPart(), AcGeVector3d::kZAxis));
    ASSERT_EQ(Summary(side), "polygon(4)");
    ExpectPointNear(side[0].points[0], AcGePoint3d(2, -0.5, 0));
}

TEST_F(GeomRoundDrawTest, ShellRingsBandAndDiscs)
{
    m_round->m_strAxis = L"10 0 0";
    m_round->m_strRadius1 = L"2";
    m_round->m_strRadius2 = L"1";
    m_round->m_strOffset = L"3";
    const GiDisplayList list = DrawOf(*m_round, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(list), "shell(72,180,144) polygon(36) polygon(36)");
    const GiDisplayItem& shell = list[0];
    // Ring 1 from -Y through -Z; ring 2 on the axis's end, moved up by the offset.
    ExpectPointNear(shell.points[0], AcGePoint3d(0, -2, 0));
    // With 36 points to a ring a step is 10 degrees, so index 9 is a quarter turn from the start.
    ExpectPointNear(shell.points[9], AcGePoint3d(0, 0, -2));
    ExpectPointNear(shell.points[18], AcGePoint3d(0, 2, 0));
    ExpectPointNear(shell.points[27], AcGePoint3d(0, 0, 2));
    // Ring 2 starts at index 36. Its centre is (10, 0, 3) and its radius 1, so its -Y point is
    // (10, -1, 3).
    ExpectPointNear(shell.points[36], AcGePoint3d(10, -1, 3));
    const std::vector<Adesk::Int32> first(shell.faceList.begin(), shell.faceList.begin() + 5);
    // A corner count of 4, then two neighbours on ring 1 and the matching two on ring 2 in
    // reverse, which takes the face round its border without crossing.
    EXPECT_EQ(first, (std::vector<Adesk::Int32>{4, 0, 1, 37, 36}));
    const std::vector<Adesk::Int32> last(shell.faceList.end() - 5, shell.faceList.end());
    // The last face wraps round: it joins point 35 to 0 and 71 to 36, closing the band without
    // repeated points.
    EXPECT_EQ(last, (std::vector<Adesk::Int32>{4, 35, 0, 36, 71}));
    // End 1 reversed (its normal points out of end 1), end 2 in order.
    ExpectPointNear(list[1].points[0], shell.points[35]);
    ExpectPointNear(list[2].points[0], shell.points[36]);
}

TEST_F(GeomRoundDrawTest, QuarterLinesAndSilhouettesFollowTheToggles)
{
    // Default toggles: the ring edges and, with silhouettes, the two generators on the rim of the view (each
    // seen from both its faces).
    const GiDisplayList plain = DrawOf(*m_round, AcGeVector3d(1, 1, 1));
    // 36 edges on each of the two rings make 72; two silhouette lines flagged on both adjoining
    // faces add 4.
    EXPECT_EQ(VisibleEdges(plain[0]), 76);
    // Flag 3 is the fourth edge of face 0, the line from point 36 back to point 0. It is a quarter
    // line, hidden by default.
    EXPECT_EQ(plain[0].edgeVisibility[3], 0);
    // Toggles are a stack shared beyond this piece, so a push without its pop would change later
    // drawings.
    GeomHelper::PushEdgeLineToggles(false, false, false);
    EXPECT_EQ(VisibleEdges(DrawOf(*m_round, AcGeVector3d(1, 1, 1))[0]), 72);
    GeomHelper::PopEdgeLineToggles();
    GeomHelper::PushEdgeLineToggles(true, false, false);
    const GiDisplayList quarters = DrawOf(*m_round, AcGeVector3d(1, 1, 1), true);
    ASSERT_EQ(quarters[0].edgeVisibility.size(), 144u);
    // Four flags per face, so these are the fourth edges of faces 0, 9, 18 and 27, the lines at
    // the ring's quarter points.
    for (const int byte : {3, 39, 75, 111})
        EXPECT_EQ(quarters[0].edgeVisibility[byte], 1) << byte;
    // Quarter lines are flagged on one face only, unlike silhouettes: 72 ring edges plus 4.
    EXPECT_EQ(VisibleEdges(quarters[0]), 76);
    EXPECT_FALSE(m_round->HasSilhouetteLines());
    GeomHelper::PopEdgeLineToggles();
    EXPECT_TRUE(m_round->HasSilhouetteLines());
}

TEST_F(GeomRoundDrawTest, OpenEndsLeaveTheirDiscsOut)
{
    m_round->m_strOpenEnd1 = L"1";
    const GiDisplayList list = DrawOf(*m_round, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(list), "shell(72,180,144) polygon(36)");
    // The disc that remains lies at x = 1, which shows that end 1's was dropped and not end 2's.
    EXPECT_DOUBLE_EQ(list[1].points[0].x, 1.0);
    m_round->m_strOpenEnd2 = L"1";
    EXPECT_EQ(Summary(DrawOf(*m_round, AcGeVector3d(1, 1, 1))), "shell(72,180,144)");
}

TEST_F(GeomRoundDrawTest, RoundEndCapIsAFlatDisc)
{
    m_part->m_strLibrary = L"Round";
    m_part->m_strPart = L"End Cap";
    // Without length the two ends coincide and there is no band to draw, so the cap is drawn as a
    // single disc at the origin.
    m_round->m_strAxis = L"0 0 0";
    for (const AcGeVector3d& along : {AcGeVector3d::kXAxis, -AcGeVector3d::kXAxis})
    {
        const GiDisplayList list = DrawOf(*m_round, along);
        ASSERT_EQ(Summary(list), "circle");
        ExpectPointNear(list[0].points[0], AcGePoint3d::kOrigin);
    }
    const GiDisplayList side = DrawOf(*m_round, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(side), "polyline(2)");
    // Seen edge-on the disc is one line as long as its diameter, twice the radius of 0.5.
    EXPECT_DOUBLE_EQ(side[0].points[0].distanceTo(side[0].points[1]), 1.0);
    const GiDisplayList solid = DrawOf(*m_round, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(solid), "polygon(36)");
    for (const AcGePoint3d& p : solid[0].points)
        EXPECT_NEAR(p.x, 0.0, 1e-12);
    // The disc stays while either end is closed.
    m_round->m_strOpenEnd1 = L"1";
    EXPECT_EQ(Summary(DrawOf(*m_round, AcGeVector3d(1, 1, 1))), "polygon(36)");
    m_round->m_strOpenEnd2 = L"1";
    EXPECT_EQ(Summary(DrawOf(*m_round, AcGeVector3d(1, 1, 1))), "");
    // Only the exact names make a cap: a piece without length is otherwise nothing.
    m_part->m_strPart = L"Cap";
    EXPECT_EQ(Summary(DrawOf(*m_round, AcGeVector3d::kXAxis)), "");
}

TEST_F(GeomRoundDrawTest, NoOwnerDrawsThePresetShellWithoutViewTests)
{
    // Never added to a part. Along +X an owned piece of equal radii would give a circle; without
    // an owner the view is not tested and the shell comes out.
    GeomRound orphan;
    orphan.m_strAxis = L"10 0 0";
    EXPECT_EQ(Summary(DrawOf(orphan, AcGeVector3d::kXAxis)), "shell(72,180,144) polygon(36) polygon(36)");
    // Not a number anywhere in the piece: nothing.
    m_round->m_strRadius1 = L"[1/0]";
    // A radius that can't be evaluated suppresses the discs as well as the shell, even though end
    // 2's own radius is still valid.
    EXPECT_EQ(Summary(DrawOf(*m_round, AcGeVector3d(1, 1, 1))), "");
}

// A male coupler in a drawing: its first and fifth geometries are the sleeves of ends 1 and 2, which vanish
// once that end is connected.
TEST(GeomRoundCouplerTest, SleevesOfAConnectedCouplerVanish)
{
    // This test has no fixture, so it registers the entity class itself before creating one.
    TKVREntity::rxInit();
    AcDbDatabase database;
    EntitySystem* graph = EntitySystem::GetEntitySystem(&database);
    ASSERT_NE(graph, nullptr);
    // Returns one character per geometry in the part's order: 'o' if it drew something along +X,
    // '-' if it drew nothing.
    const auto drawnGeometries = [&](int geometries, const wchar_t* library)
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = library;
        part->m_strPart = L"Male Coupler";
        part->m_bDrawPolygonInPlan = false;
        for (int i = 0; i < geometries; ++i)
            part->AddGeometry(new GeomRound());
        AcDbObjectId id;
        database.addAcDbObject(id, part);
        // Once added, the part belongs to the database, so it is closed rather than deleted. It
        // must be closed before it can be opened for reading below.
        part->close();
        // The graph outlives a single call, so the connection left by the previous part is removed
        // first.
        graph->RemoveAll();
        Connection closed;
        // One side is null: connector 1 counts as connected merely because the graph holds a
        // connection naming it.
        closed.m_entityId1 = AcDbObjectId::kNull;
        closed.m_entityId2 = id;
        closed.m_strConnectorName2 = L"1";
        graph->Append(closed);
        AcDbObjectPointer<TKVREntity> open(id, AcDb::kForRead);
        std::string drawn;
        for (GeomBase* geometry : open->Geometries())
        {
            // A fresh list per geometry, so that an empty one means this geometry itself drew
            // nothing.
            GiDisplayList list;
            GiRecordingDraw recorder(list);
            geometry->Draw(&recorder.viewportDraw(), 1, AcGeVector3d::kXAxis, false, false,
                           TKVREntity::kDrawAll);
            drawn += list.empty() ? '-' : 'o';
        }
        return drawn;
    };
    // Only end 1 is connected, so the first geometry vanishes while the fifth, end 2's sleeve,
    // still draws.
    EXPECT_EQ(drawnGeometries(6, L"Round"), "-ooooo");
    // With four geometries there is no fifth to be a sleeve, and the first draws despite the
    // connection.
    EXPECT_EQ(drawnGeometries(4, L"Round"), "oooo");
    // The same part name in another library is not treated as this coupler, so its first geometry
    // stays.
    EXPECT_EQ(drawnGeometries(6, L"Rectangular"), "oooooo");
    graph->RemoveAll();
}
