// Joint symbols drawn by GeomHelper::DrawJoint into the recording context: which symbol each view and
// connector shape gets, the records' unit conversion, the flow's swap of the side records, and the profile
// points against hand-computed coordinates for each kind of symbol.
#include "GeometryTestSupport.h"

#include "connectivity/Connector.h"
#include "formula/Parameter.h"
#include "settings/JointDetails.h"

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace
{
// The connector used unless a test says otherwise: a 4 × 2 opening at the origin, out along +X, up +Z,
// so that the side vector (up × out) is +Y.
struct Opening
{
    Connector::ConnectorType type = Connector::kRectangular;
    Connector::ConnectorFlow flow = Connector::kOut;
    double width = 4.0;
    double height = 2.0;
    AcGePoint3d location = AcGePoint3d::kOrigin;
    AcGeVector3d out = AcGeVector3d::kXAxis;
    AcGeVector3d up = AcGeVector3d::kZAxis;
};

const AcGeVector3d kIsoView(1, 1, 1);

JointDetails MakeJoint(const wchar_t* name, double offset, double leg1, double leg2 = 0.0, double leg3 = 0.0)
{
    JointDetails joint;
    joint.m_strId = name;
    joint.m_strName = name;
    joint.m_dOffset = offset;
    joint.m_dLeg1 = leg1;
    joint.m_dLeg2 = leg2;
    joint.m_dLeg3 = leg3;
    return joint;
}

void ExpectPoints(const GiDisplayItem& item, const std::vector<AcGePoint3d>& expected, const char* what)
{
    ASSERT_EQ(item.points.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << what << ", point " << i);
        ExpectPointNear(item.points[i], expected[i], 1e-9);
    }
}

class GeomHelperJointsTest : public GeometryTest
{
protected:
    GeomHelperJointsTest()
    {
        // Four equal flanges 1 out from the opening, offset 0.5 along the axis.
        for (JointDetails& joint : m_joints)
            joint = MakeJoint(L"Flange", 0.5, 1.0);
    }

    GiDisplayList Draw(const Opening& opening, const AcGeVector3d& view, bool hideOrShade = false)
    {
        RecordingContext context;
        GeomHelper::DrawJoint(context.Draw(), &m_part, opening.type, opening.flow, opening.width,
                              opening.height, opening.location, opening.out, opening.up, &m_joints[0],
                              &m_joints[1], &m_joints[2], &m_joints[3], view, false, hideOrShade);
        return context.List();
    }

    void SetAllJoints(const JointDetails& joint)
    {
        for (JointDetails& each : m_joints)
            each = joint;
    }

    TKVREntity m_part;
    // Top, bottom, side 1, side 2.
    JointDetails m_joints[4];
};

TEST_F(GeomHelperJointsTest, InvalidInputDrawsNothing)
{
    ASSERT_FALSE(Draw({}, kIsoView).empty());
    const struct
    {
        const char* name;
        Opening opening;
    } cases[] = {
        {"piping connector", {.type = Connector::kPiping}},
        {"tap connector", {.type = Connector::kRectangularTap}},
        {"zero width", {.width = 0.0}},
        {"negative height", {.height = -1.0}},
        {"no width", {.width = std::nan("")}},
        {"zero out vector", {.out = AcGeVector3d(0, 0, 0)}},
        {"zero up vector", {.up = AcGeVector3d(0, 0, 0)}},
        {"axes not perpendicular", {.up = AcGeVector3d(1, 0, 1)}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Draw(c.opening, kIsoView).empty()) << c.name;

    // A missing record, part or context.
    RecordingContext context;
    const Opening o;
    const AcGeVector3d out = o.out;
    const AcGeVector3d up = o.up;
    GeomHelper::DrawJoint(context.Draw(), &m_part, o.type, o.flow, o.width, o.height, o.location, out, up,
                          &m_joints[0], &m_joints[1], nullptr, &m_joints[3], kIsoView, false, false);
    GeomHelper::DrawJoint(context.Draw(), nullptr, o.type, o.flow, o.width, o.height, o.location, out, up,
                          &m_joints[0], &m_joints[1], &m_joints[2], &m_joints[3], kIsoView, false, false);
    GeomHelper::DrawJoint(nullptr, &m_part, o.type, o.flow, o.width, o.height, o.location, out, up,
                          &m_joints[0], &m_joints[1], &m_joints[2], &m_joints[3], kIsoView, false, false);
    EXPECT_TRUE(context.List().empty());
}

TEST_F(GeomHelperJointsTest, NoFirstLegOnAnyRecordDrawsNothing)
{
    SetAllJoints(MakeJoint(L"Seam", 0.5, 0.0, 2.0, 1.0));
    for (const Connector::ConnectorType type :
         {Connector::kRound, Connector::kRectangular, Connector::kFlatOval})
    {
        Opening round;
        round.type = type;
        EXPECT_TRUE(Draw(round, kIsoView).empty()) << type;
        EXPECT_TRUE(Draw(round, AcGeVector3d::kYAxis).empty()) << type;
    }
    // One record with a first leg is enough for the symbol; the others' profiles are left out.
    m_joints[2].m_dLeg1 = 1.0;
    EXPECT_EQ(Draw({}, AcGeVector3d::kZAxis).count(GiPrimitive::kPolyline), 1u);
}

TEST_F(GeomHelperJointsTest, RecordLengthsAreConvertedToThePartsUnits)
{
    const struct
    {
        Adesk::UInt32 recordUnits;
        int partUnits;
        double leg;
        double drawnLeg;
    } cases[] = {
        {0, 1, 1.0, 25.4},  // inch record, millimetre part
        {1, 0, 25.4, 1.0},  // millimetre record, inch part
        {1, 1, 25.4, 25.4}, // same units: unchanged
    };
    for (const auto& c : cases)
    {
        JointDetails joint = MakeJoint(L"Flange", 0.5, c.leg);
        joint.m_uiUnitSystem = c.recordUnits;
        joint.m_dOffset = c.leg;
        SetAllJoints(joint);
        m_part.m_eUnitSystem = c.partUnits;
        // Side view: the top profile starts at the top edge, offset back along the axis, then runs up.
        const GiDisplayList drawn = Draw({}, AcGeVector3d::kYAxis);
        const auto lines = drawn.ofType(GiPrimitive::kPolyline);
        ASSERT_EQ(lines.size(), 2u) << drawn.describe();
        ExpectPoints(*lines[0], {{-c.drawnLeg, 0, 1}, {-c.drawnLeg, 0, 1 + c.drawnLeg}}, "top profile");
    }
}

TEST_F(GeomHelperJointsTest, SideViewDrawsTopAndBottomProfilesAndTheTransverseLine)
{
    // Offset 0.5, out 1, back 2, in 0.25: every leg of the chain, all at right angles.
    SetAllJoints(MakeJoint(L"Flange", 0.5, 1.0, 2.0, 0.25));
    m_joints[0].m_bTransverseLine = true;
    const GiDisplayList oneFlag = Draw({}, AcGeVector3d::kYAxis);
    EXPECT_EQ(oneFlag.count(GiPrimitive::kPolyline), 2u);
    EXPECT_EQ(oneFlag.count(GiPrimitive::kShell), 0u);

    m_joints[1].m_bTransverseLine = true;
    const GiDisplayList drawn = Draw({}, -AcGeVector3d::kYAxis);
    ASSERT_EQ(drawn.size(), 3u) << drawn.describe();
    for (const GiDisplayItem& item : drawn)
    {
        EXPECT_EQ(item.primitive, GiPrimitive::kPolyline);
        EXPECT_FALSE(item.hasNormal);
        EXPECT_EQ(item.baseMarker, -1);
    }
    ExpectPoints(drawn[0], {{-0.5, 0, 1}, {-0.5, 0, 2}, {-2.5, 0, 2}, {-2.5, 0, 1.75}}, "top");
    ExpectPoints(drawn[1], {{-0.5, 0, -1}, {-0.5, 0, -2}, {-2.5, 0, -2}, {-2.5, 0, -1.75}}, "bottom");
    ExpectPoints(drawn[2], {{-2.5, 0, 1.75}, {-2.5, 0, -1.75}}, "transverse line");
}

TEST_F(GeomHelperJointsTest, AnglesTurnEachLegFromTheAxis)
{
    // A1 is the angle between the first leg and the axis pointing into the part (-X here): 60 degrees
    // leans the leg back by 30 degrees. A2 = 120 turns the second leg by (180 - 120 - 60) = 0 from the axis.
    JointDetails joint = MakeJoint(L"Flange", 0.0, 2.0, 1.0);
    joint.m_dAngle1 = 60.0;
    joint.m_dAngle2 = 120.0;
    SetAllJoints(joint);
    const GiDisplayList drawn = Draw({}, AcGeVector3d::kYAxis);
    ASSERT_EQ(drawn.count(GiPrimitive::kPolyline), 2u);
    const double s = std::sqrt(3.0);
    ExpectPoints(drawn[0], {{0, 0, 1}, {-1, 0, 1 + s}, {-2, 0, 1 + s}}, "top");
    ExpectPoints(drawn[1], {{0, 0, -1}, {-1, 0, -1 - s}, {-2, 0, -1 - s}}, "bottom");
}

TEST_F(GeomHelperJointsTest, UpViewSwapsSideRecordsWithTheFlow)
{
    m_joints[2] = MakeJoint(L"Side 3", 0.0, 1.0);
    m_joints[3] = MakeJoint(L"Side 4", 0.0, 3.0);
    m_joints[2].m_bTransverseLine = m_joints[3].m_bTransverseLine = true;
    const struct
    {
        Connector::ConnectorFlow flow;
        double side3; // +1: record 3 on the +side (+Y) edge
    } cases[] = {{Connector::kIn, -1.0}, {Connector::kOut, 1.0}, {Connector::kUnknownFlow, 1.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flow " << c.flow);
        Opening opening;
        opening.flow = c.flow;
        // Looking down along the up vector shows the two side edges edge-on.
        const GiDisplayList drawn = Draw(opening, AcGeVector3d::kZAxis);
        ASSERT_EQ(drawn.count(GiPrimitive::kPolyline), 3u) << drawn.describe();
        ExpectPoints(drawn[0], {{0, 2 * c.side3, 0}, {0, 3 * c.side3, 0}}, "record 3");
        ExpectPoints(drawn[1], {{0, -2 * c.side3, 0}, {0, -5 * c.side3, 0}}, "record 4");
        // The transverse line takes record 3's profile on both edges.
        ExpectPoints(drawn[2], {{0, 3, 0}, {0, -3, 0}}, "transverse line");
    }
}

TEST_F(GeomHelperJointsTest, ViewsThatShowNoEdgeEdgeOn)
{
    // Out along +Z, up +X: looking down world Z looks straight into the opening.
    Opening upright;
    upright.out = AcGeVector3d::kZAxis;
    upright.up = AcGeVector3d::kXAxis;
    EXPECT_TRUE(Draw(upright, AcGeVector3d::kZAxis).empty());
    EXPECT_TRUE(Draw(upright, -AcGeVector3d::kZAxis).empty());
    // Hidden or shaded, the same view shows the 3D symbol.
    EXPECT_EQ(Draw(upright, AcGeVector3d::kZAxis, true).count(GiPrimitive::kShell), 4u);

    // A part turned a quarter about Z: its side axis is world -X, its out axis world +Y. Looking along world
    // Y then looks into the opening sideways, which falls back to the 3D symbol; so does any view off the
    // world Y and Z axes.
    m_part.SetRawXform(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis), false);
    const GiDisplayList turned = Draw({}, AcGeVector3d::kYAxis);
    EXPECT_EQ(turned.count(GiPrimitive::kShell), 4u);
    EXPECT_EQ(turned.count(GiPrimitive::kPolyline), 0u);
    // Along world X, the turned part's side axis: 2D, but world X is not a 2D view direction.
    EXPECT_EQ(Draw({}, AcGeVector3d::kXAxis).count(GiPrimitive::kShell), 4u);
    // Along world Z the turned part still shows its side edges edge-on.
    EXPECT_EQ(Draw({}, AcGeVector3d::kZAxis).count(GiPrimitive::kPolyline), 2u);
}

TEST_F(GeomHelperJointsTest, RectangularRibbonsGoRoundTheOpening)
{
    SetAllJoints(MakeJoint(L"Flange", 0.5, 1.0, 2.0));
    m_joints[2].m_strName = L"Other";
    const GiDisplayList drawn = Draw({}, kIsoView);
    ASSERT_EQ(drawn.count(GiPrimitive::kShell), 4u) << drawn.describe();
    for (const GiDisplayItem& ribbon : drawn)
    {
        EXPECT_EQ(ribbon.faceList, (std::vector<Adesk::Int32>{4, 0, 2, 3, 1, 4, 2, 4, 5, 3}));
        EXPECT_TRUE(ribbon.edgeVisibility.empty());
    }
    // The top ribbon runs from the (+side, +up) corner along -side; its offset goes out of the part (+X)
    // and its second leg comes back along -X.
    ExpectPoints(drawn[0],
                 {{0.5, 2, 1}, {0.5, -2, 1}, {0.5, 2, 2}, {0.5, -2, 2}, {-1.5, 2, 2}, {-1.5, -2, 2}},
                 "top ribbon");
    ExpectPoints(drawn[1],
                 {{0.5, -2, -1}, {0.5, 2, -1}, {0.5, -2, -2}, {0.5, 2, -2}, {-1.5, -2, -2}, {-1.5, 2, -2}},
                 "bottom ribbon");
    // Flow Out: record 3 on the +side edge from the bottom corner up, record 4 on the -side edge downwards.
    ExpectPointNear(drawn[2].points[0], AcGePoint3d(0.5, 2, -1));
    ExpectPointNear(drawn[2].points[2], AcGePoint3d(0.5, 3, -1));
    ExpectPointNear(drawn[3].points[0], AcGePoint3d(0.5, -2, 1));
    ExpectPointNear(drawn[3].points[2], AcGePoint3d(0.5, -3, 1));

    Opening in;
    in.flow = Connector::kIn;
    const GiDisplayList swapped = Draw(in, kIsoView);
    ASSERT_EQ(swapped.count(GiPrimitive::kShell), 4u);
    ExpectPointNear(swapped[2].points[2], AcGePoint3d(0.5, -3, 1));
    ExpectPointNear(swapped[3].points[2], AcGePoint3d(0.5, 3, -1));

    // A ribbon whose record has no first leg is left out; the third leg adds a third strip.
    m_joints[1].m_dLeg1 = 0.0;
    m_joints[3].m_dLeg3 = 0.25;
    const GiDisplayList partial = Draw({}, kIsoView);
    ASSERT_EQ(partial.count(GiPrimitive::kShell), 3u);
    EXPECT_EQ(partial[2].points.size(), 8u) << partial.describe();
    EXPECT_EQ(partial[2].faceList.size(), 15u);
}

TEST_F(GeomHelperJointsTest, AllAroundFrameNeedsEqualNamesAndTheFlagOnTheTopRecord)
{
    JointDetails joint = MakeJoint(L"Frame", 0.5, 1.0);
    joint.m_bAllAround = true;
    SetAllJoints(joint);
    Opening phenolic;
    phenolic.type = Connector::kPhenolic;
    for (const Opening& opening : {Opening{}, phenolic})
    {
        const GiDisplayList frame = Draw(opening, kIsoView);
        ASSERT_EQ(frame.size(), 1u) << frame.describe();
        EXPECT_EQ(frame[0].primitive, GiPrimitive::kShell);
        // Inner corners at -0.5 along the axis, outer corners 1 out along both side and up.
        ExpectPoints(frame[0],
                     {{-0.5, 2, 1},
                      {-0.5, -2, 1},
                      {-0.5, -2, -1},
                      {-0.5, 2, -1},
                      {-0.5, 3, 2},
                      {-0.5, -3, 2},
                      {-0.5, -3, -2},
                      {-0.5, 3, -2}},
                     "frame");
        EXPECT_EQ(frame[0].faceList,
                  (std::vector<Adesk::Int32>{4, 4, 5, 1, 0, 4, 5, 6, 2, 1, 4, 6, 7, 3, 2, 4, 7, 4, 0, 3}));
        EXPECT_EQ(frame[0].edgeVisibility,
                  (std::vector<Adesk::UInt8>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
    }

    // Second and third legs: a sleeve with every edge shown, then the return frame inside it.
    joint.m_dLeg2 = 2.0;
    joint.m_dLeg3 = 0.25;
    SetAllJoints(joint);
    const GiDisplayList full = Draw({}, kIsoView);
    ASSERT_EQ(full.count(GiPrimitive::kShell), 3u);
    ExpectPointNear(full[1].points[0], AcGePoint3d(-2.5, 3, 2));
    ExpectPointNear(full[1].points[4], AcGePoint3d(-0.5, 3, 2));
    EXPECT_EQ(full[1].edgeVisibility, std::vector<Adesk::UInt8>(16, 1));
    ExpectPointNear(full[2].points[4], AcGePoint3d(-2.5, 2.75, 1.75));
    EXPECT_EQ(full[2].edgeVisibility[1], 0);

    const struct
    {
        const char* name;
        int record;
        bool differentName;
        bool allAround;
    } ribbons[] = {
        {"a side named otherwise", 3, true, true},
        {"bottom named otherwise", 1, true, true},
        {"no flag on the top record", 0, false, false},
    };
    for (const auto& c : ribbons)
    {
        SetAllJoints(joint);
        if (c.differentName)
            m_joints[c.record].m_strName = L"Other";
        m_joints[c.record].m_bAllAround = c.allAround;
        EXPECT_EQ(Draw({}, kIsoView).count(GiPrimitive::kShell), 4u) << c.name;
    }
    // The flag is read from the top record only.
    SetAllJoints(MakeJoint(L"Frame", 0.5, 1.0));
    m_joints[0].m_bAllAround = true;
    EXPECT_EQ(Draw({}, kIsoView).count(GiPrimitive::kShell), 1u);
}

TEST_F(GeomHelperJointsTest, RoundFlangeSleeveAndReturn)
{
    Opening round;
    round.type = Connector::kRound;
    round.width = 10.0;
    // No second leg: the flat ring only, the outer ring (36 to 71) with the opening's rim as hole.
    SetAllJoints(MakeJoint(L"Flange", 0.5, 1.0));
    const GiDisplayList flat = Draw(round, kIsoView);
    ASSERT_EQ(flat.size(), 1u) << flat.describe();
    const GiDisplayItem& ring = flat[0];
    ASSERT_EQ(ring.points.size(), 72u);
    ASSERT_EQ(ring.faceList.size(), 74u);
    EXPECT_EQ(ring.faceList[0], 36);
    EXPECT_EQ(ring.faceList[1], 36);
    EXPECT_EQ(ring.faceList[36], 71);
    EXPECT_EQ(ring.faceList[37], -36);
    EXPECT_EQ(ring.faceList[38], 0);
    EXPECT_EQ(ring.faceList[73], 35);
    EXPECT_TRUE(ring.edgeVisibility.empty());
    // The rim starts at up and turns about out (+X) in steps of 10 degrees: the 10th point is at -Y.
    ExpectPointNear(ring.points[0], AcGePoint3d(-0.5, 0, 5));
    ExpectPointNear(ring.points[9], AcGePoint3d(-0.5, -5, 0));
    ExpectPointNear(ring.points[36], AcGePoint3d(-0.5, 0, 6));
    ExpectPointNear(ring.points[45], AcGePoint3d(-0.5, -6, 0));
    const double c = std::cos(std::numbers::pi / 18);
    const double s = std::sin(std::numbers::pi / 18);
    ExpectPointNear(ring.points[37], AcGePoint3d(-0.5, -6 * s, 6 * c));

    // Second leg: a sleeve back along the axis, then with a third leg a ring back inwards.
    SetAllJoints(MakeJoint(L"Flange", 0.5, 1.0, 2.0, 0.5));
    const GiDisplayList full = Draw(round, kIsoView);
    ASSERT_EQ(full.count(GiPrimitive::kShell), 3u);
    const GiDisplayItem& sleeve = full[1];
    ASSERT_EQ(sleeve.points.size(), 72u);
    ASSERT_EQ(sleeve.faceList.size(), 180u);
    EXPECT_EQ(std::vector<Adesk::Int32>(sleeve.faceList.begin(), sleeve.faceList.begin() + 5),
              (std::vector<Adesk::Int32>{4, 0, 1, 37, 36}));
    EXPECT_EQ(std::vector<Adesk::Int32>(sleeve.faceList.end() - 5, sleeve.faceList.end()),
              (std::vector<Adesk::Int32>{4, 35, 0, 36, 71}));
    ExpectPointNear(sleeve.points[0], AcGePoint3d(-2.5, 0, 6));
    ExpectPointNear(sleeve.points[36], AcGePoint3d(-0.5, 0, 6));
    // Ring edges shown; of the axial edges only those at 0, 90, 180 and 270 degrees.
    ASSERT_EQ(sleeve.edgeVisibility.size(), 144u);
    const std::set<std::size_t> shownAxial = {3, 33, 39, 69, 75, 105, 111, 141};
    for (std::size_t e = 0; e < 144; ++e)
        EXPECT_EQ(sleeve.edgeVisibility[e], (e % 2 == 0 || shownAxial.count(e)) ? 1 : 0) << "edge " << e;
    const GiDisplayItem& back = full[2];
    EXPECT_EQ(back.faceList[0], 36);
    EXPECT_EQ(back.faceList[1], 0);
    EXPECT_EQ(back.faceList[37], -36);
    EXPECT_EQ(back.faceList[38], 36);
    ExpectPointNear(back.points[36], AcGePoint3d(-2.5, 0, 5.5));
}

TEST_F(GeomHelperJointsTest, FlatOvalRingIsTwoHalfRingsJoinedStraight)
{
    Opening oval;
    oval.type = Connector::kFlatOval;
    oval.width = 6.0;
    oval.height = 2.0;
    SetAllJoints(MakeJoint(L"Flange", 0.5, 1.0, 2.0));
    const GiDisplayList drawn = Draw(oval, kIsoView);
    ASSERT_EQ(drawn.count(GiPrimitive::kShell), 2u) << drawn.describe();
    const GiDisplayItem& flange = drawn[0];
    ASSERT_EQ(flange.points.size(), 76u);
    EXPECT_EQ(flange.faceList[0], 38);
    EXPECT_EQ(flange.faceList[39], -38);
    // Half rings of radius 1 about (0, -2, 0) from up through -side, and about (0, 2, 0) from -up.
    ExpectPointNear(flange.points[0], AcGePoint3d(-0.5, -2, 1));
    ExpectPointNear(flange.points[9], AcGePoint3d(-0.5, -3, 0));
    ExpectPointNear(flange.points[18], AcGePoint3d(-0.5, -2, -1));
    ExpectPointNear(flange.points[19], AcGePoint3d(-0.5, 2, -1));
    ExpectPointNear(flange.points[28], AcGePoint3d(-0.5, 3, 0));
    ExpectPointNear(flange.points[37], AcGePoint3d(-0.5, 2, 1));
    ExpectPointNear(flange.points[38 + 28], AcGePoint3d(-0.5, 4, 0));

    const GiDisplayItem& sleeve = drawn[1];
    ASSERT_EQ(sleeve.faceList.size(), 190u);
    ASSERT_EQ(sleeve.edgeVisibility.size(), 152u);
    const std::set<std::size_t> shownAxial = {3, 33, 39, 69, 73, 75, 79, 109, 115, 145, 149, 151};
    for (std::size_t e = 0; e < 152; ++e)
        EXPECT_EQ(sleeve.edgeVisibility[e], (e % 2 == 0 || shownAxial.count(e)) ? 1 : 0) << "edge " << e;
}

TEST_F(GeomHelperJointsTest, EndCapOpeningGrowsByItsAdjustments)
{
    m_part.m_strPart = L"End Cap";
    m_part.AddParameter(L"AADJ", L"AADJ", L"1", Parameter::kLength, L"", L"", false, false, false, false,
                        L"");
    const auto topEdge = [this]
    {
        const GiDisplayList drawn = Draw({}, AcGeVector3d::kYAxis);
        return drawn.empty() ? 0.0 : drawn[0].points[0].z;
    };
    // Both adjustments are needed.
    EXPECT_DOUBLE_EQ(topEdge(), 1.0);
    m_part.AddParameter(L"BADJ", L"BADJ", L"0.5", Parameter::kLength, L"", L"", false, false, false, false,
                        L"");
    EXPECT_DOUBLE_EQ(topEdge(), 1.25);
    // The up view shows the width: 4 + 1.
    const GiDisplayList plan = Draw({}, AcGeVector3d::kZAxis);
    ASSERT_FALSE(plan.empty());
    EXPECT_DOUBLE_EQ(plan[0].points[0].y, 2.5);
    // Only a part whose name says it is a cap.
    m_part.m_strPart = L"Straight";
    EXPECT_DOUBLE_EQ(topEdge(), 1.0);
}
} // namespace
