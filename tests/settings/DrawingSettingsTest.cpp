// The drawing-settings object: defaults, the deep copy, filing through file and other filers, the legacy
// rules of older stored versions (streams built as the older writers laid them out) and the dictionary entry.
#include "settings/TKVRDrawingSettings.h"

#include "db/AcDbBinaryFiler.h"

#include "support/FileTextFiler.h"
#include "support/RecordingLoadHooks.h"
#include "support/TestDrawing.h"
#include "spool/SpoolDetails.h"
#include "support/ScriptedCallbackARX.h"
#include "win/HostSink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <memory>

namespace
{
// Settings objects live on the host heap and are deleted through their class.
using SettingsPtr = std::unique_ptr<TKVRDrawingSettings>;

SettingsPtr NewSettings()
{
    return SettingsPtr(new TKVRDrawingSettings());
}

// Makes a record known by its identifier alone. The raw pointer goes straight into a settings
// list, and the tests do not delete it afterwards. Display and spool records are built by hand in
// Filled because they go by a key or a spool name instead.
template <class T> T* Record(const wchar_t* id)
{
    T* record = new T();
    record->m_strId = id;
    return record;
}

class DrawingSettingsTest : public ::testing::Test
{
protected:
    // A settings object with every kind of member away from its default and one record in every list.
    SettingsPtr Filled()
    {
        // m_layers and m_bUnfiledFlag stay untouched, because the current version does not file
        // them; the tests that care set them themselves.
        SettingsPtr s = NewSettings();
        s->m_strText0 = L"t0";
        s->m_strText1 = L"t1";
        s->m_strText16 = L"t16";
        s->m_strConstructionStandard6 = L"cs6";
        s->m_strPhenolicBoardHangerStandard = L"phen";
        s->m_strElevationReferenceName = L"Slab";
        s->m_eUnitSystem = TKVRDrawingSettings::kMillimetres;
        s->m_dSnapDistance = 300.0;
        s->m_bFlag37 = false;
        s->m_strDefaultRecordId = L"abc";
        s->m_bUniqueNumberPerPart = true;
        s->m_specifications.append(Record<SpecificationDetails>(L"spec"));
        s->m_joints.append(Record<JointDetails>(L"joint"));
        s->m_materials.append(Record<MaterialDetails>(L"mat"));
        s->m_seams.append(Record<SeamDetails>(L"seam"));
        s->m_insulations.append(Record<InsulationDetails>(L"ins"));
        s->m_reinforcements.append(Record<ReinforcementDetails>(L"reinf"));
        s->m_turningVanes.append(Record<TurningVaneDetails>(L"vane"));
        s->m_tieRods.append(Record<TieRodDetails>(L"rod"));
        s->m_systems.append(Record<SystemDetails>(L"sys"));
        auto* display = new DisplayDetails();
        display->m_strKey = L"Vanes";
        s->m_displays.append(display);
        s->m_flexDucts.append(Record<FlexDuctDetails>(L"flex"));
        s->m_areas.append(Record<AreaDetails>(L"area"));
        s->m_pipingConnectors.append(Record<PipingConnectorDetails>(L"pc"));
        s->m_batchStatuses.append(Record<BatchStatusDetails>(L"batch"));
        s->m_hangerStandards.append(Record<HangerStandardDetails>(L"hanger"));
        auto* spool = new SpoolDetails();
        spool->SetSpoolName(L"S1");
        s->m_spools.append(spool);
        s->m_pipingStandards.append(Record<PipingStandardDetails>(L"ps"));
        // Index 10 is the last of the eleven flags the older layouts file, so a loop that stops
        // one short loses it.
        s->m_bAnnotationFlags[10] = true;
        s->m_dTextHeight = 2.5;
        s->m_bInterferenceCheck = true;
        Interference pair;
        // Both ids must be real: the read drops a pair with a null id, as the version 12 case
        // below shows, and the second writing would then differ from the first.
        pair.m_id1 = m_drawing.NewId();
        pair.m_id2 = m_drawing.NewId();
        s->m_interferences2.append(pair);
        s->m_eProxyGraphicsMode = static_cast<TKVRDrawingSettings::ProxyGraphicsMode>(2);
        s->m_ui16BatchDisplayColor = 3;
        s->m_bHiddenLineFilter2 = true;
        s->m_iPrecision2 = 5;
        s->m_dUpperFlipAngle = 6.0;
        s->m_dConnectorIconSize2 = 1.5;
        s->m_bFlag41c = true;
        // The table has a null entry at 0 and ids at 1 and 2, so 3 is the next free index. The
        // null entry has to survive filing, or the later ids would move down by one.
        s->m_ui32NextID = 3;
        s->m_idTable.append(AcDbObjectId::kNull);
        s->m_idTable.append(m_drawing.NewId());
        s->m_idTable.append(m_drawing.NewId());
        s->m_strNextItemPrefix = L"P-";
        s->m_ui32NextItemNumber = 9;
        ItemNumberInfo info;
        info.SetItemNumberData(L"P-", 8, L"");
        // The record needs an object id here, since a record without parts is dropped on reading.
        info.ObjectIdsForWrite().append(m_drawing.NewId());
        s->m_itemNumberInfos.append(info);
        s->m_saAnnotationStyles.Add(L"No");
        s->m_saSavedSettings.Add(L"12");
        return s;
    }

    static FileTextFiler WrittenToFile(const TKVRDrawingSettings& settings)
    {
        FileTextFiler filer;
        EXPECT_EQ(settings.dwgOutFields(&filer), Acad::eOk);
        filer.seek(0, 0);
        return filer;
    }

    TestDrawing m_drawing;
    RecordingLoadHooks m_hooks;
};

TEST_F(DrawingSettingsTest, Defaults)
{
    const SettingsPtr s = NewSettings();
    EXPECT_EQ(s->m_strDefaultRecordId, L"00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(s->m_eUnitSystem, TKVRDrawingSettings::kInches);
    EXPECT_EQ(s->m_dSnapDistance, 12.0);
    EXPECT_TRUE(s->m_bFlag37);
    EXPECT_TRUE(s->m_bAutomaticItemNumbering);
    EXPECT_EQ(s->m_dTextHeight, 3.0);
    EXPECT_TRUE(s->m_bBatchDisplayVisible);
    EXPECT_EQ(s->m_iPrecision1, 4);
    EXPECT_EQ(s->m_iPrecision2, 4);
    EXPECT_TRUE(s->m_bDisplaySettings);
    // Three quarters and seven quarters of pi, 135 and 315 degrees, lie half a turn apart. They
    // are results of a calculation, so the comparison allows for rounding in the last digits; the
    // plain constants above are compared exactly.
    EXPECT_DOUBLE_EQ(s->m_dLowerFlipAngle, 3 * 3.141592653589793 / 4);
    EXPECT_DOUBLE_EQ(s->m_dUpperFlipAngle, 7 * 3.141592653589793 / 4);
    EXPECT_EQ(s->m_ui32NextID, 1u);
    EXPECT_EQ(s->m_ui32NextItemNumber, 1u);
}

TEST_F(DrawingSettingsTest, CurrentVersionRoundTripsThroughAFileFiler)
{
    SettingsPtr source = Filled();
    source->m_layers.append(new LayerDetails());
    source->m_bUnfiledFlag = true;
    FileTextFiler filer = WrittenToFile(*source);
    // Gives the shared graph an entry after the settings were written with an empty one. A count
    // of 0 after the read shows that the graph was replaced and not added to.
    m_hooks.m_graph.Append(Connection()); // replaced by what the drawing holds

    SettingsPtr back = NewSettings();
    EXPECT_EQ(back->dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
    EXPECT_TRUE(m_hooks.m_rebuild.empty());
    EXPECT_EQ(m_hooks.m_graph.Count(), 0);
    EXPECT_EQ(back->m_layers.length(), 0); // never written
    EXPECT_FALSE(back->m_bUnfiledFlag);    // never filed
    ASSERT_EQ(back->m_spools.length(), 1);
    EXPECT_EQ(back->m_spools[0]->GetSpoolName(), L"S1");
    EXPECT_EQ(back->m_idTable.length(), 3);
    EXPECT_EQ(back->m_strText16, L"t16");

    // Writing once more covers the fields not checked one by one: a field lost in the read would
    // leave a default in the second stream.
    FileTextFiler again = WrittenToFile(*back);
    EXPECT_TRUE(again == filer);
}

TEST_F(DrawingSettingsTest, OtherFilersCarryOnlyTheBaseObject)
{
    const SettingsPtr source = Filled();
    DwgTextFiler copyFiler; // a copy filer
    EXPECT_EQ(source->dwgOutFields(&copyFiler), Acad::eOk);
    DwgTextFiler baseOnly;
    source->AcDbObject::dwgOutFields(&baseOnly);
    EXPECT_TRUE(copyFiler == baseOnly);

    // Filled, not new, so that a read which reset or emptied members would show: the snap distance
    // stays at 300 and does not return to 12.
    SettingsPtr target = Filled();
    copyFiler.seek(0, 0);
    EXPECT_EQ(target->dwgInFields(&copyFiler), Acad::eOk);
    EXPECT_EQ(target->m_specifications.length(), 1); // no clean-up either
    EXPECT_EQ(target->m_dSnapDistance, 300.0);
}

TEST_F(DrawingSettingsTest, NewerStoredVersionStopsTheRead)
{
    cadhost::HostSinkRecorder messages;
    FileTextFiler filer;
    // The base object's data comes first in the stream, ahead of the version number, so it has to
    // be there for the version to be found.
    NewSettings()->AcDbObject::dwgOutFields(&filer);
    // 43 has to stay above the version the class itself writes and moves up with it.
    filer.writeUInt16(43);
    filer.seek(0, 0);
    SettingsPtr s = NewSettings();
    // By this status an object asks the platform to keep its stored data as a proxy.
    EXPECT_EQ(s->dwgInFields(&filer), Acad::eMakeMeProxy);
}

// Builds a settings record of an older version, field by field in the stored order of that version.
struct LegacySettings
{
    // The cases below fill this struct by position, so the order of the members is part of their
    // meaning.
    Adesk::UInt16 version = 0;
    CString defaultRecordId = L"7";
    Adesk::UInt32 nextItemNumber = 0;       // written from version 13
    std::vector<Adesk::UInt32> itemNumbers; // one record each, with one object id
    bool nullInterference = false;
};

void WriteLegacy(FileTextFiler& f, const LegacySettings& legacy, TestDrawing& drawing)
{
    // Decides which fields exist. Each block below stands where that version stored it, and the
    // layouts go up to 26; a block moved or left out makes the read take the following values for
    // the wrong fields.
    const Adesk::UInt16 v = legacy.version;
    auto emptyList = [&f] { f.writeInt32(0); };
    NewSettings()->AcDbObject::dwgOutFields(&f);
    f.writeUInt16(v);
    for (int i = 0; i < 6; ++i)
        f.writeString(L"");
    f.writeUInt8(1); // millimetres
    // Three flags existed before version 6, one here and two after the snap distance. The read has
    // to step over them, or the distance and the identifier would be read from the wrong place.
    if (v < 6)
        f.writeBool(true);
    f.writeDouble(25.0);
    if (v < 6)
    {
        f.writeBool(true);
        f.writeBool(true);
    }
    f.writeString(legacy.defaultRecordId);
    for (int list = 0; list < 7; ++list)
        emptyList();
    // Layers were stored up to version 3. One with a name is written so that the case can tell a
    // list that was kept from one that was skipped.
    if (v < 4)
    {
        LayerDetails layer;
        layer.m_strName = L"OldLayer";
        f.writeInt32(1);
        layer.DwgOutFields(&f);
    }
    for (int i = 0; i < 11; ++i)
        f.writeBool(i == 0);
    f.writeDouble(4.0);
    f.writeDouble(0.0);
    f.writeUInt32(1);
    emptyList(); // ID table
    // One more than the numbers given, for the record without parts written after the loop: with
    // 4, 2 and 9 the count is 4, and three records remain after reading.
    f.writeInt32(static_cast<Adesk::Int32>(legacy.itemNumbers.size()) + 1);
    for (const Adesk::UInt32 number : legacy.itemNumbers)
    {
        ItemNumberInfo info;
        info.SetItemNumberData(L"", number, L"");
        info.ObjectIdsForWrite().append(drawing.NewId());
        info.DwgOutFields(&f);
    }
    ItemNumberInfo().DwgOutFields(&f); // a record without parts: dropped on reading
    if (v >= 2)
    {
        emptyList();
        emptyList();
    }
    if (v >= 3)
        emptyList();
    if (v >= 5)
        emptyList();
    if (v >= 7)
        for (int i = 0; i < 6; ++i)
            f.writeString(L"");
    if (v >= 9)
        f.writeBool(true);
    // From version 10 the graph is part of the stream. For older ones the read has to have it
    // rebuilt, which the hooks record.
    if (v >= 10)
        EntitySystem().DwgOutFields(&f);
    if (v >= 11)
    {
        f.writeBool(false);
        Interference pair;
        pair.m_id1 = drawing.NewId();
        pair.m_id2 = legacy.nullInterference ? AcDbObjectId::kNull : drawing.NewId();
        f.writeInt32(1);
        pair.DwgOutFields(&f);
        emptyList();
    }
    if (v >= 12)
        emptyList();
    if (v >= 13)
    {
        f.writeUInt32(legacy.nextItemNumber);
        f.writeString(L"cs4");
        emptyList();
    }
    if (v >= 14)
        f.writeBool(false);
    if (v >= 15)
        f.writeUInt8(0);
    if (v >= 16)
        emptyList();
    if (v >= 17)
    {
        f.writeBool(true);
        f.writeUInt16(0);
    }
    // 18 is listed twice because that version brought two flags: 18 writes two, 19 three, and 20
    // or later four.
    for (Adesk::UInt16 flagVersion : {18, 18, 19, 20})
        if (v >= flagVersion)
            f.writeBool(false);
    if (v >= 21)
    {
        f.writeString(L"");
        emptyList();
    }
    if (v >= 22)
    {
        f.writeBool(false);
        f.writeBool(false);
    }
    // A count with no records behind it. The read must take the number and must not try to read
    // two records.
    if (v >= 23)
        f.writeInt32(2); // piping material details: dropped
    if (v >= 24)
        f.writeInt32(0);
    if (v >= 25)
        for (int i = 0; i < 5; ++i)
            f.writeString(L"");
    if (v >= 26)
        f.writeString(L"cs5");
}

struct LegacyCase
{
    const char* name;
    LegacySettings legacy;
    std::function<void(const TKVRDrawingSettings&, const RecordingLoadHooks&)> check;
};

TEST_F(DrawingSettingsTest, OlderStoredVersionsReadWithTheirLegacyRules)
{
    const LegacyCase cases[] = {
        {"version 3: old flags skipped, layer list kept, graph rebuilt, next item number derived",
         {3, L"7", 0, {4, 2, 9}},
         [](const TKVRDrawingSettings& s, const RecordingLoadHooks& hooks)
         {
             EXPECT_EQ(s.m_dSnapDistance, 25.0);
             EXPECT_EQ(s.m_eUnitSystem, TKVRDrawingSettings::kMillimetres);
             ASSERT_EQ(s.m_layers.length(), 1);
             EXPECT_EQ(s.m_layers[0]->m_strName, L"OldLayer");
             EXPECT_TRUE(s.m_bAnnotationFlags[0]);
             EXPECT_EQ(s.m_dTextHeight, 4.0);
             EXPECT_EQ(hooks.m_rebuild.size(), 1u);
             EXPECT_EQ(s.m_itemNumberInfos.length(), 3);
             // The highest stored number plus one: 4, 2 and 9 give 10, whatever their order.
             EXPECT_EQ(s.m_ui32NextItemNumber, 10u);
             EXPECT_EQ(s.m_strDefaultRecordId, L"00000000-0000-0000-0000-000000000007");
         }},
        {"version 12: graph read, broken interference pairs dropped, next item number still derived",
         {12, L"x7", 0, {3}, true},
         [](const TKVRDrawingSettings& s, const RecordingLoadHooks& hooks)
         {
             EXPECT_TRUE(hooks.m_rebuild.empty());
             EXPECT_EQ(s.m_interferences1.length(), 0);
             EXPECT_EQ(s.m_ui32NextItemNumber, 4u);
             EXPECT_EQ(s.m_strDefaultRecordId, L"x7");
             EXPECT_EQ(s.m_layers.length(), 0);
         }},
        {"version 13: a stored next item number of 0 is replaced",
         {13, L"7", 0, {3}},
         [](const TKVRDrawingSettings& s, const RecordingLoadHooks&)
         {
             // A stored 0 counts as missing. The record with number 3 would give 4, as in the
             // version 12 case, so 77 comes from outside the stream.
             EXPECT_EQ(s.m_ui32NextItemNumber, 77u);
             EXPECT_EQ(s.m_strConstructionStandard4, L"cs4");
             EXPECT_TRUE(s.m_bAutomaticItemNumbering); // filed from 14
         }},
        {"version 26: a numeric default identifier is still upgraded, later fields keep their defaults",
         {26, L"000000000012", 5, {}},
         [](const TKVRDrawingSettings& s, const RecordingLoadHooks&)
         {
             EXPECT_EQ(s.m_strDefaultRecordId, L"00000000-0000-0000-0000-000000000012");
             EXPECT_EQ(s.m_ui32NextItemNumber, 5u);
             EXPECT_EQ(s.m_strConstructionStandard5, L"cs5");
             EXPECT_EQ(s.m_iPrecision1, 4);
             EXPECT_TRUE(s.m_bFlag37);
             EXPECT_FALSE(s.m_bAutomaticItemNumbering);
         }},
    };
    // Counts of records this product dropped are read silently outside the release-21 deliverable.
    cadhost::HostSinkRecorder messages;
    for (const LegacyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // New hooks for each case, so that the rebuild recorded for version 3 is not counted in
        // the next one.
        RecordingLoadHooks hooks;
        FileTextFiler filer;
        WriteLegacy(filer, c.legacy, m_drawing);
        filer.seek(0, 0);
        SettingsPtr s = NewSettings();
        EXPECT_EQ(s->dwgInFields(&filer), Acad::eOk);
        // Everything written was read, and nothing more.
        Adesk::Int32 extra = 0;
        // Reading one more number has to fail. If it worked, the settings would have stopped short
        // of the end of the stream.
        EXPECT_NE(filer.readInt32(&extra), Acad::eOk);
        c.check(*s, hooks);
    }
    EXPECT_TRUE(messages.MessageBoxes().empty());
}

TEST_F(DrawingSettingsTest, DeepCopyMakesTheListsEqualRecordForRecord)
{
    SettingsPtr target = NewSettings();
    for (const wchar_t* id : {L"a", L"b", L"c"})
        target->m_specifications.append(Record<SpecificationDetails>(id));
    // Remembered to see which object survives: the target has three records and the source one, so
    // two have to go.
    SpecificationDetails* last = target->m_specifications[2];
    const SettingsPtr source = Filled();
    // Filled sets the second filter to true, so opposite values show a copy that mixes up the two.
    source->m_bHiddenLineFilter1 = false;
    source->m_bUnfiledFlag = true;
    *target = *source;
    // Surplus records go from the front: the last record object is the one kept and reassigned.
    ASSERT_EQ(target->m_specifications.length(), 1);
    EXPECT_EQ(target->m_specifications[0], last);
    EXPECT_EQ(last->m_strId, L"spec");
    // Each settings object holds records of its own; a shared pointer would let a change or a
    // deletion in one reach the other.
    EXPECT_NE(target->m_spools[0], source->m_spools[0]);
    EXPECT_FALSE(target->m_bHiddenLineFilter1);
    EXPECT_TRUE(target->m_bHiddenLineFilter2);
    // Needs its own check because the flag is not filed and so plays no part in the comparison of
    // streams below.
    EXPECT_TRUE(target->m_bUnfiledFlag);
    EXPECT_TRUE(WrittenToFile(*target) == WrittenToFile(*source));
}

TEST_F(DrawingSettingsTest, DictionaryEntryIsMadeOnlyWithTheProductsConsent)
{
    TKVRDrawingSettings::rxInit(); // as the module's start-up does; opening the object casts to the class
    bool created = true;
    EXPECT_TRUE(TKVRDrawingSettings::GetDrawingSettingsId(false, created, m_drawing.Database()).isNull());
    EXPECT_FALSE(created);
    // Without the product nothing is created.
    EXPECT_TRUE(TKVRDrawingSettings::GetDrawingSettingsId(true, created, m_drawing.Database()).isNull());

    ScriptedCallbackARX product;
    EXPECT_TRUE(TKVRDrawingSettings::GetDrawingSettingsId(true, created, m_drawing.Database()).isNull());
    EXPECT_EQ(product.Calls("ConfirmProductDictionary"), 1); // an empty text refuses

    product.m_strProductDictionary = L"yes";
    product.m_bFillDrawingSettings = false;
    EXPECT_TRUE(TKVRDrawingSettings::GetDrawingSettingsId(true, created, m_drawing.Database()).isNull());
    // The dictionary has been made but the settings have not, so created is true beside a null id.
    // A caller has to test the id and not this flag.
    EXPECT_TRUE(created);
    EXPECT_EQ(product.Calls("FillDrawingSettings"), 1);

    product.m_bFillDrawingSettings = true;
    product.m_fillSettings = [](TKVRDrawingSettings* s) { s->m_strText1 = L"filled"; };
    const AcDbObjectId id = TKVRDrawingSettings::GetDrawingSettingsId(true, created, m_drawing.Database());
    ASSERT_FALSE(id.isNull());
    EXPECT_TRUE(created);
    EXPECT_EQ(product.Calls("ConfirmProductDictionary"), 2); // the dictionary exists since the second call

    EXPECT_EQ(TKVRDrawingSettings::GetDrawingSettingsId(false, created, m_drawing.Database()), id);
    EXPECT_FALSE(created);
    TKVRDrawingSettings* settings = nullptr;
    ASSERT_EQ(acdbOpenObject(settings, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(settings->m_strText1, L"filled");
    settings->close();
}
// Only a missing product dictionary is made: one that is there but cannot be opened (here: open for write
// elsewhere) answers the null id and stays as it is, with its settings.
TEST_F(DrawingSettingsTest, AProductDictionaryThatCannotBeOpenedIsNeverReplaced)
{
    TKVRDrawingSettings::rxInit();
    ScriptedCallbackARX product;
    product.m_strProductDictionary = L"yes";
    product.m_bFillDrawingSettings = true;
    bool created = false;
    const AcDbObjectId settingsId =
        TKVRDrawingSettings::GetDrawingSettingsId(true, created, m_drawing.Database());
    ASSERT_FALSE(settingsId.isNull());

    // Looks the id up afresh at each call and closes the named dictionary again, so that it does
    // not block the calls under test. The product dictionary itself is not opened by this.
    auto productDictionaryId = [this]
    {
        AcDbDictionary* named = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(m_drawing.Database()->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
        named->getAt(TKVRDrawingSettings::kProductDictionaryName, id);
        named->close();
        return id;
    };
    const AcDbObjectId dictionaryId = productDictionaryId();
    AcDbObject* busy = nullptr;
    // An object open for write refuses further opens, which makes the dictionary exist and yet be
    // out of reach.
    ASSERT_EQ(acdbOpenObject(busy, dictionaryId, AcDb::kForWrite), Acad::eOk);
    EXPECT_TRUE(TKVRDrawingSettings::GetDrawingSettingsId(true, created, m_drawing.Database()).isNull());
    EXPECT_FALSE(created);
    busy->close();

    EXPECT_EQ(productDictionaryId(), dictionaryId);
    EXPECT_EQ(product.Calls("ConfirmProductDictionary"), 1);
    EXPECT_EQ(TKVRDrawingSettings::GetDrawingSettingsId(false, created, m_drawing.Database()), settingsId);
}

TEST_F(DrawingSettingsTest, SettingsSurviveADrawingFile)
{
    TKVRDrawingSettings::rxInit(); // the reader creates the object through the registered class
    ScriptedCallbackARX product;
    product.m_strProductDictionary = L"yes";
    product.m_bFillDrawingSettings = true;
    product.m_fillSettings = [](TKVRDrawingSettings* s)
    {
        s->m_strText1 = L"catalogue";
        s->m_eUnitSystem = TKVRDrawingSettings::kMillimetres;
        s->GetJointDetails(L"joint", true)->m_dGap = 3.0;
        s->GetSpoolDetails(L"S1", true);
    };
    bool created = false;
    const AcDbObjectId id = TKVRDrawingSettings::GetDrawingSettingsId(true, created, m_drawing.Database());
    ASSERT_FALSE(id.isNull());
    TKVRDrawingSettings* settings = nullptr;
    ASSERT_EQ(acdbOpenObject(settings, id, AcDb::kForWrite), Acad::eOk);
    Interference pair;
    // Both ids belong to objects saved with the drawing, so they can be found again after reading.
    // The pair is added here because the settings' own id is known once they have been created.
    pair.m_id1 = id;
    pair.m_id2 = m_drawing.Database()->namedObjectsDictionaryId();
    settings->m_interferences1.append(pair);
    settings->close();

    const std::string path = ::testing::TempDir() + "settings_round_trip.dwgdb";
    const std::wstring widePath(path.begin(), path.end());
    ASSERT_EQ(m_drawing.Database()->saveAs(widePath.c_str()), Acad::eOk);

    // No default drawing is built, as readDwgFile needs an empty database.
    AcDbDatabase reread(false, true);
    ASSERT_EQ(reread.readDwgFile(widePath.c_str()), Acad::eOk);
    // Asked without permission to create, so the settings can come from the file and nowhere else.
    const AcDbObjectId rereadId = TKVRDrawingSettings::GetDrawingSettingsId(false, created, &reread);
    ASSERT_FALSE(rereadId.isNull());
    ASSERT_EQ(acdbOpenObject(settings, rereadId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(settings->m_strText1, L"catalogue");
    EXPECT_EQ(settings->m_eUnitSystem, TKVRDrawingSettings::kMillimetres);
    ASSERT_EQ(settings->m_joints.length(), 1);
    EXPECT_EQ(settings->m_joints[0]->m_dGap, 3.0);
    ASSERT_EQ(settings->m_spools.length(), 1);
    ASSERT_EQ(settings->m_interferences1.length(), 1);
    EXPECT_EQ(settings->m_interferences1[0].m_id1, rereadId); // ids come back as the reread drawing's
    settings->close();
    std::remove(path.c_str());
}
} // namespace

TEST_F(DrawingSettingsTest, EveryTruncationOfTheFiledBytesGivesAnErrorStatus)
{
    const SettingsPtr source = Filled();
    // A file filer, because other kinds carry the base object alone and there would be next to
    // nothing to cut.
    AcDbBinaryFiler writer(AcDb::kFileFiler, m_drawing.Database());
    ASSERT_EQ(source->dwgOutFields(&writer), Acad::eOk);
    const std::vector<std::uint8_t> bytes = writer.bytes();
    // Makes sure the loop has real work; with no bytes it would pass without a single check.
    ASSERT_GT(bytes.size(), 100u);

    // Runs from the empty stream to one byte short of the whole. The full length is left out
    // because it reads with eOk.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        AcDbBinaryFiler reader(AcDb::kFileFiler, m_drawing.Database(),
                               std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut));
        // A fresh object for each cut, so nothing left by the previous broken read takes part.
        SettingsPtr back = NewSettings();
        EXPECT_NE(back->dwgInFields(&reader), Acad::eOk) << "cut at " << cut;
    }
}
