// The drawing's database reactor (room tags, model-space notices) and the global event reactor (the save
// list, the write-back before a save, the post-open fix-ups), driven through the host's own notifications.
#include "DocDataSupport.h"

#include "connectivity/EntitySystem.h"
#include "connectivity/GraphTestDrawing.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbLine.h"
#include "document/EventReactor.h"
#include "document/TKVRDatabaseReactor.h"
#include "settings/SettingsLoadHooks.h"
#include "rx/AcRxEvent.h"

#include <memory>
#include <vector>

namespace
{
// Fixture for a drawing whose reactor is in place before anything is added to it. The helpers
// change annotations through ordinary open, edit and close steps, so the reactor is driven by the
// same notices an edit would raise.
class ReactorsTest : public DocDataTestBase
{
protected:
    void SetUp() override
    {
        DocDataTestBase::SetUp();
        m_data = DocData::GetDocData(&m_drawing);
        // Called for its effect, as the result is not used: the reactor has to exist before the
        // first annotation is added, or that annotation's notice would go unheard.
        m_data->GetDatabaseReactor();
    }

    // The contents are paragraphs separated by \P, and the first one is the room number:
    // "201\\PKitchen\\PLevel 2" is recorded as 201. Passing another kind makes the same text an
    // ordinary annotation.
    AcDbObjectId AddRoomTagText(const wchar_t* contents, int kind = TKVRMText::kRoomTag)
    {
        auto* text = new TKVRMText();
        text->m_iKind = kind;
        text->setContents(contents);
        return AddToModelSpace(&m_drawing, text);
    }

    AcDbObjectId AddRoomTagLeader(const wchar_t* contents, TKVRMLeader::AnnotationType type)
    {
        auto* leader = new TKVRMLeader();
        leader->SetAnnotationType(type);
        AcDbMText text;
        text.setContents(contents);
        leader->setContentType(AcDbMLeader::kMTextContent);
        // The leader keeps its own copy of the text, so a local object is enough.
        leader->setMText(&text);
        return AddToModelSpace(&m_drawing, leader);
    }

    void SetContents(const AcDbObjectId& id, const wchar_t* contents)
    {
        TKVRMText* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForWrite), Acad::eOk);
        text->setContents(contents);
        // Closing is what completes the edit and lets the reactor hear of it, so the records are
        // up to date when this returns.
        text->close();
    }

    void Erase(const AcDbObjectId& id, bool erasing)
    {
        AcDbObject* object = nullptr;
        // The last argument allows erased objects to be opened. Without it the un-erase call, with
        // erasing false, could not reach its object.
        ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite, true), Acad::eOk);
        EXPECT_EQ(object->erase(erasing), Acad::eOk);
        object->close();
    }

    std::vector<std::wstring> RoomNumbers() const
    {
        std::vector<std::wstring> out;
        for (int i = 0; i < m_data->RoomNumbers().length(); ++i)
            out.emplace_back(m_data->RoomNumbers()[i].m_strRoomNumber.GetString());
        return out;
    }

    AcDbDatabase m_drawing;
    // Not owned here: the data belongs to the drawing and goes away with it.
    DocData* m_data = nullptr;
};

TEST_F(ReactorsTest, RoomTagsKeepTheirRecords)
{
    const AcDbObjectId text = AddRoomTagText(L"201\\PKitchen\\PLevel 2");
    AddRoomTagLeader(L"105\\PHall\\PLevel 1", TKVRMLeader::kRoomTag);
    // Annotations that are not room tags never touch the records.
    AddRoomTagText(L"300\\Pa\\Pb", 0);
    // Both its text and its class look like a room tag's; only the annotation type keeps "301" out
    // of the records.
    AddRoomTagLeader(L"301\\Pa\\Pb", TKVRMLeader::kPipeGap);
    EXPECT_EQ(RoomNumbers(), (std::vector<std::wstring>{L"105", L"201"}));

    // The same tag now sorts before "105". The old "201" entry is gone, because the record follows
    // the tag and not the number.
    SetContents(text, L"100\\PKitchen\\PLevel 2"); // renumbered: moves to its new place
    EXPECT_EQ(RoomNumbers(), (std::vector<std::wstring>{L"100", L"105"}));

    Erase(text, true);
    EXPECT_EQ(RoomNumbers(), (std::vector<std::wstring>{L"105"}));
    Erase(text, false); // un-erased: the tag counts again once it is closed
    EXPECT_EQ(RoomNumbers(), (std::vector<std::wstring>{L"100", L"105"}));
}

TEST_F(ReactorsTest, AnUnEraseNoticeDropsTheRoomTagRecordLikeAnEraseNotice)
{
    const AcDbObjectId text = AddRoomTagText(L"201\\PKitchen\\PLevel 2");
    AddRoomTagText(L"105\\PHall\\PLevel 1");
    ASSERT_EQ(RoomNumbers(), (std::vector<std::wstring>{L"105", L"201"}));

    // Opened for read only, so closing it later reports no change that could put the record back.
    AcDbObjectPointer<TKVRMText> tag(text, AcDb::kForRead);
    ASSERT_EQ(tag.openStatus(), Acad::eOk);
    // The reactor is called directly with the erasing flag false, which separates the un-erase
    // notice from the close that normally follows it. The notice alone drops "201"; in
    // RoomTagsKeepTheirRecords the close brings the number back.
    m_data->GetDatabaseReactor()->objectErased(&m_drawing, tag.object(), false);
    EXPECT_EQ(RoomNumbers(), (std::vector<std::wstring>{L"105"}));
}

TEST_F(ReactorsTest, ChangesDuringASaveOrThePartUpdateAreIgnored)
{
    const AcDbObjectId text = AddRoomTagText(L"201\\Pa\\Pb");
    AcRxEvent* events = acrxEvent;
    ASSERT_NE(events, nullptr);
    events->fireBeginSave(&m_drawing, L"x.dwgdb");
    EXPECT_TRUE(IsDatabaseBeingSaved(&m_drawing));
    // The text really changes in the drawing, but the record stays at 201 while the drawing is on
    // the save list.
    SetContents(text, L"999\\Pa\\Pb");
    EXPECT_EQ(RoomNumbers(), (std::vector<std::wstring>{L"201"}));
    events->fireAbortSave(&m_drawing);
    EXPECT_FALSE(IsDatabaseBeingSaved(&m_drawing));

    m_data->m_bUpdatingParts = true;
    SetContents(text, L"998\\Pa\\Pb");
    m_data->m_bUpdatingParts = false;
    EXPECT_EQ(RoomNumbers(), (std::vector<std::wstring>{L"201"}));
    // The first change outside both states is recorded at once. The ignored 999 and 998 were not
    // queued, so the record goes straight from 201 to 202.
    SetContents(text, L"202\\Pa\\Pb");
    EXPECT_EQ(RoomNumbers(), (std::vector<std::wstring>{L"202"}));
}

TEST_F(ReactorsTest, TheProductHearsOfModelSpaceChangesOnly)
{
    ScriptedCallbackARX product;
    AddToModelSpace(&m_drawing, new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
    EXPECT_EQ(product.Calls("ModelSpaceObjectChanged"), 1);

    // The id is checked so that the unchanged count below means the line was added and not
    // reported, rather than never added.
    EXPECT_FALSE(
        AppendToBlock(m_drawing, ACDB_PAPER_SPACE, new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(0, 1, 0)))
            .isNull());
    EXPECT_EQ(product.Calls("ModelSpaceObjectChanged"), 1);
}

TEST_F(ReactorsTest, ASaveWritesTheWorkingCopyOnceUntilItEnds)
{
    AddSettingsObject(&m_drawing, L"stored");
    TKVRDrawingSettings* copy = m_data->GetDrawingSettings();
    AcRxEvent* events = acrxEvent;
    TKVRDrawingSettings stored;

    copy->m_strText2 = L"first";
    events->fireBeginSave(&m_drawing, L"x.dwgdb");
    // Changes the working copy in the middle of a save. The pointer stays valid throughout, so
    // this text waits there until a later save writes it.
    copy->m_strText2 = L"second";
    events->fireBeginSave(&m_drawing, L"x.dwgdb"); // already saving: nothing written
    ASSERT_NE(StoredSettings(&m_drawing, stored), nullptr);
    EXPECT_EQ(stored.m_strText2, L"first");

    // Ending the save takes the drawing off the list. Only then does the next begin-save notice
    // write again, and "second" reaches the stored object.
    events->fireSaveComplete(&m_drawing, L"x.dwgdb");
    EXPECT_FALSE(IsDatabaseBeingSaved(&m_drawing));
    events->fireBeginSave(&m_drawing, L"x.dwgdb");
    ASSERT_NE(StoredSettings(&m_drawing, stored), nullptr);
    EXPECT_EQ(stored.m_strText2, L"second");
    events->fireSaveComplete(&m_drawing, L"x.dwgdb");
    EXPECT_FALSE(IsDatabaseBeingSaved(nullptr));
}

TEST_F(ReactorsTest, ConnectionRebuildRunsOnceAfterTheOpen)
{
    AddSettingsObject(&m_drawing, L"stored");
    // Two ducts meeting at x = 10, read from the file (reported to the drawing's data, graph untouched).
    AcDbObjectIdArray parts;
    // The ducts run from 0 to 10 and from 10 to 20. Connector 2 of the first and connector 1 of
    // the second share the point x = 10 and face opposite ways, which makes them a joint.
    for (const double x0 : {0.0, 10.0})
    {
        TKVREntity* duct = GraphTestDrawing::NewPart(
            {{L"1", L"Rectangular", GraphTestDrawing::Point(x0).c_str(), L"-1 0 0"},
             {L"2", L"Rectangular", GraphTestDrawing::Point(x0 + 10.0).c_str(), L"1 0 0"}});
        parts.append(AddToModelSpace(&m_drawing, duct));
        m_data->UpdateTKVREntityId(parts.last());
    }
    // A separate graph, filled from the same parts in the same order, gives the result the rebuild
    // has to match.
    EntitySystem expected(&m_drawing);
    for (int i = 0; i < parts.length(); ++i)
    {
        AcDbObjectPointer<TKVREntity> part(parts[i], AcDb::kForRead);
        expected.UpdateConnectionsForEntity(part.object());
    }
    // Guards the comparison below: with nothing expected, a rebuild that merely emptied the graph
    // would pass.
    ASSERT_GT(expected.Count(), 0);

    EntitySystem* graph = m_data->GetEntitySystem();
    Connection stale;
    // No duct has a connector at this point, so the record is easy to recognise and can only
    // survive if the rebuild fails to clear the graph first.
    stale.m_ptLocation1 = AcGePoint3d(5, 5, 5);
    graph->Append(stale);

    // As the settings reader schedules it for a drawing filed before version 10.
    SettingsLoadHooks* hooks = SettingsLoadHooks::Get();
    ASSERT_NE(hooks, nullptr);
    hooks->AddConnectionRebuildDatabase(&m_drawing);
    // Scheduling the same drawing twice, or a null one, must do no harm: a single open notice is
    // enough to clear the pending state.
    hooks->AddConnectionRebuildDatabase(&m_drawing);
    hooks->AddConnectionRebuildDatabase(nullptr);
    EventReactor* reactor = TKVRDrawingSettings::gpEventReactor;
    ASSERT_NE(reactor, nullptr);
    EXPECT_TRUE(reactor->IsConnectionRebuildPending(&m_drawing));

    acrxEvent->fireInitialDwgFileOpenComplete(&m_drawing);
    EXPECT_FALSE(reactor->IsConnectionRebuildPending(&m_drawing));
    ASSERT_EQ(graph->Count(), expected.Count()); // exactly what the parts read give
    for (int i = 0; i < graph->Count(); ++i)
    {
        Connection rebuilt;
        graph->GetConnection(i, rebuilt);
        EXPECT_NE(rebuilt.m_ptLocation1, stale.m_ptLocation1);
    }

    // The stale record is added again as a probe. A second rebuild would remove it, so the count
    // being one higher shows that none ran.
    graph->Append(stale);
    acrxEvent->fireInitialDwgFileOpenComplete(&m_drawing);
    EXPECT_EQ(graph->Count(), expected.Count() + 1); // not again
}

TEST_F(ReactorsTest, ItemNumberUpgradeIsSavedAfterTheOpen)
{
    AddSettingsObject(&m_drawing, L"stored");
    // Changes the working copy only. No save is started in this test, so the text can reach the
    // stored object only through the work scheduled for the end of the open.
    m_data->GetDrawingSettings()->m_strText3 = L"upgraded";
    SettingsLoadHooks::Get()->AddItemNumberUpgradeDatabase(&m_drawing);
    acrxEvent->fireInitialDwgFileOpenComplete(&m_drawing);
    TKVRDrawingSettings stored;
    ASSERT_NE(StoredSettings(&m_drawing, stored), nullptr);
    EXPECT_EQ(stored.m_strText3, L"upgraded");
}

TEST_F(ReactorsTest, ADrawingDestroyedBeforeItsOpenCompletesLeavesNoWorkBehind)
{
    auto drawing = std::make_unique<AcDbDatabase>();
    // Kept only to be compared after the drawing is gone; it is never dereferenced.
    AcDbDatabase* address = drawing.get();
    SettingsLoadHooks::Get()->AddConnectionRebuildDatabase(address);
    // Puts the drawing on the save list as well, with no complete or abort notice to take it off.
    // Destroying the drawing must clear both lists, or a later drawing at the same address would
    // seem to be saving or waiting for a rebuild.
    acrxEvent->fireBeginSave(address, L"x.dwgdb");
    drawing.reset();
    EXPECT_FALSE(TKVRDrawingSettings::gpEventReactor->IsConnectionRebuildPending(address));
    EXPECT_FALSE(IsDatabaseBeingSaved(address));
}
} // namespace
