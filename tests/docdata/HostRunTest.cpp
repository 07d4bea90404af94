// A scripted run of the stand-in host: two drawings open at once, parts edited in each, one saved, a save
// aborted, one closed and opened again. Each drawing keeps its own settings, connection graph and item
// numbers; nothing of one shows in the other.
#include "DocDataSupport.h"

#include "HostSession.h"
#include "connectivity/EntitySystem.h"
#include "frame/EventReactor.h"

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

    // Adds a part to the drawing as an edit would; closing it reports it to its drawing's data.
    static AcDbObjectId AddPart(AcDbDatabase* database, const wchar_t* name)
    {
        auto* part = new TKVREntity();
        part->m_strPart = name;
        return AddToModelSpace(database, part);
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
    const std::filesystem::path fileB = MakeDrawing("b.dwgdb", L"B");
    std::ostringstream err;
    HostSession session(err);
    AcDbDatabase* a = session.OpenDrawing(fileA);
    AcDbDatabase* b = session.OpenDrawing(fileB);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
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
} // namespace
