// The proxy graphics the host keeps for the parts of the sample system from one save to the next: after each
// edit that disconnects or connects parts, erases a tap, changes the settings or a record of the graph, or
// switches the run-time display states, a save writes exactly what drawing every part afresh writes, and
// draws again only the parts the edit reaches. Graphics read with the drawing are kept as drawn.
#include "SampleDrawing.h"

#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbStub.h"
#include "db/AcDbSymbolTable.h"
#include "db/DbProxyGraphics.h"
#include "db/DrawingFile.h"
#include "document/DocData.h"
#include "part/FlagScope.h"
#include "part/TKVREntity.h"
#include "rx/AcRx.h"
#include "support/DrawingFileRows.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

namespace
{
namespace fs = std::filesystem;

constexpr int kFirstMode = 2; // isometric bodies, as the sample's settings ask
constexpr int kPlanMode = 1;

class KeptPartGraphics : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { acrxEntryPoint(AcRx::kInitAppMsg, nullptr); }
    static void TearDownTestSuite() { acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr); }

    void SetUp() override
    {
        m_previousWorking = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_database);
        ASSERT_EQ(BuildSampleSystem(m_database), Acad::eOk);
        // The builder writes some records into the stored settings: the working copy takes them, as when the
        // drawing is opened again. With a first text, as the product gives it, every save writes the working
        // copy back into the drawing.
        ASSERT_NE(DocData::GetDocData(&m_database)->GetDrawingSettings(true), nullptr);
        Settings().m_strText1 = L"Sample settings";
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForRead);
        for (const AcDbObjectId& id : space->entityIds())
            if (AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead); part.openStatus() == Acad::eOk)
                m_parts.emplace_back(id, std::wstring(part->m_strPart.GetString()));
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previousWorking);
        std::error_code ignored;
        fs::remove(m_kept, ignored);
        fs::remove(m_fresh, ignored);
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

    // Saves the drawing to path; the parts drawn for it.
    static int SaveCountingDrawn(AcDbDatabase& database, const std::string& path)
    {
        const std::wstring wide(path.begin(), path.end());
        EXPECT_EQ(database.saveAs(wide.c_str()), Acad::eOk);
        return static_cast<int>(DrawingFile::EntitiesDrawnAtLastSave());
    }

    // Saves the drawing with the graphics kept, then again with every part drawn afresh; both files must
    // hold the same. The parts drawn for the first save.
    int SaveAndCompare(const char* step)
    {
        const int drawn = SaveCountingDrawn(m_database, m_kept);
        {
            // The parts marked here close without touching their neighbours, as the per-drawing data does.
            const FlagScope updating(DocData::GetDocData(&m_database)->m_bUpdatingParts, true);
            for (const auto& [id, name] : m_parts)
                if (AcDbObjectPointer<TKVREntity> part(id, AcDb::kForWrite); part.openStatus() == Acad::eOk)
                    part->recordGraphicsModified();
        }
        SaveCountingDrawn(m_database, m_fresh);
        for (const char* table : {"proxy_graphics", "objects"})
            EXPECT_EQ(DrawingFileRows(m_kept, table), DrawingFileRows(m_fresh, table))
                << step << ": " << table;
        EXPECT_FALSE(DrawingFileRows(m_kept, "proxy_graphics").empty()) << step;
        return drawn;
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

    TKVRDrawingSettings& Settings() { return *DocData::GetDocData(&m_database)->GetDrawingSettings(); }

    AcDbDatabase m_database{true, true};
    AcDbDatabase* m_previousWorking = nullptr;
    std::vector<std::pair<AcDbObjectId, std::wstring>> m_parts;
    const std::string m_kept =
        (fs::temp_directory_path() / ("kept-parts-" + std::to_string(::getpid()) + ".dwgdb")).string();
    const std::string m_fresh =
        (fs::temp_directory_path() / ("fresh-parts-" + std::to_string(::getpid()) + ".dwgdb")).string();
};
} // namespace

// Without the product a moved part's close refreshes its neighbours; with it, only the records of the graph
// tell which parts the move reached. In the isometric mode and in the plan mode, whose connector icons show
// which ends are joined.
TEST_F(KeptPartGraphics, AfterEachEditTheSaveWritesWhatDrawingEveryPartAfreshWrites)
{
    const int parts = static_cast<int>(m_parts.size());
    EXPECT_EQ(SaveAndCompare("first save"), parts);
    EXPECT_EQ(SaveAndCompare("nothing changed"), 0);
    for (const bool product : {false, true})
        for (const int mode : {kFirstMode, kPlanMode})
        {
            std::unique_ptr<ScriptedCallbackARX> callback(product ? new ScriptedCallbackARX() : nullptr);
            const std::string where = std::string(product ? "with" : "without") + " the product, mode " +
                                      std::to_string(mode) + ": ";
            Settings().m_eProxyGraphicsMode = TKVRDrawingSettings::ProxyGraphicsMode(mode);
            EXPECT_EQ(SaveAndCompare((where + "the mode set").c_str()),
                      mode == kFirstMode && !product ? 0 : parts);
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

// A tap erased changes the holes of the duct it sat on; a catalogue change in the settings every part.
TEST_F(KeptPartGraphics, ErasingATapOrChangingTheSettingsDrawsWhatTheyReach)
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
    EXPECT_EQ(SaveAndCompare("an icon size changed"), parts - 1);
    // Item numbering follows edits and is never drawn.
    Settings().m_ui32NextItemNumber += 5;
    EXPECT_EQ(SaveAndCompare("the next item number changed"), 0);
}

// While a run-time display state is on, or another drawing is the working one, every part is drawn at each
// save and nothing drawn meanwhile is kept.
TEST_F(KeptPartGraphics, RunTimeStatesDrawEveryPartEachTime)
{
    const int parts = static_cast<int>(m_parts.size());
    SaveAndCompare("first save");
    DocData* data = DocData::GetDocData(&m_database);
    AcDbDatabase other(true, true);
    const struct
    {
        const char* name;
        std::function<void(bool)> set;
    } states[] = {
        {"batch-status display", [&](bool on) { data->m_bBatchStatusDisplay = on; }},
        {"plot command", [&](bool on) { data->SetIsPlotCommandActive(on); }},
        {"another working drawing",
         [&](bool on) { acdbHostApplicationServices()->setWorkingDatabase(on ? &other : &m_database); }},
    };
    for (const auto& state : states)
    {
        state.set(true);
        EXPECT_EQ(SaveCountingDrawn(m_database, m_kept), parts) << state.name;
        EXPECT_EQ(SaveCountingDrawn(m_database, m_kept), parts) << state.name;
        state.set(false);
        EXPECT_EQ(SaveCountingDrawn(m_database, m_kept), parts) << state.name << " off";
        EXPECT_EQ(SaveCountingDrawn(m_database, m_kept), 0) << state.name << " off";
    }
}

// The graphics a drawing was read with are saved again as they are; a change after the read draws again
// what it reaches.
TEST_F(KeptPartGraphics, GraphicsReadWithTheDrawingAreKept)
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
    {
        AcDbObjectPointer<TKVREntity> tap(parts.back().first, AcDb::kForWrite);
        ASSERT_EQ(tap->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1))), Acad::eOk);
    }
    EXPECT_GE(SaveCountingDrawn(read, m_fresh), 1);
    acdbHostApplicationServices()->setWorkingDatabase(&m_database);
}
