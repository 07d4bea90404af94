// The rectangular square-throat elbow: its corners below and from a right angle, the shell's faces by legs
// and open ends, the plan outline at both levels with its turning vanes, the hanger search on its centre line
// and the length of its vane rail.
#include "geometry/rectangular/GeomBoxElbowSquare.h"

#include "support/DisplayedKeys.h"

#include "../BendHangerCases.h"
#include "FittingTestSupport.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace
{
const AcGeVector3d kIso(1, 1, 1);

class GeomBoxElbowSquareTest : public FittingTest
{
protected:
    GeomBoxElbowSquareTest() { m_elbow = Add(new GeomBoxElbowSquare()); }

    void ShowVanes()
    {
        AddParameter(L"Turning Vanes", L"Standard");
        AddParameter(L"Display Turning Vanes", L"1");
    }

    GiDisplayList Plan(TKVREntity::DrawType drawType = TKVREntity::kDrawAll,
                       const AcGeVector3d& viewDir = AcGeVector3d::kZAxis)
    {
        return DrawOf(*m_elbow, viewDir, false, drawType);
    }

    GeomBoxElbowSquare* m_elbow = nullptr;
};
} // namespace

TEST_F(GeomBoxElbowSquareTest, ShellFacesByLegsAndOpenEnds)
{
    const struct
    {
        const char* name;
        const wchar_t* legs;
        const wchar_t* openEnds;
        const char* drawn;
    } cases[] = {
        // Without legs the throat corner lies on both end faces: no throat-side walls.
        {"no legs", L"0", L"", "shell(12,40,32)"},
        {"legs, open ends", L"2", L"1", "shell(12,40,32)"},
        {"legs, closed ends", L"2", L"", "shell(12,50,40)"},
    };
    for (const auto& c : cases)
    {
        m_elbow->m_strInletLength = m_elbow->m_strOutletLength = c.legs;
        m_elbow->m_strOpenEnds = c.openEnds;
        const GiDisplayList list = DrawOf(*m_elbow, kIso);
        EXPECT_EQ(Summary(list), c.drawn) << c.name;
        // Only the throat-to-heel diagonals of the top and bottom are hidden.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(std::count(list[0].edgeVisibility.begin(), list[0].edgeVisibility.end(), 0), 4) << c.name;
    }
}

TEST_F(GeomBoxElbowSquareTest, CornersBelowAndFromARightAngle)
{
    const double r = std::sqrt(0.5);
    const struct
    {
        const wchar_t* angle;
        AcGePoint3d heel;
        AcGePoint3d outletHeel;
        AcGePoint3d outletThroat;
    } cases[] = {
        // The outer walls meet at the heel; without legs the outlet's throat corner is the throat.
        {L"45", AcGePoint3d(std::sqrt(2.0) - 1, -0.5, 0.5), AcGePoint3d(r, 0.5 - r, 0.5),
         AcGePoint3d(0, 0.5, 0.5)},
        {L"90", AcGePoint3d(1, -0.5, 0.5), AcGePoint3d(1, 0.5, 0.5), AcGePoint3d(0, 0.5, 0.5)},
        // Beyond a right angle the right angle's corners stand.
        {L"120", AcGePoint3d(1, -0.5, 0.5), AcGePoint3d(1, 0.5, 0.5), AcGePoint3d(0, 0.5, 0.5)},
        // At (almost) no angle the heel lies half the outlet's width beyond the throat.
        {L"0", AcGePoint3d(0.5, -0.5, 0.5), AcGePoint3d(0, -0.5, 0.5), AcGePoint3d(0, 0.5, 0.5)},
    };
    for (const auto& c : cases)
    {
        m_elbow->m_strAngle = c.angle;
        // The shell's top corners (the plan polygon drops the corners that coincide without legs).
        const GiDisplayList shell = DrawOf(*m_elbow, AcGeVector3d::kZAxis, true);
        ASSERT_EQ(Summary(shell), "shell(12,40,32)") << c.angle;
        ExpectPointNear(shell[0].points[2], c.heel);
        ExpectPointNear(shell[0].points[3], c.outletHeel);
        ExpectPointNear(shell[0].points[4], c.outletThroat);
    }
}

// However narrow or wide the outlet, at whatever angle below a right angle and however short the legs, the
// outline is simple (a narrow outlet at a shallow angle from short legs would put the heel before the inlet
// face, a wide one the outlet's outer corner outside the inlet's outer wall), every face of the shell has
// area, and with legs the closed shell's faces meet edge to edge, each edge once each way. Inlet 16 wide.
TEST_F(GeomBoxElbowSquareTest, OutlineSimpleAndShellClosedAtEveryOutletWidth)
{
    m_elbow->m_strWidth = L"16";
    m_elbow->m_strDepth = L"10";
    for (const double legs : {0.0, 1.0, 6.0})
    {
        for (const double outlet : {4.0, 8.0, 16.0, 24.0, 32.0})
        {
            for (const double angle : {10.0, 30.0, 45.0, 60.0, 80.0})
            {
                SCOPED_TRACE(testing::Message()
                             << "legs " << legs << ", outlet " << outlet << ", " << angle << " degrees");
                m_elbow->m_strInletLength = m_elbow->m_strOutletLength = std::to_wstring(legs).c_str();
                m_elbow->m_strOutletWidth = std::to_wstring(outlet).c_str();
                m_elbow->m_strAngle = std::to_wstring(angle).c_str();
                const GiDisplayList list = DrawOf(*m_elbow, kIso);
                ASSERT_EQ(list.size(), 1u);
                const GiDisplayItem& shell = list[0];
                EXPECT_TRUE(IsSimplePolygon(
                    std::vector<AcGePoint3d>(shell.points.begin(), shell.points.begin() + 6), 1e-9));
                for (std::size_t f = 0; f < shell.faceList.size();
                     f += static_cast<std::size_t>(shell.faceList[f]) + 1)
                {
                    AcGeVector3d normal;
                    for (int k = 0; k < shell.faceList[f]; ++k)
                    {
                        const AcGePoint3d& a =
                            shell.points[static_cast<std::size_t>(shell.faceList[f + 1 + k])];
                        const AcGePoint3d& b = shell.points[static_cast<std::size_t>(
                            shell.faceList[f + 1 + (k + 1) % shell.faceList[f]])];
                        normal += (a - AcGePoint3d::kOrigin).crossProduct(b - AcGePoint3d::kOrigin);
                    }
                    EXPECT_GT(normal.length(), 1e-6) << "face at " << f;
                }
                if (legs == 0.0)
                    continue;
                // Edges by corner, so that two vertices at one point are one corner.
                const auto corner = [&](int v)
                {
                    for (int u = 0; u < v; ++u)
                        if (shell.points[static_cast<std::size_t>(u)].distanceTo(
                                shell.points[static_cast<std::size_t>(v)]) < 1e-9)
                            return u;
                    return v;
                };
                std::map<std::pair<int, int>, int> uses;
                ForEachShellEdge(shell, [&](std::size_t, int a, int b) { ++uses[{corner(a), corner(b)}]; });
                for (const auto& [edge, count] : uses)
                {
                    EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
                    EXPECT_EQ(uses.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
                }
            }
        }
    }
}

TEST_F(GeomBoxElbowSquareTest, PlanByViewAndDrawType)
{
    ShowVanes();
    const DisplayedKeys display({L"TurningVanes"});
    const struct
    {
        const char* name;
        AcGeVector3d viewDir;
        bool hideOrShade;
        TKVREntity::DrawType drawType;
        int polygons;
        int vanes;
        int shells;
    } cases[] = {
        {"top", AcGeVector3d::kZAxis, false, TKVREntity::kDrawAll, 1, 10, 0},
        {"bottom, body only", -AcGeVector3d::kZAxis, false, TKVREntity::kDrawBody, 1, 0, 0},
        {"top, line extras", AcGeVector3d::kZAxis, false, TKVREntity::kDrawLineExtras, 0, 10, 0},
        {"side, line extras", AcGeVector3d::kYAxis, false, TKVREntity::kDrawLineExtras, 0, 0, 0},
        {"along the inlet", AcGeVector3d::kXAxis, false, TKVREntity::kDrawAll, 0, 0, 1},
        {"top, hidden or shaded", AcGeVector3d::kZAxis, true, TKVREntity::kDrawAll, 0, 0, 1},
    };
    for (const auto& c : cases)
    {
        const GiDisplayList list = DrawOf(*m_elbow, c.viewDir, c.hideOrShade, c.drawType);
        EXPECT_EQ(static_cast<int>(list.count(GiPrimitive::kPolygon)), c.polygons) << c.name;
        EXPECT_EQ(static_cast<int>(list.count(GiPrimitive::kArc3P)), c.vanes) << c.name;
        EXPECT_EQ(static_cast<int>(list.count(GiPrimitive::kShell)), c.shells) << c.name;
    }
    // From below, the outline and the vanes lie on the bottom face.
    for (const GiDisplayItem& item : Plan(TKVREntity::kDrawAll, -AcGeVector3d::kZAxis))
        for (const AcGePoint3d& p : item.points)
            EXPECT_DOUBLE_EQ(p.z, -0.5);
}

// A right-angled elbow 10 wide: ten vanes along the diagonal from (0, 5) to (10, -5), all inside the walls.
TEST_F(GeomBoxElbowSquareTest, VanesAlongTheDiagonal)
{
    ShowVanes();
    const DisplayedKeys display({L"TurningVanes"});
    m_elbow->m_strWidth = m_elbow->m_strOutletWidth = L"10";
    const GiDisplayList vanes = Plan(TKVREntity::kDrawLineExtras);
    ASSERT_EQ(vanes.size(), 10u);
    ExpectPointNear(vanes[0].points[0], AcGePoint3d(-0.5, 4.0858, 0.5), 1e-4);
    ExpectPointNear(vanes[0].points[2], AcGePoint3d(0.9142, 5.5, 0.5), 1e-4);
    ExpectPointNear(vanes[9].points[1], AcGePoint3d(9.5, -4.5, 0.5));
    // Beyond a right angle the vanes turn by half the angle while the outline stays square.
    m_elbow->m_strAngle = L"120";
    const GiDisplayList wide = Plan(TKVREntity::kDrawLineExtras);
    ASSERT_FALSE(wide.empty());
    const AcGeVector3d chord = wide[0].points[2] - wide[0].points[0];
    const AcGeVector3d square = vanes[0].points[2] - vanes[0].points[0];
    EXPECT_GT(chord.length(), square.length());
}

TEST_F(GeomBoxElbowSquareTest, HangerOnTheCentreLine)
{
    m_elbow->m_strInletLength = L"2";
    m_elbow->m_strOutletLength = L"3";
    m_elbow->m_strWidth = L"4";
    m_elbow->m_strOutletWidth = L"2";
    m_elbow->m_strDepth = L"2";
    // Centre line: the inlet leg (0, 0)-(2, 0), the corner (2, 0)-(3, 0)-(3, 1), the outlet leg (3, 1)-(3,
    // 4).
    const struct
    {
        const char* name;
        AcGePoint3d pick;
        AcGePoint3d origin;
        AcGeVector3d across;
        std::vector<AcGeVector3d> offsets;
    } cases[] = {
        {"inlet leg",
         AcGePoint3d(1, 0.3, 5),
         AcGePoint3d(1, 0, 0),
         AcGeVector3d::kYAxis,
         {AcGeVector3d(2, 0, -1), AcGeVector3d(-2, 0, -1)}},
        // At the corner one rod on the heel side.
        {"corner",
         AcGePoint3d(2.6, -0.2, 5),
         AcGePoint3d(2.6, 0, 0),
         AcGeVector3d::kYAxis,
         {AcGeVector3d(-2, 0, -1)}},
        {"outlet leg",
         AcGePoint3d(3.2, 3, 5),
         AcGePoint3d(3, 3, 0),
         -AcGeVector3d::kXAxis,
         {AcGeVector3d(1, 0, -1), AcGeVector3d(-1, 0, -1)}},
    };
    for (const auto& c : cases)
    {
        AcGeMatrix3d frame;
        AcArray<AcGeVector3d> offsets;
        double distance = 0.0;
        ASSERT_TRUE(
            m_elbow->FindNearestHangerLocation(c.pick, AcGeVector3d::kZAxis, false, frame, offsets, distance))
            << c.name;
        ExpectPointNear(frame * AcGePoint3d::kOrigin, c.origin);
        ExpectVectorNear(frame * AcGeVector3d::kXAxis, c.across);
        ASSERT_EQ(offsets.length(), static_cast<int>(c.offsets.size())) << c.name;
        for (int i = 0; i < offsets.length(); ++i)
            ExpectVectorNear(offsets[i], c.offsets[static_cast<std::size_t>(i)]);
    }
    // Turned upside down, the corner's rod moves to the other side; turned into a vertical plane, no hanger.
    m_elbow->m_strAxis = L"0 0 -1";
    AcGeMatrix3d frame;
    AcArray<AcGeVector3d> offsets;
    double distance = 0.0;
    ASSERT_TRUE(m_elbow->FindNearestHangerLocation(AcGePoint3d(2.6, 0, 5), AcGeVector3d::kZAxis, false, frame,
                                                   offsets, distance));
    ASSERT_EQ(offsets.length(), 1);
    ExpectVectorNear(offsets[0], AcGeVector3d(2, 0, -1));
    m_elbow->m_strAxis = L"0 1 0";
    EXPECT_FALSE(m_elbow->FindNearestHangerLocation(AcGePoint3d(), kIso, false, frame, offsets, distance));
}

// Wherever a hanger is picked on the elbow, at any turn up to and beyond a right angle, for narrowing and
// widening outlets, laid turned, turned over or with its bend axis down, in either unit system: each rod
// stands on a wall of the outline seen from above (never inside the duct), the hanger frame's X runs across
// the duct (square to that wall), and the corner's single rod stands on the heel's walls. (Rod offsets are
// in the part's units; a part of the other unit system is the hanger's own matter.)
TEST_F(GeomBoxElbowSquareTest, HangerRodsStandOnTheWallsAtEveryTurn)
{
    const auto nearestWall = [](const std::vector<AcGePoint3d>& outline, const AcGePoint3d& p, double& away)
    {
        int nearest = -1;
        away = 1e300;
        for (std::size_t i = 0; i < outline.size(); ++i)
        {
            const AcGePoint3d& a = outline[i];
            const AcGePoint3d& b = outline[(i + 1) % outline.size()];
            const AcGeLineSeg3d wall(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0));
            const double d = wall.distanceTo(AcGePoint3d(p.x, p.y, 0));
            if (d < away)
            {
                away = d;
                nearest = static_cast<int>(i);
            }
        }
        return nearest;
    };
    int cornerHits = 0;
    m_elbow->m_strWidth = L"10";
    m_elbow->m_strDepth = L"8";
    m_elbow->m_strInletLength = m_elbow->m_strOutletLength = L"6";
    for (const BendTurn& turn : BendTurns())
    {
        SetTransform(turn.xform);
        m_elbow->m_strAxis = turn.bendAxis;
        for (const double degrees : {30.0, 45.0, 60.0, 90.0, 120.0})
        {
            for (const double outletRatio : {0.5, 0.75, 1.0, 1.5, 2.0})
            {
                SCOPED_TRACE(testing::Message()
                             << turn.name << ", " << degrees << " degrees, W2/W " << outletRatio);
                m_elbow->m_strAngle = std::to_wstring(degrees).c_str();
                m_elbow->m_strOutletWidth = std::to_wstring(10 * outletRatio).c_str();
                const AcGeMatrix3d world = m_part->WcsXform();
                // The shell's top corners P0 to P5 (the plan polygon drops a heel that stands at a leg's
                // outer corner).
                const GiDisplayList shell = DrawOf(*m_elbow, AcGeVector3d::kZAxis, true);
                ASSERT_EQ(shell.size(), 1u);
                std::vector<AcGePoint3d> outline;
                for (std::size_t k = 0; k < 6; ++k)
                    outline.push_back(world * shell[0].points[k]);
                // Picks along the throat-to-heel diagonal (P5 to P2) and on both legs.
                std::vector<AcGePoint3d> picks;
                for (const double f : {0.3, 0.5, 0.7})
                    picks.push_back(outline[5] + (outline[2] - outline[5]) * f);
                picks.push_back(outline[0] + (outline[1] - outline[0]) * 0.5 +
                                (outline[5] - outline[0]) * 0.3);
                picks.push_back(outline[4] + (outline[3] - outline[4]) * 0.5 +
                                (outline[5] - outline[4]) * 0.3);
                const double tol = 1e-6;
                for (const AcGePoint3d& pick : picks)
                {
                    AcGeMatrix3d frame;
                    AcArray<AcGeVector3d> offsets;
                    double distance = 0.0;
                    ASSERT_TRUE(m_elbow->FindNearestHangerLocation(pick + AcGeVector3d(0, 0, 50),
                                                                   AcGeVector3d::kZAxis, false, frame,
                                                                   offsets, distance));
                    const AcGeVector3d across = frame * AcGeVector3d::kXAxis;
                    ASSERT_TRUE(offsets.length() == 1 || offsets.length() == 2);
                    for (int i = 0; i < offsets.length(); ++i)
                    {
                        const AcGePoint3d rod = frame * AcGePoint3d::kOrigin + frame * offsets[i];
                        double away = 0.0;
                        const int wall = nearestWall(outline, rod, away);
                        EXPECT_LT(away, tol) << "rod " << i << " off the walls";
                        const auto squareTo = [&](int from)
                        {
                            const AcGeVector3d along = outline[static_cast<std::size_t>((from + 1) % 6)] -
                                                       outline[static_cast<std::size_t>(from)];
                            return std::fabs(across.dotProduct(along.normal())) < 1e-9;
                        };
                        if (offsets.length() == 2)
                        {
                            // On a wall square to the frame, or at an end face's corner: a leg with no
                            // straight stretch (its outer wall tapers to a heel at the other leg's corner)
                            // hangs at its end face, whose corners the rods stand at.
                            bool square = false;
                            for (const std::size_t end : {0u, 1u, 3u, 4u})
                                square = square || AcGePoint3d(rod.x, rod.y, 0)
                                                           .distanceTo(AcGePoint3d(outline[end].x,
                                                                                   outline[end].y, 0)) < tol;
                            for (int from = 0; from < 6; ++from)
                            {
                                const AcGePoint3d& a = outline[static_cast<std::size_t>(from)];
                                const AcGePoint3d& b = outline[static_cast<std::size_t>((from + 1) % 6)];
                                square = square ||
                                         (a.distanceTo(b) > tol &&
                                          AcGeLineSeg3d(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0))
                                                  .distanceTo(AcGePoint3d(rod.x, rod.y, 0)) < tol &&
                                          squareTo(from));
                            }
                            EXPECT_TRUE(square) << "along wall " << wall;
                            continue;
                        }
                        // The heel's walls are P1-P2 and P2-P3; at the corner the frame is square to the
                        // inlet or to the outlet.
                        EXPECT_TRUE(wall == 1 || wall == 2) << "on wall " << wall;
                        EXPECT_TRUE(squareTo(1) || squareTo(2));
                    }
                    cornerHits += offsets.length() == 1 ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(cornerHits, 100);
}

TEST_F(GeomBoxElbowSquareTest, TurningVaneTrackLengths)
{
    m_elbow->m_strWidth = m_elbow->m_strOutletWidth = L"10";
    AcArray<double> lengths;
    lengths.append(-1.0);
    ASSERT_TRUE(m_elbow->TurningVaneTrackLengths(lengths, 0.0));
    ASSERT_EQ(lengths.length(), 2);
    EXPECT_NEAR(lengths[1], std::sqrt(200.0), 1e-9);
    // Walls 1 thick: a square of 8 whose corner moves back by 1 along both legs.
    ASSERT_TRUE(m_elbow->TurningVaneTrackLengths(lengths, 1.0));
    EXPECT_NEAR(lengths[2], std::sqrt(128.0), 1e-9);
    ASSERT_EQ(lengths.length(), 3);
}

// From a right angle on the outline, and with it the diagonal, no longer changes with the angle: the rail's
// length runs on unbroken up to and through a half turn, where the walls' growth of the legs (t / tan 0)
// stands aside, since the diagonal does not depend on the legs' lengths. Likewise on a part turned over.
TEST_F(GeomBoxElbowSquareTest, TurningVaneTrackLengthsRunOnToAHalfTurn)
{
    m_elbow->m_strWidth = m_elbow->m_strOutletWidth = L"10";
    m_elbow->m_strInletLength = m_elbow->m_strOutletLength = L"3";
    for (const AcGeMatrix3d& turn :
         {AcGeMatrix3d::kIdentity, AcGeMatrix3d::rotation(std::numbers::pi, AcGeVector3d::kXAxis)})
    {
        SetTransform(turn);
        for (const wchar_t* angle : {L"90", L"135", L"179.999", L"180"})
        {
            m_elbow->m_strAngle = angle;
            AcArray<double> lengths;
            ASSERT_TRUE(m_elbow->TurningVaneTrackLengths(lengths, 1.0));
            ASSERT_TRUE(m_elbow->TurningVaneTrackLengths(lengths, 0.0));
            ASSERT_EQ(lengths.length(), 2);
            EXPECT_NEAR(lengths[0], std::sqrt(128.0), 1e-9) << angle;
            EXPECT_NEAR(lengths[1], std::sqrt(200.0), 1e-9) << angle;
        }
    }
}

// Without an owner the presets draw: a right-angled elbow of sizes 1 without legs, eight faces.
TEST(GeomBoxElbowSquareNoOwner, DrawsThePresetShell)
{
    GeomBoxElbowSquare elbow;
    elbow.m_strAngle = L"45";
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    elbow.Draw(&recorder.viewportDraw(), 1, AcGeVector3d::kZAxis, false, false, TKVREntity::kDrawAll);
    EXPECT_EQ(Summary(list), "shell(12,40,32)");
    AcGeMatrix3d frame;
    AcArray<AcGeVector3d> offsets;
    double distance = 0.0;
    EXPECT_FALSE(elbow.FindNearestHangerLocation(AcGePoint3d(), kIso, false, frame, offsets, distance));
}

// The part answers its hanger in the drawing's units: an elbow described in millimetres hangs where and as
// the same elbow described in inches does, on its legs and at its corner, at every turn and outlet width.
TEST_F(GeomBoxElbowSquareTest, HangerAnswersAlikeInEitherUnitSystem)
{
    const auto describe = [&](int units, double angle, double outlet)
    {
        const double scale = units == 1 ? 25.4 : 1.0;
        const auto len = [&](double inches) { return CString(std::to_wstring(inches * scale).c_str()); };
        m_part->m_eUnitSystem = units;
        m_elbow->m_strWidth = len(10);
        m_elbow->m_strDepth = len(8);
        m_elbow->m_strInletLength = m_elbow->m_strOutletLength = len(6);
        m_elbow->m_strOutletWidth = len(outlet);
        m_elbow->m_strAngle = std::to_wstring(angle).c_str();
        // The part's own transform moves it in its own units.
        SetTransform(AcGeMatrix3d::rotation(0.4, AcGeVector3d::kZAxis) *
                     AcGeMatrix3d::translation(AcGeVector3d(3, -2, 1) * scale));
    };
    {
        for (const double angle : {30.0, 45.0, 60.0, 90.0})
        {
            for (const double outlet : {5.0, 10.0, 20.0})
            {
                for (const AcGePoint3d& pick : {AcGePoint3d(5, 3, 20), AcGePoint3d(9, -3, 20),
                                                AcGePoint3d(12, 8, 20), AcGePoint3d(2, 0, 20)})
                {
                    SCOPED_TRACE(testing::Message() << angle << " degrees, outlet " << outlet << ", pick ("
                                                    << pick.x << ", " << pick.y << ")");
                    AcGeMatrix3d frames[2];
                    AcArray<AcGeVector3d> rods[2];
                    for (const int units : {0, 1})
                    {
                        describe(units, angle, outlet);
                        ASSERT_TRUE(m_part->FindNearestHangerLocation(pick, -AcGeVector3d::kZAxis, false,
                                                                      frames[units], rods[units]));
                    }
                    for (int r = 0; r < 4; ++r)
                        for (int c = 0; c < 4; ++c)
                            EXPECT_NEAR(frames[1](r, c), frames[0](r, c), 1e-9) << r << ", " << c;
                    ASSERT_EQ(rods[1].length(), rods[0].length());
                    for (int i = 0; i < rods[0].length(); ++i)
                        ExpectVectorNear(rods[1][i], rods[0][i], 1e-9);
                }
            }
        }
    }
}
