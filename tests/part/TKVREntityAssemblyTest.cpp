// Couplings and part assemblies: choosing a duct coupling (kept when asked twice, dropped when none fits),
// flipping members, measuring the assembly, carrying it with the part (forward, or back for a jig flip),
// handing it to the product as drawing parts (also from the drawing's reactor), and the classification
// queries.
#include "connectivity/Connector.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "part/TKVREntity.h"
#include "support/ScriptedCallbackARX.h"

#include "PartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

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

// A round coupler 4.5 long: two collars of 2 and a bead of 0.5.
TKVREntity* NewCoupler()
{
    auto* coupler = new TKVREntity();
    coupler->m_strLibrary = L"Round";
    coupler->m_strPart = L"Coupler";
    Add(*coupler, L"Collar Length", L"2");
    Add(*coupler, L"Bead Length", L"0.5");
    Add(*coupler, L"Flow Direction", L"Forward");
    AddConnector(*coupler, L"1", L"0 0 0", L"-1 0 0");
    AddConnector(*coupler, L"2", L"4.5 0 0", L"1 0 0");
    return coupler;
}

// A round straight piece 40 long, "Full", of diameter 12.
TKVREntity* NewRound()
{
    auto* part = new TKVREntity();
    part->m_strLibrary = L"Round";
    part->m_strPart = L"Full";
    Add(*part, L"A", L"12");
    AddConnector(*part, L"1", L"0 0 0", L"-1 0 0");
    AddConnector(*part, L"2", L"40 0 0", L"1 0 0");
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
