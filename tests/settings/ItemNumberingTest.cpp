// Item numbering with parts in a drawing: identical parts sharing a number, IDs of new and copied parts,
// freeing and renumbering item numbers, the bookkeeping after a part changed or was erased, the post-load
// upgrades of old records and the record check.
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "document/DocData.h"
#include "settings/TKVRDrawingSettings.h"
#include "part/TKVREntity.h"
#include "win/HostSink.h"

#include "formula/FormulaTestSupport.h"
#include "support/FileTextFiler.h"
#include "support/RecordingLoadHooks.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A part as the product makes it for numbering; a part with symbols composes its "Item Number" from them.
struct PartSpec
{
    const wchar_t* width = L"10";
    bool symbols = true;
    bool numbering = true;
};

class ItemNumbering : public ::testing::Test
{
protected:
    // Opening a part casts to the class, as after the module's start-up.
    static void SetUpTestSuite() { TKVREntity::rxInit(); }
    // The bookkeeping runs on the fixture's own settings, as sent by the tests: the drawing's part closes,
    // which would run it on the drawing's working copy as well, leave it alone.
    void SetUp() override { DocData::GetDocData(&m_database)->m_bUpdatingParts = true; }

    AcDbObjectId AddPart(const PartSpec& spec = {})
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = L"Rectangular";
        part->m_strPart = L"Full";
        part->m_strLogicalLibrary = L"Duct";
        part->m_strLogicalPart = L"Straight";
        part->m_bItemNumbering = spec.numbering;
        Add(*part, L"ID", L"", L"", false);
        if (spec.symbols)
        {
            Add(*part, L"Prefix", L"INP", L"", true);
            Add(*part, L"Number", L"INN", L"", false);
            Add(*part, L"Suffix", L"INS", L"", true);
            Add(*part, L"Item Number", L"IN", L"", false, Parameter::kUntypedText, L"{INP}{INN}{INS}");
        }
        else
        {
            Add(*part, L"Item Number", L"", L"", false);
        }
        Add(*part, L"Width", L"W", spec.width, true, Parameter::kNumber1);
        Add(*part, L"Batch", L"", L"", false);
        Add(*part, L"Area", L"", L"Area 1", false);
        AcDbBlockTableRecord* modelSpace = nullptr;
        EXPECT_EQ(acdbOpenObject(modelSpace, m_database.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(modelSpace->appendAcDbEntity(id, part), Acad::eOk);
        modelSpace->close();
        part->close();
        return id;
    }

    static void Add(TKVREntity& part, const wchar_t* name, const wchar_t* symbol, const wchar_t* value,
                    bool affectsItemNumber, int type = Parameter::kUntypedText, const wchar_t* equation = L"")
    {
        ASSERT_TRUE(part.AddParameter(name, symbol, value, type, L"Edit", L"Edit", false, false, false,
                                      affectsItemNumber, equation));
    }

    // The part's notices to the settings, sent while the part is open for write as the host sends them.
    void Modified(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        ASSERT_EQ(part.openStatus(), Acad::eOk);
        m_settings->EntityModified(part);
    }
    void Erase(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        ASSERT_EQ(part->erase(), Acad::eOk);
        m_settings->EntityErased(part);
    }

    static std::wstring Value(const AcDbObjectId& id, const wchar_t* name)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        const Parameter* parameter = part.openStatus() == Acad::eOk ? part->GetParameterNamed(name) : nullptr;
        return parameter == nullptr ? L"<missing>" : parameter->ValueAsString().str();
    }
    static void SetValue(const AcDbObjectId& id, const wchar_t* name, const wchar_t* value)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        part->GetParameterNamed(name)->SetValue(CString(value), true);
    }

    const AcArray<ItemNumberInfo>& Records() const { return m_settings->m_itemNumberInfos; }
    // The records' item numbers in list order, joined by blanks.
    std::wstring RecordNumbers() const
    {
        std::wstring text;
        for (int i = 0; i < Records().length(); ++i)
            text += (i == 0 ? L"" : L" ") + Records()[i].ItemNumber().str();
        return text;
    }

    AcDbDatabase m_database;
    std::unique_ptr<TKVRDrawingSettings> m_settings{new TKVRDrawingSettings()};
};

TEST_F(ItemNumbering, IdenticalPartsShareANumberUnlessEachPartGetsItsOwn)
{
    for (const bool unique : {false, true})
    {
        SCOPED_TRACE(unique ? "unique number per part" : "shared numbers");
        m_settings.reset(new TKVRDrawingSettings());
        m_settings->SetUniqueNumberPerPart(unique);
        const AcDbObjectId a = AddPart();
        const AcDbObjectId b = AddPart();
        const AcDbObjectId other = AddPart({.width = L"12"});
        for (const AcDbObjectId& id : {a, b, other})
            Modified(id);

        EXPECT_EQ(Value(a, L"ID"), L"1");
        EXPECT_EQ(Value(a, L"Item Number"), L"1");
        EXPECT_EQ(Value(b, L"Item Number"), unique ? L"2" : L"1");
        EXPECT_EQ(Value(other, L"Item Number"), unique ? L"3" : L"2");
        EXPECT_EQ(RecordNumbers(), unique ? L"1 2 3" : L"1 2");
        EXPECT_EQ(m_settings->NextItemNumber(), unique ? 4u : 3u);
        EXPECT_EQ(Records()[0].Library(), L"Duct");
        // With a number per part, the number is part of the part's identity (empty when the record was made).
        EXPECT_EQ(Records()[0].ItemString().str(), unique
                                                       ? L"Rectangular:Full Prefix= Number= Suffix= Width=10"
                                                       : L"Rectangular:Full Prefix= Suffix= Width=10");
        // Modifying again changes nothing.
        Modified(b);
        EXPECT_EQ(Value(b, L"Item Number"), unique ? L"2" : L"1");
        EXPECT_EQ(RecordNumbers(), unique ? L"1 2 3" : L"1 2");
    }
}

TEST_F(ItemNumbering, PartWithoutAnIdTakesTheNextIdAndTheTableGrows)
{
    for (const wchar_t* idText : {L"", L"0"})
    {
        SCOPED_TRACE(idText);
        m_settings.reset(new TKVRDrawingSettings());
        m_settings->m_ui32NextID = 4;
        const AcDbObjectId part = AddPart();
        SetValue(part, L"ID", idText);
        Modified(part);
        EXPECT_EQ(Value(part, L"ID"), L"4");
        EXPECT_EQ(m_settings->m_ui32NextID, 5u);
        ASSERT_EQ(m_settings->m_idTable.length(), 5);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(m_settings->m_idTable[i].isNull()) << i;
        EXPECT_EQ(m_settings->m_idTable[4], part);
        EXPECT_EQ(Records()[0].PartIds()[0], L"4");
    }

    // An ID whose table entry names an object of a drawing that is gone: the entry is cleared, a new ID
    // taken.
    m_settings.reset(new TKVRDrawingSettings());
    AcDbObjectId gone;
    {
        TestDrawing closed;
        gone = closed.NewId();
    }
    m_settings->m_idTable.append(AcDbObjectId::kNull);
    m_settings->m_idTable.append(gone);
    m_settings->m_ui32NextID = 2;
    const AcDbObjectId part = AddPart();
    SetValue(part, L"ID", L"1");
    Modified(part);
    EXPECT_EQ(Value(part, L"ID"), L"2");
    EXPECT_TRUE(m_settings->m_idTable[1].isNull());
}

TEST_F(ItemNumbering, CopyTakesANewIdLosesItsBatchAndIsNumbered)
{
    const AcDbObjectId original = AddPart();
    Modified(original);
    SetValue(original, L"Batch", L"B1");
    // The copy carries the original's texts, ID included.
    const AcDbObjectId copy = AddPart();
    for (const wchar_t* name : {L"ID", L"Batch", L"Number", L"Item Number"})
        SetValue(copy, name, Value(original, name).c_str());
    Modified(copy);
    Modified(original);

    EXPECT_EQ(Value(copy, L"ID"), L"2");
    EXPECT_EQ(Value(copy, L"Batch"), L"");
    EXPECT_EQ(Value(copy, L"Item Number"), L"1");
    EXPECT_EQ(m_settings->m_idTable[2], copy);
    EXPECT_EQ(Value(original, L"ID"), L"1");
    EXPECT_EQ(Value(original, L"Batch"), L"B1");
    ASSERT_EQ(Records().length(), 1);
    EXPECT_EQ(Records()[0].NumObjectIds(), 2);
    EXPECT_TRUE(m_settings->ItemNumberHasBatchedParts(L"1"));
    EXPECT_FALSE(m_settings->ItemNumberHasBatchedParts(L"2"));
    SetValue(original, L"Batch", L"");
    EXPECT_FALSE(m_settings->ItemNumberHasBatchedParts(L"1"));
}

// Counts a part's modified notices by the state of its drawing's updating flag.
class UpdatingFlagProbe : public AcDbObjectReactor
{
public:
    explicit UpdatingFlagProbe(AcDbDatabase& database) : m_data(DocData::GetDocData(&database)) {}
    void modified(const AcDbObject*) override
    {
        ++(m_data->m_bUpdatingParts ? m_modifiedWhileUpdating : m_modifiedOtherwise);
    }

    DocData* m_data;
    int m_modifiedWhileUpdating = 0;
    int m_modifiedOtherwise = 0;
};

TEST_F(ItemNumbering, NumberInUseMovesPastTheRecordsBehindIt)
{
    m_settings->SetNextItemNumber(5);
    AcDbObjectId parts[3];
    for (int i = 0; i < 3; ++i)
    {
        parts[i] = AddPart({.width = i == 0 ? L"5" : i == 1 ? L"6" : L"7"});
        Modified(parts[i]);
    }
    EXPECT_EQ(RecordNumbers(), L"5 6 7");
    // The next item number is put back on 5: a new item takes it, and the part holding it moves to 8.
    m_settings->SetNextItemNumber(5);
    // The renumbered part closes while its record is being moved: its modified notice must not come back
    // into the bookkeeping (the drawing's updating flag is up).
    UpdatingFlagProbe probe(m_database);
    {
        AcDbObjectPointer<TKVREntity> part(parts[0], AcDb::kForRead);
        part->addReactor(&probe);
    }
    const AcDbObjectId added = AddPart({.width = L"9"});
    Modified(added);
    EXPECT_EQ(Value(added, L"Item Number"), L"5");
    EXPECT_EQ(Value(parts[0], L"Item Number"), L"8");
    EXPECT_EQ(Value(parts[0], L"Number"), L"8");
    EXPECT_EQ(RecordNumbers(), L"5 6 7 8");
    EXPECT_EQ(Records()[3].ObjectIds()[0], parts[0]);
    EXPECT_EQ(m_settings->NextItemNumber(), 9u);
    EXPECT_EQ(probe.m_modifiedWhileUpdating, 1);
    EXPECT_EQ(probe.m_modifiedOtherwise, 0);
    EXPECT_TRUE(DocData::GetDocData(&m_database)->m_bUpdatingParts); // the fixture's value, restored
    AcDbObjectPointer<TKVREntity> part(parts[0], AcDb::kForRead);
    part->removeReactor(&probe);
}

TEST_F(ItemNumbering, ChangedPartsFollowOrLeaveTheirRecords)
{
    const AcDbObjectId a = AddPart();
    const AcDbObjectId b = AddPart();
    Modified(a);
    Modified(b);

    // Alone in its record, a part takes its record along: a new prefix keeps the number.
    const AcDbObjectId alone = AddPart({.width = L"30"});
    Modified(alone);
    SetValue(alone, L"Prefix", L"P-");
    Modified(alone);
    EXPECT_EQ(Value(alone, L"Item Number"), L"P-2");
    EXPECT_EQ(RecordNumbers(), L"1 P-2");

    // Sharing a record, a changed part gets a number of its own; an identical part then joins it.
    SetValue(b, L"Width", L"14");
    Modified(b);
    EXPECT_EQ(Value(b, L"Item Number"), L"3");
    SetValue(a, L"Width", L"14");
    Modified(a);
    EXPECT_EQ(Value(a, L"Item Number"), L"3");
    EXPECT_EQ(RecordNumbers(), L"P-2 3");

    // Without its numbering switch a part gets an ID but no item number.
    const AcDbObjectId unnumbered = AddPart({.numbering = false});
    Modified(unnumbered);
    EXPECT_EQ(Value(unnumbered, L"Item Number"), L"");
    EXPECT_EQ(Value(unnumbered, L"ID"), L"4");
}

TEST_F(ItemNumbering, NumberedPartWithoutARecordGetsOneForItsNumber)
{
    const AcDbObjectId first = AddPart();
    Modified(first);
    // A part numbered elsewhere: its ID is its own, its number 7 has no record here.
    const AcDbObjectId part = AddPart({.width = L"20"});
    CString id;
    id.Format(L"%lu", static_cast<unsigned long>(m_settings->TakeNextID(part)));
    SetValue(part, L"ID", id);
    SetValue(part, L"Number", L"7");
    SetValue(part, L"Item Number", L"7");
    Modified(part);
    EXPECT_EQ(RecordNumbers(), L"1 7");
    EXPECT_EQ(Records()[1].ObjectIds()[0], part);
    EXPECT_EQ(m_settings->NextItemNumber(), 8u);

    // A record made before parts had a prefix and suffix is found without them and takes the full text.
    const CString full = Records()[0].ItemString();
    m_settings->GetItemNumberInfoArrayWrite()[0].SetItemString(L"Duct", L"Straight",
                                                               L"Rectangular:Full Width=10");
    Modified(first);
    EXPECT_EQ(Records()[0].ItemString(), full) << Records()[0].ItemString().GetString();
    EXPECT_EQ(Value(first, L"Item Number"), L"1");
}

TEST_F(ItemNumbering, DuringAnAuditASharedRecordFollowsTheChangedPart)
{
    const AcDbObjectId a = AddPart();
    const AcDbObjectId b = AddPart();
    Modified(a);
    Modified(b);
    SetValue(b, L"Width", L"14");
    // The flag of the part's own drawing counts (here not the working drawing).
    DocData* docData = DocData::GetDocData(&m_database);
    docData->SetIsAuditCommandActive(true);
    Modified(b);
    docData->SetIsAuditCommandActive(false);
    EXPECT_EQ(RecordNumbers(), L"1");
    EXPECT_EQ(Records()[0].NumObjectIds(), 2);
    EXPECT_EQ(Records()[0].ItemString().str(), L"Rectangular:Full Prefix= Suffix= Width=14");
    EXPECT_EQ(Value(b, L"Item Number"), L"1");
}

TEST_F(ItemNumbering, ErasedPartLeavesAndItsEmptyRecordGoes)
{
    const AcDbObjectId a = AddPart();
    const AcDbObjectId b = AddPart({.width = L"12"});
    Modified(a);
    Modified(b);
    Erase(a);
    EXPECT_EQ(RecordNumbers(), L"2");
}

TEST_F(ItemNumbering, RenumberingGivesTheNextItemNumber)
{
    const AcDbObjectId a = AddPart();
    const AcDbObjectId b = AddPart({.width = L"12", .symbols = false});
    Modified(a);
    Modified(b);
    EXPECT_EQ(Value(b, L"Item Number"), L"2");
    m_settings->RenumberItems(L"1", a);
    EXPECT_EQ(RecordNumbers(), L"2 3");
    EXPECT_EQ(Value(a, L"Item Number"), L"3");
    EXPECT_EQ(m_settings->NextItemNumber(), 4u);
    // A part without symbols has its whole text written.
    m_settings->RenumberItems(L"2", b);
    EXPECT_EQ(Value(b, L"Item Number"), L"4");
    EXPECT_EQ(RecordNumbers(), L"3 4");

    // Asked for the number it has, a record only takes its part's current text.
    m_settings->SetNextItemNumber(4);
    SetValue(b, L"Width", L"16");
    m_settings->RenumberItems(L"4", b);
    EXPECT_EQ(RecordNumbers(), L"3 4");
    EXPECT_EQ(Records()[1].ItemString().str(), L"Rectangular:Full Width=16");
    EXPECT_EQ(m_settings->NextItemNumber(), 5u);
}

TEST_F(ItemNumbering, VersionOneRecordIsCompletedFromItsPartsAfterLoading)
{
    RecordingLoadHooks hooks;
    const AcDbObjectId a = AddPart();
    const AcDbObjectId b = AddPart();
    SetValue(a, L"ID", L"5");
    SetValue(b, L"ID", L"6");
    SetValue(b, L"Area", L"Area 2");
    // Read as part of this drawing: its post-load work is scheduled for this drawing, not the working one.
    struct DrawingFiler : FileTextFiler
    {
        AcDbDatabase* m_pDatabase = nullptr;
        AcDbDatabase* database() const override { return m_pDatabase; }
    } filer;
    filer.m_pDatabase = &m_database;
    filer.writeUInt16(1);
    filer.writeUInt32(3);
    WriteDwgLongString(&filer, L"Rectangular:Straight Width=10");
    AcDbObjectIdArray ids;
    ids.append(a);
    ids.append(b);
    WriteDwgSoftPointerIdArray(&filer, ids);
    filer.seek(0, 0);
    ItemNumberInfo record;
    ASSERT_EQ(record.DwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(record.ItemString().str(), L"Rectangular:Full Width=10");
    EXPECT_TRUE(record.Library().IsEmpty());
    EXPECT_EQ(record.PartIds().GetSize(), 0);
    ASSERT_EQ(hooks.m_itemInit.size(), 1u);
    EXPECT_EQ(hooks.m_itemInit[0], &m_database);
    ASSERT_EQ(hooks.m_itemUpgrade.size(), 1u);
    EXPECT_EQ(hooks.m_itemUpgrade[0], &m_database);

    record.InitializeNewMemberData();
    EXPECT_EQ(record.Library(), L"Duct");
    EXPECT_EQ(record.Part(), L"Straight");
    ASSERT_EQ(record.PartIds().GetSize(), 2);
    EXPECT_EQ(record.PartIds()[0], L"5");
    EXPECT_EQ(record.PartIds()[1], L"6");
    record.InitializeNewMemberDataToVersion3();
    ASSERT_EQ(record.AreaIds().GetSize(), 2);
    EXPECT_EQ(record.AreaIds()[1], L"Area 2");
}

class ItemNumberCheck : public ItemNumbering
{
protected:
    // Records 1 (a null id, then a good part), 2 (a part whose item number was changed behind the
    // records' back) and 0 (a good part, out of order).
    void SetUp() override
    {
        ItemNumbering::SetUp();
        m_good = AddPart();
        m_changed = AddPart({.width = L"12"});
        m_last = AddPart({.width = L"14"});
        for (const AcDbObjectId& id : {m_good, m_changed, m_last})
            Modified(id);
        SetValue(m_changed, L"Item Number", L"9");
        AcArray<ItemNumberInfo>& records = m_settings->GetItemNumberInfoArrayWrite();
        records[0].ObjectIdsForWrite().insertAt(0, AcDbObjectId::kNull);
        records[0].PartIdsForWrite().InsertAt(0, L"");
        records[0].AreaIdsForWrite().InsertAt(0, L"");
        records[2].SetItemNumber(L"", 0, L"", true);
    }

    AcDbObjectId m_good;
    AcDbObjectId m_changed;
    AcDbObjectId m_last;
};

TEST_F(ItemNumberCheck, FullCheckDropsBrokenEntriesAndSorts)
{
    for (const bool print : {false, true})
    {
        SCOPED_TRACE(print ? "printing findings" : "silent");
        if (print)
        {
            m_settings.reset(new TKVRDrawingSettings());
            SetUp();
        }
        cadhost::HostSinkRecorder sink;
        m_settings->ValidateItemNumberInfoArray(false, print);
        EXPECT_EQ(RecordNumbers(), L"0 1");
        ASSERT_EQ(Records()[1].NumObjectIds(), 1);
        EXPECT_EQ(Records()[1].ObjectIds()[0], m_good);
        EXPECT_EQ(Records()[1].PartIds().GetSize(), 1);
        const std::wstring printed = sink.CommandLine();
        if (!print)
        {
            EXPECT_TRUE(printed.empty());
            continue;
        }
        EXPECT_NE(printed.find(L"ItemNumberInfoArray : ObjectId Is Invalid Or Null : 1\n"),
                  std::wstring::npos)
            << printed;
        EXPECT_NE(printed.find(L"Object Item Number (9) Does Not Match : 2\n"), std::wstring::npos);
        EXPECT_NE(printed.find(L"out of order : 1 is before 0\n"), std::wstring::npos);
    }
}

TEST_F(ItemNumberCheck, QuickCheckChangesNothingOutsideThePrintingDeliverable)
{
    m_settings->ValidateItemNumberInfoArray(true);
    EXPECT_EQ(RecordNumbers(), L"1 2 0");
    EXPECT_EQ(Records()[0].NumObjectIds(), 2);

    // The printing deliverable's quick check drops the null id and sorts, but opens no part.
    cadhost::HostSinkRecorder sink;
    m_settings->ValidateItemNumberInfoArray(true, true);
    EXPECT_EQ(RecordNumbers(), L"0 1 2");
    EXPECT_EQ(Records()[1].NumObjectIds(), 1);
    EXPECT_EQ(Records()[2].ObjectIds()[0], m_changed);
    EXPECT_EQ(sink.CommandLine().find(L"Does Not Match"), std::wstring::npos);
}
} // namespace
