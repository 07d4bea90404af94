// The rectangular radius elbow: facets, faces and edge bytes of its shell, the plan outline in its two forms
// and at its two levels, the splitter vanes and what keeps them away, the angles it refuses, and the hanger
// search along its centre line.
#include "geometry/rectangular/GeomBoxElbowRadius.h"

#include "support/DisplayedKeys.h"

#include "../BendHangerCases.h"
#include "FittingTestSupport.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
const AcGeVector3d kIso(1, 1, 1);

int VisibleEdges(const GiDisplayItem& shell)
{
    return static_cast<int>(std::count(shell.edgeVisibility.begin(), shell.edgeVisibility.end(), 1));
}

class GeomBoxElbowRadiusTest : public FittingTest
{
protected:
    GeomBoxElbowRadiusTest() { m_elbow = Add(new GeomBoxElbowRadius()); }

    GiDisplayList Plan(bool polygon, TKVREntity::DrawType drawType = TKVREntity::kDrawAll,
                       const AcGeVector3d& viewDir = AcGeVector3d::kZAxis)
    {
        m_part->m_bDrawPolygonInPlan = polygon;
        return DrawOf(*m_elbow, viewDir, false, drawType);
    }

    void AddVanes(const wchar_t* count, const wchar_t* display = L"1")
    {
        AddParameter(L"Splitter Vanes", count);
        AddParameter(L"Display Splitter Vanes", display);
    }

    GeomBoxElbowRadius* m_elbow = nullptr;
};
} // namespace

TEST_F(GeomBoxElbowRadiusTest, ShellFacetsFacesAndEdges)
{
    const struct
    {
        const char* name;
        const wchar_t* angle;
        const wchar_t* inletLength;
        const wchar_t* outletLength;
        const wchar_t* openEnds;
        const char* drawn;
    } cases[] = {
        // 9 facets: 48 vertices, 36 bend faces, 2 end faces and 4 faces per extension.
        {"default", L"90", L"1", L"1", L"", "shell(48,230,184)"},
        {"15 degrees: one facet", L"15", L"1", L"1", L"", "shell(16,70,56)"},
        {"19.9 degrees: one facet", L"19.9", L"1", L"1", L"", "shell(16,70,56)"},
        {"20 degrees: two facets", L"20", L"1", L"1", L"", "shell(20,90,72)"},
        {"180 degrees: eighteen facets", L"180", L"1", L"1", L"", "shell(84,410,328)"},
        {"no extensions", L"90", L"0", L"0", L"", "shell(48,190,152)"},
        {"no extensions, open ends", L"90", L"0", L"0", L"1", "shell(48,180,144)"},
        {"0 degrees", L"0", L"1", L"1", L"", ""},
        {"181 degrees", L"181", L"1", L"1", L"", ""},
    };
    for (const auto& c : cases)
    {
        m_elbow->m_strAngle = c.angle;
        m_elbow->m_strInletLength = c.inletLength;
        m_elbow->m_strOutletLength = c.outletLength;
        m_elbow->m_strOpenEnds = c.openEnds;
        EXPECT_EQ(Summary(DrawOf(*m_elbow, kIso)), c.drawn) << c.name;
    }
}

// Ring edges between facets are hidden; the bend's corner lines, its end rings and the ends of the
// extensions show, and the seam where an extension joins the bend is hidden.
TEST_F(GeomBoxElbowRadiusTest, EdgeVisibility)
{
    // Without silhouettes the bytes are the elbow's own.
    GeomHelper::PushEdgeLineToggles(false, false, false);
    GiDisplayList list = DrawOf(*m_elbow, kIso);
    ASSERT_EQ(list.size(), 1u);
    const std::vector<Adesk::UInt8>& edges = list[0].edgeVisibility;
    EXPECT_EQ(VisibleEdges(list[0]), 184 - 72);
    for (const int visible : {1, 3, 4, 12, 134, 142, 144})
        EXPECT_EQ(edges[visible], 1) << visible;
    for (const int hidden : {0, 2, 8, 16, 130, 138, 152, 160, 168, 176})
        EXPECT_EQ(edges[hidden], 0) << hidden;
    // With the silhouette toggle the hidden edges on the outline of the view show as well.
    GeomHelper::PopEdgeLineToggles();
    EXPECT_GT(VisibleEdges(DrawOf(*m_elbow, kIso)[0]), 112);
    // Without extensions the bend's first and last rings are whole outlines.
    m_elbow->m_strInletLength = m_elbow->m_strOutletLength = L"0";
    list = DrawOf(*m_elbow, kIso);
    for (const int visible : {0, 4, 8, 12, 130, 134, 138, 142})
        EXPECT_EQ(list[0].edgeVisibility[visible], 1) << visible;
}

// A narrowing elbow needs the outlet extension's faces for the straight rest of its heel wall, a widening
// one the inlet extension's; with no extension lengths these are the only extension faces.
TEST_F(GeomBoxElbowRadiusTest, UnequalWidthsKeepTheirStraightHeelPieces)
{
    m_elbow->m_strInletLength = m_elbow->m_strOutletLength = L"0";
    m_elbow->m_strInletWidth = L"2";
    const GiDisplayList narrowing = DrawOf(*m_elbow, kIso);
    ASSERT_EQ(Summary(narrowing), "shell(48,210,168)");
    // The last four faces are the outlet extension's, from ring 9 to the outlet ring.
    EXPECT_EQ(narrowing[0].faceList[190], 4);
    EXPECT_EQ(narrowing[0].faceList[191], 36);
    m_elbow->m_strInletWidth = L"1";
    m_elbow->m_strOutletWidth = L"2";
    const GiDisplayList widening = DrawOf(*m_elbow, kIso);
    ASSERT_EQ(Summary(widening), "shell(48,210,168)");
    EXPECT_EQ(widening[0].faceList[191], 1);
    // The widening heel ends at the outlet corner: ring 9's heel point lies on the outlet section.
    ExpectPointNear(widening[0].points[36], AcGePoint3d(3, 1.5, -0.5));
}

// A reducing elbow keeps to its walls at every turn, narrowing or widening, with or without extensions, in
// either unit system: the plan polygon is simple, the heel arc of the plan starts on the inlet's outer wall
// and ends on the outlet's, and the shell lays no straight piece of no length where the heel runs from
// corner to corner. Throat radius 6, width 24 to 12, 18, 36 or 48.
TEST_F(GeomBoxElbowRadiusTest, ReducingElbowKeepsToItsWallsAtEveryTurn)
{
    for (const int units : {0, 1})
    {
        m_part->m_eUnitSystem = units;
        const double scale = units == 0 ? 1.0 : 25.4;
        const auto text = [&](double inches) { return CString(std::to_wstring(inches * scale).c_str()); };
        m_elbow->m_strThroatRadius = text(6);
        m_elbow->m_strInletWidth = text(24);
        for (const double degrees : {30.0, 45.0, 60.0, 90.0, 135.0})
        {
            for (const double outletWidth : {12.0, 18.0, 36.0, 48.0})
            {
                for (const double extension : {0.0, 6.0})
                {
                    SCOPED_TRACE(testing::Message()
                                 << "units " << units << ", " << degrees << " degrees, 24 to " << outletWidth
                                 << ", extensions " << extension);
                    m_elbow->m_strAngle = std::to_wstring(degrees).c_str();
                    m_elbow->m_strOutletWidth = text(outletWidth);
                    m_elbow->m_strInletLength = m_elbow->m_strOutletLength = text(extension);
                    const double tol = 1e-9 * scale * 24;
                    const GiDisplayList polygon = Plan(true);
                    ASSERT_EQ(Summary(polygon).rfind("polygon(", 0), 0u);
                    EXPECT_TRUE(IsSimplePolygon(polygon[0].points, tol));
                    // Lines and arcs: the heel arc is the third piece.
                    const GiDisplayList lines = Plan(false);
                    ASSERT_GE(lines.size(), 4u);
                    const std::vector<AcGePoint3d>& heel = lines[2].points;
                    EXPECT_NEAR(heel[0].y, -12 * scale, tol);
                    EXPECT_GE(heel[0].x, extension * scale - tol);
                    const double theta = degrees * std::numbers::pi / 180.0;
                    const AcGePoint3d centre(extension * scale, 18 * scale, 0);
                    const AcGeVector3d across(std::sin(theta), -std::cos(theta), 0);
                    EXPECT_NEAR((AcGePoint3d(heel[2].x, heel[2].y, 0) - centre).dotProduct(across),
                                (6 + outletWidth) * scale, tol);
                    // Facets, end faces, and four faces for each straight piece: one for each extension, and
                    // one for the rest of the outer wall where the heel is tangent to both walls short of an
                    // end of the bend (beside a heel from corner to corner, none).
                    const double a = 6 + 24;
                    const double b = 6 + outletWidth;
                    const bool tangent = b < a ? b > a * std::cos(theta) : a > b * std::cos(theta);
                    const int facets = static_cast<int>(degrees / 10.0);
                    const int pieces = extension > 0.0 ? 2 : (tangent ? 1 : 0);
                    const GiDisplayList shell = DrawOf(*m_elbow, kIso, true);
                    ASSERT_EQ(shell.size(), 1u);
                    EXPECT_EQ(shell[0].faceList.size(),
                              static_cast<std::size_t>(5 * (4 * facets + 2 + 4 * pieces)));
                }
            }
        }
    }
}

// A half turn from width 2 to width 1: the heel is the half circle of radius 2.5 about (0, 1.5).
TEST_F(GeomBoxElbowRadiusTest, HalfTurnHeelInThePlan)
{
    m_elbow->m_strAngle = L"180";
    m_elbow->m_strInletWidth = L"2";
    m_elbow->m_strInletLength = L"0";
    const GiDisplayList plan = Plan(false);
    ASSERT_EQ(Summary(plan), "polyline(2) polyline(2) arc arc polyline(2) polyline(2)");
    const GiDisplayItem& heel = plan[2];
    ExpectPointNear(heel.points[0], AcGePoint3d(0, -1, 0.5));
    ExpectPointNear(heel.points[1], AcGePoint3d(2.5, 1.5, 0.5));
    ExpectPointNear(heel.points[2], AcGePoint3d(0, 4, 0.5));
}

TEST_F(GeomBoxElbowRadiusTest, PlanByViewAndDrawType)
{
    AddVanes(L"1");
    AddParameter(L"Splitter R1", L"1.5");
    AddParameter(L"Splitter R2", L"0");
    AddParameter(L"Splitter R3", L"0");
    const DisplayedKeys display({L"SplitterVanes"});
    const struct
    {
        const char* name;
        AcGeVector3d viewDir;
        bool polygon;
        bool hideOrShade;
        TKVREntity::DrawType drawType;
        const char* drawn;
    } cases[] = {
        {"top, lines and arcs", AcGeVector3d::kZAxis, false, false, TKVREntity::kDrawAll,
         "polyline(2) polyline(2) arc arc polyline(2) polyline(2) polyline(2) polyline(2) arc"},
        {"top, polygon", AcGeVector3d::kZAxis, true, false, TKVREntity::kDrawAll, "polygon(17) arc"},
        {"bottom, body only", -AcGeVector3d::kZAxis, true, false, TKVREntity::kDrawBody, "polygon(17)"},
        {"top, vanes only", AcGeVector3d::kZAxis, true, false, TKVREntity::kDrawLineExtras, "arc"},
        {"side, vanes only", AcGeVector3d::kYAxis, true, false, TKVREntity::kDrawLineExtras, ""},
        {"along the inlet", AcGeVector3d::kXAxis, true, false, TKVREntity::kDrawAll, "shell(48,230,184)"},
        {"top, hidden or shaded", AcGeVector3d::kZAxis, true, true, TKVREntity::kDrawAll,
         "shell(48,230,184)"},
    };
    for (const auto& c : cases)
    {
        m_part->m_bDrawPolygonInPlan = c.polygon;
        EXPECT_EQ(Summary(DrawOf(*m_elbow, c.viewDir, c.hideOrShade, c.drawType)), c.drawn) << c.name;
    }
}

// The outline lies on the face toward the viewer, rising with the outlet; the polygon lies flat at the
// height of the highest end corner; the vanes stay at mid depth.
TEST_F(GeomBoxElbowRadiusTest, PlanLevels)
{
    m_elbow->m_strOutletDepth = L"2";
    m_elbow->m_strOutletRise = L"1";
    const GiDisplayList top = Plan(false);
    ExpectPointNear(top[0].points[0], AcGePoint3d(0, -0.5, 0.5));
    // The outlet line c0-c1 at z = 2/2 + 1, the heel arc's middle at (1 + 2) / 4 + 1/2.
    EXPECT_DOUBLE_EQ(top[1].points[0].z, 2.0);
    EXPECT_DOUBLE_EQ(top[2].points[1].z, 1.25);
    const GiDisplayList bottom = Plan(false, TKVREntity::kDrawAll, -AcGeVector3d::kZAxis);
    EXPECT_DOUBLE_EQ(bottom[0].points[0].z, -0.5);
    EXPECT_DOUBLE_EQ(bottom[1].points[0].z, 0.0);
    EXPECT_DOUBLE_EQ(bottom[2].points[1].z, -0.25);
    for (const bool fromBelow : {false, true})
    {
        const GiDisplayList polygon =
            Plan(true, TKVREntity::kDrawAll, fromBelow ? -AcGeVector3d::kZAxis : AcGeVector3d::kZAxis);
        ASSERT_EQ(polygon.size(), 1u);
        for (const AcGePoint3d& p : polygon[0].points)
            EXPECT_DOUBLE_EQ(p.z, fromBelow ? 0.0 : 2.0);
    }
}

TEST_F(GeomBoxElbowRadiusTest, SplitterVanesFollowTheirParameters)
{
    const DisplayedKeys display({L"SplitterVanes"});
    const struct
    {
        const char* name;
        const wchar_t* count;
        const wchar_t* shown;
        const wchar_t* thirdRadius; // null: no third radius parameter
        bool hiddenLineRun;
        int arcs;
    } cases[] = {
        {"two of three radii", L"2", L"1", L"0", false, 2},
        {"three asked, the third of radius 0", L"3", L"Yes", L"0", false, 2},
        {"one radius missing", L"2", L"1", nullptr, false, 0},
        {"count beyond three", L"4", L"1", L"0", false, 0},
        {"count beyond an int", L"99999999999", L"1", L"0", false, 0},
        {"no count", L"", L"1", L"0", false, 0},
        {"display switch off", L"2", L"No", L"0", false, 0},
        {"hidden-line run", L"2", L"1", L"0", true, 0},
    };
    for (const auto& c : cases)
    {
        m_part.reset(new TKVREntity());
        m_elbow = Add(new GeomBoxElbowRadius());
        AddVanes(c.count, c.shown);
        AddParameter(L"Splitter R1", L"1.2");
        AddParameter(L"Splitter R2", L"1.5");
        if (c.thirdRadius != nullptr)
            AddParameter(L"Splitter R3", c.thirdRadius);
        TKVREntity::SetInHLRRun(c.hiddenLineRun);
        const GiDisplayList vanes = Plan(false, TKVREntity::kDrawLineExtras);
        TKVREntity::SetInHLRRun(false);
        EXPECT_EQ(static_cast<int>(vanes.size()), c.arcs) << c.name;
        if (vanes.size() == 2u)
        {
            // Arcs about the bend centre at mid depth, from -Y through the bend's angle.
            EXPECT_EQ(vanes[0].primitive, GiPrimitive::kArc);
            ExpectPointNear(vanes[0].points[0], AcGePoint3d(1, 1.5, 0));
            EXPECT_DOUBLE_EQ(vanes[0].radius, 1.2);
            EXPECT_DOUBLE_EQ(vanes[1].radius, 1.5);
            EXPECT_NEAR(vanes[0].sweepAngle, std::numbers::pi / 2, 1e-12);
            ExpectVectorNear(vanes[0].direction, -AcGeVector3d::kYAxis);
        }
    }
}

TEST_F(GeomBoxElbowRadiusTest, SplitterVanesNeedTheirDisplay)
{
    AddVanes(L"1");
    AddParameter(L"Splitter R1", L"1.2");
    AddParameter(L"Splitter R2", L"0");
    AddParameter(L"Splitter R3", L"0");
    EXPECT_EQ(Summary(Plan(true, TKVREntity::kDrawLineExtras)), "");
    const DisplayedKeys display({L"SplitterVanes"});
    EXPECT_EQ(Summary(Plan(true, TKVREntity::kDrawLineExtras)), "arc");
}

TEST_F(GeomBoxElbowRadiusTest, InterferenceOutlinesAndSilhouettes)
{
    m_elbow->SetInInterferenceCheckDraw(true);
    EXPECT_EQ(Summary(DrawOf(*m_elbow, kIso)), "shell(48,230,184) polygon(4) polygon(4)");
    m_elbow->SetInInterferenceCheckDraw(false);
    EXPECT_TRUE(m_elbow->HasTwoOrthogonalDrawMethods());
    GeomHelper::PushEdgeLineToggles(false, false, false);
    EXPECT_FALSE(m_elbow->HasSilhouetteLines());
    GeomHelper::PopEdgeLineToggles();
    EXPECT_TRUE(m_elbow->HasSilhouetteLines());
}

// Without an owner the presets draw: a quarter turn of sizes 1 with extensions of 1, silhouettes asked for
// by the default toggles but not handed over.
TEST(GeomBoxElbowRadiusNoOwner, DrawsThePresetShell)
{
    GeomBoxElbowRadius elbow;
    elbow.m_strAngle = L"0";
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    elbow.Draw(&recorder.viewportDraw(), 1, AcGeVector3d::kZAxis, false, false, TKVREntity::kDrawAll);
    ASSERT_EQ(Summary(list), "shell(48,230,184)");
    ExpectPointNear(list[0].points[0], AcGePoint3d(1, -0.5, -0.5));
    elbow.Draw(nullptr, 1, AcGeVector3d::kZAxis, false, false, TKVREntity::kDrawAll);
    AcGeMatrix3d frame;
    AcArray<AcGeVector3d> offsets;
    double distance = 0.0;
    EXPECT_FALSE(elbow.FindNearestHangerLocation(AcGePoint3d(), kIso, false, frame, offsets, distance));
}

TEST_F(GeomBoxElbowRadiusTest, BadNumbersDrawNothing)
{
    AddParameter(L"Zero", L"0", Parameter::kLength);
    m_elbow->m_strInletDepth = L"[1/Zero]";
    EXPECT_EQ(Summary(DrawOf(*m_elbow, kIso)), "");
    EXPECT_EQ(Summary(Plan(false)), "");
    // A throat radius of exactly 0 is drawn as 0.001.
    m_elbow->m_strInletDepth = L"1";
    m_elbow->m_strThroatRadius = L"0";
    const GiDisplayList list = DrawOf(*m_elbow, kIso);
    ASSERT_EQ(list.size(), 1u);
    ExpectPointNear(list[0].points[1], AcGePoint3d(1, 0.5, -0.5));
    ExpectPointNear(list[0].points[37], AcGePoint3d(1.001, 0.501, -0.5));
}

namespace
{
struct HangerCase
{
    const char* name;
    AcGePoint3d pick;
    AcGePoint3d origin;
    AcGeVector3d across;
    double width;
    double bottom;
};
} // namespace

// Centre line: the inlet from (0, 0) to (1, 0), the arc of radius 1.5 about (1, 1.5) to (2.5, 1.5), the
// outlet to (2.5, 2.5). Looking straight down, the pick's nearest point on each piece decides.
TEST_F(GeomBoxElbowRadiusTest, HangerAlongTheCentreLine)
{
    m_elbow->m_strOutletWidth = L"2";
    m_elbow->m_strOutletDepth = L"3";
    const double r = 1.5;
    const double h = std::sqrt(0.5);
    const HangerCase cases[] = {
        {"inlet", AcGePoint3d(0.5, -0.2, 4), AcGePoint3d(0.5, 0, 0), AcGeVector3d::kYAxis, 1, -0.5},
        // Halfway round the arc: width 1.5, the point moved a quarter toward the outer side.
        {"bend", AcGePoint3d(1 + r * h, 1.5 - r * h, 4),
         AcGePoint3d(1 + (r + 0.25) * h, 1.5 - (r + 0.25) * h, 0), AcGeVector3d(-h, h, 0), 1.5, -1.0},
        {"outlet", AcGePoint3d(2.4, 2, 4), AcGePoint3d(3, 2, 0), AcGeVector3d(-1, 0, 0), 2, -1.5},
    };
    for (const HangerCase& c : cases)
    {
        AcGeMatrix3d frame;
        AcArray<AcGeVector3d> offsets;
        offsets.append(AcGeVector3d(9, 9, 9));
        double distance = 0.0;
        ASSERT_TRUE(
            m_elbow->FindNearestHangerLocation(c.pick, AcGeVector3d::kZAxis, false, frame, offsets, distance))
            << c.name;
        ExpectPointNear(frame * AcGePoint3d::kOrigin, c.origin);
        ExpectVectorNear(frame * AcGeVector3d::kXAxis, c.across);
        ExpectVectorNear(frame * AcGeVector3d::kZAxis, AcGeVector3d::kZAxis);
        ASSERT_EQ(offsets.length(), 2) << c.name;
        ExpectVectorNear(offsets[0], AcGeVector3d(c.width / 2, 0, c.bottom));
        ExpectVectorNear(offsets[1], AcGeVector3d(-c.width / 2, 0, c.bottom));
    }
}

// Seen obliquely, the line of sight through the pick (3, 2.5, 1) along (2.5, 2.5, 1) passes through the
// inlet's centre line at (0.5, 0, 0), 3.67 away, while the outlet's point nearest that line, (2.5, 50 / 29,
// 0), lies 1.36 from the pick (every point of the bend at least 1.5): the outlet wins by its distance in
// space, and projecting only measures that point's distance across the line of sight. Likewise on a part
// turned about Z or turned over.
TEST_F(GeomBoxElbowRadiusTest, HangerPieceChosenByDistanceInSpace)
{
    const AcGePoint3d pick(3, 2.5, 1);
    const AcGeVector3d sight(2.5, 2.5, 1);
    const AcGePoint3d outlet(2.5, 50.0 / 29.0, 0);
    const AcGeVector3d toPick = pick - outlet;
    const double across = (toPick - sight.normal() * toPick.dotProduct(sight.normal())).length();
    for (const AcGeMatrix3d& turn : {AcGeMatrix3d::kIdentity,
                                     AcGeMatrix3d::translation(AcGeVector3d(4, -2, 1)) *
                                         AcGeMatrix3d::rotation(std::numbers::pi / 3, AcGeVector3d::kZAxis),
                                     AcGeMatrix3d::rotation(std::numbers::pi, AcGeVector3d::kXAxis)})
    {
        SetTransform(turn);
        for (const bool project : {false, true})
        {
            AcGeMatrix3d frame;
            AcArray<AcGeVector3d> offsets;
            double distance = 0.0;
            ASSERT_TRUE(m_elbow->FindNearestHangerLocation(turn * pick, turn * sight, project, frame, offsets,
                                                           distance));
            ExpectPointNear(frame * AcGePoint3d::kOrigin, turn * outlet);
            EXPECT_NEAR(distance, project ? across : toPick.length(), 1e-9) << project;
        }
    }
}

TEST_F(GeomBoxElbowRadiusTest, HangerWrapProjectionAndRefusals)
{
    AddParameter(L"Wrap", L"0.5", Parameter::kLength);
    AcGeMatrix3d frame;
    AcArray<AcGeVector3d> offsets;
    double distance = 0.0;
    // The wrap widens the duct and leaves the centre line where it was.
    // Picked on the line of sight through (0.5, 0, 0), nearer that point than any other of the centre line:
    // projected, the distance is 0.
    ASSERT_TRUE(m_elbow->FindNearestHangerLocation(AcGePoint3d(0.5, 1, 1), AcGeVector3d(0, 1, 1), true, frame,
                                                   offsets, distance));
    ExpectVectorNear(offsets[0], AcGeVector3d(1, 0, -1));
    EXPECT_NEAR(distance, 0.0, 1e-9);
    // A part turned about Z and moved keeps a vertical bend axis.
    SetTransform(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)) *
                 AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis));
    ASSERT_TRUE(m_elbow->FindNearestHangerLocation(AcGePoint3d(10, 0.5, 3), AcGeVector3d::kZAxis, false,
                                                   frame, offsets, distance));
    ExpectPointNear(frame * AcGePoint3d::kOrigin, AcGePoint3d(10, 0.5, 0));
    EXPECT_DOUBLE_EQ(distance, 3.0);
    // A horizontal bend axis and an elbow that does not turn take no hanger.
    SetTransform(AcGeMatrix3d());
    m_elbow->m_strAxis = L"0 1 0";
    EXPECT_FALSE(m_elbow->FindNearestHangerLocation(AcGePoint3d(), kIso, false, frame, offsets, distance));
    m_elbow->m_strAxis = L"0 0 -1";
    EXPECT_TRUE(m_elbow->FindNearestHangerLocation(AcGePoint3d(), kIso, false, frame, offsets, distance));
    for (const wchar_t* angle : {L"0", L"-45"})
    {
        m_elbow->m_strAngle = angle;
        EXPECT_FALSE(m_elbow->FindNearestHangerLocation(AcGePoint3d(), kIso, false, frame, offsets, distance))
            << angle;
    }
}

namespace
{
// The sizes a hanger test sets, in the part's units: throat radius 3, extensions 1 and 1.5, a rise of 0.5.
struct BoxBend
{
    double inletWidth;
    double inletDepth;
    double outletWidth;
    double outletDepth;
};

void SetBend(GeomBoxElbowRadius& elbow, double degrees, const BoxBend& b, double scale = 1.0)
{
    const auto text = [&](double value) { return CString(std::to_wstring(value * scale).c_str()); };
    elbow.m_strThroatRadius = text(3);
    elbow.m_strAngle = std::to_wstring(degrees).c_str();
    elbow.m_strInletWidth = text(b.inletWidth);
    elbow.m_strInletDepth = text(b.inletDepth);
    elbow.m_strInletLength = text(1);
    elbow.m_strOutletWidth = text(b.outletWidth);
    elbow.m_strOutletDepth = text(b.outletDepth);
    elbow.m_strOutletLength = text(1.5);
    elbow.m_strOutletRise = text(0.5);
}
} // namespace

// On every piece the hanger faces the throat and sits on the centre of the section, whichever way the elbow
// is turned (about Z, turned over about X or Y, or with its bend axis pointing down), at bends from 30 to 135
// degrees, narrowing and widening; its rods reach the bottom corners of the section, which rises along the
// bend axis: up when the axis points up, down when it points down. Picked from above each centre-line point.
TEST_F(GeomBoxElbowRadiusTest, HangerFacesTheThroatAtEveryAngleAndTurn)
{
    const BoxBend sizes[] = {{2, 1, 1, 1.5}, {1, 1.5, 2, 1}};
    ForEachTurnAndAngle(
        *m_part, m_elbow->m_strAxis,
        [&](const AcGeMatrix3d& world, double degrees)
        {
            for (const BoxBend& b : sizes)
            {
                SCOPED_TRACE(::testing::Message() << "W1 " << b.inletWidth);
                SetBend(*m_elbow, degrees, b);
                const auto bottomCorners = [&](const ExpectedHanger& x, const AcArray<AcGeVector3d>& offsets)
                {
                    // The section's lower and upper faces at this point, in the world.
                    const double rise = 0.5 * x.along;
                    const double depth = b.inletDepth + (b.outletDepth - b.inletDepth) * x.along;
                    const double bottom = std::min((world * AcGeVector3d(0, 0, rise - depth / 2)).z,
                                                   (world * AcGeVector3d(0, 0, rise + depth / 2)).z);
                    ExpectBottomCorners(offsets, x.across, bottom);
                };
                ExpectHangersAlong(
                    *m_elbow, world,
                    HangersAlong(3, degrees * std::numbers::pi / 180, b.inletWidth, b.outletWidth, 1, 1.5),
                    bottomCorners);
            }
        });
    ExpectNoHangerOnALevelBend(*m_part, m_elbow->m_strAxis, *m_elbow);
}

// The narrowing elbow turned over, its sizes in the part's units: the hanger's shift towards the throat is in
// the drawing's units.
TEST_F(PartInOtherUnitsTest, BoxElbowHangerShiftIsInTheDrawingsUnits)
{
    for (const OtherUnits& c : kOtherUnits)
    {
        auto* elbow = Place<GeomBoxElbowRadius>(c);
        SetBend(*elbow, 90, {2, 1, 1, 1}, c.partPerInch);
        elbow->m_strAxis = L"0 0 -1";
        ExpectOutletHangerInDrawingUnits(*elbow, c);
    }
}
