// Couplings and part assemblies: choosing a duct coupling (kept when asked twice, dropped when none fits),
// flipping members, measuring the assembly, carrying it with the part (forward, or back for a jig flip),
// handing it to the product as drawing parts (also from the drawing's reactor), and the classification
// queries.
#include "connectivity/Connector.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "part/TKVREntity.h"
#include "settings/TKVRDrawingSettings.h"
#include "support/ScriptedCallbackARX.h"

#include "PartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{
void Add(TKVREntity& part, const wchar_t* name, const wchar_t* value)
{
    ASSERT_TRUE(part.AddParameter(name, L"", value, 0, L"", L"", false, false, false, false, L""));
}

void AddConnector(TKVREntity& part, const wchar_t* name, const wchar_t* location, const wchar_t* out)
{
    auto* connector = new Connector();
    connector->m_strName = name;
    connector->m_strType = L"Round";
    connector->m_strLocation = location;
    connector->m_strOutVector = out;
    part.AddConnector(connector);
}

std::wstring Number(double value)
{
    return std::to_wstring(value);
}

// A round coupler 4.5 in long: two collars of 2 and a bead of 0.5, its lengths written k times larger in
// the given unit system (k = 25.4 for a metric coupler).
TKVREntity* NewCoupler(double k = 1.0, int units = 0)
{
    auto* coupler = new TKVREntity();
    coupler->m_eUnitSystem = units;
    coupler->m_strLibrary = L"Round";
    coupler->m_strPart = L"Coupler";
    Add(*coupler, L"Collar Length", Number(2 * k).c_str());
    Add(*coupler, L"Bead Length", Number(0.5 * k).c_str());
    Add(*coupler, L"Flow Direction", L"Forward");
    AddConnector(*coupler, L"1", L"0 0 0", L"-1 0 0");
    AddConnector(*coupler, L"2", (Number(4.5 * k) + L" 0 0").c_str(), L"1 0 0");
    return coupler;
}

// A round straight piece 40 in long, "Full", of diameter 12 in (lengths k times larger, as above).
TKVREntity* NewRound(double k = 1.0, int units = 0)
{
    auto* part = new TKVREntity();
    part->m_eUnitSystem = units;
    part->m_strLibrary = L"Round";
    part->m_strPart = L"Full";
    Add(*part, L"A", Number(12 * k).c_str());
    AddConnector(*part, L"1", L"0 0 0", L"-1 0 0");
    AddConnector(*part, L"2", (Number(40 * k) + L" 0 0").c_str(), L"1 0 0");
    return part;
}

class PartAssemblyTest : public PartDrawingFixture
{
protected:
    void SetUp() override
    {
        PartDrawingFixture::SetUp();
        m_product.m_strDuctCouplingName = L"Coupler";
        m_product.m_makeCouplingParts = [](AcArray<TKVREntity*>& parts)
        {
            parts.append(NewCoupler());
            return true;
        };
    }

    ScriptedCallbackARX m_product;
};
} // namespace

// The product names the coupling; asked again for the same one, the members are kept (only the name is asked
// again). A round piece without a size gets no coupling and loses the one it had.
TEST_F(PartAssemblyTest, DuctCouplingIsKeptWhenAskedTwiceAndDroppedWhenNoneFits)
{
    PartPtr part(NewRound());
    EXPECT_TRUE(part->CreateDuctCoupling(L"Round", L"Full", L"Beaded"));
    ASSERT_EQ(part->PartAssemblyCount(), 1);
    const TKVREntity* member = part->GetPartAssemblyAtIndex(0);
    EXPECT_TRUE(part->CreateDuctCoupling(L"Round", L"Cut", L"Beaded"));
    EXPECT_EQ(part->GetPartAssemblyAtIndex(0), member);
    EXPECT_EQ(m_product.Calls("GetDuctCouplingName"), 2);
    EXPECT_EQ(m_product.Calls("CreateDuctCouplingParts"), 1);
    EXPECT_EQ(part->GetPartAssemblyAtIndex(-1), nullptr);
    EXPECT_EQ(part->GetPartAssemblyAtIndex(1), nullptr);

    // Another shape, another kind, or no size: no coupling.
    EXPECT_FALSE(part->CreateDuctCoupling(L"Flat Oval", L"Full", L"Beaded"));
    EXPECT_FALSE(part->HasPartAssembly());
    EXPECT_TRUE(part->CreateDuctCoupling(L"Round", L"Full", L"Beaded"));
    part->GetParameterNamed(L"A")->m_sValue = L"0";
    EXPECT_FALSE(part->CreateDuctCoupling(L"Round", L"Full", L"Beaded"));
    EXPECT_FALSE(part->HasPartAssembly());
}

// Flipping a member turns its flow and marks it: twice gives the flow back and the mark stays.
TEST_F(PartAssemblyTest, FlippingAMemberTwice)
{
    PartPtr member(NewCoupler());
    member->FlipPartAssemblyEntity();
    EXPECT_EQ(member->GetParameterNamed(L"Flow Direction")->m_sValue, L"Reverse");
    member->FlipPartAssemblyEntity();
    EXPECT_EQ(member->GetParameterNamed(L"Flow Direction")->m_sValue, L"Forward");
    EXPECT_TRUE(member->IsPartAssemblyEntityFlipped());
}

// A round coupler measures two collars and its bead; a piping coupling its socket-to-socket length; the
// members are copied out with their flip marks.
TEST_F(PartAssemblyTest, AssemblyLengths)
{
    PartPtr part(NewRound());
    EXPECT_EQ(part->PartAssemblyLength(), 0.0);
    ASSERT_TRUE(part->CreateDuctCoupling(L"Round", L"Full", L"Beaded"));
    EXPECT_DOUBLE_EQ(part->PartAssemblyLength(), 4.5);
    EXPECT_DOUBLE_EQ(part->PartAssemblyConnectorLength(), 4.5);

    m_product.m_strDuctCouplingName = L"Socket";
    m_product.m_makeCouplingParts = [](AcArray<TKVREntity*>& parts)
    {
        TKVREntity* socket = NewCoupler();
        socket->m_strPart = L"Socket";
        socket->m_strLibrary = L"Pipe Fittings";
        socket->m_strLogicalLibrary = L"Piping";
        Add(*socket, L"Socket Depth 1", L"1");
        Add(*socket, L"Socket Depth 2", L"1.5");
        socket->SetIsPartAssemblyEntityFlipped(true);
        parts.append(socket);
        return true;
    };
    ASSERT_TRUE(part->CreateDuctCoupling(L"Round", L"Full", L"Socket"));
    EXPECT_DOUBLE_EQ(part->PartAssemblyLength(), 2.0);
    AcArray<TKVREntity*> copies;
    part->FillTransientPartAssembly(copies);
    ASSERT_EQ(copies.length(), 1);
    EXPECT_TRUE(copies[0]->PartDataMatches(part->GetPartAssemblyAtIndex(0)));
    EXPECT_TRUE(copies[0]->IsPartAssemblyEntityFlipped());
    delete copies[0];
}

// Placing a part carries its coupling to the placement and moves the part on by the coupling's length; while
// the jig is about to flip the part it moves back instead.
TEST_F(PartAssemblyTest, PlacingCarriesTheCouplingAndMovesThePartOn)
{
    for (const bool flip : {false, true})
    {
        PartPtr part(NewRound());
        ASSERT_TRUE(part->CreateDuctCoupling(L"Round", L"Full", L"Beaded"));
        part->SetWillJigFlipEntity(flip);
        part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)), true);
        const double expected = flip ? 95.5 : 104.5;
        EXPECT_TRUE(part->WcsLocation().isEqualTo(AcGePoint3d(expected, 0, 0))) << flip;
        // Unflipped, the coupling starts at the placement.
        const AcGePoint3d start = part->GetPartAssemblyAtIndex(0)->WcsLocation();
        EXPECT_TRUE(flip || start.isEqualTo(AcGePoint3d(100, 0, 0)));
    }
    // Without moveAssembly the members stay where they are.
    PartPtr part(NewRound());
    ASSERT_TRUE(part->CreateDuctCoupling(L"Round", L"Full", L"Beaded"));
    part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)), false);
    EXPECT_TRUE(part->WcsLocation().isEqualTo(AcGePoint3d(100, 0, 0)));
    EXPECT_TRUE(part->GetPartAssemblyAtIndex(0)->WcsLocation().isEqualTo(AcGePoint3d::kOrigin));
}

// In every pairing of unit systems a part placed anywhere in the drawing, turned about Z through any point,
// takes its coupling onto its placement and moves on by the coupling's true length (4.5 in), back when the
// jig is about to flip it, where the coupling's end lies on the part's far end.
TEST_F(PartAssemblyTest, PlacementCarriesTheCouplingInEveryUnitPairing)
{
    const double turns[] = {0.0, M_PI / 6.0, 3.0 * M_PI / 4.0, 3.0 * M_PI / 2.0};
    const AcGePoint3d pivots[] = {AcGePoint3d::kOrigin, AcGePoint3d(-30, 70, 0)};
    for (const UnitPairing& pairing : kUnitPairings)
    {
        Data().GetDrawingSettings()->m_eUnitSystem = pairing.drawingUnits;
        const double k = PerInch(pairing.partUnits);
        const double d = PerInch(pairing.drawingUnits);
        const AcGeTol tolerance = [d]
        {
            AcGeTol t;
            t.setEqualPoint(1e-7 * d);
            t.setEqualVector(1e-9);
            return t;
        }();
        m_product.m_makeCouplingParts = [&](AcArray<TKVREntity*>& parts)
        {
            parts.append(NewCoupler(k, pairing.partUnits));
            return true;
        };
        for (const double turn : turns)
            for (const AcGePoint3d& pivot : pivots)
                for (const bool flip : {false, true})
                {
                    // Placed at (100, 20, 5) in, then turned about Z through the pivot (inches).
                    const AcGeMatrix3d world = AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis, pivot * d) *
                                               AcGeMatrix3d::translation(AcGeVector3d(100, 20, 5) * d);
                    PartPtr part(NewRound(k, pairing.partUnits));
                    ASSERT_TRUE(part->CreateDuctCoupling(L"Round", L"Full", L"Beaded"));
                    part->SetWillJigFlipEntity(flip);
                    part->SetRawXform(
                        TKVRDrawingSettings::ConvertFromDrawingToObject(
                            pairing.drawingUnits, TKVRDrawingSettings::UnitSystem(pairing.partUnits), world),
                        true);
                    const AcGePoint3d at = world * AcGePoint3d::kOrigin;
                    const AcGeVector3d heading =
                        AcGeVector3d(AcGeVector3d::kXAxis).rotateBy(turn, AcGeVector3d::kZAxis);
                    const std::string where = std::string(pairing.name) + ", turn " + std::to_string(turn) +
                                              ", pivot " + std::to_string(pivot.x) +
                                              (flip ? ", flipped" : "");
                    EXPECT_TRUE(
                        part->WcsLocation().isEqualTo(at + heading * ((flip ? -4.5 : 4.5) * d), tolerance))
                        << where;
                    const TKVREntity* coupler = part->GetPartAssemblyAtIndex(0);
                    if (!flip)
                    {
                        const Connector* start = coupler->Connectors()[0];
                        EXPECT_TRUE(start->WcsLocation(false).isEqualTo(at, tolerance)) << where;
                        EXPECT_TRUE(start->WcsOutVector().isEqualTo(-heading, tolerance)) << where;
                        continue;
                    }
                    const Connector* end = coupler->Connectors()[1];
                    const Connector* farEnd = part->Connectors()[1];
                    EXPECT_TRUE(end->WcsLocation(true).isEqualTo(farEnd->WcsLocation(true), tolerance))
                        << where;
                    EXPECT_TRUE(end->WcsOutVector().isEqualTo(-farEnd->WcsOutVector(), tolerance)) << where;
                }
    }
}

// The assembly's length is a drawing length in every branch: the round coupler's collars and bead, the pipe
// coupling's and the flanges' socket depths are taken from the members' units (socket depths of 1 and 1.5 in
// leave 2 in of a 4.5 in coupling).
TEST_F(PartAssemblyTest, AssemblyLengthIsADrawingLengthInEveryUnitPairing)
{
    const auto asPiping = [](TKVREntity* member, const wchar_t* partName, const wchar_t* depth1,
                             const wchar_t* depth2, double k)
    {
        member->m_strPart = partName;
        member->m_strLibrary = L"Pipe Fittings";
        member->m_strLogicalLibrary = L"Piping";
        member->m_strLogicalPart = partName;
        Add(*member, depth1, Number(1.0 * k).c_str());
        if (depth2 != nullptr)
            Add(*member, depth2, Number(1.5 * k).c_str());
        return member;
    };
    for (const UnitPairing& pairing : kUnitPairings)
    {
        Data().GetDrawingSettings()->m_eUnitSystem = pairing.drawingUnits;
        const double k = PerInch(pairing.partUnits);
        const double d = PerInch(pairing.drawingUnits);
        const struct
        {
            const char* name;
            std::function<void(AcArray<TKVREntity*>&)> members;
            double inches;
        } cases[] = {
            {"round coupler", [&](AcArray<TKVREntity*>& m) { m.append(NewCoupler(k, pairing.partUnits)); },
             4.5},
            {"pipe socket",
             [&](AcArray<TKVREntity*>& m) {
                 m.append(asPiping(NewCoupler(k, pairing.partUnits), L"Socket", L"Socket Depth 1",
                                   L"Socket Depth 2", k));
             },
             2.0},
            {"flanges",
             [&](AcArray<TKVREntity*>& m)
             {
                 m.append(asPiping(NewCoupler(k, pairing.partUnits), L"Flange", L"Socket Depth", nullptr, k));
                 TKVREntity* last = NewCoupler(k, pairing.partUnits);
                 asPiping(last, L"Flange", L"Other", nullptr, k);
                 Add(*last, L"Socket Depth", Number(1.5 * k).c_str());
                 m.append(last);
             },
             2.0},
        };
        for (const auto& c : cases)
        {
            m_product.m_strDuctCouplingName = c.name;
            m_product.m_makeCouplingParts = [&](AcArray<TKVREntity*>& parts)
            {
                c.members(parts);
                return true;
            };
            PartPtr part(NewRound(k, pairing.partUnits));
            ASSERT_TRUE(part->CreateDuctCoupling(L"Round", L"Full", L"Beaded"));
            EXPECT_NEAR(part->PartAssemblyLength(), c.inches * d, 1e-9 * d) << pairing.name << ", " << c.name;
        }
    }
}

// The product takes the members it adds to the drawing; those it declines are deleted; without the product
// the assembly is dropped. A part appended to the drawing with an assembly hands it over.
TEST_F(PartAssemblyTest, MembersAreHandedToTheProduct)
{
    PartPtr part(NewRound());
    ASSERT_TRUE(part->CreateDuctCoupling(L"Round", L"Full", L"Beaded"));
    part->AddPartAssemblyToModelSpace(); // declined: deleted
    EXPECT_FALSE(part->HasPartAssembly());
    EXPECT_EQ(m_product.m_saAddedLibraries.GetSize(), 1);
    EXPECT_EQ(m_product.m_saAddedLibraries[0], L"Round");

    m_product.m_addPart = [this](AcDbEntity* entity)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        return id;
    };
    TKVREntity* placed = NewRound();
    ASSERT_TRUE(placed->CreateDuctCoupling(L"Round", L"Full", L"Beaded"));
    AcDbObjectId placedId;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(space->appendAcDbEntity(placedId, placed), Acad::eOk);
    }
    placed->close();
    EXPECT_EQ(m_product.Calls("AddPartToModelSpace"), 2);
    AcDbObjectPointer<TKVREntity> reopened(placedId, AcDb::kForRead);
    EXPECT_FALSE(reopened->HasPartAssembly());
    AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForRead);
    EXPECT_EQ(space->entityIds().size(), 2u);

    // Without the product nobody takes them: they are dropped.
    PartPtr alone(NewRound());
    ASSERT_TRUE(alone->CreateDuctCoupling(L"Round", L"Full", L"Beaded"));
    TKVREntity::SetCallbackARX(nullptr);
    alone->AddPartAssemblyToModelSpace();
    TKVREntity::SetCallbackARX(&m_product);
    EXPECT_FALSE(alone->HasPartAssembly());
    EXPECT_EQ(m_product.Calls("AddPartToModelSpace"), 2);
}

// The queries that sort parts: a tap by its first connector, flipped by its heading between the drawing's
// flip angles (3/4 and 7/4 of a half turn), a uniform straight piece, an air terminal by its library.
TEST_F(PartAssemblyTest, ClassificationQueries)
{
    PartPtr part(NewRound());
    EXPECT_FALSE(part->IsTap());
    EXPECT_TRUE(part->IsUniformAndStraight());
    EXPECT_FALSE(part->IsFromAirTerminalLibrary());
    EXPECT_FALSE(part->IsFlipped());
    part->SetRawXform(AcGeMatrix3d::rotation(M_PI, AcGeVector3d::kZAxis), false);
    EXPECT_TRUE(part->IsFlipped());
    part->SetRawXform(AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis), false);
    EXPECT_FALSE(part->IsFlipped());
    part->SetRawXform(AcGeMatrix3d::rotation(7 * M_PI / 4, AcGeVector3d::kZAxis), false);
    EXPECT_TRUE(part->IsFlipped());

    part->Connectors()[1]->m_strSize1 = L"[A]";
    EXPECT_FALSE(part->IsUniformAndStraight());
    part->m_strLibrary = L"Titus Air Terminals";
    EXPECT_TRUE(part->IsFromAirTerminalLibrary());
    part->Connectors()[0]->m_strType = L"PipingTap";
    EXPECT_TRUE(part->IsTap());
}
