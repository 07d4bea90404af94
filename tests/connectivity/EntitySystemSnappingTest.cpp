// Snapping a part onto an open end of the drawing's graph: the snap distance, which end wins, how the part is
// turned and moved (and then connected), piping ends joined by whichever end fits, inherited parameters and
// the part's own length, invisible parts, the guard of a grip snap, and a part aligned through its own
// coupling.
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "document/DocDataLoadHooks.h"
#include "formula/Parameter.h"
#include "part/Grip.h"
#include "part/PartTestSupport.h"
#include "part/TKVREntity.h"
#include "settings/PipingConnectorDetails.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

struct EntitySystemProbe
{
    static bool IsCandidateConnectionAllowed(EntitySystem& graph, TKVREntity* part, int connector, int grip,
                                             int record)
    {
        return graph.IsCandidateConnectionAllowed(part, connector, grip, record);
    }
    static bool IndexIsValid(const EntitySystem& graph) { return graph.m_index.IsValid(); }
};

namespace
{
struct End
{
    const wchar_t* name;
    const wchar_t* location;
    const wchar_t* out;
};

class SnappingTest : public PartDrawingFixture
{
protected:
    // A part of the library and name with ends of one type (size 10 x 10), placed at origin.
    static TKVREntity* NewPart(const wchar_t* library, const wchar_t* type, std::initializer_list<End> ends,
                               const AcGePoint3d& origin = AcGePoint3d::kOrigin)
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = library;
        part->m_strPart = L"Full";
        for (const End& end : ends)
        {
            auto* connector = new Connector();
            connector->m_strName = end.name;
            connector->m_strType = type;
            connector->m_strLocation = end.location;
            connector->m_strOutVector = end.out;
            connector->m_strSize1 = L"10";
            connector->m_strSize2 = L"10";
            part->AddConnector(connector);
        }
        part->SetRawXform(AcGeMatrix3d::translation(origin.asVector()), false);
        return part;
    }

    // Appends and closes: without the product the close joins the part to the graph.
    AcDbObjectId Append(AcDbEntity* entity) { return AppendToModelSpace(entity); }

    // A duct from -40 to 0 along X: its open end at the origin faces +X.
    AcDbObjectId AddDuct(const wchar_t* library = L"Round", const wchar_t* type = L"Round")
    {
        return Append(NewPart(library, type, {{L"1", L"-40 0 0", L"-1 0 0"}, {L"2", L"0 0 0", L"1 0 0"}}));
    }

    EntitySystem& Graph() { return *Data().GetEntitySystem(); }

    struct Snap
    {
        bool snapped = false;
        AcDbObjectId connected;
        int connector = -1;
        int record = -1;
    };

    Snap SnapAt(const AcDbObjectId& id, const AcGePoint3d& pick, bool inherit = false, bool move = true)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        Snap result;
        result.snapped = Graph().SnapEntityToOpenConnection(
            part.object(), pick, AcGeVector3d::kZAxis, inherit, false, result.connected, true,
            result.connector, result.record, move, nullptr, -1);
        return result;
    }

    AcGeMatrix3d Raw(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        return part->RawXform();
    }

    // Whether pipe ends may be joined is the working drawing's settings' answer, reached as the loaded
    // module reaches it (through the settings' load hooks, installed until the test ends): grooved ends join.
    void JoinGroovedPipeEnds()
    {
        DocDataLoadHooks::Install();
        m_hooksInstalled = true;
        TKVRDrawingSettings* settings = Data().GetDrawingSettings();
        ASSERT_NE(settings, nullptr);
        auto* grooved = new PipingConnectorDetails();
        grooved->m_strName = L"Grooved";
        grooved->m_saCompatibleIds.Add(L"Grooved");
        settings->m_pipingConnectors.append(grooved);
    }

    void TearDown() override
    {
        if (m_hooksInstalled)
            DocDataLoadHooks::Remove();
        PartDrawingFixture::TearDown();
    }

    bool m_hooksInstalled = false;
};
} // namespace

// A part dropped beyond the snap distance (in the view) of every open end stays, and loses its coupling.
TEST_F(SnappingTest, BeyondTheSnapDistanceNothingMoves)
{
    AddDuct();
    const AcDbObjectId id = Append(NewPart(L"Round", L"Round", {{L"1", L"0 0 0", L"-1 0 0"}}, {50, 0, 0}));
    {
        ScriptedCallbackARX product;
        product.m_strDuctCouplingName = L"Coupler";
        product.m_makeCouplingParts = [](AcArray<TKVREntity*>& parts)
        {
            parts.append(
                NewPart(L"Round", L"Round", {{L"1", L"0 0 0", L"-1 0 0"}, {L"2", L"4 0 0", L"1 0 0"}}));
            return true;
        };
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        part->AddParameter(L"A", L"A", L"10", Parameter::kLength, L"", L"", false, false, false, false, L"");
        ASSERT_TRUE(part->CreateDuctCoupling(L"Round", L"Full", L"Beaded"));
    }
    // 13 from the open end, seen from above (height does not count).
    const Snap snap = SnapAt(id, AcGePoint3d(13, 0, -200));
    EXPECT_FALSE(snap.snapped);
    EXPECT_TRUE(snap.connected.isNull());
    EXPECT_EQ(snap.record, -1);
    EXPECT_TRUE(Raw(id).isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(50, 0, 0))));
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    EXPECT_FALSE(part->HasPartAssembly());
}

// Among the open ends near the pick point the one nearest the part's connector wins; an end farther from the
// pick than the best so far is not considered, however near the connector it lies.
TEST_F(SnappingTest, TheEndNearestTheConnectorWins)
{
    const struct
    {
        const char* name;
        AcGePoint3d first, second; // the two open ends, in this order in the graph
        int winner;
    } cases[] = {
        {"nearer the connector", {0, 5, 0}, {4, 0, 0}, 1},
        {"farther from the pick", {4, 0, 0}, {8, 3, 0}, 0},
    };
    for (const auto& c : cases)
    {
        Graph().RemoveAll();
        const auto cap = [&](const AcGePoint3d& at) {
            return Append(NewPart(L"Rectangular", L"Rectangular", {{L"1", L"0 0 0", L"1 0 0"}}, at));
        };
        const AcDbObjectId caps[2] = {cap(c.first), cap(c.second)};
        // The part's connector lies at (10, 0); the pick is at the origin.
        const AcDbObjectId id =
            Append(NewPart(L"Rectangular", L"Rectangular", {{L"1", L"0 0 0", L"-1 0 0"}}, {10, 0, 0}));
        const Snap snap = SnapAt(id, AcGePoint3d::kOrigin, false, false);
        EXPECT_TRUE(snap.snapped) << c.name;
        EXPECT_EQ(snap.connected, caps[c.winner]) << c.name;
        EXPECT_TRUE(Raw(id).isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0))))
            << c.name << ": moved";
    }
}

// The open end near the pick answers the connector of the other part that lies there, its index and that
// part's flow direction; beyond the snap distance, for a part without connectors or for no part, nothing.
TEST_F(SnappingTest, TheConnectorAtTheOpenEndNearThePick)
{
    TKVREntity* duct =
        NewPart(L"Round", L"Round", {{L"1", L"-40 0 0", L"-1 0 0"}, {L"2", L"0 0 0", L"1 0 0"}}, {0, 3, 0});
    duct->AddParameter(L"Flow Direction", L"FD", L"Forward", Parameter::kUntypedText, L"", L"", false, false,
                       false, false, L"");
    Append(duct);
    const AcDbObjectId id = Append(NewPart(L"Round", L"Round", {{L"1", L"0 0 0", L"-1 0 0"}}, {50, 0, 0}));
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    int index = -1;
    CString flow = L"?";
    const Connector* found = Graph().GetConnectorNearSnapPoint(part.object(), AcGePoint3d(4, 0, 30),
                                                               AcGeVector3d::kZAxis, true, index, flow);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_strName, L"2");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(flow, L"Forward");
    EXPECT_EQ(
        Graph().GetConnectorNearSnapPoint(part.object(), AcGePoint3d(4, 0, 30), AcGeVector3d::kZAxis, false),
        found);

    // 13 from the open end in the view: beyond the snap distance; the outputs start over.
    EXPECT_EQ(Graph().GetConnectorNearSnapPoint(part.object(), AcGePoint3d(13, 3, 0), AcGeVector3d::kZAxis,
                                                true, index, flow),
              nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(flow.IsEmpty());
    PartPtr bare(new TKVREntity());
    EXPECT_EQ(Graph().GetConnectorNearSnapPoint(bare.get(), AcGePoint3d(0, 3, 0), AcGeVector3d::kZAxis, true),
              nullptr);
    EXPECT_EQ(Graph().GetConnectorNearSnapPoint(nullptr, AcGePoint3d(0, 3, 0), AcGeVector3d::kZAxis, true),
              nullptr);
}

// A round part is turned freely to face the open end and moved onto it; one already facing it (its out vector
// exactly opposite) turns a half turn about the vertical and back. Closed, the part is connected in the
// graph.
TEST_F(SnappingTest, ARoundPartIsTurnedToFaceTheEndAndConnected)
{
    const AcDbObjectId duct = AddDuct();
    for (const double turn : {0.0, M_PI / 2})
    {
        TKVREntity* made =
            NewPart(L"Round", L"Round", {{L"1", L"0 0 0", L"-1 0 0"}, {L"2", L"20 0 0", L"1 0 0"}});
        made->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(50, 20, 0)) *
                              AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis),
                          false);
        const AcDbObjectId id = Append(made);
        const Snap snap = SnapAt(id, AcGePoint3d(3, 1, 0));
        EXPECT_TRUE(snap.snapped);
        EXPECT_EQ(snap.connected, duct);
        EXPECT_EQ(snap.connector, 0);
        EXPECT_TRUE(Raw(id).isEqualTo(AcGeMatrix3d::kIdentity)) << turn;
        AcArray<Connection> closed;
        Graph().GetClosedConnectionsFor(id, closed);
        ASSERT_EQ(closed.length(), 1) << turn;
        EXPECT_TRUE(closed[0].m_entityId1 == duct || closed[0].m_entityId2 == duct);
        AcDbObjectPointer<TKVREntity> gone(id, AcDb::kForWrite);
        gone->erase();
    }
}

// A pipe whose first end cannot be joined to the open end but whose second can is snapped by its second end
// and marked to be flipped by the placement jig.
TEST_F(SnappingTest, APipeSnapsByTheEndThatFits)
{
    JoinGroovedPipeEnds();
    const auto pipe = [](const wchar_t* first, const wchar_t* second, const AcGePoint3d& at)
    {
        TKVREntity* part =
            NewPart(L"Piping", L"Piping", {{L"1", L"0 0 0", L"-1 0 0"}, {L"2", L"20 0 0", L"1 0 0"}}, at);
        part->m_strLogicalLibrary = L"Piping";
        part->AddParameter(L"Connector A", L"CA", first, 0, L"", L"", false, false, false, false, L"");
        part->AddParameter(L"Connector C", L"CC", second, 0, L"", L"", false, false, false, false, L"");
        return part;
    };
    Append(pipe(L"Grooved", L"Grooved", {-20, 0, 0}));
    const AcDbObjectId id = Append(pipe(L"Threaded", L"Grooved", {30, 0, 0}));
    const Snap snap = SnapAt(id, AcGePoint3d(2, 0, 0), false, false);
    EXPECT_TRUE(snap.snapped);
    EXPECT_EQ(snap.connector, 1);
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    EXPECT_TRUE(part->m_bWillJigFlipEntity);
}

// A pipe of either unit system snaps to the open end of a pipe of either unit system, in a drawing of either,
// when their true sizes (10 in, 254 mm) agree; a size that truly differs finds no end.
TEST_F(SnappingTest, APipeOfTheOtherUnitSystemSnapsByTheTrueSize)
{
    JoinGroovedPipeEnds();
    TKVRDrawingSettings* settings = Data().GetDrawingSettings();
    const int systems[] = {TKVRDrawingSettings::kInches, TKVRDrawingSettings::kMillimetres};
    // A grooved pipe 20 in long of the size (in) from x (in), written in the units.
    const auto pipe = [](int units, double size, double x)
    {
        const double k = PerInch(units);
        const std::wstring far = std::to_wstring(20 * k) + L" 0 0";
        TKVREntity* part =
            NewPart(L"Piping", L"Piping", {{L"1", L"0 0 0", L"-1 0 0"}, {L"2", far.c_str(), L"1 0 0"}},
                    AcGePoint3d(x * k, 0, 0));
        part->m_eUnitSystem = units;
        part->m_strLogicalLibrary = L"Piping";
        for (Connector* connector : part->Connectors())
            connector->m_strSize1 = connector->m_strSize2 = std::to_wstring(size * k).c_str();
        part->AddParameter(L"Connector A", L"CA", L"Grooved", 0, L"", L"", false, false, false, false, L"");
        part->AddParameter(L"Connector C", L"CC", L"Grooved", 0, L"", L"", false, false, false, false, L"");
        return part;
    };
    for (const int drawingUnits : systems)
        for (const int openUnits : systems)
            for (const int snappedUnits : systems)
                for (const double size : {10.0, 10.01})
                {
                    settings->m_eUnitSystem = TKVRDrawingSettings::UnitSystem(drawingUnits);
                    Graph().RemoveAll();
                    const AcDbObjectId open = Append(pipe(openUnits, 10.0, -20));
                    const AcDbObjectId id = Append(pipe(snappedUnits, size, 30));
                    // Within the snap distance (12 drawing units) of the open end.
                    const Snap snap = SnapAt(id, AcGePoint3d(2, 0, 0), false, false);
                    const bool fits = size == 10.0;
                    EXPECT_EQ(snap.snapped, fits) << "drawing " << drawingUnits << ", open end " << openUnits
                                                  << ", snapped " << snappedUnits << ", size " << size;
                    EXPECT_EQ(snap.connected, fits ? open : AcDbObjectId::kNull);
                }
}

// A grip snap of a part already in the graph reads its origin end's record without making the open-end
// index stale: a drag's next snap searches the index as it stands.
TEST_F(SnappingTest, AGripSnapOfAPartInTheGraphKeepsTheIndex)
{
    AddDuct();
    TKVREntity* made =
        NewPart(L"Round", L"Round", {{L"1", L"0 0 0", L"-1 0 0"}, {L"2", L"20 0 0", L"1 0 0"}}, {5, 0, 0});
    made->AddGrip(new Grip());
    const AcDbObjectId id = Append(made);
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    for (int grip : {-1, 0})
    {
        AcDbObjectId connected;
        int connector = -1;
        int record = -1;
        EXPECT_TRUE(Graph().SnapEntityToOpenConnection(part.object(), AcGePoint3d(1, 0, 0),
                                                       AcGeVector3d::kZAxis, false, false, connected, true,
                                                       connector, record, false, nullptr, grip));
        EXPECT_GE(record, 0);
        EXPECT_TRUE(EntitySystemProbe::IndexIsValid(Graph())) << "grip " << grip;
    }
}

// The product takes over the other part's parameters; the part keeps its own length unless its length asks
// to be taken over. A refusal puts the part back where it was.
TEST_F(SnappingTest, InheritedParametersKeepTheOwnLengthUnlessAsked)
{
    const AcDbObjectId duct = AddDuct();
    {
        AcDbObjectPointer<TKVREntity> other(duct, AcDb::kForWrite);
        other->AddParameter(L"Length", L"L", L"99", Parameter::kLength, L"", L"", false, false, false, false,
                            L"");
    }
    ScriptedCallbackARX product;
    product.m_inheritParameters = [](TKVREntity* source, TKVREntity* target)
    {
        target->GetParameterNamed(L"Length")->SetValue(source->GetParameterNamed(L"Length")->ValueAsDouble(),
                                                       true);
        return true;
    };
    for (const bool takeOver : {false, true})
    {
        TKVREntity* made = NewPart(L"Round", L"Round", {{L"1", L"0 0 0", L"-1 0 0"}}, {5, 0, 0});
        made->AddParameter(L"Length", L"L", L"30", Parameter::kLength, L"", L"", takeOver, false, false,
                           false, L"");
        const AcDbObjectId id = Append(made);
        EXPECT_TRUE(SnapAt(id, AcGePoint3d(5, 0, 0), true).snapped);
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        EXPECT_EQ(part->GetParameterNamed(L"Length")->ValueAsDouble(), takeOver ? 99.0 : 30.0);
    }
    product.m_inheritParameters = nullptr;
    product.m_bInheritParameters = false;
    const AcDbObjectId refused =
        Append(NewPart(L"Round", L"Round", {{L"1", L"0 0 0", L"-1 0 0"}}, {5, 0, 0}));
    EXPECT_FALSE(SnapAt(refused, AcGePoint3d(5, 0, 0), true).snapped);
    EXPECT_TRUE(Raw(refused).isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))));
}

// An open end of an invisible part is never snapped to.
TEST_F(SnappingTest, InvisiblePartsAreNotSnappedTo)
{
    const AcDbObjectId duct = AddDuct();
    {
        AcDbObjectPointer<TKVREntity> other(duct, AcDb::kForWrite);
        other->setVisibility(AcDb::kInvisible);
    }
    const AcDbObjectId id = Append(NewPart(L"Round", L"Round", {{L"1", L"0 0 0", L"-1 0 0"}}, {5, 0, 0}));
    const Snap snap = SnapAt(id, AcGePoint3d(1, 0, 0));
    EXPECT_FALSE(snap.snapped);
    EXPECT_TRUE(snap.connected.isNull());
    EXPECT_TRUE(Raw(id).isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))));
}

// The guard of a grip snap: the connector and grip must exist, the record must be one of the list (an index
// outside it is refused, never read), its type the connector's (any type for an air terminal).
TEST_F(SnappingTest, TheGripSnapGuard)
{
    AddDuct(L"Rectangular", L"Rectangular");
    TKVREntity* made = NewPart(L"Round", L"Round", {{L"1", L"0 0 0", L"-1 0 0"}}, {5, 0, 0});
    made->AddGrip(new Grip());
    const AcDbObjectId id = Append(made);
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
    const int count = Graph().Count();
    ASSERT_GT(count, 0);
    const struct
    {
        const char* name;
        int connector, grip, record;
        bool allowed;
    } cases[] = {
        {"no such connector", 1, 0, 0, false},
        {"no such grip", 0, 1, 0, false},
        {"record before the list", 0, -1, -1, false},
        {"record after the list", 0, -1, count, false},
        {"other type", 0, -1, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntitySystemProbe::IsCandidateConnectionAllowed(Graph(), part.object(), c.connector, c.grip,
                                                                  c.record),
                  c.allowed)
            << c.name;
    part->m_strLibrary = L"Titus Air Terminals";
    EXPECT_TRUE(EntitySystemProbe::IsCandidateConnectionAllowed(Graph(), part.object(), 0, -1, 0));
    EXPECT_TRUE(EntitySystemProbe::IsCandidateConnectionAllowed(Graph(), part.object(), 0, 0, 0));
}

// A part being placed with its coupling is aligned when its end sits on its own coupling's end: the name of
// that end is told and no part is named.
TEST_F(SnappingTest, APartIsAlignedWithItsOwnCoupling)
{
    ScriptedCallbackARX product;
    product.m_strDuctCouplingName = L"Coupler";
    product.m_makeCouplingParts = [](AcArray<TKVREntity*>& parts)
    {
        parts.append(NewPart(L"Round", L"Round", {{L"1", L"0 0 0", L"-1 0 0"}, {L"2", L"4 0 0", L"1 0 0"}}));
        return true;
    };
    PartPtr part(NewPart(L"Round", L"Round", {{L"1", L"0 0 0", L"-1 0 0"}}));
    part->AddParameter(L"A", L"A", L"10", Parameter::kLength, L"", L"", false, false, false, false, L"");
    AcDbObjectId id;
    EXPECT_EQ(Graph().EntityIsAlignedWithAnOpenConnection(part.get(), id, false), L"");
    ASSERT_TRUE(part->CreateDuctCoupling(L"Round", L"Full", L"Beaded"));
    EXPECT_EQ(Graph().EntityIsAlignedWithAnOpenConnection(part.get(), id, false), L"1");
    EXPECT_TRUE(id.isNull());
    part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(4, 0, 0)), false);
    EXPECT_EQ(Graph().EntityIsAlignedWithAnOpenConnection(part.get(), id, false), L"2");
}
