// Connectors against the drawing's catalogue: which joints sit on a connector and the gap they leave, joint
// compatibility when ends close, the piping gap, and the frame an open end asks for across a joint gap.
#include "GraphTestDrawing.h"

#include "document/DocData.h"
#include "settings/JointDetails.h"
#include "settings/PipingConnectorDetails.h"
#include "settings/PipingStandardDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "geometry/SetDisplayOverride.h"
#include "gi/GiRecordingDraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
void AddTextParameter(TKVREntity* part, const wchar_t* name, const wchar_t* value)
{
    part->AddParameter(name, name, value, 0, L"", L"", false, false, false, false, L"");
}

// The test drawing is the working drawing and its settings hold the joints and piping standards the tests
// add; they are taken out again afterwards.
class ConnectorJointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousWorking = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(m_drawing.Database());
        m_settings = DocData::GetDocData(m_drawing.Database())->GetDrawingSettings(false);
        ASSERT_NE(m_settings, nullptr);
        m_jointCount = m_settings->m_joints.length();
        m_standardCount = m_settings->m_pipingStandards.length();
        m_pipingConnectorCount = m_settings->m_pipingConnectors.length();
    }

    void TearDown() override
    {
        if (m_settings != nullptr)
        {
            while (m_settings->m_joints.length() > m_jointCount)
            {
                delete m_settings->m_joints.last();
                m_settings->m_joints.removeLast();
            }
            while (m_settings->m_pipingStandards.length() > m_standardCount)
            {
                delete m_settings->m_pipingStandards.last();
                m_settings->m_pipingStandards.removeLast();
            }
            while (m_settings->m_pipingConnectors.length() > m_pipingConnectorCount)
            {
                delete m_settings->m_pipingConnectors.last();
                m_settings->m_pipingConnectors.removeLast();
            }
        }
        acdbHostApplicationServices()->setWorkingDatabase(m_previousWorking);
    }

    JointDetails* AddJoint(const wchar_t* id, double gap = 0.0, Adesk::UInt32 units = 0,
                           std::initializer_list<const wchar_t*> compatible = {})
    {
        auto* joint = new JointDetails();
        joint->m_strId = id;
        joint->m_dGap = gap;
        joint->m_uiUnitSystem = units;
        for (const wchar_t* other : compatible)
            joint->m_saCompatibleJointIds.Add(other);
        m_settings->m_joints.append(joint);
        return joint;
    }

    void AddPipingStandard(const wchar_t* name, const wchar_t* size, const wchar_t* gap)
    {
        auto* standard = new PipingStandardDetails();
        standard->m_strName = name;
        standard->m_saSizes.Add(size);
        standard->m_saGaps.Add(gap);
        m_settings->m_pipingStandards.append(standard);
    }

    void AddPipingConnector(const wchar_t* id, std::initializer_list<const wchar_t*> compatible)
    {
        auto* record = new PipingConnectorDetails();
        record->m_strId = id;
        for (const wchar_t* other : compatible)
            record->m_saCompatibleIds.Add(other);
        m_settings->m_pipingConnectors.append(record);
    }

    // Two parts meeting at (10, 0, 0): the open end "2" of the first, then connector "1" of the second; each
    // part's joint parameters name the given joints (letter 1, letter 2 of the first letter, then the
    // second letter's). Answers whether the second closed the first's record.
    bool EndsClose(const wchar_t* type, std::initializer_list<const wchar_t*> openJoints,
                   std::initializer_list<const wchar_t*> meetingJoints)
    {
        EntitySystem* graph = m_drawing.Graph();
        graph->RemoveAll();
        TKVREntity* first = GraphTestDrawing::NewPart({{L"2", type, L"10 0 0", L"1 0 0"}});
        TKVREntity* second = GraphTestDrawing::NewPart({{L"1", type, L"10 0 0", L"-1 0 0"}});
        // Piping ends name their piping connector in one parameter per end.
        const bool piping = CString(type) == L"Piping";
        NameJoints(first,
                   piping ? Names{L"Connector C"}
                          : Names{L"Connector C1", L"Connector C2", L"Connector D1", L"Connector D2"},
                   openJoints);
        NameJoints(second,
                   piping ? Names{L"Connector A"}
                          : Names{L"Connector A1", L"Connector A2", L"Connector B1", L"Connector B2"},
                   meetingJoints);
        const AcDbObjectId open = m_drawing.Append(first);
        m_drawing.Update(open);
        m_drawing.Update(m_drawing.Append(second));
        Connection record;
        return graph->GetConnection(open, L"2", record) && record.IsClosed();
    }

    using Names = std::vector<const wchar_t*>;

    static void NameJoints(TKVREntity* part, const Names& parameters,
                           std::initializer_list<const wchar_t*> joints)
    {
        auto joint = joints.begin();
        for (const wchar_t* parameter : parameters)
            if (joint != joints.end())
                AddTextParameter(part, parameter, *joint++);
    }

    // A rectangular part with one connector whose four joint parameters of letters first and second name
    // the given joints.
    TKVREntity* RectangularPart(const wchar_t* name, const wchar_t* location, const wchar_t* out,
                                const wchar_t* joint)
    {
        TKVREntity* part = GraphTestDrawing::NewPart({{name, L"Rectangular", location, out}});
        const CString letters = CString(name) == L"1" ? L"AB" : L"CD";
        for (const CString& letter : {letters.Left(1), letters.Mid(1, 1)})
            for (const wchar_t* digit : {L"1", L"2"})
                AddTextParameter(part, CString(L"Connector ") + letter + digit, joint);
        return part;
    }

    GraphTestDrawing m_drawing;
    TKVRDrawingSettings* m_settings = nullptr;
    AcDbDatabase* m_previousWorking = nullptr;
    int m_jointCount = 0;
    int m_standardCount = 0;
    int m_pipingConnectorCount = 0;
};
} // namespace

// Sizes 10 x 20 on connector "2": the second size is larger, so the D parameters come first; the gap is
// the one of the joint named by "Connector D1", converted from millimetres.
TEST_F(ConnectorJointTest, JointsFollowTheLargerSizesLetter)
{
    TKVREntity* part =
        GraphTestDrawing::NewPart({{L"2", L"Rectangular", L"0 0 0", L"1 0 0", L"0 0 1", L"10", L"20"}});
    for (const wchar_t* name : {L"C1", L"C2", L"D1", L"D2"})
        AddTextParameter(part, CString(L"Connector ") + name, CString(L"j") + name);
    AddJoint(L"jC1", 7.0);
    AddJoint(L"jD2");
    AddJoint(L"jD1", 25.4, TKVRDrawingSettings::kMillimetres);
    AddJoint(L"jC2");
    const Connector* connector = part->Connectors()[0];
    JointDetails* joints[4] = {nullptr, nullptr, nullptr, nullptr};
    ASSERT_TRUE(connector->GetJointInfo(10, 20, joints[0], joints[1], joints[2], joints[3]));
    const wchar_t* expected[4] = {L"jD1", L"jD2", L"jC1", L"jC2"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(joints[i]->m_strId, CString(expected[i]));
    EXPECT_DOUBLE_EQ(connector->GetGapDistance(), 1.0);
    EXPECT_TRUE(connector->WcsLocation(true).isEqualTo(AcGePoint3d(0.5, 0, 0)));

    // Filled out pointers and a missing parameter both fail.
    EXPECT_FALSE(connector->GetJointInfo(10, 20, joints[0], joints[1], joints[2], joints[3]));
    part->RemoveParameterNamed(L"Connector C2");
    JointDetails* fresh[4] = {nullptr, nullptr, nullptr, nullptr};
    EXPECT_FALSE(connector->GetJointInfo(10, 20, fresh[0], fresh[1], fresh[2], fresh[3]));
    EXPECT_DOUBLE_EQ(connector->GetGapDistance(), 0.0);
    delete part;
}

// Ends close only when their joints are compatible, except against a bird-screen frame hem; a joint gap
// puts the meeting connector the full gap away from the open end.
TEST_F(ConnectorJointTest, EndsCloseAcrossCompatibleJointsAndTheirGap)
{
    AddJoint(L"Loose");
    AddJoint(L"Tight", 1.0, 0, {L"Tight"});
    struct Case
    {
        const char* what;
        const wchar_t* joint;
        const wchar_t* meetingAt;
        const wchar_t* partName;
        bool closes;
    } cases[] = {
        {"compatible joints across the gap", L"Tight", L"11 0 0", L"", true},
        {"compatible joints without the gap", L"Tight", L"10 0 0", L"", false},
        {"joints compatible with nothing", L"Loose", L"10 0 0", L"", false},
        {"a bird-screen frame hem fits anything", L"Loose", L"10 0 0", L"Bird Screen Frame Hem", true},
    };
    for (const Case& c : cases)
    {
        EntitySystem* graph = m_drawing.Graph();
        graph->RemoveAll();
        const AcDbObjectId open = m_drawing.Append(RectangularPart(L"2", L"10 0 0", L"1 0 0", c.joint));
        m_drawing.Update(open);
        TKVREntity* meeting = RectangularPart(L"1", c.meetingAt, L"-1 0 0", c.joint);
        meeting->m_strPart = c.partName;
        m_drawing.Update(m_drawing.Append(meeting));
        Connection record;
        ASSERT_TRUE(graph->GetConnection(open, L"2", record)) << c.what;
        EXPECT_EQ(record.IsClosed(), c.closes) << c.what;
    }
}

// A piping record's frame takes the piping gap of its standard (third joint text) and size, never the joint
// catalogue; another record takes the larger gap of its own first joint and the meeting connector's.
TEST_F(ConnectorJointTest, OpenEndFrameCrossesTheGap)
{
    AddPipingStandard(L"Sch40", L"2", L"0.25");
    AddJoint(L"Sch40", 5.0);
    AddJoint(L"Narrow", 0.5);
    AddJoint(L"Wide", 2.0);
    Connection record;
    record.m_entityId1 = m_drawing.AddDuct(0, 10);
    record.m_vecOut1 = AcGeVector3d::kXAxis;
    record.m_eType = Connector::kPiping;
    record.m_dSize1 = 2;
    record.m_strJoints1[0] = L"Sch40";
    record.m_strJoints1[2] = L"Sch40";
    EXPECT_TRUE((record.GetWcsXformForConnector2(L"Wide", false) * AcGePoint3d::kOrigin)
                    .isEqualTo(AcGePoint3d(0.25, 0, 0)));
    record.m_eType = Connector::kRectangular;
    record.m_strJoints1[0] = L"Narrow";
    EXPECT_TRUE((record.GetWcsXformForConnector2(L"Narrow", false) * AcGePoint3d::kOrigin)
                    .isEqualTo(AcGePoint3d(0.5, 0, 0)));
    EXPECT_TRUE((record.GetWcsXformForConnector2(L"Wide", false) * AcGePoint3d::kOrigin)
                    .isEqualTo(AcGePoint3d(2, 0, 0)));
}

// An open piping connector's icon sits half the piping gap of its own size (10 here) out from it, where its
// location puts the joint face; no joint is drawn for piping.
TEST_F(ConnectorJointTest, OpenPipingIconMovesByHalfThePipingGap)
{
    AddPipingStandard(L"Sch40", L"10", L"0.5");
    SetDisplayOverride::m_pfnLookup =
        [](AcDbDatabase*, const CString& key, DisplayDetails&, bool& batch, bool& plot)
    {
        batch = false;
        plot = false;
        return key == L"PipingConnectorIcons";
    };
    TKVREntity* part = GraphTestDrawing::NewPart({{L"1", L"Piping", L"4 5 0", L"1 0 0"}});
    AddTextParameter(part, L"Standard", L"Sch40");
    const GiDisplayList list = RecordDrawable(part, AcGeVector3d::kZAxis);
    const auto circles = list.ofType(GiPrimitive::kCircle);
    ASSERT_EQ(circles.size(), 2u) << list.describe(); // the empty part's circle, then the icon
    EXPECT_TRUE(circles[1]->worldPoint(0).isEqualTo(AcGePoint3d(4.25, 5, 0)));
    delete part;
}

// The four joints of two rectangular ends may face each other in four ways; the ends close when the open
// end's joints accept the meeting end's in one of them.
TEST_F(ConnectorJointTest, RectangularJointsMatchInAnyOfTheFourPairings)
{
    struct Case
    {
        const char* what;
        const wchar_t* accepts[4]; // the meeting joint accepted by open joints r1..r4
        bool closes;
    } cases[] = {
        {"letters facing straight", {L"m1", L"m2", L"m4", L"m3"}, true},
        {"letters swapped", {L"m2", L"m1", L"m3", L"m4"}, true},
        {"turned a quarter", {L"m3", L"m4", L"m2", L"m1"}, true},
        {"turned three quarters", {L"m4", L"m3", L"m1", L"m2"}, true},
        {"no pairing holds", {L"m1", L"m1", L"m1", L"m1"}, false},
    };
    for (const Case& c : cases)
    {
        const int jointsBefore = m_settings->m_joints.length();
        const wchar_t* open[4] = {L"r1", L"r2", L"r3", L"r4"};
        for (int i = 0; i < 4; ++i)
            AddJoint(open[i], 0.0, 0, {c.accepts[i]});
        for (const wchar_t* meeting : {L"m1", L"m2", L"m3", L"m4"})
            AddJoint(meeting);
        EXPECT_EQ(EndsClose(L"Rectangular", {L"r1", L"r2", L"r3", L"r4"}, {L"m1", L"m2", L"m3", L"m4"}),
                  c.closes)
            << c.what;
        while (m_settings->m_joints.length() > jointsBefore)
        {
            delete m_settings->m_joints.last();
            m_settings->m_joints.removeLast();
        }
    }
}

// Piping ends close unless both piping connectors are known and the open end's refuses the other.
TEST_F(ConnectorJointTest, PipingEndsCloseUnlessTheirConnectorsRefuseEachOther)
{
    AddPipingConnector(L"Grooved", {L"Grooved"});
    AddPipingConnector(L"Threaded", {});
    EXPECT_TRUE(EndsClose(L"Piping", {L"Grooved"}, {L"Grooved"}));
    EXPECT_FALSE(EndsClose(L"Piping", {L"Threaded"}, {L"Grooved"}));
    EXPECT_TRUE(EndsClose(L"Piping", {L"Threaded"}, {L"Flanged"})) << "an unknown connector refuses nothing";
}

// A pipe looks its size up in its standard at its true size: the same 2-inch pipe drawn in inches or in
// millimetres gets the standard's gap whichever unit system the standard and the drawing are in, both as its
// own gap and as the gap its open end's record leaves; a 2-millimetre pipe is not a 2-inch one.
TEST_F(ConnectorJointTest, APipeTakesItsStandardsGapAtItsTrueSize)
{
    constexpr double kMillimetresPerInch = 25.4;
    const TKVRDrawingSettings::UnitSystem drawingUnits = m_settings->m_eUnitSystem;
    for (const auto drawing : {TKVRDrawingSettings::kInches, TKVRDrawingSettings::kMillimetres})
        for (const auto standardUnits : {TKVRDrawingSettings::kInches, TKVRDrawingSettings::kMillimetres})
            for (const auto partUnits : {TKVRDrawingSettings::kInches, TKVRDrawingSettings::kMillimetres})
                for (const double inches : {2.0, 2.0 / kMillimetresPerInch})
                {
                    m_settings->m_eUnitSystem = drawing;
                    const double toStandard = standardUnits == TKVRDrawingSettings::kMillimetres ? 25.4 : 1.0;
                    const double toPart = partUnits == TKVRDrawingSettings::kMillimetres ? 25.4 : 1.0;
                    const double toDrawing = drawing == TKVRDrawingSettings::kMillimetres ? 25.4 : 1.0;
                    CString size;
                    CString gap;
                    size.Format(L"%.17g", 2.0 * toStandard);
                    gap.Format(L"%.17g", 0.25 * toStandard);
                    AddPipingStandard(L"Sch40", size, gap);
                    m_settings->m_pipingStandards.last()->m_uiUnitSystem = standardUnits;

                    CString partSize;
                    partSize.Format(L"%.17g", inches * toPart);
                    TKVREntity* pipe = GraphTestDrawing::NewPart(
                        {{L"1", L"Piping", L"0 0 0", L"1 0 0", L"0 0 1", partSize, partSize}});
                    pipe->m_eUnitSystem = partUnits;
                    AddTextParameter(pipe, L"Standard", L"Sch40");
                    const AcDbObjectId id = m_drawing.Append(pipe);
                    const double expected = inches == 2.0 ? 0.25 * toDrawing : 0.0;
                    const std::string what =
                        "drawing " + std::to_string(drawing) + ", standard " + std::to_string(standardUnits) +
                        ", part " + std::to_string(partUnits) + ", " + std::to_string(inches) + " in";
                    {
                        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
                        EXPECT_NEAR(part->Connectors()[0]->GetGapDistance(), expected, 1e-12) << what;
                    }
                    Connection record;
                    record.m_entityId1 = id;
                    record.m_vecOut1 = AcGeVector3d::kXAxis;
                    record.m_eType = Connector::kPiping;
                    record.m_dSize1 = inches * toPart;
                    record.m_strJoints1[2] = L"Sch40";
                    EXPECT_NEAR((record.GetWcsXformForConnector2(L"", false) * AcGePoint3d::kOrigin).x,
                                expected, 1e-12)
                        << what;

                    delete m_settings->m_pipingStandards.last();
                    m_settings->m_pipingStandards.removeLast();
                }
    m_settings->m_eUnitSystem = drawingUnits;
}
