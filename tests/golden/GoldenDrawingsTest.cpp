// Golden drawings: drawings written by an earlier build and kept under tests/fixtures/golden must read, field
// for field, as the same drawings built and saved by today's build. A round trip cannot see a format change
// made to a writer and its reader together, since both sides move; every user's stored drawing would then
// read wrongly. This test sees it.
//
// When the format changes on purpose, rewrite the fixtures in the same commit and say why in its message:
//     DVX_REWRITE_GOLDEN=1 build/dev/bin/test_golden
// The rewrite also refreshes the seeds of the fuzz targets over the module's records and whole drawings
// (fuzz/seeds/records, fuzz/seeds/part_drawing) from the same drawings.
#include "SampleDrawing.h"
#include "SampleSpool.h"
#include "SpoolSheet.h"

#include "annotation/TKVRLeader.h"
#include "annotation/TKVRMLeader.h"
#include "annotation/TKVRMText.h"
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbBinaryFiler.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "document/DocData.h"
#include "support/FileTextFiler.h"
#include "geometry/BooleanBoundary.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomBoolean.h"
#include "part/TKVREntity.h"
#include "rx/AcEditor.h"
#include "rx/AcRxClass.h"
#include "spool/SpoolDetails.h"
#include "spool/TKVRHLRView.h"
#include "support/ProductSettings.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

// Builds each of four drawings with the current code, saves it to the temporary folder and
// compares it with the stored copy of the same name, both read back from disk. The comparison
// collects the objects whose class name starts with TKVR and checks their fields as text first,
// then their filed bytes. With DVX_REWRITE_GOLDEN set to 1, the same run first replaces the stored
// copies and the fuzz seeds, so each fresh drawing then meets its own copy. The module's entry
// point gets its init message before the first build and its unload message after the last test.
extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

namespace
{
namespace fs = std::filesystem;

fs::path GoldenDir()
{
    return fs::path(DVX_FIXTURES_DIR) / "golden";
}

// Two steps up from the fixtures folder lead from tests/fixtures to the folder that holds both
// tests and fuzz. DVX_FIXTURES_DIR must not end in a slash, since the first parent_path() would
// then only drop the slash.
fs::path SeedsDir(const char* target)
{
    return fs::path(DVX_FIXTURES_DIR).parent_path().parent_path() / "fuzz" / "seeds" / target;
}

bool Rewriting()
{
    const char* flag = std::getenv("DVX_REWRITE_GOLDEN");
    // Only the exact text 1 turns rewriting on; an unset variable, an empty one, 0 or true leave
    // the test comparing. The null test must come first, because a std::string cannot be made from
    // a null pointer.
    return flag != nullptr && std::string(flag) == "1";
}

// --- the drawings ------------------------------------------------------------------------------------------

template <class Record> Record* NamedRecord(const wchar_t* id)
{
    // The record belongs to nobody yet; the caller has to pass it on, as BuildSettingsDrawing does
    // by appending it to a settings list.
    auto* record = new Record();
    // Some record classes keep their key in m_strId and the others in m_strKey. The choice is made
    // at compile time, so a record type with neither member does not compile.
    if constexpr (requires { record->m_strId; })
        record->m_strId = id;
    else
        record->m_strKey = id;
    // Types without a name are left alone. For the rest, the id "seam" gives the name "seam name",
    // so a reader that mixes up the two changes the recorded fields.
    if constexpr (requires { record->m_strName; })
        record->m_strName = CString(id) + L" name";
    return record;
}

// Returns a null id when the block table or model space cannot be opened. After a successful
// append the entity is closed, so a caller sets everything on it beforehand and later reaches it
// only through the returned id.
AcDbObjectId AppendToModelSpace(AcDbDatabase& database, AcDbEntity* entity)
{
    AcDbBlockTable* blocks = nullptr;
    AcDbObjectId id;
    if (database.getBlockTable(blocks, AcDb::kForRead) != Acad::eOk)
        return id;
    AcDbBlockTableRecord* space = nullptr;
    if (blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite) == Acad::eOk)
    {
        // The append leaves the entity open, and it must be closed before it can be opened again
        // by its id, as BuildSpoolSheetDrawing does with its text.
        if (space->appendAcDbEntity(id, entity) == Acad::eOk)
            entity->close();
        space->close();
    }
    blocks->close();
    return id;
}

// Settings holding one filled record of every catalogue list, a spool with an item and a view, item numbers,
// interference pairs and a connection between two parts.
void BuildSettingsDrawing(AcDbDatabase& database)
{
    // The two parts go in first because the spool item, the id table, the item number, the
    // interference pair and the connection below all need their ids.
    auto* first = new TKVREntity();
    first->m_strPart = L"First";
    const AcDbObjectId firstId = AppendToModelSpace(database, first);
    auto* second = new TKVREntity();
    second->m_strPart = L"Second";
    const AcDbObjectId secondId = AppendToModelSpace(database, second);

    auto* s = new TKVRDrawingSettings();
    s->m_strText1 = L"Catalogue";
    s->m_strConstructionStandard1 = L"Standard";
    s->m_strRoundHangerStandard = L"hanger";
    s->m_strElevationReferenceName = L"Slab";
    s->m_eUnitSystem = TKVRDrawingSettings::kMillimetres;
    s->m_dSnapDistance = 300.0;
    s->m_specifications.append(NamedRecord<SpecificationDetails>(L"spec"));
    s->m_joints.append(NamedRecord<JointDetails>(L"joint"));
    s->m_materials.append(NamedRecord<MaterialDetails>(L"material"));
    s->m_seams.append(NamedRecord<SeamDetails>(L"seam"));
    s->m_insulations.append(NamedRecord<InsulationDetails>(L"insulation"));
    s->m_reinforcements.append(NamedRecord<ReinforcementDetails>(L"reinforcement"));
    s->m_turningVanes.append(NamedRecord<TurningVaneDetails>(L"vane"));
    s->m_tieRods.append(NamedRecord<TieRodDetails>(L"rod"));
    s->m_systems.append(NamedRecord<SystemDetails>(L"system"));
    DisplayDetails* display = NamedRecord<DisplayDetails>(L"HiddenLines");
    display->m_ui16ColorIndex = 3;
    display->m_dTransparencyPercent = 25.0;
    s->m_displays.append(display);
    s->m_flexDucts.append(NamedRecord<FlexDuctDetails>(L"flex"));
    s->m_areas.append(NamedRecord<AreaDetails>(L"area"));
    s->m_pipingConnectors.append(NamedRecord<PipingConnectorDetails>(L"piping connector"));
    s->m_batchStatuses.append(NamedRecord<BatchStatusDetails>(L"batch"));
    s->m_hangerStandards.append(NamedRecord<HangerStandardDetails>(L"hanger"));
    s->m_pipingStandards.append(NamedRecord<PipingStandardDetails>(L"piping standard"));
    auto* spool = new SpoolDetails();
    spool->SetSpoolName(L"S1");
    SpoolItem item(L"1", L"S1");
    item.m_strDescription = L"Duct";
    item.m_parts.append(ItemID2ObjectIdMap(1, firstId));
    spool->GetSpoolItemsForUpdate().append(item);
    Dorvantix::Spool::View view;
    view.SetViewName(L"Front");
    view.SetSpoolName(L"S1");
    spool->AddView(view, false);
    s->m_spools.append(spool);
    // The id table gets a null slot 0, then the first part at 1 and the second at 2, so the next
    // id is 3. The spool item's map above uses the same 1 for the first part; keep these in step
    // when adding parts.
    s->m_ui32NextID = 3;
    s->m_idTable.append(AcDbObjectId::kNull);
    s->m_idTable.append(firstId);
    s->m_idTable.append(secondId);
    ItemNumberInfo info;
    info.SetItemNumberData(L"P-", 1, L"");
    info.ObjectIdsForWrite().append(firstId);
    s->m_itemNumberInfos.append(info);
    // Number 1 is taken by the item number record just appended, so the next one is 2.
    s->m_ui32NextItemNumber = 2;
    Interference pair;
    pair.m_id1 = firstId;
    pair.m_id2 = secondId;
    s->m_interferences1.append(pair);
    s->m_saAnnotationStyles.Add(L"No");
    s->m_saSavedSettings.Add(L"12");
    // The settings are filled completely before they are handed to the database; nothing below
    // touches them again.
    AddProductSettings(database, s);

    // The connection is kept in the database's entity system, not in the settings.
    // WriteRecordSeeds writes a connections seed only for a drawing whose entity system is not
    // empty.
    Connection connection;
    connection.m_entityId1 = firstId;
    connection.m_strConnectorName1 = L"1";
    connection.m_entityId2 = secondId;
    connection.m_strConnectorName2 = L"2";
    connection.m_dSize1 = 12.0;
    connection.m_dSize2 = 8.0;
    DocData::GetDocData(&database)->GetEntitySystem()->Append(connection);
}

// One part holding a geometry of every type (the boolean with a circle and a subtracted square), parameters
// and connectors.
void BuildEveryGeometryDrawing(AcDbDatabase& database)
{
    auto* part = new TKVREntity();
    part->m_strLibrary = L"Rectangular";
    part->m_strPart = L"Every Geometry";
    part->AddParameter(L"Length", L"L", L"12", 1, L"", L"", false, false, false, false, L"");
    part->AddParameter(L"Standard", L"STD", L"Welded", 0, L"", L"", false, false, false, false, L"");
    // The loop runs up to and including kLastGeomType, so a type added with that constant raised
    // joins this drawing by itself. The stored copy then has to be rewritten, because the part
    // holds one geometry more.
    for (Adesk::UInt16 type = 1; type <= GeomBase::kLastGeomType; ++type)
    {
        GeomBase* geometry = CreateGeometry(type);
        ASSERT_NE(geometry, nullptr) << "type " << type;
        // Only the boolean is given content here; the other types are filed just as CreateGeometry
        // returns them.
        if (auto* solid = dynamic_cast<GeomBoolean*>(geometry))
        {
            auto* base = new BooleanBoundary();
            base->m_pCircle = new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 5.0);
            solid->m_Boundaries.append(base);
            auto* hole = new BooleanBoundary();
            hole->m_iBoolOperation = 2;
            hole->m_pPolyline = new AcDbPolyline();
            // The corners come out as (0,0), (1,0), (1,1) and (0,1) for i from 0 to 3, a unit
            // square.
            for (unsigned int i = 0; i < 4; ++i)
                hole->m_pPolyline->addVertexAt(i, AcGePoint2d(i == 1 || i == 2 ? 1 : 0, i >= 2 ? 1 : 0));
            solid->m_Boundaries.append(hole);
        }
        part->AddGeometry(geometry);
    }
    // The two connectors face opposite ways along x. The location of the second names the
    // parameter L added above, so a formula as well as plain numbers goes through the filing.
    for (const wchar_t* name : {L"1", L"2"})
    {
        auto* connector = new Connector();
        connector->m_strName = name;
        connector->m_strType = L"Rectangular";
        connector->m_strLocation = name[0] == L'1' ? L"0 0 0" : L"[L] 0 0";
        connector->m_strOutVector = name[0] == L'1' ? L"-1 0 0" : L"1 0 0";
        connector->m_strSize1 = L"12";
        connector->m_strSize2 = L"8";
        part->AddConnector(connector);
    }
    // This comes last because the append closes the part, and geometries and connectors can be
    // added only while it is open.
    AppendToModelSpace(database, part);
}

// The demo's sample drawing, as its builder writes it.
void BuildSampleDrawing(const fs::path& out)
{
    const std::string command =
        (fs::path(DVX_BIN_DIR) / "build-sample").string() + " --out " + out.string() + " > /dev/null";
    // The builder runs as a separate process and writes the file itself. Its standard output is
    // dropped but its error output still shows, and a failure prints the whole command so that it
    // can be run by hand.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// A run of four fittings with the spool sheet the product makes of it (a layout, a hidden-line spool view per
// viewport, item-number balloons and the parts list), a connection tag on the plan view, and a part's
// annotations of each kind: a framed multiline text with its leader and a room tag.
void BuildSpoolSheetDrawing(AcDbDatabase& database)
{
    SampleDrawing sample(database);
    // An assertion that fails in this builder ends only the builder; SaveBuilt still saves what
    // there is and restores the working database.
    ASSERT_EQ(sample.CreateSettings(), Acad::eOk);
    // Laid while the product is absent, the parts join the drawing's connection graph as they close.
    ASSERT_EQ(AddFittingRun(sample, 4), Acad::eOk);
    // Declared only after the run is laid, for the reason given above, and it stays until the
    // function returns. Its one scripted callback sends whatever the sheet code adds to a space on
    // to AppendToProductSpace.
    ScriptedCallbackARX product;
    product.m_addToSpace = [](AcDbEntity* entity, const wchar_t* block, const AcDbObjectId* layout)
    { return AppendToProductSpace(entity, block, layout); };
    SpoolSheetRequest request;
    request.database = &database;
    request.spoolName = L"Run";
    for (const AcDbObjectId& id : sample.m_parts)
        request.parts.append(id);
    SpoolSheetResult sheet;
    ASSERT_EQ(MakeSpoolSheet(request, sheet), Acad::eOk) << fs::path(sheet.message.GetString()).string();
    // The first view id is used below for the tag, so an empty list has to stop the builder here.
    ASSERT_FALSE(sheet.viewIds.isEmpty());
    ASSERT_FALSE(sheet.tableId.isNull());

    // The gap between the run's first two parts, tagged on the plan view.
    const AcDbObjectId first = sample.m_parts.front();
    Connection connection;
    // This finds a connection only if laying the run has filled the connection graph. Its first
    // location then becomes a point of the gap leader, and the whole connection goes into the tag.
    ASSERT_TRUE(DocData::GetDocData(&database)->GetEntitySystem()->GetConnection(first, L"2", connection));
    auto* gap = TKVRMLeader::CreateMLeader(
        TKVRMLeader::kPipeGap, L"PipeGap", L"[Gap]", L"3", AcGePoint3d(40, 20, 0), 0.0, 2.5, 1.0,
        AcDbMText::kMiddleLeft, &connection.m_ptLocation1, nullptr, nullptr, false, false, 2, false, nullptr);
    ASSERT_NE(gap, nullptr);
    // The link has two halves: the leader keeps the view's id, set before the append closes it,
    // and the view keeps the leader's id in its tag map. The second half needs gapId and so can
    // only follow the append.
    gap->SetTKVRHLRViewObjId(sheet.viewIds[0]);
    const AcDbObjectId gapId = AppendToModelSpace(database, gap);
    {
        // The block ends the pointer's life, which closes the view again before the drawing is
        // saved.
        AcDbObjectPointer<TKVRHLRView> view(sheet.viewIds[0], AcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        Dorvantix::Spool::ConnectionTag tag(connection);
        tag.SetTagId(gapId);
        tag.SetGapDistance(3.0);
        ASSERT_EQ(view->addTKVREntityId2ConnectionTagMap(connection.m_entityId1, tag), Acad::eOk);
    }

    auto* text = new TKVRMText();
    // Contents and equation are both set by hand: [W]x[D] stands here as 16x12. The \P is the
    // paragraph break of multiline text, so the second line reads "L 30".
    text->setContents(L"16x12\\PL 30");
    text->setLocation(AcGePoint3d(10, 40, 0));
    text->m_strEquation = L"[W]x[D]\\PL [L]";
    text->m_iFrame = TKVRMText::kCutCornerBoxFrame;
    text->m_iKind = TKVRMText::kLeaderText;
    text->m_ptLeader = AcGePoint3d(15, 0, 0);
    text->m_TKVREntityObjectId = first;
    const AcDbObjectId textId = AppendToModelSpace(database, text);
    auto* leader = new TKVRLeader();
    // The leader starts at the very point stored in the text's m_ptLeader; change the two
    // together.
    leader->appendVertex(AcGePoint3d(15, 0, 0));
    leader->appendVertex(AcGePoint3d(10, 38, 0));
    const AcDbObjectId leaderId = AppendToModelSpace(database, leader);
    {
        // The append has closed the text, so it is opened again through its id. The reactor can be
        // added only now, because the leader has no id before its own append.
        AcDbObjectPointer<TKVRMText> annotated(textId, AcDb::kForWrite);
        ASSERT_EQ(annotated.openStatus(), Acad::eOk);
        annotated->addPersistentReactor(leaderId);
    }
    auto* room = TKVRMLeader::CreateMLeader(TKVRMLeader::kRoomTag, L"RoomTag", L"{Room}", L"12\\PLab",
                                            AcGePoint3d(60, 30, 0), 0.5, 1.0, 1.0, AcDbMText::kMiddleCenter,
                                            nullptr, nullptr, nullptr, false, false, 4, false, nullptr);
    ASSERT_NE(room, nullptr);
    room->SetTKVREntityObjId(first);
    AppendToModelSpace(database, room);
}

// --- opening and comparing
// -----------------------------------------------------------------------------------

// A drawing opened as the host's editor opens it, closed as it closes it.
class OpenDrawing
{
public:
    explicit OpenDrawing(const fs::path& path)
    {
        const std::wstring file = path.wstring();
        m_previous = acdbHostApplicationServices()->workingDatabase();
        // The database becomes the working one before the read, so code that runs during the read
        // and asks for the working database gets this drawing.
        acdbHostApplicationServices()->setWorkingDatabase(&m_database);
        m_status = m_database.readDwgFile(file.c_str());
        // The event follows a successful read only, and is left out where there is no editor. The
        // constructor reports a failed read through Status(), which callers check before using the
        // database.
        if (m_status == Acad::eOk && acedEditor != nullptr)
            acedEditor->fireInitialDwgFileOpenComplete(&m_database);
    }
    // The body runs before the members are destroyed, so the working database never points at a
    // dead one. Two drawings open at once must close in reverse order: in the test the stored one
    // gives way to the built one, and that one to the database from before.
    ~OpenDrawing() { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    Acad::ErrorStatus Status() const { return m_status; }
    AcDbDatabase& Database() { return m_database; }

private:
    // With false the database starts without the default contents, as readDwgFile needs for a
    // database it is to fill.
    AcDbDatabase m_database{false};
    AcDbDatabase* m_previous = nullptr;
    Acad::ErrorStatus m_status = Acad::eOk;
};

// A file filer recording every field as text, with object ids as the handles a drawing file stores (which
// are the same in two drawings built alike), not as this session's ids.
class FieldFiler : public FileTextFiler
{
public:
    Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override { return WriteHandle(id); }
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override { return WriteHandle(id); }
    Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override { return WriteHandle(id); }
    Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override { return WriteHandle(id); }

private:
    // A handle with the value 47 is recorded as "id 47" and a null id as "id null". All four kinds
    // of reference take this form, so the text alone does not show which kind a field was.
    Acad::ErrorStatus WriteHandle(const AcDbObjectId& id)
    {
        const std::wstring text = id.isNull() ? L"id null" : L"id " + std::to_wstring(id.handle().value());
        return writeString(text.c_str());
    }
};

// One object recorded twice: the text fields let a failure name the field that differs, while the
// bytes serve as the last check and as the body of a fuzz seed.
struct FiledObject
{
    std::wstring className;
    FieldFiler fields;
    std::vector<std::uint8_t> bytes; // as the drawing file stores them (ids as handles)
};

// The module's objects of a drawing in handle order, each with its fields as a file filer records them.
std::vector<FiledObject> ModuleObjects(AcDbDatabase& database)
{
    std::vector<FiledObject> objects;
    for (const AcDbObjectId& id : database.objectIds())
    {
        // An id that cannot be opened, such as that of an erased object, is passed over and does
        // not count as an error.
        AcDbObject* obj = nullptr;
        if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk)
            continue;
        const std::wstring name = obj->isA()->name();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (name.rfind(L"TKVR", 0) == 0)
        {
            FiledObject filed{name, {}, {}};
            // A failure is noted without leaving the function, so the object still gets closed
            // below.
            EXPECT_EQ(obj->dwgOutFields(&filed.fields), Acad::eOk) << fs::path(name).string();
            AcDbBinaryFiler binary(AcDb::kFileFiler, &database);
            obj->dwgOut(&binary);
            filed.bytes = binary.takeBytes();
            objects.push_back(std::move(filed));
        }
        // Every object that was opened is closed, whether or not it belongs to the module.
        obj->close();
    }
    return objects;
}

std::string Narrow(const CString& text)
{
    // The path class does the conversion from wide to narrow text; the result is used only in
    // failure messages.
    return fs::path(std::wstring(text.GetString())).string();
}

void ExpectSameObjects(AcDbDatabase& golden, AcDbDatabase& fresh)
{
    const std::vector<FiledObject> expected = ModuleObjects(fresh);
    const std::vector<FiledObject> actual = ModuleObjects(golden);
    // Objects are paired by position alone, so both drawings must list them in the same order.
    // Equal counts are asserted first because the loop indexes both lists with one counter.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const std::string name = fs::path(expected[i].className).string();
        ASSERT_EQ(fs::path(actual[i].className).string(), name) << "object " << i;
        const CStringArray& wantTags = expected[i].fields.Tags();
        const CStringArray& wantTexts = expected[i].fields.Texts();
        const CStringArray& gotTags = actual[i].fields.Tags();
        const CStringArray& gotTexts = actual[i].fields.Texts();
        // Fields are compared up to the shorter record and the counts only afterwards. If a field
        // was inserted in the middle, the failure then shows the place where the records part
        // instead of just two different counts.
        const int common = std::min(wantTexts.GetSize(), gotTexts.GetSize());
        for (int field = 0; field < common; ++field)
        {
            // Tag and text must both agree, so a field that keeps its text but changes its tag
            // fails too. The first difference ends the comparison, since the fields after it would
            // mostly be shifted.
            ASSERT_TRUE(wantTags[field] == gotTags[field] && wantTexts[field] == gotTexts[field])
                << name << " (object " << i << ") field " << field << ": golden reads "
                << Narrow(gotTags[field]) << " '" << Narrow(gotTexts[field]) << "', today's build writes "
                << Narrow(wantTags[field]) << " '" << Narrow(wantTexts[field]) << "'";
        }
        ASSERT_EQ(gotTexts.GetSize(), wantTexts.GetSize()) << name << " (object " << i << ") field count";
        // The filed bytes hold the few kinds of field the text record leaves out as well.
        EXPECT_TRUE(actual[i].bytes == expected[i].bytes) << name << " (object " << i << ") filed bytes";
    }
}

// --- the fuzz seeds
// ------------------------------------------------------------------------------------------

// The selector byte of each reader of the records fuzz target (fuzz/records.cpp), in its order.
constexpr const wchar_t* kRecordReaders[] = {L"TKVREntity", L"TKVRDrawingSettings", L"TKVRHLRView",
                                             L"TKVRMText",  L"TKVRMLeader",         L"TKVRLeader",
                                             L"geometry",   L"connections",         L"spool"};

// The position in the table is the selector: TKVRHLRView gives 2 and spool gives 8. A new module
// class needs an entry here and a reader at the same place in the target. An unknown name fails
// the test but still returns 0, so the seed is written all the same.
std::uint8_t Selector(const std::wstring& reader)
{
    for (std::uint8_t i = 0; i < std::size(kRecordReaders); ++i)
    {
        if (reader == kRecordReaders[i])
            return i;
    }
    ADD_FAILURE() << "no reader for " << fs::path(reader).string();
    return 0;
}

void WriteSeed(const fs::path& file, std::uint8_t selector, const std::vector<std::uint8_t>& bytes)
{
    // Binary mode keeps the bytes from being changed as line ends, and truncation replaces a seed
    // of the same name completely.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.put(static_cast<char>(selector));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

template <class Record> std::vector<std::uint8_t> Filed(AcDbDatabase& database, const Record& record)
{
    AcDbBinaryFiler filer(AcDb::kFileFiler, &database);
    // Geometries are written by a free function and the other records by their own member. The
    // test also holds when the record's type is GeomBase itself.
    if constexpr (std::is_base_of_v<GeomBase, Record>)
        WriteGeometry(record, &filer);
    else
        record.DwgOutFields(&filer);
    return filer.takeBytes();
}

// Every module object of the drawing, its connection list, its spools and its parts' geometries (one input
// per geometry type), each as one input of the records target.
void WriteRecordSeeds(const std::string& drawing, AcDbDatabase& database)
{
    const fs::path dir = SeedsDir("records");
    fs::create_directories(dir);
    // The running number keeps apart several objects of one class, as in settings-0-TKVREntity. It
    // follows handle order, so an object added early shifts the names of those after it.
    int index = 0;
    for (const FiledObject& object : ModuleObjects(database))
    {
        const fs::path file =
            dir / (drawing + "-" + std::to_string(index++) + "-" + fs::path(object.className).string());
        WriteSeed(file, Selector(object.className), object.bytes);
    }
    if (const EntitySystem* graph = EntitySystem::GetEntitySystem(&database); graph && graph->Count() > 0)
        WriteSeed(dir / (drawing + "-connections"), Selector(L"connections"), Filed(database, *graph));
    // The settings may be null, in which case the loop ends at once and no spool seed is written.
    const TKVRDrawingSettings* settings = DocData::GetDocData(&database)->GetDrawingSettings(false);
    for (int i = 0; settings != nullptr && i < settings->m_spools.length(); ++i)
        WriteSeed(dir / (drawing + "-spool-" + std::to_string(i)), Selector(L"spool"),
                  Filed(database, *settings->m_spools[i]));
    for (const AcDbObjectId& id : database.objectIds())
    {
        TKVREntity* part = nullptr;
        // Opening as TKVREntity fails for objects of other classes, which is how the parts are
        // picked out.
        if (acdbOpenObject(part, id, AcDb::kForRead) != Acad::eOk)
            continue;
        // These names carry no drawing name, so a geometry of the same type replaces the earlier
        // seed, even one from another drawing.
        for (int i = 0; i < part->Geometries().length(); ++i)
            WriteSeed(dir / ("geometry-" + std::to_string(part->Geometries()[i]->Type())),
                      Selector(L"geometry"), Filed(database, *part->Geometries()[i]));
        part->close();
    }
}

// --- the test
// ------------------------------------------------------------------------------------------------

struct Golden
{
    // The one name serves for the stored file and, with "fresh-" in front, for the temporary one;
    // its stem names the record seeds and the test.
    const char* file;
    // Builds and saves the drawing to the given file.
    std::function<void(const fs::path&)> build;
};

// GoogleTest finds this function by its name and prints the file name for a parameter instead of
// the raw bytes of the struct.
void PrintTo(const Golden& golden, std::ostream* out)
{
    *out << golden.file;
}

void SaveBuilt(const fs::path& out, const std::function<void(AcDbDatabase&)>& build)
{
    AcDbDatabase database;
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&database);
    build(database);
    EXPECT_EQ(database.saveAs(out.wstring().c_str()), Acad::eOk);
    // The former working database is put back before the local one is destroyed at the end of the
    // function.
    acdbHostApplicationServices()->setWorkingDatabase(previous);
}

// The host drawing reader's target (fuzz/drawing.cpp) starts from an empty drawing file (first byte even)
// and one object's filed bytes (first byte odd).
void WriteHostDrawingSeeds()
{
    const fs::path dir = SeedsDir("drawing");
    fs::create_directories(dir);
    const fs::path file = fs::temp_directory_path() / "empty-seed.dwgdb";
    {
        AcDbDatabase empty;
        ASSERT_EQ(empty.saveAs(file.wstring().c_str()), Acad::eOk);
    }
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // The selector 0 is even, so the target takes the bytes after it as a whole drawing file.
    WriteSeed(dir / "empty-drawing", 0, bytes);
    fs::remove(file);
}

class GoldenDrawings : public ::testing::TestWithParam<Golden>
{
protected:
    static void SetUpTestSuite()
    {
        acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
        if (!Rewriting())
            return;
        // Old record seeds are removed so that none stay behind for objects that no longer exist.
        // This happens once for the suite, because each drawing adds its own files and clearing in
        // the test would delete those of the drawing before.
        fs::remove_all(SeedsDir("records"));
        WriteHostDrawingSeeds();
    }
    static void TearDownTestSuite() { acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr); }
};

TEST_P(GoldenDrawings, ReadFieldForFieldAsTodaysBuildWritesThem)
{
    const Golden& golden = GetParam();
    const fs::path fresh = fs::temp_directory_path() / (std::string("fresh-") + golden.file);
    golden.build(fresh);
    const fs::path kept = GoldenDir() / golden.file;
    if (Rewriting())
    {
        fs::create_directories(GoldenDir());
        fs::copy_file(fresh, kept, fs::copy_options::overwrite_existing);
        const fs::path drawingSeeds = SeedsDir("part_drawing");
        fs::create_directories(drawingSeeds);
        fs::copy_file(fresh, drawingSeeds / golden.file, fs::copy_options::overwrite_existing);
        // The builders hand back only a file, so the seeds are taken from the drawing read from
        // it.
        OpenDrawing opened(fresh);
        ASSERT_EQ(opened.Status(), Acad::eOk);
        WriteRecordSeeds(fs::path(golden.file).stem().string(), opened.Database());
    }
    ASSERT_TRUE(fs::exists(kept)) << kept << " is missing: run with DVX_REWRITE_GOLDEN=1 to write it";
    {
        // Both drawings go through the same reading code, so what differs is the content of the
        // files. The block closes them before the fresh file is removed.
        OpenDrawing built(fresh);
        ASSERT_EQ(built.Status(), Acad::eOk);
        OpenDrawing stored(kept);
        ASSERT_EQ(stored.Status(), Acad::eOk);
        ExpectSameObjects(stored.Database(), built.Database());
    }
    // Reached even when the objects differ, since an assertion in ExpectSameObjects leaves only
    // that function. A missing stored copy or a drawing that does not open ends the test earlier
    // and leaves the fresh file in place.
    fs::remove(fresh);
}

INSTANTIATE_TEST_SUITE_P(Drawings, GoldenDrawings,
                         ::testing::Values(Golden{"sample.dwgdb", BuildSampleDrawing},
                                           Golden{"every-geometry.dwgdb", [](const fs::path& out)
                                                  { SaveBuilt(out, BuildEveryGeometryDrawing); }},
                                           Golden{"settings.dwgdb", [](const fs::path& out)
                                                  { SaveBuilt(out, BuildSettingsDrawing); }},
                                           Golden{"spool-sheet.dwgdb", [](const fs::path& out)
                                                  { SaveBuilt(out, BuildSpoolSheetDrawing); }}),
                         [](const ::testing::TestParamInfo<Golden>& info)
                         {
                             std::string name = fs::path(info.param.file).stem().string();
                             for (char& c : name)
                             {
                                 // GoogleTest accepts only letters, digits and underscores in
                                 // these names, so every-geometry becomes every_geometry.
                                 if (c == '-')
                                     c = '_';
                             }
                             return name;
                         });
} // namespace
