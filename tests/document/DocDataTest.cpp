// Per-drawing data: the registry, the settings working copy with its refresh by the product, the write-back
// and its unit-system conversion of the graph, and the part-id, room-number and batch-status records.
#include "DocDataSupport.h"

#include "connectivity/EntitySystem.h"
#include "db/AcDbDictionary.h"
#include "formula/Parameter.h"
#include "rx/AcRxEvent.h"

#include <memory>
#include <vector>

namespace
{
// Fixture with one fresh drawing per test, so each test begins with no settings object, no listed
// part ids and no room records unless it adds them. Tests that need two drawings declare the
// second one locally.
class DocDataTest : public DocDataTestBase
{
protected:
    // Makes a closed object that lives in the given drawing, so its id is not null, names that
    // drawing as its owner and can be opened and erased later. A dictionary is enough because the
    // records tested here accept its id without needing a real part or tag.
    AcDbObjectId NewId(AcDbDatabase& database)
    {
        AcDbObjectId id;
        auto* object = new AcDbDictionary();
        database.addAcDbObject(id, object);
        // The database owns the object after the add. It must be closed here, because an object
        // left open could not be opened for write again, as PartIdsFollowReadsAndErases does.
        object->close();
        return id;
    }

    AcDbDatabase m_drawing;
};

TEST_F(DocDataTest, NullDatabaseIsTheWorkingDrawingAndDataGoesWithItsDrawing)
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    // The working database is shared by the whole process. It is put back at the end so that later
    // tests do not find a pointer to this test's destroyed drawing.
    AcDbDatabase* previous = services->workingDatabase();
    services->setWorkingDatabase(&m_drawing);
    EXPECT_EQ(DocData::GetDocData(nullptr), DocData::GetDocData(&m_drawing));
    EXPECT_EQ(DocData::GetDocData(&m_drawing)->Database(), &m_drawing);
    services->setWorkingDatabase(previous);

    // A destroyed drawing takes its data along: a later drawing (maybe at the same address) starts afresh.
    auto other = std::make_unique<AcDbDatabase>();
    // The flag is a marker: if the new drawing were handed the old drawing's data, it would still
    // read true at the end.
    DocData::GetDocData(other.get())->SetIsAuditCommandActive(true);
    DocData::GetDocData(other.get())->GetEntitySystem();
    other.reset();
    auto next = std::make_unique<AcDbDatabase>();
    EXPECT_FALSE(DocData::GetDocData(next.get())->IsAuditCommandActive());
}

TEST_F(DocDataTest, ExistingSettingsWaitForTheProductToRefreshThem)
{
    // The settings object is in the drawing before its data is first asked for, and no product
    // exists yet. The first read therefore answers from the stored object and leaves the refresh
    // pending.
    AddSettingsObject(&m_drawing, L"stored");
    DocData* data = DocData::GetDocData(&m_drawing);
    ASSERT_NE(data->GetDrawingSettings(), nullptr);
    EXPECT_EQ(data->GetDrawingSettings()->m_strText1, L"stored");

    // Constructing the scripted product is enough to make it the one that is called; nothing below
    // passes it on.
    ScriptedCallbackARX product;
    product.m_fillSettings = [](TKVRDrawingSettings* settings) { settings->m_strText2 = L"refreshed"; };
    // This is the first read with a product present, so it runs the pending refresh and returns
    // the working copy with the product's text already in it.
    EXPECT_EQ(data->GetDrawingSettings()->m_strText2, L"refreshed");
    EXPECT_EQ(product.Calls("FillDrawingSettings"), 1);
    TKVRDrawingSettings stored;
    // StoredSettings reads the object in the drawing, not the working copy, which is how the tests
    // tell a write-back from a change held in memory.
    ASSERT_NE(StoredSettings(&m_drawing, stored), nullptr);
    EXPECT_EQ(stored.m_strText2, L"refreshed"); // written back
    // Refreshed once only.
    data->GetDrawingSettings();
    // Passing true does not force another refresh once the pending one is done; the count stays at
    // 1.
    data->GetDrawingSettings(true);
    EXPECT_EQ(product.Calls("FillDrawingSettings"), 1);
}

TEST_F(DocDataTest, DrawingWithoutSettings)
{
    // Product absent: nothing is made, defaults answer, and a write is reported as not done.
    DocData* data = DocData::GetDocData(&m_drawing);
    ASSERT_NE(data->GetDrawingSettings(), nullptr);
    EXPECT_TRUE(data->AutomaticItemNumbering());
    EXPECT_EQ(data->NextItemNumber(), 1u);
    // The first text is filled so that the rule against an empty first text cannot explain the
    // refused save below. What is left as the reason is that the drawing has no settings object to
    // write to.
    data->GetDrawingSettings()->m_strText1 = L"mine";
    EXPECT_FALSE(data->SaveDrawingSettings());

    // Product present: the first read makes the object, so nothing waits for a refresh.
    AcDbDatabase second;
    ScriptedCallbackARX product;
    product.m_strProductDictionary = L"Dorvantix";
    product.m_bFillDrawingSettings = true;
    product.m_fillSettings = [](TKVRDrawingSettings* settings) { settings->m_strText1 = L"new"; };
    DocData* secondData = DocData::GetDocData(&second);
    EXPECT_EQ(secondData->GetDrawingSettings()->m_strText1, L"new");
    // The read before this one made the object and called the product once. A second read must not
    // treat that new object like one found in the drawing, so the count stays at 1.
    secondData->GetDrawingSettings();
    EXPECT_EQ(product.Calls("FillDrawingSettings"), 1);
    EXPECT_TRUE(secondData->SaveDrawingSettings());
}

TEST_F(DocDataTest, WriteSkipsAnEmptyFirstTextAndReportsIt)
{
    AddSettingsObject(&m_drawing, L"stored");
    DocData* data = DocData::GetDocData(&m_drawing);
    // The first text decides whether a save may go ahead. When it is empty the save returns false
    // and the stored object keeps its old first text.
    data->GetDrawingSettings()->m_strText1.Empty();
    data->GetDrawingSettings()->m_strText2 = L"lost";
    EXPECT_FALSE(data->SaveDrawingSettings());
    TKVRDrawingSettings stored;
    ASSERT_NE(StoredSettings(&m_drawing, stored), nullptr);
    EXPECT_EQ(stored.m_strText1, L"stored");
}

TEST_F(DocDataTest, ChangedUnitSystemConvertsTheGraph)
{
    AddSettingsObject(&m_drawing, L"stored");
    DocData* data = DocData::GetDocData(&m_drawing);
    Connection connection;
    connection.m_ptLocation1 = AcGePoint3d(1.0, 2.0, 0.0);
    // The graph keeps its own record, so the checks below fetch it again through GetConnection,
    // which overwrites the local variable.
    data->GetEntitySystem()->Append(connection);

    ASSERT_TRUE(data->SaveDrawingSettings()); // inches to inches: untouched
    data->GetEntitySystem()->GetConnection(0, connection);
    EXPECT_DOUBLE_EQ(connection.m_ptLocation1.x, 1.0);

    // Changing the unit in the working copy converts nothing by itself. The save does it, by
    // comparing this unit with the one the drawing is stored in: 1.0 becomes 25.4 and 2.0 becomes
    // 50.8.
    data->GetDrawingSettings()->m_eUnitSystem = TKVRDrawingSettings::kMillimetres;
    ASSERT_TRUE(data->SaveDrawingSettings());
    data->GetEntitySystem()->GetConnection(0, connection);
    EXPECT_DOUBLE_EQ(connection.m_ptLocation1.x, 25.4);
    EXPECT_DOUBLE_EQ(connection.m_ptLocation1.y, 50.8);

    // The previous save stored the new unit, so both sides now agree. If the stored unit had
    // stayed in inches, this save would scale again and x would become 645.16.
    ASSERT_TRUE(data->SaveDrawingSettings()); // the drawing is in millimetres already
    data->GetEntitySystem()->GetConnection(0, connection);
    EXPECT_DOUBLE_EQ(connection.m_ptLocation1.x, 25.4);
}

TEST_F(DocDataTest, BulkSettersFillTheWorkingCopyOnly)
{
    AddSettingsObject(&m_drawing, L"stored");
    DocData* data = DocData::GetDocData(&m_drawing);
    data->SetDrawingSettings(30.0, true, TKVRDrawingSettings::kMillimetres, L"rec",
                             TKVRDrawingSettings::kProxyGraphicsDefault, true, false, true, false);
    // The first eleven booleans fill m_bAnnotationFlags in order. Only the first and the last are
    // true, so the checks on index 0 and index 10 would show arguments shifted by one place.
    data->SetAnnotationDrawingSettings(true, false, false, false, false, false, false, false, false, false,
                                       true, 4.5, true, false, 2, 3);
    data->SetConstructionStandardDrawingSettings(L"c1", L"c2", L"c3", L"c4", L"c5", L"c6");
    const TKVRDrawingSettings* copy = data->GetDrawingSettings();
    EXPECT_DOUBLE_EQ(copy->m_dSnapDistance, 30.0);
    EXPECT_EQ(copy->m_eUnitSystem, TKVRDrawingSettings::kMillimetres);
    EXPECT_TRUE(copy->m_bFlag19);
    EXPECT_FALSE(copy->m_bFlag37);
    EXPECT_TRUE(copy->m_bAnnotationFlags[0]);
    EXPECT_TRUE(copy->m_bAnnotationFlags[10]);
    EXPECT_EQ(copy->m_iPrecision2, 3);
    EXPECT_EQ(copy->m_strConstructionStandard6, L"c6");
    TKVRDrawingSettings stored;
    ASSERT_NE(StoredSettings(&m_drawing, stored), nullptr);
    // The stored unit is still inches although the working copy says millimetres: the setters
    // leave the drawing alone until SaveDrawingSettings is called.
    EXPECT_EQ(stored.m_eUnitSystem, TKVRDrawingSettings::kInches);

    // Assigning the working copy to itself or from nothing changes nothing.
    data->SetDrawingSettingsData(nullptr);
    data->SetDrawingSettingsData(copy);
    EXPECT_EQ(data->GetDrawingSettings()->m_strConstructionStandard1, L"c1");
}

TEST_F(DocDataTest, PartIdsFollowReadsAndErases)
{
    DocData* data = DocData::GetDocData(&m_drawing);
    AcDbDatabase other;
    const AcDbObjectId kept = NewId(m_drawing);
    const AcDbObjectId erased = NewId(m_drawing);
    // Five reports leave two ids: the null id and the other drawing's id are refused, and the
    // second report of the same id adds no duplicate.
    data->UpdateTKVREntityId(AcDbObjectId::kNull);
    data->UpdateTKVREntityId(NewId(other)); // another drawing's
    data->UpdateTKVREntityId(kept);
    data->UpdateTKVREntityId(erased);
    data->UpdateTKVREntityId(kept);
    ASSERT_EQ(data->TKVREntityIds().length(), 2);

    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, erased, AcDb::kForWrite), Acad::eOk);
    object->erase();
    object->close();
    data->UpdateTKVREntityId(erased);
    AcDbObjectIdArray ids;
    // The array is seeded with the erased id to show that GetTKVREntityIds replaces what it is
    // given. Had it appended, the length would be 2.
    ids.append(erased);
    data->GetTKVREntityIds(ids);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], kept);
    data->UpdateTKVREntityId(erased); // erased and not listed: stays out
    EXPECT_EQ(data->TKVREntityIds().length(), 1);
}

TEST_F(DocDataTest, RoomNumbersStaySortedWithOneRecordPerNumber)
{
    DocData* data = DocData::GetDocData(&m_drawing);
    const auto add = [&](const AcDbObjectId& id, const wchar_t* number, const wchar_t* text2 = L"")
    {
        RoomNumberInfo info;
        info.m_annotationId = id;
        info.m_strRoomNumber = number;
        info.m_strText2 = text2;
        data->AddRoomNumberInfo(info);
    };
    // Copies the numbers out in stored order, so each comparison checks the sorting as well as the
    // contents.
    const auto numbers = [&]
    {
        std::vector<std::wstring> out;
        for (int i = 0; i < data->RoomNumbers().length(); ++i)
            out.emplace_back(data->RoomNumbers()[i].m_strRoomNumber.GetString());
        return out;
    };
    const AcDbObjectId a = NewId(m_drawing), b = NewId(m_drawing), c = NewId(m_drawing), d = NewId(m_drawing);
    add(a, L"B");
    add(b, L"A");
    add(c, L"b"); // compared case-sensitively: after "B"
    // A record without an annotation id is refused. Had it been taken, "0" would sort ahead of
    // "A".
    add(AcDbObjectId::kNull, L"0");
    EXPECT_EQ(numbers(), (std::vector<std::wstring>{L"A", L"B", L"b"}));

    // The record is matched by its annotation id, so the old "A" entry disappears instead of
    // staying beside the new "C" one.
    add(b, L"C"); // number changed: moves
    EXPECT_EQ(numbers(), (std::vector<std::wstring>{L"B", L"C", L"b"}));
    // Here the number matches but the id does not. The later tag takes the record over, so "C" now
    // belongs to d and b has no record left.
    add(d, L"C", L"later"); // same number from another tag: one record, the later
    ASSERT_EQ(numbers(), (std::vector<std::wstring>{L"B", L"C", L"b"}));
    RoomNumberInfo found;
    ASSERT_TRUE(data->GetRoomNumberInfo(L"C", found));
    EXPECT_EQ(found.m_annotationId, d);
    EXPECT_EQ(found.m_strText2, L"later");
    EXPECT_FALSE(data->GetRoomNumberInfo(L"", found));
    EXPECT_FALSE(data->GetRoomNumberInfo(L"Z", found));

    RoomNumberInfo gone;
    // Only the annotation id is filled in, which shows that removal goes by id and does not need
    // the number.
    gone.m_annotationId = a;
    data->RemoveRoomNumberInfo(gone);
    EXPECT_EQ(numbers(), (std::vector<std::wstring>{L"C", L"b"}));
}

TEST_F(DocDataTest, BatchStatusDisplayIsKeptUnderItsOwnName)
{
    DocData* data = DocData::GetDocData(&m_drawing);
    BatchStatusDisplay display;
    display.m_strName = L"Shipped";
    display.m_ui16ColorIndex = 3;
    // The key must equal the display's own name. On a mismatch nothing is stored under either
    // name, as the two lookups below confirm.
    data->SetBatchStatusDisplay(L"Cut", display); // name mismatch: nothing
    BatchStatusDisplay found;
    EXPECT_FALSE(data->GetBatchStatusDisplay(L"Cut", found));
    EXPECT_FALSE(data->GetBatchStatusDisplay(L"Shipped", found));

    data->SetBatchStatusDisplay(L"Shipped", display);
    display.m_ui16ColorIndex = 5;
    // Setting the same name again replaces the earlier display, so the colour index goes from 3 to
    // 5.
    data->SetBatchStatusDisplay(L"Shipped", display);
    ASSERT_TRUE(data->GetBatchStatusDisplay(L"Shipped", found));
    EXPECT_EQ(found.m_ui16ColorIndex, 5);
    // Names are compared case-sensitively.
    EXPECT_FALSE(data->GetBatchStatusDisplay(L"shipped", found));
}

TEST_F(DocDataTest, ItemNumberPassThroughsUseTheDrawingsOwnSettings)
{
    AddSettingsObject(&m_drawing, L"first");
    AcDbDatabase second;
    AddSettingsObject(&second, L"second");
    DocData* first = DocData::GetDocData(&m_drawing);
    DocData* other = DocData::GetDocData(&second);
    first->SetNextItemNumber(40);
    first->SetNextItemPrefix(L"P-");
    first->SetAutomaticItemNumbering(false);
    EXPECT_EQ(first->NextItemNumber(), 40u);
    EXPECT_EQ(first->NextItemPrefix(), L"P-");
    EXPECT_FALSE(first->AutomaticItemNumbering());
    EXPECT_EQ(other->NextItemNumber(), 1u);
    EXPECT_TRUE(other->AutomaticItemNumbering());

    const AcDbObjectId part = NewId(m_drawing);
    // Ids are compared with each other and not with a fixed start value. Within a drawing they go
    // up by one, and the second drawing starts from the same id because it has its own counter.
    const Adesk::UInt32 id = first->TakeNextID(part);
    EXPECT_EQ(first->TakeNextID(NewId(m_drawing)), id + 1);
    EXPECT_EQ(other->TakeNextID(NewId(second)), id);

    ItemNumberInfo info;
    // The prefix "P-" and the number 7 make up the item number "P-7", which is the text the
    // lookups below search for.
    info.SetItemNumberData(L"P-", 7, L"");
    info.ObjectIdsForWrite().append(part);
    first->GetDrawingSettings()->GetItemNumberInfoArrayWrite().append(info);
    ASSERT_EQ(first->GetEntityIdsForItemNumber(L"P-7").length(), 1);
    EXPECT_TRUE(first->GetEntityIdsForItemNumber(L"P-8").isEmpty());
    EXPECT_TRUE(other->GetEntityIdsForItemNumber(L"P-7").isEmpty());

    // The count starts at 9 so that the check below proves the call resets it to 0 when there is
    // no part.
    Adesk::UInt32 count = 9;
    EXPECT_TRUE(first->GetItemNumber(nullptr, count).IsEmpty());
    EXPECT_EQ(count, 0u);
}
} // namespace

namespace
{
class UniqueNumberPerPartTest : public DocDataTestBase
{
protected:
    // Adds a part with a single parameter whose item-number flag starts out false, so a true
    // result later can only come from the call under test.
    AcDbObjectId AddPart(const wchar_t* name, const wchar_t* symbol, const wchar_t* value)
    {
        auto* part = new TKVREntity();
        part->AddParameter(name, symbol, value, 0, L"Hide", L"Hide", false, false, false, false, L"");
        const AcDbObjectId id = AddToModelSpace(&m_drawing, part);
        // Puts the part on the drawing's id list.
        DocData::GetDocData(&m_drawing)->UpdateTKVREntityId(id);
        return id;
    }
    // Tells whether the parameter's item-number flag is set. The symbol must exist on the part,
    // since the parameter found is used directly. The part is closed before returning so that
    // later calls can open it for write.
    bool Locked(const AcDbObjectId& id, const wchar_t* symbol)
    {
        TKVREntity* part = nullptr;
        EXPECT_EQ(acdbOpenObject(part, id, AcDb::kForRead), Acad::eOk);
        const bool locked = part->GetParameterSymbol(symbol)->m_bAffectsItemNumber;
        part->close();
        return locked;
    }

    AcDbDatabase m_drawing;
};

TEST_F(UniqueNumberPerPartTest, LocksTheNumberOfEveryNumberedPart)
{
    AddSettingsObject(&m_drawing, L"stored");
    DocData* data = DocData::GetDocData(&m_drawing);
    // Automatic numbering is true by default, so it is switched off first. Otherwise the check
    // after the loop could not tell a restored value from the default.
    data->SetAutomaticItemNumbering(false);
    // Only this part qualifies: the second has the right parameter name but no value, and the
    // third has a value under another name. All three share the symbol, so the symbol alone does
    // not decide.
    const AcDbObjectId numbered = AddPart(L"Number", L"INN", L"12");
    const AcDbObjectId unnumbered = AddPart(L"Number", L"INN", L"");
    const AcDbObjectId otherName = AddPart(L"Count", L"INN", L"3");

    data->SetUniqueNumberPerPart(true);
    EXPECT_TRUE(data->UniqueNumberPerPart());
    EXPECT_TRUE(Locked(numbered, L"INN"));
    EXPECT_FALSE(Locked(unnumbered, L"INN"));
    EXPECT_FALSE(Locked(otherName, L"INN"));
    EXPECT_FALSE(data->AutomaticItemNumbering()); // restored after the loop

    // Switching the option off clears the flag again on the part it had locked.
    data->SetUniqueNumberPerPart(false);
    EXPECT_FALSE(Locked(numbered, L"INN"));
}
} // namespace
