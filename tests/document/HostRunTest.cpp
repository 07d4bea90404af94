// A scripted run of the stand-in host: two drawings open at once, parts edited in each, one saved, a save
// aborted, one closed and opened again. Each drawing keeps its own settings, connection graph and item
// numbers; nothing of one shows in the other.
#include "DocDataSupport.h"

#include "HostSession.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "formula/Parameter.h"
#include "document/EventReactor.h"

#include <filesystem>
#include <sstream>

namespace
{
class HostRunTest : public DocDataTestBase
{
protected:
    void SetUp() override
    {
        DocDataTestBase::SetUp();
        m_folder = std::filesystem::temp_directory_path() /
                   ("docdata-run-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        DocDataTestBase::TearDown();
    }

    // A drawing file whose settings object's first text is text1.
    std::filesystem::path MakeDrawing(const char* name, const wchar_t* text1)
    {
        const std::filesystem::path path = m_folder / name;
        AcDbDatabase database;
        AddSettingsObject(&database, text1);
        EXPECT_EQ(database.saveAs(path.wstring().c_str()), Acad::eOk);
        return path;
    }

    // Opens the drawing file A and a new drawing file B (B is then the working drawing).
    void OpenTwoDrawings(HostSession& session, const std::filesystem::path& fileA, AcDbDatabase*& a,
                         AcDbDatabase*& b)
    {
        a = session.OpenDrawing(fileA);
        b = session.OpenDrawing(MakeDrawing("b.dwgdb", L"B"));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
    }

    // Adds a part to the drawing as an edit would; closing it reports it to its drawing's data.
    static AcDbObjectId AddPart(AcDbDatabase* database, const wchar_t* name)
    {
        auto* part = new TKVREntity();
        part->m_strPart = name;
        return AddToModelSpace(database, part);
    }

    // A part the product numbers: identical parts (same width) share an item number.
    static AcDbObjectId AddNumberedPart(AcDbDatabase* database, const wchar_t* width)
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = L"Rectangular";
        part->m_strPart = L"Full";
        part->m_bItemNumbering = true;
        const auto add = [part](const wchar_t* name, const wchar_t* value, bool affectsItemNumber)
        {
            EXPECT_TRUE(part->AddParameter(name, L"", value, Parameter::kUntypedText, L"Edit", L"Edit", false,
                                           false, false, affectsItemNumber, L""));
        };
        add(L"ID", L"", false);
        add(L"Item Number", L"", false);
        add(L"Width", width, true);
        return AddToModelSpace(database, part);
    }
    static std::wstring ItemNumber(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        const Parameter* parameter =
            part.openStatus() == Acad::eOk ? part->GetParameterNamed(L"Item Number") : nullptr;
        return parameter == nullptr ? L"<missing>" : parameter->ValueAsString().str();
    }

    static Connection OpenEnd(const AcDbObjectId& part, double x)
    {
        Connection connection;
        connection.m_entityId1 = part;
        connection.m_strConnectorName1 = L"C1";
        connection.m_ptLocation1 = AcGePoint3d(x, 0.0, 0.0);
        return connection;
    }

    std::filesystem::path m_folder;
};

TEST_F(HostRunTest, EachDrawingKeepsItsOwnData)
{
    const std::filesystem::path fileA = MakeDrawing("a.dwgdb", L"A");
    std::ostringstream err;
    HostSession session(err);
    AcDbDatabase* a = nullptr;
    AcDbDatabase* b = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTwoDrawings(session, fileA, a, b));
    DocData* dataA = DocData::GetDocData(a);
    DocData* dataB = DocData::GetDocData(b);
    ASSERT_NE(dataA, dataB);
    EXPECT_EQ(DocData::GetDocData(nullptr), dataB); // the drawing opened last is the working one
    EXPECT_EQ(dataA->GetDrawingSettings()->m_strText1, L"A");
    EXPECT_EQ(dataB->GetDrawingSettings()->m_strText1, L"B");

    // Edits in both drawings.
    const AcDbObjectId partA = AddPart(a, L"Elbow");
    const AcDbObjectId partB = AddPart(b, L"Tee");
    dataA->GetEntitySystem()->Append(OpenEnd(partA, 2.0));
    dataA->SetNextItemNumber(50);
    dataA->SetNextItemPrefix(L"A-");
    dataB->SetNextItemNumber(7);
    const Adesk::UInt32 firstIdA = dataA->TakeNextID(partA);
    EXPECT_EQ(dataB->TakeNextID(partB), firstIdA); // each drawing counts its own part ids
    EXPECT_EQ(dataA->TKVREntityIds().length(), 1);
    EXPECT_EQ(dataA->TKVREntityIds()[0], partA);
    EXPECT_EQ(dataB->TKVREntityIds()[0], partB);
    EXPECT_EQ(dataB->GetEntitySystem()->Count(), 0);

    // Save one; a failed save of the other is aborted and leaves it out of the saving list.
    ASSERT_TRUE(session.SaveDrawing(a)) << err.str();
    EXPECT_FALSE(IsDatabaseBeingSaved(a));
    EXPECT_FALSE(session.SaveDrawing(b, m_folder / "missing-folder" / "b.dwgdb"));
    EXPECT_FALSE(IsDatabaseBeingSaved(b));

    // Close the saved drawing and open it again: what was saved comes back, and only there.
    ASSERT_TRUE(session.CloseDrawing(a));
    EXPECT_EQ(DocData::GetDocData(nullptr), dataB);
    AcDbDatabase* reopened = session.OpenDrawing(fileA);
    ASSERT_NE(reopened, nullptr);
    DocData* dataReopened = DocData::GetDocData(reopened);
    EXPECT_EQ(dataReopened->GetDrawingSettings()->m_strText1, L"A");
    EXPECT_EQ(dataReopened->NextItemNumber(), 50u);
    EXPECT_EQ(dataReopened->NextItemPrefix(), L"A-");
    EXPECT_EQ(dataReopened->TakeNextID(AcDbObjectId::kNull), firstIdA + 1);
    // The part read from the file is the drawing's one part.
    ASSERT_EQ(dataReopened->TKVREntityIds().length(), 1);
    EXPECT_EQ(dataReopened->TKVREntityIds()[0].database(), reopened);
    // A drawing with current settings reads its graph back and is not rebuilt after the open.
    EXPECT_FALSE(TKVRDrawingSettings::gpEventReactor->IsConnectionRebuildPending(reopened));
    EntitySystem* graph = dataReopened->GetEntitySystem();
    ASSERT_EQ(graph->Count(), 1);
    Connection connection;
    ASSERT_TRUE(graph->GetConnection(0, connection));
    EXPECT_EQ(connection.m_entityId1.database(), reopened);
    EXPECT_DOUBLE_EQ(connection.m_ptLocation1.x, 2.0);

    EXPECT_EQ(dataB->GetDrawingSettings()->m_strText1, L"B");
    EXPECT_EQ(dataB->NextItemNumber(), 7u);
    EXPECT_TRUE(dataB->NextItemPrefix().IsEmpty());
    EXPECT_EQ(dataB->GetEntitySystem()->Count(), 0);

    ASSERT_TRUE(session.CloseDrawing(reopened));
    ASSERT_TRUE(session.CloseDrawing(b));
    EXPECT_FALSE(session.CloseDrawing(b));
}
// Parts closed after an edit are numbered by their own drawing's settings: each drawing hands out its own
// numbers, and what a saved drawing handed out is still there when it is opened again.
TEST_F(HostRunTest, PartsAreNumberedByTheirOwnDrawing)
{
    const std::filesystem::path fileA = MakeDrawing("a.dwgdb", L"A");
    std::ostringstream err;
    HostSession session(err);
    AcDbDatabase* a = nullptr;
    AcDbDatabase* b = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTwoDrawings(session, fileA, a, b));
    DocData::GetDocData(a)->SetNextItemNumber(50);
    DocData::GetDocData(b)->SetNextItemNumber(7);

    const AcDbObjectId a1 = AddNumberedPart(a, L"10");
    const AcDbObjectId a2 = AddNumberedPart(a, L"10");
    const AcDbObjectId a3 = AddNumberedPart(a, L"12");
    const AcDbObjectId b1 = AddNumberedPart(b, L"10");
    EXPECT_EQ(ItemNumber(a1), L"50");
    EXPECT_EQ(ItemNumber(a2), L"50"); // identical parts share a number
    EXPECT_EQ(ItemNumber(a3), L"51");
    EXPECT_EQ(ItemNumber(b1), L"7");
    EXPECT_EQ(DocData::GetDocData(a)->NextItemNumber(), 52u);
    EXPECT_EQ(DocData::GetDocData(b)->NextItemNumber(), 8u);

    ASSERT_TRUE(session.SaveDrawing(a)) << err.str();
    ASSERT_TRUE(session.CloseDrawing(a));
    AcDbDatabase* reopened = session.OpenDrawing(fileA);
    ASSERT_NE(reopened, nullptr);
    DocData* data = DocData::GetDocData(reopened);
    EXPECT_EQ(data->NextItemNumber(), 52u);
    ASSERT_EQ(data->GetDrawingSettings()->GetItemNumberInfoArray().length(), 2);
    EXPECT_EQ(data->GetEntityIdsForItemNumber(L"50").length(), 2);
    EXPECT_EQ(DocData::GetDocData(b)->GetDrawingSettings()->GetItemNumberInfoArray().length(), 1);
}
} // namespace
