// The matching tests: when a connector closes an open end (place, facing, orientation by kind, sizes),
// which open end a part being placed meets, the frame an open end asks of the connector meeting it and a
// connector's world joint data.
#include "GraphTestDrawing.h"

#include "document/DocData.h"
#include "ge/AcGe.h"
#include "part/PartTestSupport.h"
#include "settings/TKVRDrawingSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
struct AlignmentCase
{
    const char* what;
    ConnectorSpec open; // end "2" of the first part
    ConnectorSpec meeting;
    bool closes;
};

// The first part's open end: at (10, 0, 0) facing +X, up +Z.
constexpr const wchar_t* kAt = L"10 0 0";

const AlignmentCase kAlignmentCases[] = {
    {"rectangular ends facing each other",
     {L"2", L"Rectangular", kAt, L"1 0 0"},
     {L"1", L"Rectangular", kAt, L"-1 0 0"},
     true},
    {"rectangular up a quarter turn off",
     {L"2", L"Rectangular", kAt, L"1 0 0"},
     {L"1", L"Rectangular", kAt, L"-1 0 0", L"0 1 0"},
     true},
    {"rectangular ups 30 degrees apart",
     {L"2", L"Rectangular", kAt, L"1 0 0"},
     {L"1", L"Rectangular", kAt, L"-1 0 0", L"0 0.5 0.8660254037844386"},
     false},
    {"rectangular sizes within 1e-5",
     {L"2", L"Rectangular", kAt, L"1 0 0", L"0 0 1", L"10", L"20"},
     {L"1", L"Rectangular", kAt, L"-1 0 0", L"0 0 1", L"20.000001", L"10"},
     true},
    {"rectangular sizes 1e-4 apart",
     {L"2", L"Rectangular", kAt, L"1 0 0", L"0 0 1", L"10", L"20"},
     {L"1", L"Rectangular", kAt, L"-1 0 0", L"0 0 1", L"20.0001", L"10"},
     false},
    {"flat oval up perpendicular",
     {L"2", L"FlatOval", kAt, L"1 0 0"},
     {L"1", L"FlatOval", kAt, L"-1 0 0", L"0 1 0"},
     false},
    {"flat oval up reversed",
     {L"2", L"FlatOval", kAt, L"1 0 0"},
     {L"1", L"FlatOval", kAt, L"-1 0 0", L"0 0 -1"},
     true},
    {"round in any orientation",
     {L"2", L"Round", kAt, L"1 0 0"},
     {L"1", L"Round", kAt, L"-1 0 0", L"0 0.6 0.8"},
     true},
    {"round sizes compare exactly",
     {L"2", L"Round", kAt, L"1 0 0"},
     {L"1", L"Round", kAt, L"-1 0 0", L"0 0 1", L"10.0000001", L"10.0000001"},
     false},
    {"round meeting rectangular",
     {L"2", L"Round", kAt, L"1 0 0"},
     {L"1", L"Rectangular", kAt, L"-1 0 0"},
     false},
    {"half a unit apart", {L"2", L"Round", kAt, L"1 0 0"}, {L"1", L"Round", L"10.5 0 0", L"-1 0 0"}, false},
    {"both facing +X", {L"2", L"Round", kAt, L"1 0 0"}, {L"1", L"Round", kAt, L"1 0 0"}, false},
    {"tap kinds never close ends",
     {L"2", L"RoundTap", kAt, L"1 0 0"},
     {L"1", L"RoundTap", kAt, L"-1 0 0"},
     false},
};
} // namespace

TEST(ConnectorMatching, ConnectorClosesAnOpenEndOnlyWhenItsKindAllows)
{
    for (const AlignmentCase& c : kAlignmentCases)
    {
        GraphTestDrawing drawing;
        const AcDbObjectId first = drawing.Add({c.open});
        drawing.Add({c.meeting});
        Connection record;
        ASSERT_TRUE(drawing.Graph()->GetConnection(first, L"2", record)) << c.what;
        EXPECT_EQ(record.IsClosed(), c.closes) << c.what;
        EXPECT_EQ(drawing.Graph()->Count(), c.closes ? 1 : 2) << c.what;
    }
}

// Ends of parts of two unit systems meet by their true sizes, in a drawing of either unit system: a 10 in
// round end closes on a 254 mm one, a 20 x 10 in rectangular or flat-oval end on a 508 x 254 mm one; ends
// whose true sizes differ by a thousandth stay open.
TEST(ConnectorMatching, EndsOfTwoUnitSystemsMeetByTheirTrueSizes)
{
    const struct
    {
        const char* name;
        const wchar_t* type;
        double size1, size2;
        double meetingScale;
        bool closes;
    } kinds[] = {
        {"round", L"Round", 10, 10, 1.0, true},
        {"rectangular", L"Rectangular", 20, 10, 1.0, true},
        {"flat oval", L"FlatOval", 20, 10, 1.0, true},
        {"round a thousandth larger", L"Round", 10, 10, 1.001, false},
        {"rectangular a thousandth wider", L"Rectangular", 20, 10, 1.001, false},
    };
    const int systems[] = {TKVRDrawingSettings::kInches, TKVRDrawingSettings::kMillimetres};
    for (const int drawingUnits : systems)
        for (const int openUnits : systems)
            for (const int meetingUnits : systems)
                for (const auto& kind : kinds)
                {
                    GraphTestDrawing drawing;
                    DocData::GetDocData(drawing.Database())->GetDrawingSettings()->m_eUnitSystem =
                        TKVRDrawingSettings::UnitSystem(drawingUnits);
                    // An end at 10 in facing along out, its sizes written in the part's units.
                    const auto end = [&](const wchar_t* name, const wchar_t* out, int units, double scale)
                    {
                        const double k = PerInch(units);
                        const std::wstring at = GraphTestDrawing::Point(10 * k);
                        const std::wstring size1 = std::to_wstring(kind.size1 * k * scale);
                        const std::wstring size2 = std::to_wstring(kind.size2 * k * scale);
                        TKVREntity* part = GraphTestDrawing::NewPart(
                            {{name, kind.type, at.c_str(), out, L"0 0 1", size1.c_str(), size2.c_str()}});
                        part->m_eUnitSystem = units;
                        return part;
                    };
                    const AcDbObjectId first = drawing.Append(end(L"2", L"1 0 0", openUnits, 1.0));
                    drawing.Update(first);
                    drawing.Update(drawing.Append(end(L"1", L"-1 0 0", meetingUnits, kind.meetingScale)));
                    Connection record;
                    ASSERT_TRUE(drawing.Graph()->GetConnection(first, L"2", record));
                    EXPECT_EQ(record.IsClosed(), kind.closes)
                        << kind.name << ", drawing " << drawingUnits << ", open end " << openUnits
                        << ", meeting end " << meetingUnits;
                }
}

// A part being placed meets an open end whatever its up when the turn is allowed, only with a fitting up
// otherwise; a part already in the drawing and a part whose end is a tap never do.
TEST(ConnectorMatching, PartBeingPlacedFindsTheOpenEndItMeets)
{
    GraphTestDrawing drawing;
    EntitySystem* graph = drawing.Graph();
    const AcDbObjectId duct = drawing.AddDuct(0, 10);
    auto placed = [](const wchar_t* type, const wchar_t* up) {
        return GraphTestDrawing::NewPart({{L"1", type, L"10 0 0", L"-1 0 0", up}});
    };

    AcDbObjectId id;
    TKVREntity* skewed = placed(L"Rectangular", L"0 0.5 0.8660254037844386");
    EXPECT_EQ(graph->EntityIsAlignedWithAnOpenConnection(skewed, id, false), CString());
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(graph->EntityIsAlignedWithAnOpenConnection(skewed, id, true), CString(L"2"));
    EXPECT_EQ(id, duct);
    delete skewed;

    TKVREntity* square = placed(L"Rectangular", L"0 1 0");
    EXPECT_EQ(graph->EntityIsAlignedWithAnOpenConnection(square, id, false), CString(L"2"));
    delete square;

    TKVREntity* tap = placed(L"RectangularTap", L"0 0 1");
    EXPECT_EQ(graph->EntityIsAlignedWithAnOpenConnection(tap, id, true), CString());
    EXPECT_TRUE(id.isNull());
    delete tap;

    const AcDbObjectId resident = drawing.Append(placed(L"Rectangular", L"0 0 1"));
    AcDbObjectPointer<TKVREntity> part(resident, AcDb::kForWrite);
    EXPECT_EQ(graph->EntityIsAlignedWithAnOpenConnection(part.object(), id, false), CString());
}

// With turn set, a rectangular part whose up is 100 degrees from the open end's turns to the nearest
// quarter orientation: by 10 degrees about the open end's out vector.
TEST(ConnectorMatching, TurnSnapsARectangularPartToTheNearestQuarter)
{
    GraphTestDrawing drawing;
    drawing.AddDuct(0, 10);
    const double angle = 100.0 * AcGe::kPi / 180.0;
    // The up vector 100 degrees from +Z about +X (the open end's out vector).
    AcGeVector3d up = AcGeVector3d::kZAxis;
    up.rotateBy(-angle, AcGeVector3d::kXAxis);
    const std::wstring upText = GraphTestDrawing::Point(up.x, up.y, up.z);
    TKVREntity* part = GraphTestDrawing::NewPart({{L"1", L"Rectangular", kAt, L"-1 0 0", upText.c_str()}});
    ASSERT_EQ(part->transformBy(AcGeMatrix3d::kIdentity), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(drawing.Graph()->EntityIsAlignedWithAnOpenConnection(part, id, true), CString(L"2"));
    const double turned = part->Connectors()[0]->WcsUpVector().angleTo(AcGeVector3d::kZAxis);
    EXPECT_NEAR(turned, AcGe::kHalfPi, 1e-9);
    delete part;
}

namespace
{
struct FrameCase
{
    const char* what;
    Connector::ConnectorType type;
    AcGeVector3d up;
    bool noTurn;
    AcGeVector3d expectedUp;
};

const FrameCase kFrameCases[] = {
    {"rectangular horizontal up turns a quarter", Connector::kRectangular, AcGeVector3d::kYAxis, false,
     AcGeVector3d::kZAxis},
    {"no turn keeps the stored up", Connector::kRectangular, AcGeVector3d::kYAxis, true,
     AcGeVector3d::kYAxis},
    {"a downward up is flipped", Connector::kRectangular, -AcGeVector3d::kZAxis, true, AcGeVector3d::kZAxis},
    {"round up made vertical", Connector::kRound, AcGeVector3d::kYAxis, false, AcGeVector3d::kZAxis},
    {"flat oval keeps its up", Connector::kFlatOval, AcGeVector3d::kYAxis, false, AcGeVector3d::kYAxis},
};
} // namespace

TEST(ConnectorMatching, OpenEndFrameForTheMeetingConnector)
{
    GraphTestDrawing drawing;
    const AcDbObjectId part = drawing.AddDuct(0, 10);
    Connection record;
    EXPECT_TRUE(record.GetWcsXformForConnector2(L"", false).isEqualTo(AcGeMatrix3d::kIdentity));
    record.m_entityId1 = part;
    record.m_ptLocation1.set(4, 5, 6);
    record.m_vecOut1 = AcGeVector3d::kXAxis;
    for (const FrameCase& c : kFrameCases)
    {
        record.m_eType = c.type;
        record.m_vecUp1 = c.up;
        const AcGeMatrix3d frame = record.GetWcsXformForConnector2(L"", c.noTurn);
        AcGePoint3d origin;
        AcGeVector3d x, y, z;
        frame.getCoordSystem(origin, x, y, z);
        EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(4, 5, 6))) << c.what;
        EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis)) << c.what;
        EXPECT_TRUE(z.isEqualTo(c.expectedUp, AcGeTol())) << c.what;
    }
}

// World joint data: the sizes sorted, the frame through the part's placement, and for piping the part's
// piping connector name in all four joint texts.
TEST(ConnectorMatching, JointDataOfAPipingConnector)
{
    TKVREntity* part =
        GraphTestDrawing::NewPart({{L"1", L"Piping", L"1 0 0", L"0 1 0", L"0 0 1", L"2", L"4"}});
    part->AddParameter(L"Connector A", L"CA", L"Grooved", 0, L"", L"", false, false, false, false, L"");
    part->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5));
    double larger = 0.0;
    double smaller = 0.0;
    AcGePoint3d location;
    AcGeVector3d out;
    AcGeVector3d up;
    CString joints[4];
    EntitySystem::GetJointDataForConnector(part->Connectors()[0], larger, smaller, location, out, up,
                                           joints[0], joints[1], joints[2], joints[3]);
    EXPECT_EQ(larger, 4.0);
    EXPECT_EQ(smaller, 2.0);
    EXPECT_TRUE(location.isEqualTo(AcGePoint3d(1, 0, 5)));
    EXPECT_TRUE(out.isEqualTo(AcGeVector3d::kYAxis));
    for (const CString& joint : joints)
        EXPECT_EQ(joint, CString(L"Grooved"));

    EntitySystem::GetJointDataForConnector(nullptr, larger, smaller, location, out, up, joints[0], joints[1],
                                           joints[2], joints[3]);
    EXPECT_EQ(larger, 0.0);
    EXPECT_TRUE(joints[0].IsEmpty());
    EXPECT_TRUE(up.isEqualTo(AcGeVector3d::kZAxis));
    delete part;
}

// A vertical rectangular run: the open top end of B turns a quarter only when the run below it carries an
// odd number of quarter twists up to the first part without the connection flag.
TEST(ConnectorMatching, QuarterTurnFollowsTheTwistsOfAFlaggedRun)
{
    struct Case
    {
        const char* what;
        const wchar_t* lowerUp; // the up of A's ends; B's ends have up +Y
        bool lowerFlag;
        AcGeVector3d expectedUp;
    } cases[] = {
        {"one twist below, search ends at the unflagged part", L"1 0 0", false, -AcGeVector3d::kXAxis},
        {"no twist below", L"0 1 0", false, AcGeVector3d::kYAxis},
        {"the search runs off the open bottom end", L"1 0 0", true, AcGeVector3d::kYAxis},
    };
    for (const Case& c : cases)
    {
        GraphTestDrawing drawing;
        TKVREntity* lower =
            GraphTestDrawing::NewPart({{L"1", L"Rectangular", L"0 0 0", L"0 0 -1", c.lowerUp},
                                       {L"2", L"Rectangular", L"0 0 10", L"0 0 1", c.lowerUp}});
        lower->m_bProductFlag1 = c.lowerFlag;
        drawing.Update(drawing.Append(lower));
        TKVREntity* upper =
            GraphTestDrawing::NewPart({{L"1", L"Rectangular", L"0 0 10", L"0 0 -1", L"0 1 0"},
                                       {L"2", L"Rectangular", L"0 0 20", L"0 0 1", L"0 1 0"}});
        upper->m_bProductFlag1 = true;
        const AcDbObjectId b = drawing.Append(upper);
        drawing.Update(b);
        Connection top;
        ASSERT_TRUE(drawing.Graph()->GetConnection(b, L"2", top)) << c.what;
        ASSERT_FALSE(top.IsClosed()) << c.what;
        AcGePoint3d origin;
        AcGeVector3d x, y, z;
        top.GetWcsXformForConnector2(L"", false).getCoordSystem(origin, x, y, z);
        EXPECT_TRUE(z.isEqualTo(c.expectedUp, AcGeTol())) << c.what;
        top.GetWcsXformForConnector2(L"", true).getCoordSystem(origin, x, y, z);
        EXPECT_TRUE(z.isEqualTo(AcGeVector3d::kYAxis, AcGeTol())) << c.what << ": no turn";
    }
}
