// The proxy graphics the host keeps for the custom entities of a drawing from one save to the next: after
// each edit that disconnects or connects parts, erases a tap, changes the settings, a record of the graph, a
// block a part draws or a material's balloon shape, or switches the run-time display states, a save writes
// exactly what drawing every entity afresh writes, and draws again only the entities the edit reaches.
// Graphics read with the drawing are kept as drawn. On a small drawing, a save equals a redraw of every
// entity of the drawing read back from the file, after settings changes that reach what parts evaluate and
// after any sequence of edits, settings changes and saves.
#include "SampleDrawing.h"
#include "SampleSpool.h"

#include "annotation/TKVRMLeader.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbStub.h"
#include "db/AcDbSymbolTable.h"
#include "db/DbProxyGraphics.h"
#include "db/DrawingFile.h"
#include "document/DocData.h"
#include "geometry/GeomBlock.h"
#include "geometry/GeomCircle.h"
#include "geometry/rectangular/GeomBox.h"
#include "formula/Parameter.h"
#include "part/FlagScope.h"
#include "part/TKVREntity.h"
#include "rx/AcRx.h"
#include "support/DrawingFileRows.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

namespace
{
namespace fs = std::filesystem;

constexpr int kFirstMode = 2; // isometric bodies, as the sample's settings ask
constexpr int kPlanMode = 1;

// The drawing of a test, the working one while the test runs, and the two files each step saves.
class KeptGraphicsDrawing : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { acrxEntryPoint(AcRx::kInitAppMsg, nullptr); }
    static void TearDownTestSuite() { acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr); }

    void SetUp() override
    {
        m_previousWorking = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_database);
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previousWorking);
        std::error_code ignored;
        fs::remove(m_kept, ignored);
        fs::remove(m_fresh, ignored);
    }

    // The working copy of the settings is written back at every save: the builders write some records into
    // the stored settings, and the copy takes them, as when the drawing is opened again.
    void WriteSettingsAtEachSave()
    {
        ASSERT_NE(DocData::GetDocData(&m_database)->GetDrawingSettings(true), nullptr);
        Settings().m_strText1 = L"Sample settings";
    }

    // Saves the drawing to path; the entities drawn for it.
    static int SaveCountingDrawn(AcDbDatabase& database, const std::string& path)
    {
        const std::wstring wide(path.begin(), path.end());
        EXPECT_EQ(database.saveAs(wide.c_str()), Acad::eOk);
        return static_cast<int>(DrawingFile::EntitiesDrawnAtLastSave());
    }

    // Records a graphics change on every entity of every block: the next save draws each afresh. The parts
    // marked close without touching their neighbours, as the per-drawing data's do.
    static void MarkEveryEntity(AcDbDatabase& database)
    {
        const FlagScope updating(DocData::GetDocData(&database)->m_bUpdatingParts, true);
        AcDbObjectPointer<AcDbBlockTable> blocks(database.blockTableId(), AcDb::kForRead);
        ASSERT_EQ(blocks.openStatus(), Acad::eOk);
        for (const AcDbObjectId& blockId : blocks->recordIds())
        {
            AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
            if (block.openStatus() != Acad::eOk)
                continue;
            for (const AcDbObjectId& id : block->entityIds())
                if (AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
                    entity.openStatus() == Acad::eOk)
                    entity->recordGraphicsModified();
        }
    }

    // Both files hold the same rows of the tables; a row that differs is told by its handle, with the
    // stretch where the two first part.
    void ExpectSameRows(const char* step, std::initializer_list<const char*> tables) const
    {
        for (const char* table : tables)
        {
            const std::vector<std::string> kept = DrawingFileRows(m_kept, table);
            const std::vector<std::string> fresh = DrawingFileRows(m_fresh, table);
            EXPECT_EQ(kept.size(), fresh.size()) << step << ": " << table;
            for (std::size_t i = 0; i < std::min(kept.size(), fresh.size()); ++i)
            {
                if (kept[i] == fresh[i])
                    continue;
                const std::size_t at = std::size_t(
                    std::mismatch(kept[i].begin(), kept[i].end(), fresh[i].begin(), fresh[i].end()).first -
                    kept[i].begin());
                const std::size_t from = at < 40 ? 0 : at - 40;
                ADD_FAILURE() << step << ": " << table << " row of handle "
                              << kept[i].substr(0, kept[i].find('|')) << " differs at " << at << ": "
                              << kept[i].substr(from, 100) << " / " << fresh[i].substr(from, 100);
            }
        }
        EXPECT_FALSE(DrawingFileRows(m_kept, "proxy_graphics").empty()) << step;
    }

    // Saves the drawing with the graphics kept, then again with every entity drawn afresh; both files must
    // hold the same. The entities drawn for the first save.
    int SaveAndCompare(const char* step)
    {
        const int drawn = SaveCountingDrawn(m_database, m_kept);
        MarkEveryEntity(m_database);
        SaveCountingDrawn(m_database, m_fresh);
        ExpectSameRows(step, {"proxy_graphics", "objects"});
        return drawn;
    }

    // Saves the drawing with the graphics kept; reads the file back into a drawing of its own (the working
    // one meanwhile), which draws every entity afresh from what the file holds and saves: both files must
    // hold the same graphics and the same objects (the settings' item-number records among them). The
    // entities drawn for the first save.
    int SaveAndCompareWithReadBack(const char* step)
    {
        const int drawn = SaveCountingDrawn(m_database, m_kept);
        {
            AcDbDatabase read(false, true);
            const std::wstring wide(m_kept.begin(), m_kept.end());
            EXPECT_EQ(read.readDwgFile(wide.c_str()), Acad::eOk) << step;
            acdbHostApplicationServices()->setWorkingDatabase(&read);
            MarkEveryEntity(read);
            SaveCountingDrawn(read, m_fresh);
            acdbHostApplicationServices()->setWorkingDatabase(&m_database);
        }
        ExpectSameRows(step, {"proxy_graphics", "objects"});
        return drawn;
    }

    TKVRDrawingSettings& Settings() { return *DocData::GetDocData(&m_database)->GetDrawingSettings(); }

    // Appends a line to the block and closes both.
    static void AppendLine(const AcDbObjectId& block, double y)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> record(block, AcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(6, y + 2, 0));
        ASSERT_EQ(record->appendAcDbEntity(line), Acad::eOk);
        line->close();
    }

    // A block of one line, and a part that shows it, placed at the point.
    AcDbObjectId AddBlockPart(SampleDrawing& sample, const AcGePoint3d& at, AcDbObjectId& block)
    {
        {
            AcDbObjectPointer<AcDbBlockTable> blocks(m_database.blockTableId(), AcDb::kForWrite);
            auto* record = new AcDbBlockTableRecord();
            record->setName(L"Plate");
            EXPECT_EQ(blocks->add(block, record), Acad::eOk);
            record->close();
        }
        AppendLine(block, 0);
        auto* shown = new GeomBlock();
        shown->m_idBlockRecord = block;
        SamplePart part;
        part.library = L"Structural";
        part.part = L"Plate";
        part.placement = AcGeMatrix3d::translation(at.asVector());
        part.geometries = {shown};
        AcDbObjectId id;
        EXPECT_EQ(sample.AppendPart(part, &id), Acad::eOk);
        return id;
    }

    // An item-number balloon of the material's shape pointing at the point, in model space.
    AcDbObjectId AddBalloon(const wchar_t* material, const AcGePoint3d& arrow)
    {
        TKVRMLeader* balloon = TKVRMLeader::CreateMLeader(
            TKVRMLeader::kItemNumber, L"", L"", L"12", arrow + AcGeVector3d(10, 10, 0), 0.0, 2.0, 1.0,
            AcDbMText::kMiddleCenter, &arrow, nullptr, nullptr, false, true, 4, false, nullptr);
        EXPECT_NE(balloon, nullptr);
        if (balloon == nullptr)
            return AcDbObjectId::kNull;
        balloon->SetTKVREntityMaterialID(material);
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, balloon), Acad::eOk);
        balloon->close();
        return id;
    }

    // Sets the shape of the material's balloons in the working copy of the settings.
    void SetBalloonShape(const wchar_t* material, int shape)
    {
        MaterialDetails* record = Settings().GetMaterialDetails(material, true);
        ASSERT_NE(record, nullptr);
        record->m_iType = shape;
    }

    AcDbDatabase m_database{true, true};
    AcDbDatabase* m_previousWorking = nullptr;
    const std::string m_kept =
        (fs::temp_directory_path() / ("kept-graphics-" + std::to_string(::getpid()) + ".dwgdb")).string();
    const std::string m_fresh =
        (fs::temp_directory_path() / ("fresh-graphics-" + std::to_string(::getpid()) + ".dwgdb")).string();
};

// Balloon shapes of a material record: a rectangle, a diamond, a triangle and a hexagon around the text.
constexpr int kBalloonShapes[] = {3, 7, 11, 13};

// The sample system, with a part that shows a block and an item-number balloon of a steel part.
class KeptGraphics : public KeptGraphicsDrawing
{
protected:
    void SetUp() override
    {
        KeptGraphicsDrawing::SetUp();
        ASSERT_EQ(BuildSampleSystem(m_database), Acad::eOk);
        SampleDrawing sample(m_database);
        m_blockPart = AddBlockPart(sample, AcGePoint3d(0, -120, 0), m_block);
        WriteSettingsAtEachSave();
        SetBalloonShape(L"Steel", kBalloonShapes[0]);
        m_balloon = AddBalloon(L"Steel", AcGePoint3d(0, -120, 0));
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForRead);
        for (const AcDbObjectId& id : space->entityIds())
            if (AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead); part.openStatus() == Acad::eOk)
                m_parts.emplace_back(id, std::wstring(part->m_strPart.GetString()));
    }

    // The nth part (from 0) of the given name.
    AcDbObjectId Part(const wchar_t* name, int nth = 0) const
    {
        for (const auto& [id, part] : m_parts)
            if (part == name && nth-- == 0)
                return id;
        ADD_FAILURE() << "no such part";
        return AcDbObjectId::kNull;
    }

    // Moves the part and closes it; with the product present its graph is brought up to date here, as the
    // product does (the part's neighbours are not opened).
    void Move(const AcDbObjectId& id, const AcGeVector3d& offset, bool product)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite);
        ASSERT_EQ(part.openStatus(), Acad::eOk);
        ASSERT_EQ(part->transformBy(AcGeMatrix3d::translation(offset)), Acad::eOk);
        if (product)
            EntitySystem::GetEntitySystem(&m_database)->UpdateConnectionsForEntity(part.object());
    }

    std::vector<std::pair<AcDbObjectId, std::wstring>> m_parts;
    AcDbObjectId m_block;
    AcDbObjectId m_blockPart;
    AcDbObjectId m_balloon;
};

// A small drawing: a run of two straights and an elbow, a part on an area that evaluates a circle from its
// bottom elevation (the wrap around it counted in when the settings say so), a part that shows a block and an
// item-number balloon of a steel part. The records parts read are in the stored settings.
class RedrawnDrawing : public KeptGraphicsDrawing
{
protected:
    void SetUp() override
    {
        KeptGraphicsDrawing::SetUp();
        SampleDrawing sample(m_database);
        ASSERT_EQ(sample.CreateSettings(), Acad::eOk);
        {
            bool created = false;
            AcDbObjectPointer<TKVRDrawingSettings> settings(
                TKVRDrawingSettings::GetDrawingSettingsId(false, created, &m_database), AcDb::kForWrite);
            ASSERT_EQ(settings.openStatus(), Acad::eOk);
            settings->GetAreaDetails(kArea, true)->m_dElevation = 4.0;
            InsulationDetails* wrap = settings->GetInsulationDetails(L"INS-WRAP", true);
            wrap->m_strName = kWrap;
            wrap->m_dThickness = 1.5;
            settings->GetMaterialDetails(L"Steel", true)->m_iType = kBalloonShapes[0];
        }
        ASSERT_EQ(AddFittingRun(sample, 3), Acad::eOk);
        m_run = sample.m_parts;
        m_areaPart = AddAreaPart(sample);
        m_blockPart = AddBlockPart(sample, AcGePoint3d(0, -40, 0), m_block);
        m_balloon = AddBalloon(L"Steel", AcGePoint3d(0, -40, 0));
        WriteSettingsAtEachSave();
    }

    // A box 8 by 6 by 4 standing at 20 over the area, and a circle in its base plane whose radius is its
    // bottom elevation over the area and 5 more.
    AcDbObjectId AddAreaPart(SampleDrawing& sample)
    {
        auto* box = new GeomBox();
        box->m_strAxis = L"8 0 0";
        box->m_strStartWidth = box->m_strEndWidth = L"6";
        box->m_strStartDepth = box->m_strEndDepth = L"4";
        auto* circle = new GeomCircle();
        circle->m_strRadius = L"[BE]+5";
        SamplePart part;
        part.library = L"Round";
        part.part = L"Marker";
        part.placement = AcGeMatrix3d::translation(AcGeVector3d(0, 40, 20));
        part.geometries = {box, circle};
        AcDbObjectId id;
        EXPECT_EQ(sample.AppendPart(part, &id), Acad::eOk);
        AcDbObjectPointer<TKVREntity> open(id, AcDb::kForWrite);
        open->AddParameter(L"Area", L"AR", kArea, Parameter::kAreaReference, L"Edit", L"View", false, false,
                           false, false, L"");
        open->AddParameter(L"Wrap", L"", kWrap, Parameter::kUntypedText, L"Edit", L"View", false, false,
                           false, false, L"");
        return id;
    }

    AreaDetails& Area() { return *Settings().GetAreaDetails(kArea, false); }
    InsulationDetails& Wrap() { return *Settings().GetInsulationDetails(L"INS-WRAP", false); }

    static constexpr const wchar_t* kArea = L"AREA-2";
    static constexpr const wchar_t* kWrap = L"Wrap 1in";

    std::vector<AcDbObjectId> m_run;
    AcDbObjectId m_areaPart;
    AcDbObjectId m_block;
    AcDbObjectId m_blockPart;
    AcDbObjectId m_balloon;
};
} // namespace

// Without the product a moved part's close refreshes its neighbours; with it, only the records of the graph
// tell which parts the move reached. In the isometric mode and in the plan mode, whose connector icons show
// which ends are joined. A change of the settings draws every part and the balloon again.
TEST_F(KeptGraphics, AfterEachEditTheSaveWritesWhatDrawingEveryEntityAfreshWrites)
{
    const int parts = static_cast<int>(m_parts.size());
    EXPECT_EQ(SaveAndCompare("first save"), parts + 1);
    EXPECT_EQ(SaveAndCompare("nothing changed"), 0);
    for (const bool product : {false, true})
        for (const int mode : {kFirstMode, kPlanMode})
        {
            std::unique_ptr<ScriptedCallbackARX> callback(product ? new ScriptedCallbackARX() : nullptr);
            const std::string where = std::string(product ? "with" : "without") + " the product, mode " +
                                      std::to_string(mode) + ": ";
            Settings().m_eProxyGraphicsMode = TKVRDrawingSettings::ProxyGraphicsMode(mode);
            EXPECT_EQ(SaveAndCompare((where + "the mode set").c_str()),
                      mode == kFirstMode && !product ? 0 : parts + 1);
            const AcDbObjectId straight = Part(L"Straight", 1);
            Move(straight, AcGeVector3d(0, 40, 0), product);
            const int away = SaveAndCompare((where + "a straight moved off its run").c_str());
            EXPECT_GE(away, 3) << where << "the straight and the two it left";
            EXPECT_LE(away, 8) << where;
            Move(straight, AcGeVector3d(0, -40, 0), product);
            EXPECT_GE(SaveAndCompare((where + "the straight moved back").c_str()), 3) << where;

            // A record changed in place, as the product changes the meeting point of a joint.
            EntitySystem* graph = EntitySystem::GetEntitySystem(&m_database);
            if (Connection* joint = graph->GetConnection(straight, L"2"))
                joint->m_ptLocation2.x += 0.25;
            EXPECT_GE(SaveAndCompare((where + "a record of the graph changed").c_str()), 1) << where;
        }
}

// A tap erased changes the holes of the duct it sat on; a catalogue change in the settings every part and
// the balloon, whose shape the settings give; a line added to a block the part that shows it.
TEST_F(KeptGraphics, ErasingATapChangingTheSettingsOrAddingToABlockDrawsWhatTheyReach)
{
    const int parts = static_cast<int>(m_parts.size());
    SaveAndCompare("first save");
    {
        AcDbObjectPointer<TKVREntity> tap(Part(L"Rectangular Tap"), AcDb::kForWrite);
        ASSERT_EQ(tap->erase(), Acad::eOk);
    }
    const int erased = SaveAndCompare("a tap erased");
    EXPECT_GE(erased, 1);
    EXPECT_LE(erased, 4);
    Settings().m_dConnectorIconSize1 = 2.5;
    EXPECT_EQ(SaveAndCompare("an icon size changed"), parts - 1 + 1);
    // Item numbering follows edits and is never drawn.
    Settings().m_ui32NextItemNumber += 5;
    EXPECT_EQ(SaveAndCompare("the next item number changed"), 0);
    for (const int shape : kBalloonShapes)
    {
        SetBalloonShape(L"Steel", shape);
        EXPECT_EQ(SaveAndCompare("the balloon shape of the steel changed"),
                  shape == kBalloonShapes[0] ? 0 : parts)
            << shape;
    }
    AppendLine(m_block, 3);
    EXPECT_EQ(SaveAndCompare("a line added to the block a part shows"), 1);
}

// While a run-time display state is on, or another drawing is the working one, every part is drawn at each
// save and nothing drawn meanwhile is kept; the balloon, which reads the working drawing's settings, too
// while another drawing is the working one.
TEST_F(KeptGraphics, RunTimeStatesDrawEveryPartEachTime)
{
    const int parts = static_cast<int>(m_parts.size());
    SaveAndCompare("first save");
    DocData* data = DocData::GetDocData(&m_database);
    AcDbDatabase other(true, true);
    const struct
    {
        const char* name;
        std::function<void(bool)> set;
        int drawn;
    } states[] = {
        {"batch-status display", [&](bool on) { data->m_bBatchStatusDisplay = on; }, parts},
        {"plot command", [&](bool on) { data->SetIsPlotCommandActive(on); }, parts},
        {"another working drawing",
         [&](bool on) { acdbHostApplicationServices()->setWorkingDatabase(on ? &other : &m_database); },
         parts + 1},
    };
    for (const auto& state : states)
    {
        state.set(true);
        EXPECT_EQ(SaveCountingDrawn(m_database, m_kept), state.drawn) << state.name;
        EXPECT_EQ(SaveCountingDrawn(m_database, m_kept), state.drawn) << state.name;
        state.set(false);
        EXPECT_EQ(SaveCountingDrawn(m_database, m_kept), state.drawn) << state.name << " off";
        EXPECT_EQ(SaveCountingDrawn(m_database, m_kept), 0) << state.name << " off";
    }
}

// The graphics a drawing was read with are saved again as they are; a change after the read draws again
// what it reaches: a moved tap, a line added to the block a part shows.
TEST_F(KeptGraphics, GraphicsReadWithTheDrawingAreKept)
{
    SaveAndCompare("first save");
    AcDbDatabase read(false, true);
    const std::wstring wide(m_kept.begin(), m_kept.end());
    ASSERT_EQ(read.readDwgFile(wide.c_str()), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(&read);
    std::vector<std::pair<AcDbObjectId, std::wstring>> parts;
    for (const auto& [id, name] : m_parts)
    {
        AcDbObjectId same;
        ASSERT_EQ(read.getAcDbObjectId(same, false, id.handle()), Acad::eOk);
        ASSERT_NE(same.stub()->m_proxyGraphics, nullptr) << "kept from the file";
        parts.emplace_back(same, name);
    }
    const std::vector<std::string> written = DrawingFileRows(m_kept, "proxy_graphics");
    EXPECT_EQ(SaveCountingDrawn(read, m_fresh), 0);
    EXPECT_EQ(DrawingFileRows(m_fresh, "proxy_graphics"), written);
    AcDbObjectId block;
    ASSERT_EQ(read.getAcDbObjectId(block, false, m_block.handle()), Acad::eOk);
    AppendLine(block, 4);
    EXPECT_EQ(SaveCountingDrawn(read, m_fresh), 1);
    for (const auto& [id, name] : parts)
        if (name == L"Rectangular Tap")
        {
            AcDbObjectPointer<TKVREntity> tap(id, AcDb::kForWrite);
            ASSERT_EQ(tap->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1))), Acad::eOk);
        }
    EXPECT_GE(SaveCountingDrawn(read, m_fresh), 1);
    acdbHostApplicationServices()->setWorkingDatabase(&m_database);
}

// Each change of what a part's symbols are evaluated from reaches what the save keeps of the part: its area's
// elevation, the switch that counts the wrap in its elevations, the wrap's thickness, the drawing's units.
TEST_F(RedrawnDrawing, ASettingsChangeReachesThePartsSymbols)
{
    EXPECT_EQ(SaveAndCompareWithReadBack("first save"), 6)
        << "the run, the area part, the block part, the balloon";
    const struct
    {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"the area's elevation raised", [&] { Area().m_dElevation = 9.0; }},
        {"the wrap counted in the elevations", [&] { Settings().m_bWrapInPartElevations = true; }},
        {"the wrap made thicker", [&] { Wrap().m_dThickness = 2.5; }},
        {"the drawing in millimetres", [&] { Settings().m_eUnitSystem = TKVRDrawingSettings::kMillimetres; }},
        {"the drawing in inches again", [&] { Settings().m_eUnitSystem = TKVRDrawingSettings::kInches; }},
        {"the wrap no longer counted", [&] { Settings().m_bWrapInPartElevations = false; }},
    };
    for (const auto& change : changes)
    {
        change.change();
        SaveAndCompareWithReadBack(change.name);
    }
}

// A seeded random sequence of edits of parts, blocks and balloons, settings changes and saves: whenever the
// drawing is saved, it holds what a redraw of every entity of the drawing read back holds, and what a redraw
// of every entity of the drawing itself saves.
TEST_F(RedrawnDrawing, AnySequenceOfEditsAndSettingsChangesSavesWhatARedrawSaves)
{
    std::mt19937 random(20240611);
    const auto pick = [&](int count)
    { return int(std::uniform_int_distribution<int>(0, count - 1)(random)); };
    std::vector<AcDbObjectId> parts = m_run;
    parts.push_back(m_areaPart);
    parts.push_back(m_blockPart);
    double lineY = 1.0;
    const struct
    {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"a part moved",
         [&]
         {
             AcDbObjectPointer<TKVREntity> part(parts[std::size_t(pick(int(parts.size())))], AcDb::kForWrite);
             if (part.openStatus() == Acad::eOk)
                 part->transformBy(
                     AcGeMatrix3d::translation(AcGeVector3d(pick(3) - 1, pick(3) - 1, pick(3) - 1)));
         }},
        {"a part erased or brought back",
         [&]
         {
             AcDbObject* part = nullptr;
             if (acdbOpenObject(part, parts[std::size_t(pick(int(parts.size())))], AcDb::kForWrite, true) ==
                 Acad::eOk)
             {
                 part->erase(!part->isErased());
                 part->close();
             }
         }},
        {"the area's elevation changed", [&] { Area().m_dElevation = pick(12); }},
        {"the wrap switched",
         [&] { Settings().m_bWrapInPartElevations = !Settings().m_bWrapInPartElevations; }},
        {"the wrap's thickness changed", [&] { Wrap().m_dThickness = 0.5 * (1 + pick(6)); }},
        {"the drawing's units switched",
         [&]
         {
             Settings().m_eUnitSystem = Settings().m_eUnitSystem == TKVRDrawingSettings::kInches
                                            ? TKVRDrawingSettings::kMillimetres
                                            : TKVRDrawingSettings::kInches;
         }},
        {"the steel's balloon shape changed", [&] { SetBalloonShape(L"Steel", kBalloonShapes[pick(4)]); }},
        {"a line added to the block", [&] { AppendLine(m_block, lineY += 1.0); }},
        {"the proxy-graphics mode switched",
         [&]
         {
             Settings().m_eProxyGraphicsMode = TKVRDrawingSettings::ProxyGraphicsMode(
                 Settings().m_eProxyGraphicsMode == kPlanMode ? kFirstMode : kPlanMode);
         }},
        {"a record of the graph changed",
         [&]
         {
             EntitySystem* graph = EntitySystem::GetEntitySystem(&m_database);
             if (graph->Count() == 0)
                 return;
             Connection record;
             graph->GetConnection(pick(graph->Count()), record);
             if (Connection* joint = graph->GetConnection(record.m_entityId1, record.m_strConnectorName1))
                 joint->m_ptLocation1.y += 0.5;
         }},
        {"the item numbering moved on", [&] { Settings().m_ui32NextItemNumber += 1; }},
    };
    constexpr int kSteps = 60;
    std::string history;
    for (int step = 0; step < kSteps; ++step)
    {
        for (int i = pick(3); i >= 0; --i)
        {
            const auto& edit = edits[std::size_t(pick(int(std::size(edits))))];
            edit.edit();
            history.append(edit.name).append("; ");
        }
        if (pick(4) == 0)
        {
            // A save that nothing checks: what it keeps must serve the next one.
            SaveCountingDrawn(m_database, m_kept);
            history.append("saved; ");
            continue;
        }
        SaveAndCompareWithReadBack(history.c_str());
        MarkEveryEntity(m_database);
        SaveCountingDrawn(m_database, m_fresh);
        ExpectSameRows(history.c_str(), {"proxy_graphics", "objects"});
        if (HasFailure())
            return;
        history.append("compared; ");
    }
}
