// The round radius elbow: plan outlines (lines and arcs, polygon, gores), side outlines, the shell in and out
// of a drawing, segment counts and their guards, the heel of unequal ends, the gored shell against its
// outline, and the hanger search on identity and turned parts.
#include "db/AcDbDatabase.h"
#include "geometry/round/GeomRoundElbowRadius.h"
#include "part/PartTestSupport.h"

#include "../BendHangerCases.h"
#include "../BendPlanChecks.h"
#include "RoundTestSupport.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace
{
class GeomRoundElbowRadiusTest : public FittingTest
{
protected:
    GeomRoundElbowRadiusTest()
    {
        m_part->m_bDrawPolygonInPlan = false;
        m_elbow = Add(new GeomRoundElbowRadius());
    }

    void SetSizes(const wchar_t* radius, const wchar_t* angle, const wchar_t* diameter1,
                  const wchar_t* diameter2, const wchar_t* extension1 = L"0",
                  const wchar_t* extension2 = L"0")
    {
        m_elbow->m_strThroatRadius = radius;
        m_elbow->m_strAngle = angle;
        m_elbow->m_strDiameter1 = diameter1;
        m_elbow->m_strDiameter2 = diameter2;
        m_elbow->m_strExtension1 = extension1;
        m_elbow->m_strExtension2 = extension2;
    }

    struct Hanger
    {
        bool found = false;
        AcGeMatrix3d frame;
        AcArray<AcGeVector3d> offsets;
        double distance = -1.0;
    };
    Hanger HangerAt(const AcGePoint3d& pick, bool project = false) const
    {
        Hanger h;
        h.found = m_elbow->FindNearestHangerLocation(pick, AcGeVector3d::kZAxis, project, h.frame, h.offsets,
                                                     h.distance);
        return h;
    }

    // The plan drawn as lines and arcs, seen along the bend axis of the bend whose own frame lies at world,
    // read back in that frame.
    PlanHeel HeelInBend(const AcGeMatrix3d& world) const
    {
        const bool polygon = m_part->m_bDrawPolygonInPlan;
        m_part->m_bDrawPolygonInPlan = false;
        const GiDisplayList plan = DrawOf(*m_elbow, (world * AcGeVector3d::kZAxis).normal());
        m_part->m_bDrawPolygonInPlan = polygon;
        EXPECT_EQ(Summary(plan), "polyline(2) polyline(2) arc arc polyline(2) polyline(2) polyline(2) "
                                 "polyline(2)");
        return PlanHeel(plan, world.inverse() * m_part->m_rawXform);
    }

    GeomRoundElbowRadius* m_elbow = nullptr;
};

// A part in a drawing (it has an object id) owning one default elbow.
class ElbowInDrawing
{
public:
    ElbowInDrawing()
    {
        TKVREntity::rxInit();
        auto* part = new TKVREntity();
        m_elbow = new GeomRoundElbowRadius();
        part->AddGeometry(m_elbow);
        m_database.addAcDbObject(m_id, part);
        part->close();
        acdbOpenObject(m_part, m_id, AcDb::kForRead);
    }
    ~ElbowInDrawing()
    {
        if (m_part != nullptr)
            m_part->close();
    }
    GeomRoundElbowRadius& Elbow() { return *m_elbow; }

private:
    AcDbDatabase m_database;
    AcDbObjectId m_id;
    TKVREntity* m_part = nullptr;
    GeomRoundElbowRadius* m_elbow = nullptr;
};
} // namespace

TEST_F(GeomRoundElbowRadiusTest, ShellInAndOutOfADrawing)
{
    ElbowInDrawing inDrawing;
    const GiDisplayList full = DrawOf(inDrawing.Elbow(), AcGeVector3d(1, 1, 1));
    EXPECT_EQ(Summary(full), "shell(432,1694,1368)");
    // Not yet in a drawing: half the segments and 18-point rings.
    GeomHelper::PushEdgeLineToggles(true, false, false);
    const GiDisplayList draft = DrawOf(*m_elbow, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(draft), "shell(126,398,324)");
    // Quarter lines at ring positions 0, 4, 9 and 13 of each band, both faces of each line; the end rings.
    const GiDisplayItem& shell = draft[0];
    for (const int position : {0, 4, 9, 13})
    {
        EXPECT_EQ(shell.edgeVisibility[4 * position + 3], 1) << position;
        EXPECT_EQ(shell.edgeVisibility[4 * ((position + 17) % 18) + 1], 1) << position;
    }
    EXPECT_EQ(VisibleEdges(shell), 4 * 2 * 4 + 18 + 18 + 36);
    // The bend starts at the inlet face (no extension) and its first ring is on the throat side.
    ExpectPointNear(shell.points[0], AcGePoint3d(0, 0.5, 0));
    ExpectPointNear(shell.points[4 * 18], AcGePoint3d(3, 3.5, 0));
}

TEST_F(GeomRoundElbowRadiusTest, SegmentCountsAndTheirGuards)
{
    // Out of a drawing the count is halved: 8 -> 4, 1 stays 1.
    const struct
    {
        const char* name;
        const wchar_t* angle;
        const wchar_t* segments;
        const char* drawn;
    } cases[] = {
        {"8 segments at 89.9 degrees", L"89.9", L"", "shell(126,398,324)"},
        {"1 segment at 15 degrees", L"15", L"", "shell(72,128,108)"},
        // Halving never leaves a segment of more than 22.5 degrees: 3 -> 2, 5 -> 3.
        {"3 segments at 30 degrees", L"30", L"", "shell(90,218,180)"},
        {"5 segments at 55 degrees", L"55", L"", "shell(108,308,252)"},
        {"a count of 1", L"90", L"1", "shell(72,128,108)"},
        {"a count of 0", L"90", L"0", ""},
        {"a negative count", L"90", L"-2", ""},
        // Only an empty text takes the count from the angle; a blank one is a count of 0.
        {"a blank count", L"90", L" ", ""},
        {"a count beyond the cap", L"90", L"100000", ""},
        {"an angle whose count passes the cap", L"1e9", L"", ""},
    };
    for (const auto& c : cases)
    {
        m_elbow->m_strAngle = c.angle;
        m_elbow->m_strSegments = c.segments;
        EXPECT_EQ(Summary(DrawOf(*m_elbow, AcGeVector3d(1, 1, 1))), c.drawn) << c.name;
    }
}

TEST_F(GeomRoundElbowRadiusTest, PlanOutlineOfTheDefaultElbow)
{
    for (const double side : {1.0, -1.0})
    {
        const GiDisplayList list = DrawOf(*m_elbow, AcGeVector3d::kZAxis * side);
        ASSERT_EQ(Summary(list), "polyline(2) polyline(2) arc arc");
        const double z = 0.5 * side;
        ExpectPointNear(list[0].points[0], AcGePoint3d(0, -0.5, z));
        ExpectPointNear(list[0].points[1], AcGePoint3d(0, 0.5, z));
        ExpectPointNear(list[1].points[0], AcGePoint3d(4, 3.5, z));
        ExpectPointNear(list[1].points[1], AcGePoint3d(3, 3.5, z));
        const AcGePoint3d heel[] = {AcGePoint3d(0, -0.5, z), AcGePoint3d(2.8284271, 0.6715729, z),
                                    AcGePoint3d(4, 3.5, z)};
        const AcGePoint3d throat[] = {AcGePoint3d(0, 0.5, z), AcGePoint3d(2.1213203, 1.3786797, z),
                                      AcGePoint3d(3, 3.5, z)};
        for (int i = 0; i < 3; ++i)
        {
            ExpectPointNear(list[2].points[i], heel[i], 1e-6);
            ExpectPointNear(list[3].points[i], throat[i], 1e-6);
        }
    }
    m_part->m_bDrawPolygonInPlan = true;
    EXPECT_EQ(DrawOf(*m_elbow, AcGeVector3d::kZAxis).count(GiPrimitive::kPolygon), 1u);
    // As one polygon per view, the side views give way to the shell.
    EXPECT_EQ(Summary(DrawOf(*m_elbow, AcGeVector3d::kYAxis)), "shell(126,398,324)");
    EXPECT_EQ(Summary(DrawOf(*m_elbow, AcGeVector3d::kXAxis)), "shell(126,398,324)");
}

TEST_F(GeomRoundElbowRadiusTest, HeelOfAHalfTurnWithUnequalEnds)
{
    const struct
    {
        const wchar_t* diameter1;
        const wchar_t* diameter2;
        AcGePoint3d centre;
        AcGePoint3d start;
        AcGePoint3d end;
    } cases[] = {
        {L"2", L"1", AcGePoint3d(0, 1.5, 0), AcGePoint3d(0, -1, 0), AcGePoint3d(0, 4, 0)},
        {L"1", L"2", AcGePoint3d(0, 2, 0), AcGePoint3d(0, -0.5, 0), AcGePoint3d(0, 4.5, 0)},
    };
    for (const auto& c : cases)
    {
        SetSizes(L"1", L"180", c.diameter1, c.diameter2);
        const GiDisplayList list = DrawOf(*m_elbow, AcGeVector3d::kZAxis);
        const auto arcs = list.ofType(GiPrimitive::kArc3P);
        ASSERT_EQ(arcs.size(), 2u);
        // The heel at the level of the outline; compared in the bend plane.
        const auto flat = [](const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0); };
        ExpectPointNear(flat(arcs[0]->points[0]), c.start);
        ExpectPointNear(flat(arcs[0]->points[2]), c.end);
        EXPECT_NEAR(flat(arcs[0]->points[1]).distanceTo(c.centre), 2.5, 1e-9);
    }
    // Unequal ends beyond a half turn: nothing in any view; equal ends draw.
    SetSizes(L"1", L"200", L"2", L"1");
    for (const AcGeVector3d& viewDir : {AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, AcGeVector3d(1, 1, 1)})
        EXPECT_EQ(Summary(DrawOf(*m_elbow, viewDir)), "");
    m_elbow->m_strDiameter2 = L"2";
    EXPECT_EQ(Summary(DrawOf(*m_elbow, AcGeVector3d::kZAxis)), "polyline(2) polyline(2) arc arc");
}

TEST_F(GeomRoundElbowRadiusTest, GoredOutlineAndTheShellThatMeetsIt)
{
    SetSizes(L"3", L"90", L"1", L"1");
    m_elbow->m_strSegments = L"3";
    m_elbow->m_strGored = L"1";
    const GiDisplayList plan = DrawOf(*m_elbow, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(plan), "polygon(4) polygon(4) polygon(4)");
    const AcGePoint3d first[] = {AcGePoint3d(0, -0.5176, 0.5176), AcGePoint3d(0, 0.5176, 0.5176),
                                 AcGePoint3d(1.5529, 0.9337, 0.5176), AcGePoint3d(2.0706, 0.0372, 0.5176)};
    for (int i = 0; i < 4; ++i)
        ExpectPointNear(plan[0].points[i], first[i], 1e-4);
    // Gored elbows show their shell from the side: three gores and the flat steps from the duct's round end
    // faces out to the gores' wider ends.
    EXPECT_EQ(Summary(DrawOf(*m_elbow, AcGeVector3d::kYAxis)), "shell(288,966,784)");

    const GiDisplayList list = DrawOf(*m_elbow, AcGeVector3d(1, 1, 1));
    ASSERT_EQ(Summary(list), "shell(288,966,784)");
    const GiDisplayItem& shell = list[0];
    // Each joint ring lies on the outline's radial line: heel and throat at the outline's corners, top at
    // the duct's own radius.
    for (int j = 0; j <= 3; ++j)
    {
        const AcGePoint3d& throat = shell.points[36 * j];
        const AcGePoint3d& heel = shell.points[36 * j + 18];
        const AcGePoint3d& corner1 = j < 3 ? plan[j].points[1] : plan[2].points[2];
        const AcGePoint3d& corner0 = j < 3 ? plan[j].points[0] : plan[2].points[3];
        ExpectPointNear(AcGePoint3d(throat.x, throat.y, corner1.z), corner1, 1e-6);
        ExpectPointNear(AcGePoint3d(heel.x, heel.y, corner0.z), corner0, 1e-6);
        EXPECT_NEAR(shell.points[36 * j + 9].z, 0.5, 1e-9);
    }
    // Every joint ring shows.
    for (int edge = 0; edge < 3 * 36 * 4; edge += 2)
        EXPECT_EQ(shell.edgeVisibility[edge], 1) << edge;
}

TEST_F(GeomRoundElbowRadiusTest, SideOutlinesAlongYAndX)
{
    SetSizes(L"3", L"60", L"1", L"1", L"1", L"0.5");
    // From the heel side (looking along -Y) the visible half of the outlet face.
    const GiDisplayList heel60 = DrawOf(*m_elbow, -AcGeVector3d::kYAxis);
    ASSERT_EQ(Summary(heel60), "polyline(2) polyline(2) polyline(2) ellipticalArc");
    EXPECT_NEAR(heel60[0].points[1].x, 4.2811, 1e-4);
    EXPECT_NEAR(heel60[3].points[0].x, 4.2811, 1e-4);
    EXPECT_NEAR(heel60[3].minorAxis, 0.4330, 1e-4);
    EXPECT_EQ(Summary(DrawOf(*m_elbow, AcGeVector3d::kYAxis)),
              "polyline(2) polyline(2) polyline(2) ellipticalArc ellipticalArc");
    m_elbow->m_strAngle = L"120";
    const GiDisplayList heel120 = DrawOf(*m_elbow, -AcGeVector3d::kYAxis);
    ASSERT_EQ(Summary(heel120), "polyline(2) polyline(2) polyline(2) arc");
    EXPECT_NEAR(heel120[0].points[1].x, 4.5, 1e-9);
    ExpectPointNear(heel120[3].points[1], AcGePoint3d(5, 0, 0));
    EXPECT_EQ(Summary(DrawOf(*m_elbow, AcGeVector3d::kYAxis)),
              "polyline(2) polyline(2) polyline(2) ellipticalArc ellipticalArc arc");

    // Along X at a quarter turn the outlet face is a line, no ellipse.
    m_elbow->m_strAngle = L"90";
    EXPECT_EQ(Summary(DrawOf(*m_elbow, -AcGeVector3d::kXAxis)), "polyline(2) polyline(2) polyline(2) circle");
    EXPECT_EQ(Summary(DrawOf(*m_elbow, AcGeVector3d::kXAxis)), "polyline(2) polyline(2) polyline(2) arc");
    m_elbow->m_strAngle = L"60";
    EXPECT_EQ(Summary(DrawOf(*m_elbow, AcGeVector3d::kXAxis)),
              "polyline(2) polyline(2) arc ellipticalArc ellipticalArc");
    // Unequal ends show their shell from the side.
    m_elbow->m_strDiameter2 = L"2";
    EXPECT_EQ(DrawOf(*m_elbow, AcGeVector3d::kXAxis).count(GiPrimitive::kShell), 1u);
}

TEST_F(GeomRoundElbowRadiusTest, LineExtrasAndInvalidSizesDrawNothing)
{
    for (const AcGeVector3d& viewDir :
         {AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, AcGeVector3d::kXAxis, AcGeVector3d(1, 1, 1)})
        EXPECT_EQ(Summary(DrawOf(*m_elbow, viewDir, false, TKVREntity::kDrawLineExtras)), "");
    for (const wchar_t* bad : {L"0", L"-1"})
    {
        m_elbow->m_strThroatRadius = bad;
        EXPECT_EQ(Summary(DrawOf(*m_elbow, AcGeVector3d(1, 1, 1))), "");
    }
    m_elbow->m_strThroatRadius = L"3";
    m_elbow->m_strBendAxis = L"0 0 0";
    EXPECT_EQ(Summary(DrawOf(*m_elbow, AcGeVector3d(1, 1, 1))), "");
}

TEST_F(GeomRoundElbowRadiusTest, HangerOnTheCentreLineOfAVerticalBend)
{
    SetSizes(L"3", L"90", L"2", L"1", L"0", L"2");
    // Picked at the middle of the bend: the section reaches from the throat to the heel, the circle of radius
    // 4 about (0, 3) tangent to the inlet's outer wall y = -1 and the outlet's x = 4; along the radial line
    // at 45 degrees from the bend centre (0, 4) it meets it at t with t^2 - sqrt(2) t + 1 = 16. The hanger
    // sits on the middle of that section, half its narrowing from 2 towards the bend centre.
    const double rc = 4.0;
    const AcGePoint3d centre(0, rc, 0);
    const AcGePoint3d middle =
        centre + AcGeVector3d(std::sin(std::numbers::pi / 4), -std::cos(std::numbers::pi / 4), 0) * rc;
    const double heel = (std::sqrt(2.0) + std::sqrt(2.0 + 60.0)) / 2.0;
    const double diameter = heel - 3.0;
    for (const AcGeMatrix3d& xform :
         {AcGeMatrix3d::kIdentity, AcGeMatrix3d::translation(AcGeVector3d(5, -3, 2)) *
                                       AcGeMatrix3d::rotation(std::numbers::pi / 3, AcGeVector3d::kZAxis)})
    {
        SetTransform(xform);
        const Hanger h = HangerAt(xform * (middle + AcGeVector3d(0, 0, 7)));
        ASSERT_TRUE(h.found);
        const AcGeVector3d across = xform * (centre - middle).normal();
        ExpectFrame(h.frame, xform * (middle + (centre - middle).normal() * ((2.0 - diameter) / 2.0)), across,
                    AcGeVector3d::kZAxis.crossProduct(across), AcGeVector3d::kZAxis);
        ASSERT_EQ(h.offsets.length(), 3);
        ExpectVectorNear(h.offsets[0], AcGeVector3d(0, 0, diameter / 2.0));
        ExpectVectorNear(h.offsets[1], AcGeVector3d(diameter / 2.0, 0, 0));
        ExpectVectorNear(h.offsets[2], AcGeVector3d(-diameter / 2.0, 0, 0));
        EXPECT_NEAR(h.distance, 7.0, 1e-9);
    }
    SetTransform(AcGeMatrix3d::kIdentity);
    // On the outlet extension: the outlet diameter, moved half the difference toward the throat (-X there).
    const Hanger outlet = HangerAt(AcGePoint3d(rc, rc + 1.0, 3));
    ASSERT_TRUE(outlet.found);
    ExpectFrame(outlet.frame, AcGePoint3d(rc - 0.5, rc + 1.0, 0), AcGeVector3d(-1, 0, 0),
                AcGeVector3d(0, -1, 0), AcGeVector3d::kZAxis);
    ExpectVectorNear(outlet.offsets[0], AcGeVector3d(0, 0, 0.5));
    // With project the distance is measured in the plane through the pick, normal to the view.
    EXPECT_NEAR(HangerAt(AcGePoint3d(rc, rc + 1.0, 3), true).distance, 0.0, 1e-9);
}

TEST_F(GeomRoundElbowRadiusTest, HangerAroundTheWrapAndNotOnAHorizontalBend)
{
    AddParameter(L"Wrap", L"0.1", Parameter::kLength);
    const Hanger h = HangerAt(AcGePoint3d(1, 0, 5));
    ASSERT_TRUE(h.found);
    ExpectVectorNear(h.offsets[0], AcGeVector3d(0, 0, 0.6));
    // The centre line stays where it was.
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    h.frame.getCoordSystem(origin, x, y, z);
    EXPECT_NEAR(origin.distanceTo(AcGePoint3d(0, 3.5, 0)), 3.5, 1e-9);
    m_elbow->m_strBendAxis = L"0 1 0";
    EXPECT_FALSE(HangerAt(AcGePoint3d(1, 0, 5)).found);
    AcGeMatrix3d frame;
    AcArray<AcGeVector3d> offsets;
    double distance = 0.0;
    EXPECT_FALSE(GeomRoundElbowRadius().FindNearestHangerLocation(AcGePoint3d(), AcGeVector3d::kZAxis, false,
                                                                  frame, offsets, distance));
}

// On every piece the hanger faces the throat and sits on the centre of the section, whichever way the elbow
// is turned (about Z, turned over about X or Y, or with its bend axis pointing down), at bends from 30 to 135
// degrees, narrowing and widening. Picked from above each centre-line point.
TEST_F(GeomRoundElbowRadiusTest, HangerFacesTheThroatAtEveryAngleAndTurn)
{
    const std::pair<double, double> sizes[] = {{2, 1}, {1, 2}};
    ForEachTurnAndAngle(*m_part, m_elbow->m_strBendAxis,
                        [&](const AcGeMatrix3d& world, double degrees)
                        {
                            for (const auto& [d1, d2] : sizes)
                            {
                                SCOPED_TRACE(::testing::Message() << "D1 " << d1);
                                SetSizes(L"3", std::to_wstring(degrees).c_str(), std::to_wstring(d1).c_str(),
                                         std::to_wstring(d2).c_str(), L"1", L"1.5");
                                const PlanHeel heel = HeelInBend(world);
                                ExpectHangersAlong(
                                    *m_elbow, world,
                                    HangersAlong(3, degrees * std::numbers::pi / 180, d1, d2, 1, 1.5,
                                                 [&](const AcGePoint3d& throat, const AcGeVector3d& toHeel)
                                                 { return heel.Reach(throat, toHeel); }),
                                    [](const ExpectedHanger& x, const AcArray<AcGeVector3d>& offsets)
                                    {
                                        ASSERT_EQ(offsets.length(), 3);
                                        ExpectVectorNear(offsets[0], AcGeVector3d(0, 0, x.across / 2));
                                        ExpectVectorNear(offsets[1], AcGeVector3d(x.across / 2, 0, 0));
                                    });
                            }
                        });
    ExpectNoHangerOnALevelBend(*m_part, m_elbow->m_strBendAxis, *m_elbow);
}

// The reducing elbow turned over, its sizes in the part's units: the hanger's shift towards the throat is in
// the drawing's units.
TEST_F(PartInOtherUnitsTest, RoundElbowHangerShiftIsInTheDrawingsUnits)
{
    for (const OtherUnits& c : kOtherUnits)
    {
        auto* elbow = Place<GeomRoundElbowRadius>(c);
        const auto text = [&](double inches)
        { return CString(std::to_wstring(inches * c.partPerInch).c_str()); };
        elbow->m_strBendAxis = L"0 0 -1";
        elbow->m_strThroatRadius = text(3);
        elbow->m_strDiameter1 = text(2);
        elbow->m_strDiameter2 = text(1);
        elbow->m_strExtension1 = text(1);
        elbow->m_strExtension2 = text(1.5);
        ExpectOutletHangerInDrawingUnits(*elbow, c);
    }
}

// A reducing elbow's shell is the duct its plan outline shows: every ring reaches from the throat arc to the
// plan's heel (its arc, or the inlet's or outlet's outer wall), round about the middle, and the end faces
// are the inlet and outlet sections, so a connected duct of either size meets it. Narrowing and widening, at
// bends from 30 to 135 degrees; the heel always runs from the inlet's outer wall to the outlet's.
TEST_F(GeomRoundElbowRadiusTest, ReducingShellFollowsThePlanOutline)
{
    const int n = 18; // a part out of a drawing draws 18-point rings
    const std::pair<double, double> sizes[] = {{2.0, 1.0}, {1.0, 2.0}};
    for (const double degrees : {30.0, 45.0, 60.0, 90.0, 135.0})
    {
        for (const auto& [d1, d2] : sizes)
        {
            SetSizes(L"3", std::to_wstring(degrees).c_str(), std::to_wstring(d1).c_str(),
                     std::to_wstring(d2).c_str(), L"1", L"0.5");
            SCOPED_TRACE(::testing::Message() << degrees << " degrees, " << d1 << " to " << d2);
            const GiDisplayList plan = DrawOf(*m_elbow, AcGeVector3d::kZAxis);
            ASSERT_EQ(Summary(plan), "polyline(2) polyline(2) arc arc polyline(2) polyline(2) polyline(2) "
                                     "polyline(2)");
            const PlanHeel heelLine(plan, AcGeMatrix3d::kIdentity);
            const AcGePoint3d centre(1, 3 + d1 / 2.0, 0);
            // The heel arc starts on the inlet's outer wall and ends on the outlet's (through the outlet's
            // outer corner along the outlet), also at 30 degrees, where the walls meet beyond the bend.
            EXPECT_NEAR(plan[2].points[0].y, -d1 / 2.0, 1e-9);
            const AcGePoint3d outerCorner = plan[1].points[0];
            EXPECT_NEAR(FromLine(plan[2].points[2], outerCorner,
                                 outerCorner + (plan[7].points[1] - plan[7].points[0])),
                        0.0, 1e-9);

            const GiDisplayList list = DrawOf(*m_elbow, AcGeVector3d(1, 1, 1));
            ASSERT_EQ(list.size(), 1u);
            const std::vector<AcGePoint3d>& v = list[0].points;
            const int segments = static_cast<int>(v.size()) / n - 3;
            ASSERT_GE(segments, 1);
            for (int j = 0; j <= segments + 2; ++j)
            {
                const AcGePoint3d& throat = v[static_cast<std::size_t>(j * n)];
                const AcGePoint3d& heel = v[static_cast<std::size_t>(j * n + n / 2)];
                if (j <= segments)
                {
                    EXPECT_NEAR(Flat(throat).distanceTo(centre), 3.0, 1e-9) << "ring " << j;
                    EXPECT_NEAR(heelLine.Off(heel), 0.0, 1e-9) << "ring " << j;
                }
                // Round about the middle of throat and heel.
                const AcGePoint3d middle = throat + (heel - throat) / 2.0;
                for (int k = 0; k < n; ++k)
                    EXPECT_NEAR(v[static_cast<std::size_t>(j * n + k)].distanceTo(middle),
                                throat.distanceTo(heel) / 2.0, 1e-9)
                        << "ring " << j << ", point " << k;
            }
            // The end faces: the inlet section at the origin, the outlet section across the plan's outlet.
            const std::size_t inlet = static_cast<std::size_t>((segments + 1) * n);
            const std::size_t outlet = static_cast<std::size_t>((segments + 2) * n);
            ExpectPointNear(v[inlet], AcGePoint3d(0, d1 / 2.0, 0));
            ExpectPointNear(v[inlet + n / 2], AcGePoint3d(0, -d1 / 2.0, 0));
            ExpectPointNear(v[outlet], Flat(plan[1].points[1]));
            ExpectPointNear(v[outlet + n / 2], Flat(plan[1].points[0]));
        }
    }
}

// A gored elbow keeps both straight extensions, as the smooth one does: R 3, D 1, a quarter turn of three
// gores after 2 of inlet and before 1.5 of outlet. The gores begin after the inlet extension in the shell and
// in the plan alike.
TEST_F(GeomRoundElbowRadiusTest, GoredShellKeepsBothExtensions)
{
    SetSizes(L"3", L"90", L"1", L"1", L"2", L"1.5");
    m_elbow->m_strSegments = L"3";
    m_elbow->m_strGored = L"1";
    const double widened = 1.0 / std::cos(std::numbers::pi / 12.0);
    const double reach = (3.0 + 1.0) * widened; // corrected throat radius plus corrected diameter

    const GiDisplayList list = DrawOf(*m_elbow, AcGeVector3d(1, 1, 1));
    // Four joint rings, the two face rings and the duct's section at both ends of the bend; the bands of
    // three gores, of both extensions and of the two steps out to the gores, and the discs.
    ASSERT_EQ(Summary(list), "shell(288,1326,1072)");
    const std::vector<AcGePoint3d>& v = list[0].points;
    double low = 1e9;
    double high = -1e9;
    for (const AcGePoint3d& p : v)
    {
        low = std::min(low, p.x);
        high = std::max(high, p.x);
    }
    EXPECT_NEAR(low, 0.0, 1e-9);
    EXPECT_NEAR(high, 2.0 + reach, 1e-9);
    // The inlet face lies at the origin, the bend's first ring 2 further on; the outlet face 1.5 beyond the
    // duct's section at the last joint, along +Y.
    for (int k = 0; k < 36; ++k)
    {
        EXPECT_NEAR(v[static_cast<std::size_t>(4 * 36 + k)].x, 0.0, 1e-9) << k;
        EXPECT_NEAR(v[static_cast<std::size_t>(k)].x, 2.0, 1e-9) << k;
        ExpectPointNear(v[static_cast<std::size_t>(5 * 36 + k)],
                        v[static_cast<std::size_t>(7 * 36 + k)] + AcGeVector3d(0, 1.5, 0));
    }
    const GiDisplayList plan = DrawOf(*m_elbow, AcGeVector3d::kZAxis);
    ASSERT_EQ(Summary(plan), "polygon(4) polygon(4) polygon(4) polygon(4) polygon(4)");
    // Heel and throat of the first gore's start and of the last gore's end on the shell's first and last
    // joint rings.
    ExpectPointNear(Flat(plan[0].points[0]), Flat(v[18]));
    ExpectPointNear(Flat(plan[0].points[1]), Flat(v[0]));
    ExpectPointNear(Flat(plan[2].points[2]), Flat(v[3 * 36]));
    ExpectPointNear(Flat(plan[2].points[3]), Flat(v[3 * 36 + 18]));
}

namespace
{
// Whether a point of the bend plane lies inside the closed polygon, or within tol of its boundary.
bool InsideOrNear(const std::vector<AcGePoint3d>& polygon, const AcGePoint3d& point, double tol)
{
    bool inside = false;
    double nearest = 1e300;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    {
        const AcGePoint3d& a = polygon[i];
        const AcGePoint3d& b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
        const AcGeVector3d ab = Flat(b) - Flat(a);
        const double t = std::clamp((Flat(point) - Flat(a)).dotProduct(ab) / ab.lengthSqrd(), 0.0, 1.0);
        nearest = std::min(nearest, Flat(point).distanceTo(Flat(a) + ab * t));
    }
    return inside || nearest <= tol;
}

struct ReducingCase
{
    double radius;
    double degrees;
    double d1;
    double d2;
    double extension1;
    double extension2;
};

// Narrowing, widening and equal ends at every angle, with and without extensions, and the sample's reducing
// elbow (R 7, an eighth of a turn, 14 to 10, extensions 3).
std::vector<ReducingCase> ReducingCases()
{
    std::vector<ReducingCase> cases;
    for (const double degrees : {30.0, 45.0, 60.0, 90.0, 135.0})
        for (const auto& [d1, d2] :
             {std::pair{2.0, 1.0}, std::pair{1.0, 2.0}, std::pair{1.0, 1.5}, std::pair{1.0, 1.0}})
            for (const auto& [l1, l2] : {std::pair{0.0, 0.0}, std::pair{1.0, 0.5}})
                cases.push_back({3.0, degrees, d1, d2, l1, l2});
    cases.push_back({7.0, 45.0, 14.0, 10.0, 3.0, 3.0});
    return cases;
}

CString Text(double value)
{
    return CString(std::to_wstring(value).c_str());
}
} // namespace

// Drawn as one polygon, the plan lies in one plane on the viewer's side of the body, its corners are the
// corners the lines-and-arcs plan has (a narrowing outlet's outer corner, a widening inlet's, even without
// an extension), and it covers the shell seen along the bend axis.
TEST_F(GeomRoundElbowRadiusTest, PlanPolygonIsFlatHasTheLinesCornersAndCoversTheShell)
{
    for (const ReducingCase& c : ReducingCases())
    {
        SetSizes(Text(c.radius), Text(c.degrees), Text(c.d1), Text(c.d2), Text(c.extension1),
                 Text(c.extension2));
        for (const double side : {1.0, -1.0})
        {
            SCOPED_TRACE(::testing::Message() << "R " << c.radius << ", " << c.degrees << " degrees, " << c.d1
                                              << " to " << c.d2 << ", extensions " << c.extension1 << " and "
                                              << c.extension2 << ", seen from " << side);
            m_part->m_bDrawPolygonInPlan = true;
            const GiDisplayList polygon = DrawOf(*m_elbow, AcGeVector3d::kZAxis * side);
            ASSERT_EQ(polygon.size(), 1u);
            ASSERT_EQ(polygon[0].primitive, GiPrimitive::kPolygon);
            const std::vector<AcGePoint3d>& points = polygon[0].points;
            const double level = side * std::max(c.d1, c.d2) / 2.0;
            for (const AcGePoint3d& p : points)
                EXPECT_NEAR(p.z, level, 1e-9);
            m_part->m_bDrawPolygonInPlan = false;
            const GiDisplayList lines = DrawOf(*m_elbow, AcGeVector3d::kZAxis * side);
            ASSERT_GE(lines.size(), 4u);
            for (const GiDisplayItem& item : lines)
            {
                for (const AcGePoint3d& end : {item.points.front(), item.points.back()})
                {
                    const bool corner = std::any_of(points.begin(), points.end(),
                                                    [&](const AcGePoint3d& p)
                                                    { return Flat(p).distanceTo(Flat(end)) < 1e-9; });
                    EXPECT_TRUE(corner) << "(" << end.x << ", " << end.y << ")";
                }
            }
            // The arcs are drawn by chords of at most half a unit: the shell may stand out by the sagitta of
            // the tighter arc, the throat or a reducing bend's heel (item 2), which may turn more sharply.
            const GiDisplayItem& heelArc = lines[2];
            ASSERT_EQ(heelArc.primitive, GiPrimitive::kArc3P);
            const double heelRadius =
                Flat(heelArc.points[0])
                    .distanceTo(CircleCentre(Flat(heelArc.points[0]), Flat(heelArc.points[1]),
                                             Flat(heelArc.points[2])));
            const double sagitta = 0.25 * 0.25 / (2.0 * std::min(c.radius, heelRadius));
            const GiDisplayList shell = DrawOf(*m_elbow, AcGeVector3d(1, 1, 1));
            ASSERT_EQ(shell.size(), 1u);
            for (const AcGePoint3d& p : shell[0].points)
                EXPECT_TRUE(InsideOrNear(points, p, sagitta + 1e-9)) << "(" << p.x << ", " << p.y << ")";
        }
    }
}

// The gored form: plan and shell cover the same ground (the plan draws both extensions as the duct, the
// gores after the inlet extension), the end faces are the duct's round section, not the gores' widened one,
// and every face has area, one gore or several, with and without extensions.
TEST_F(GeomRoundElbowRadiusTest, GoredPlanAndShellCoverTheSameGroundWithRoundEnds)
{
    m_elbow->m_strGored = L"1";
    for (const int gores : {1, 3})
    {
        for (const auto& [l1, l2] : {std::pair{0.0, 0.0}, std::pair{2.0, 1.5}})
        {
            SCOPED_TRACE(::testing::Message() << gores << " gores, extensions " << l1 << " and " << l2);
            SetSizes(L"3", L"90", L"1", L"1", Text(l1), Text(l2));
            m_elbow->m_strSegments = Text(gores);
            const GiDisplayList plan = DrawOf(*m_elbow, AcGeVector3d::kZAxis);
            const GiDisplayList shell = DrawOf(*m_elbow, AcGeVector3d(1, 1, 1));
            ASSERT_EQ(shell.size(), 1u);
            // The flat steps meet the gores' joints on top and below: faces there are triangles, not
            // quadrilaterals with two corners in one point.
            ExpectFacesHaveArea(shell[0]);
            AcGePoint3d low(1e300, 1e300, 0), high(-1e300, -1e300, 0);
            const auto grow = [&](const AcGePoint3d& p)
            {
                low.set(std::min(low.x, p.x), std::min(low.y, p.y), 0);
                high.set(std::max(high.x, p.x), std::max(high.y, p.y), 0);
            };
            for (const GiDisplayItem& item : plan)
                std::for_each(item.points.begin(), item.points.end(), grow);
            const AcGePoint3d planLow = low, planHigh = high;
            low.set(1e300, 1e300, 0);
            high.set(-1e300, -1e300, 0);
            std::for_each(shell[0].points.begin(), shell[0].points.end(), grow);
            ExpectPointNear(planLow, low, 1e-9);
            ExpectPointNear(planHigh, high, 1e-9);
            // The face rings: the inlet's about the origin across +X, the outlet's across +Y.
            const std::size_t inlet = static_cast<std::size_t>((gores + 1) * 36);
            const std::size_t outlet = static_cast<std::size_t>((gores + 2) * 36);
            const AcGePoint3d outletCentre =
                shell[0].points[outlet] + (shell[0].points[outlet + 18] - shell[0].points[outlet]) / 2.0;
            for (std::size_t k = 0; k < 36; ++k)
            {
                EXPECT_NEAR(shell[0].points[inlet + k].distanceTo(AcGePoint3d::kOrigin), 0.5, 1e-9) << k;
                EXPECT_NEAR(shell[0].points[inlet + k].x, 0.0, 1e-9) << k;
                EXPECT_NEAR(shell[0].points[outlet + k].distanceTo(outletCentre), 0.5, 1e-9) << k;
                EXPECT_NEAR(shell[0].points[outlet + k].y, outletCentre.y, 1e-9) << k;
            }
        }
    }
}

// On a reducing elbow the hanger's section is the shell's: the throat rod stands on the throat wall and the
// heel rod on the plan's heel (its arc or the outer walls), at every point of the inlet, the bend and the
// outlet, at every angle, turned every way, narrowing and widening, and on the sample's elbow.
TEST_F(GeomRoundElbowRadiusTest, HangerRodsStandOnTheShellsWalls)
{
    const ReducingCase cases[] = {{3, 0, 2, 1, 1, 1.5}, {3, 0, 1, 2, 1, 1.5}, {7, 0, 14, 10, 3, 3}};
    for (const ReducingCase& c : cases)
    {
        ForEachTurnAndAngle(
            *m_part, m_elbow->m_strBendAxis,
            [&](const AcGeMatrix3d& world, double degrees)
            {
                SCOPED_TRACE(::testing::Message() << c.d1 << " to " << c.d2 << ", R " << c.radius);
                SetSizes(Text(c.radius), Text(degrees), Text(c.d1), Text(c.d2), Text(c.extension1),
                         Text(c.extension2));
                const PlanHeel heel = HeelInBend(world);
                const AcGeMatrix3d toBend = world.inverse();
                const double theta = degrees * std::numbers::pi / 180;
                const double rc = c.radius + c.d1 / 2.0;
                const AcGePoint3d centre(c.extension1, rc, 0);
                std::vector<AcGePoint3d> along = {AcGePoint3d(c.extension1 / 2.0, 0, 0)};
                for (const double f : {0.1, 0.3, 0.5, 0.7, 0.9})
                    along.push_back(centre + AcGeVector3d(std::sin(f * theta), -std::cos(f * theta), 0) * rc);
                along.push_back(centre + AcGeVector3d(std::sin(theta), -std::cos(theta), 0) * rc +
                                AcGeVector3d(std::cos(theta), std::sin(theta), 0) * (c.extension2 / 2.0));
                for (const AcGePoint3d& onLine : along)
                {
                    AcGeMatrix3d frame;
                    AcArray<AcGeVector3d> offsets;
                    double distance = 0.0;
                    ASSERT_TRUE(m_elbow->FindNearestHangerLocation(world * onLine + AcGeVector3d(0, 0, 5),
                                                                   AcGeVector3d::kZAxis, false, frame,
                                                                   offsets, distance));
                    ASSERT_EQ(offsets.length(), 3);
                    const AcGePoint3d throatRod = toBend * (frame * (AcGePoint3d::kOrigin + offsets[1]));
                    const AcGePoint3d heelRod = toBend * (frame * (AcGePoint3d::kOrigin + offsets[2]));
                    const bool onBend = onLine.x > c.extension1 + 1e-9 && &onLine != &along.back();
                    if (onBend)
                    {
                        EXPECT_NEAR(Flat(throatRod).distanceTo(centre), c.radius, 1e-9);
                    }
                    EXPECT_NEAR(heel.Off(heelRod), 0.0, 1e-9) << "(" << heelRod.x << ", " << heelRod.y << ")";
                    EXPECT_NEAR(offsets[0].z, offsets[1].x, 1e-12);
                }
            });
    }
}

// A part not yet in a drawing draws a draft shell, and the draft keeps near the plan it draws: along every
// radial line of the bend its heel (the chords between its rings' heel points) lies within 2.5% of the
// plan's heel reach from the bend centre, at short and long bends, equal, narrowing and widening.
TEST_F(GeomRoundElbowRadiusTest, DraftShellKeepsNearThePlansHeel)
{
    const int n = 18;
    for (const double degrees : {15.0, 30.0, 39.0, 45.0, 55.0, 60.0, 90.0, 135.0, 180.0})
    {
        for (const auto& [d1, d2] :
             {std::pair{1.0, 1.0}, std::pair{2.0, 1.0}, std::pair{1.0, 1.5}, std::pair{1.0, 2.0}})
        {
            SCOPED_TRACE(::testing::Message() << degrees << " degrees, " << d1 << " to " << d2);
            SetSizes(L"3", Text(degrees), Text(d1), Text(d2), L"1", L"0.5");
            const PlanHeel heel = HeelInBend(AcGeMatrix3d::kIdentity);
            const GiDisplayList list = DrawOf(*m_elbow, AcGeVector3d(1, 1, 1));
            ASSERT_EQ(list.size(), 1u);
            const std::vector<AcGePoint3d>& v = list[0].points;
            const int segments = static_cast<int>(v.size()) / n - 3;
            ASSERT_GE(segments, 1);
            const AcGePoint3d centre(1, 3 + d1 / 2.0, 0);
            const double theta = degrees * std::numbers::pi / 180;
            for (int i = 0; i <= 60; ++i)
            {
                const double turn = theta * i / 60;
                const AcGeVector3d ray(std::sin(turn), -std::cos(turn), 0);
                const double planReach = heel.Reach(centre, ray);
                ASSERT_GT(planReach, 0.0) << turn;
                // Where the ray crosses the shell's heel, from ring to ring.
                double shellReach = -1.0;
                for (int j = 0; j < segments && shellReach < 0.0; ++j)
                {
                    const AcGePoint3d a = Flat(v[static_cast<std::size_t>(j * n + n / 2)]);
                    const AcGePoint3d b = Flat(v[static_cast<std::size_t>((j + 1) * n + n / 2)]);
                    const AcGeVector3d e = b - a;
                    const AcGeVector3d w = a - centre;
                    const double det = ray.x * -e.y - ray.y * -e.x;
                    if (std::fabs(det) < 1e-15)
                        continue;
                    const double t = (w.x * -e.y - w.y * -e.x) / det;
                    const double s = (ray.x * w.y - ray.y * w.x) / det;
                    if (s >= -1e-9 && s <= 1 + 1e-9 && t > 0.0)
                        shellReach = t;
                }
                ASSERT_GT(shellReach, 0.0) << turn;
                EXPECT_LE(std::fabs(shellReach - planReach), 0.025 * planReach)
                    << "at " << turn << " radians";
            }
        }
    }
}
