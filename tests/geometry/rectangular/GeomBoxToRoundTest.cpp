// The rectangular-to-round transition: rings, fans and edge bytes, outlines by view and turn, the capture
// shortening of a transition with no middle, silhouettes and their no-owner guard, end outlines of an
// interference check, and its planes, visible edges and hull.
#include "capture/EdgeViewportDraw.h"
#include "geometry/rectangular/GeomBoxToRound.h"
#include "modeler/AModeler.h"

#include "FittingTestSupport.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace
{
const AcGeVector3d kIso(1, 1, 1);

class GeomBoxToRoundTest : public FittingTest
{
protected:
    GeomBoxToRoundTest()
    {
        m_toRound = Add(new GeomBoxToRound());
        // Silhouettes off unless a test asks for them: the edge bytes are then the shell's own.
        GeomHelper::PushEdgeLineToggles(false, false, false);
    }

    GiDisplayList CapturedDraw(const AcGeVector3d& viewDir)
    {
        GiDisplayList list;
        GiRecordingDraw recorder(list);
        ClasslessDraw capture(recorder.viewportDraw());
        m_toRound->Draw(&capture, 1, viewDir, false, false, TKVREntity::kDrawAll);
        return list;
    }

    GeomBoxToRound* m_toRound = nullptr;
};
} // namespace

TEST_F(GeomBoxToRoundTest, ShellRingsAndEdgeBytes)
{
    const GiDisplayList list = DrawOf(*m_toRound, kIso);
    ASSERT_EQ(Summary(list), "shell(80,360,280)");
    const GiDisplayItem& shell = list[0];
    ExpectPointNear(shell.points[8], AcGePoint3d(2, 0, 1));
    ExpectPointNear(shell.points[9],
                    AcGePoint3d(2, -std::sin(0.17453292519943295), std::cos(0.17453292519943295)));
    ExpectPointNear(shell.points[17], AcGePoint3d(2, -1, 0));
    ExpectPointNear(shell.points[71], AcGePoint3d(3, 1, 0));
    // Collar 16, fan rings 36 and their 8 bounding lines, round collar rings 72 and 8 quarter lines,
    // sides 12.
    EXPECT_EQ(VisibleEdgeCount(shell), 152);
    const std::vector<Adesk::Int32> lastFan(shell.faceList.begin() + 20 + 35 * 4,
                                            shell.faceList.begin() + 20 + 36 * 4);
    EXPECT_EQ(lastFan, (std::vector<Adesk::Int32>{3, 43, 6, 8}));
    // Without a middle the fans, their ring and the side triangles are seams.
    m_toRound->m_strLength = L"2";
    EXPECT_EQ(VisibleEdgeCount(DrawOf(*m_toRound, kIso)[0]), 16 + 80);
}

TEST_F(GeomBoxToRoundTest, OutlinesByView)
{
    // The part's own drawing decides whether circles are drawn as polygons; here as circles.
    m_part->m_bDrawPolygonInPlan = false;
    const struct
    {
        const wchar_t* length;
        const wchar_t* rectangularCollar;
        const wchar_t* turn;
        AcGeVector3d viewDir;
        const char* drawn;
    } cases[] = {
        {L"3", L"1", L"0", AcGeVector3d::kZAxis, "polygon(4) polygon(4) polygon(4) polyline(3)"},
        {L"3", L"1", L"0", -AcGeVector3d::kYAxis, "polygon(4) polygon(4) polygon(4) polyline(3)"},
        {L"2", L"1", L"0", AcGeVector3d::kZAxis, "polygon(4) polygon(4)"},
        {L"3", L"0", L"0", AcGeVector3d::kZAxis, "polygon(4) polygon(4) polyline(3)"},
        {L"3", L"1", L"0", AcGeVector3d::kXAxis,
         "polygon(4) circle polyline(3) polyline(3) polyline(3) polyline(3)"},
        {L"2", L"1", L"0", -AcGeVector3d::kXAxis, "polygon(4) circle"},
        {L"3", L"1", L"30", AcGeVector3d::kXAxis, "shell(80,360,280)"},
        {L"3", L"1", L"30", AcGeVector3d::kZAxis, "polygon(4) polygon(4) polygon(4) polyline(3)"},
    };
    for (const auto& c : cases)
    {
        m_toRound->m_strLength = c.length;
        m_toRound->m_strRectangularCollar = c.rectangularCollar;
        m_toRound->m_strTurnAngle = c.turn;
        EXPECT_EQ(Summary(DrawOf(*m_toRound, c.viewDir)), c.drawn) << c.length << ' ' << c.turn;
    }
    for (const AcGeVector3d& view : {AcGeVector3d::kZAxis, kIso})
        EXPECT_EQ(Summary(DrawOf(*m_toRound, view, false, TKVREntity::kDrawLineExtras)), "");

    // Turned a quarter, the round end swings about the start point.
    m_toRound->m_strTurnAngle = L"90";
    const GiDisplayList turned = DrawOf(*m_toRound, AcGeVector3d::kZAxis);
    ExpectPointNear(turned[1].points[1], AcGePoint3d(1, 2, 0.5));
    // Along the axis the circle lies at the far end, the rectangle at the collar's end.
    m_toRound->m_strTurnAngle = L"0";
    const GiDisplayList end = DrawOf(*m_toRound, AcGeVector3d::kXAxis);
    EXPECT_DOUBLE_EQ(end[0].points[0].x, 1.0);
    ExpectPointNear(end[1].points[0], AcGePoint3d(3, 0, 0));
    ExpectPointNear(end[2].points[1], AcGePoint3d(3, 0, -1));
}

// A capture (a context without a class) of a transition with no middle shortens both collars a little, so
// that the transition and its fans take part.
TEST_F(GeomBoxToRoundTest, CaptureShortensCollarsOfATransitionWithNoMiddle)
{
    m_toRound->m_strLength = L"2";
    EXPECT_EQ(Summary(CapturedDraw(AcGeVector3d::kZAxis)), "polygon(4) polygon(4) polygon(4) polyline(3)");
    const GiDisplayList shell = CapturedDraw(kIso);
    ASSERT_EQ(Summary(shell), "shell(80,360,280)");
    EXPECT_EQ(VisibleEdgeCount(shell[0]), 152);
    EXPECT_NEAR(shell[0].points[4].x, 0.999, 1e-12);
    EXPECT_NEAR(shell[0].points[8].x, 1.001, 1e-12);
}

// The edge capture is such a context: it sees the fans' edges of the shortened transition.
TEST_F(GeomBoxToRoundTest, EdgeCaptureSeesTheShortenedTransition)
{
    m_toRound->m_strLength = L"2";
    EdgeViewportDraw capture(kIso);
    m_toRound->Draw(&capture, 1, kIso, false, true, TKVREntity::kDrawAll);
    ASSERT_NE(capture.GetEdgeViewportGeometry(), nullptr);
    EXPECT_EQ(capture.GetEdgeViewportGeometry()->GetEdges().length(), 152);
}

// Silhouettes are classified for the view with an owner; without one no silhouette data is handed over.
TEST_F(GeomBoxToRoundTest, SilhouettesAndTheNoOwnerGuard)
{
    GeomHelper::PopEdgeLineToggles();
    const GiDisplayList classified = DrawOf(*m_toRound, kIso);
    EXPECT_GT(VisibleEdgeCount(classified[0]), 152);
    GeomBoxToRound loose;
    const GiDisplayList presets = DrawOf(loose, kIso);
    ASSERT_EQ(Summary(presets), "shell(80,360,280)");
    // The presets (length 1, collars 1) leave no middle, and nothing is reclassified.
    EXPECT_EQ(VisibleEdgeCount(presets[0]), 16 + 80);
}

// The round collar of a transition whose placement turns (its axis along (0, 1, 1): local X, Y and Z run
// along (0, 1, 1) / sqrt 2, -X and (0, -1, 1) / sqrt 2), seen across its axis along local (0.3, cos 30,
// sin 30), however the part itself is turned. The collar's normal at ring point k runs along
// (0, -sin 10k, cos 10k) (degrees): square to the view at k = 3 and 21, the two generators on the rim,
// which show beside the four quarter lines the collar always shows.
TEST_F(GeomBoxToRoundTest, SilhouettesOfATurnedTransitionLieOnTheRim)
{
    GeomHelper::PopEdgeLineToggles();
    m_toRound->m_strDirection = L"0 1 1";
    const double h = std::sqrt(0.5);
    AcGeMatrix3d placement;
    placement.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d(0, h, h), -AcGeVector3d::kXAxis,
                             AcGeVector3d(0, -h, h));
    const AcGeVector3d local(0.3, std::cos(std::numbers::pi / 6), std::sin(std::numbers::pi / 6));
    for (const AcGeMatrix3d& turn : {AcGeMatrix3d::kIdentity, TurnedPart(),
                                     AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kYAxis),
                                     AcGeMatrix3d::rotation(std::numbers::pi, AcGeVector3d::kXAxis)})
    {
        SetTransform(turn);
        const GiDisplayList list = DrawOf(*m_toRound, Through(turn * placement, local));
        ASSERT_EQ(Summary(list), "shell(80,360,280)");
        const GiDisplayItem& shell = list[0];
        // The collar's lengthwise edges run from ring point 44 + k to 8 + k; collect the k of those shown.
        std::set<int> shown;
        ForEachShellEdge(shell,
                         [&](std::size_t edge, int a, int b)
                         {
                             if (shell.edgeVisibility[edge] != 0 && std::max(a, b) >= 44 &&
                                 std::abs(a - b) == 36)
                                 shown.insert(std::min(a, b) - 8);
                         });
        EXPECT_EQ(shown, (std::set<int>{0, 3, 9, 18, 21, 27}));
        // The two generators lie where the collar's surface folds away from the viewer: square to the view.
        for (const int k : {3, 21})
        {
            const AcGeVector3d normal =
                shell.points[static_cast<std::size_t>(8 + k)] - placement * AcGePoint3d(2, 0, 0);
            EXPECT_NEAR(normal.dotProduct(placement * local), 0.0, 1e-9) << k;
        }
    }
}

TEST_F(GeomBoxToRoundTest, InterferenceEndOutlines)
{
    m_toRound->SetInInterferenceCheckDraw(true);
    const GiDisplayList list = DrawOf(*m_toRound, kIso);
    ASSERT_EQ(Summary(list), "shell(80,360,280) polygon(36) polygon(4)");
    EXPECT_DOUBLE_EQ(list[1].points[0].x, 3.0);
    EXPECT_DOUBLE_EQ(list[2].points[0].x, 0.0);
}

TEST_F(GeomBoxToRoundTest, PlanesEdgesAndHull)
{
    m_toRound->m_strTurnAngle = L"20";
    for (const AcGeMatrix3d& t : {AcGeMatrix3d::kIdentity, TurnedPart()})
    {
        SetTransform(t);
        AcArray<AcGePlane> planes;
        ASSERT_TRUE(m_toRound->GetOpeningPlanes(planes));
        ASSERT_EQ(planes.length(), 2);
        EXPECT_TRUE(planes[1].isOn(t * AcGePoint3d(3, 0, 0)));
        ExpectVectorNear(planes[1].normal(), Through(t, AcGeVector3d::kXAxis));

        AcArray<AcGeLineSeg3d> edges;
        const AcGePlane behind(t * AcGePoint3d(-1, 0, 0), t * AcGeVector3d::kXAxis);
        ASSERT_TRUE(m_toRound->GetVisibleEdges(edges, &behind, false));
        ASSERT_EQ(edges.length(), 12);
        ExpectPointNear(edges[0].startPoint(), t * AcGePoint3d(0, -0.5, -0.5));
        // The fans' lines run from the collar's far corners to the turned quadrant points.
        const double turn = 20.0 * std::numbers::pi / 180.0;
        ExpectPointNear(edges[4].startPoint(), t * AcGePoint3d(1, 0.5, 0.5));
        ExpectPointNear(edges[4].endPoint(), t * AcGePoint3d(2 * std::cos(turn), 2 * std::sin(turn), 1));
        ExpectPointNear(edges[11].endPoint(), t * AcGePoint3d(2 * std::cos(turn) - std::sin(turn),
                                                              2 * std::sin(turn) + std::cos(turn), 0));

        AModeler::Body body;
        ASSERT_TRUE(m_toRound->GetExtendedGeometry(&body, behind));
        AModeler::Point3d low, high;
        body.boundingBox(low, high);
        // The turned round end reaches a little beyond x = 3.
        if (t.isEqualTo(AcGeMatrix3d::kIdentity))
        {
            EXPECT_NEAR(low.x, -1.0, 1e-9);
            EXPECT_GT(high.x, 3.0);
        }
    }
    SetTransform(AcGeMatrix3d::kIdentity);
    // Without a collar the corners reach back along the axis; a piece of no size is no solid.
    m_toRound->m_strRectangularCollar = L"0";
    AModeler::Body body;
    const AcGePlane behind(AcGePoint3d(-1, 0, 0), AcGeVector3d::kXAxis);
    EXPECT_TRUE(m_toRound->GetExtendedGeometry(&body, behind));
    m_toRound->m_strWidth = m_toRound->m_strDepth = m_toRound->m_strRadius = L"0";
    EXPECT_FALSE(m_toRound->GetExtendedGeometry(&body, behind));
    GeomBoxToRound loose;
    AcArray<AcGePlane> planes;
    EXPECT_FALSE(loose.GetOpeningPlanes(planes));
    AcGePlane cut;
    EXPECT_TRUE(loose.GetTapCuttingPlane(cut, AcGePoint3d::kOrigin, AcGeVector3d(0, 0, 2)));
    EXPECT_TRUE(cut.isOn(AcGePoint3d(0, 0, -0.001)));
}

// The eight lines between the corner fans are edges of the drawn body, whatever the collars, the round end's
// offset and turn, the part's placement and unit system: each joins two shell vertices that a face joins.
// Without a rectangular collar and with a plane behind, their corner ends reach back to the plane along the
// axis, as the extended body does.
TEST_F(GeomBoxToRoundTest, VisibleEdgesLieOnTheBody)
{
    const struct
    {
        const wchar_t* rectangularCollar;
        const wchar_t* roundCollar;
        const wchar_t* turn;
        const wchar_t* offsetY;
    } cases[] = {
        {L"1", L"1", L"0", L"0"},     {L"3", L"0.5", L"0", L"0.2"}, {L"1", L"1", L"20", L"0"},
        {L"2", L"0", L"-35", L"0.3"}, {L"0", L"1", L"25", L"0"},    {L"0", L"0", L"0", L"-0.2"},
    };
    for (const int units : {0, 1})
    {
        m_part->m_eUnitSystem = units;
        for (const AcGeMatrix3d& t : PartTurns())
        {
            SetTransform(t);
            const AcGeMatrix3d world = m_part->WcsXform();
            for (const auto& c : cases)
            {
                SCOPED_TRACE(testing::Message() << "units " << units << ", collar " << c.rectangularCollar
                                                << ", turn " << c.turn);
                m_toRound->m_strRectangularCollar = c.rectangularCollar;
                m_toRound->m_strRoundCollar = c.roundCollar;
                m_toRound->m_strTurnAngle = c.turn;
                m_toRound->m_strOffsetY = c.offsetY;
                const GiDisplayList shell = DrawOf(*m_toRound, kIso, true);
                ASSERT_EQ(Summary(shell), "shell(80,360,280)");
                std::vector<AcGePoint3d> vertices;
                for (const AcGePoint3d& p : shell[0].points)
                    vertices.push_back(world * p);
                std::set<std::pair<int, int>> joined;
                ForEachShellEdge(shell[0],
                                 [&](std::size_t, int a, int b) {
                                     joined.insert({std::min(a, b), std::max(a, b)});
                                 });
                const double tol = 1e-9 * world.scale();
                const auto at = [&](const AcGePoint3d& p)
                {
                    std::vector<int> found;
                    for (std::size_t i = 0; i < vertices.size(); ++i)
                    {
                        if (vertices[i].distanceTo(p) < tol)
                            found.push_back(static_cast<int>(i));
                    }
                    return found;
                };
                const auto onBody = [&](const AcGeLineSeg3d& line)
                {
                    for (const int a : at(line.startPoint()))
                    {
                        for (const int b : at(line.endPoint()))
                        {
                            if (joined.count({std::min(a, b), std::max(a, b)}) != 0)
                                return true;
                        }
                    }
                    return false;
                };
                AcArray<AcGeLineSeg3d> edges;
                ASSERT_TRUE(m_toRound->GetVisibleEdges(edges, nullptr, false));
                ASSERT_EQ(edges.length(), 12);
                for (int i = 0; i < 12; ++i)
                    EXPECT_TRUE(onBody(edges[i])) << i;
                const AcGePlane behind(world * AcGePoint3d(-2, 0, 0), world * AcGeVector3d::kXAxis);
                AcArray<AcGeLineSeg3d> reaching;
                ASSERT_TRUE(m_toRound->GetVisibleEdges(reaching, &behind, false));
                ASSERT_EQ(reaching.length(), 12);
                const bool collar = std::wstring(c.rectangularCollar) != L"0";
                for (int i = 4; i < 12; ++i)
                {
                    ExpectPointNear(reaching[i].endPoint(), edges[i].endPoint(), tol);
                    if (collar)
                        ExpectPointNear(reaching[i].startPoint(), edges[i].startPoint(), tol);
                    else
                        EXPECT_NEAR(behind.distanceTo(reaching[i].startPoint()), 0.0, tol) << i;
                }
            }
        }
    }
}
