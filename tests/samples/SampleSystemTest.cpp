// The sample system: built as build-sample builds it, its parts are joined end to end (only the system's own
// ends stay open), its flat-oval branch lays every flat-oval fitting, each render style draws it and no two
// alike, and the drawing build-sample saves shows its
// parts through their proxy graphics when cadhost draws it without the module.
#include "SampleDrawing.h"

#include "connectivity/EntitySystem.h"
#include "db/AcDbSymbolTable.h"
#include "geometry/GeomBase.h"
#include "part/TKVREntity.h"
#include "gi/GiModelView.h"
#include "gi/GiRenderer.h"
#include "rx/AcRx.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

// Checks a sample drawing both inside this process and through separately run programs. The
// module's entry point gets the init message once before the fixture's tests and the unload
// message after them, while each of those tests builds its own database. They then read it through
// the connection graph, the entities in model space or rendered pixels. The last test uses no
// fixture: it hands a drawing from one program to the next through a temporary directory and
// judges the text the second one prints.
extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

namespace
{
namespace fs = std::filesystem;

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr std::uint32_t kWhite = 0xFFFFFF;

class SampleSystem : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { acrxEntryPoint(AcRx::kInitAppMsg, nullptr); }
    static void TearDownTestSuite() { acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr); }

    // A fatal failure here makes googletest skip the test body, so no test runs on a half-built
    // drawing.
    void SetUp() override { ASSERT_EQ(BuildSampleSystem(m_database), Acad::eOk); }

    // The checks are EXPECT because ASSERT needs a function returning void. The same direction and
    // style go to both the content and the renderer, so the two steps agree on the view.
    std::vector<std::uint32_t> Picture(GiRenderStyle style)
    {
        const AcGeVector3d iso = GiViewDirection(GiViewKind::kIso);
        GiViewContent content;
        EXPECT_EQ(GiMakeModelView(m_database, iso, style, content), Acad::eOk);
        GiRenderOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.style = style;
        std::vector<std::uint32_t> pixels;
        EXPECT_EQ(GiRenderToPixels(content, iso, options, pixels), Acad::eOk);
        return pixels;
    }

    AcDbDatabase m_database{true, true};
};

// The mask drops the top byte before comparing, so 0xFFFFFFFF counts as white just as 0x00FFFFFF
// does.
int Inked(const std::vector<std::uint32_t>& pixels)
{
    int count = 0;
    for (std::uint32_t p : pixels)
        count += (p & 0xFFFFFF) != kWhite;
    return count;
}

// Only the length both pictures share is compared; an empty picture therefore gives 0, which fails
// the callers' lower bound.
int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        count += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
    return count;
}

// A file that can't be opened gives an empty string, not an error.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST_F(SampleSystem, PartsAreJoinedEndToEndLeavingOnlyTheSystemsEndsOpen)
{
    const EntitySystem* graph = EntitySystem::GetEntitySystem(&m_database);
    int closed = 0, open = 0;
    for (int i = 0; i < graph->Count(); ++i)
    {
        Connection connection;
        ASSERT_TRUE(graph->GetConnection(i, connection));
        // The conditional yields the counter itself, so the increment lands on whichever of the
        // two was chosen.
        ++(connection.IsClosed() ? closed : open);
    }
    // The main's start and the open end the last run leaves.
    EXPECT_EQ(open, 2);
    EXPECT_GE(closed, 2);
}

TEST_F(SampleSystem, TheFlatOvalBranchLaysEachFlatOvalFitting)
{
    // Repeated types collapse in the set, so the final comparison fails on a missing type or an
    // unexpected one, however many parts share a type.
    std::set<GeomBase::GeomType> types;
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, m_database.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step())
    {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
            continue;
        const auto* part = TKVREntity::cast(entity);
        if (part != nullptr && part->m_strLibrary == L"Flat Oval")
            for (const GeomBase* geometry : part->Geometries())
                types.insert(geometry->Type());
        // Closed only after the geometry pointers obtained from the part have been used.
        entity->close();
    }
    // The caller owns the iterator that newIterator hands out.
    delete it;
    space->close();
    EXPECT_EQ(types,
              (std::set<GeomBase::GeomType>{GeomBase::kFlatOval, GeomBase::kFlatOvalElbowRadius,
                                            GeomBase::kFlatOvalElbowSquare, GeomBase::kFlatOvalAngle}));
}

TEST_F(SampleSystem, EachStyleDrawsTheSystemAndNoTwoAlike)
{
    const struct
    {
        GiRenderStyle style;
        const char* name;
    } styles[] = {{GiRenderStyle::kShaded, "shaded"},
                  {GiRenderStyle::kHidden, "hidden"},
                  {GiRenderStyle::kWire, "wire"}};
    std::vector<std::vector<std::uint32_t>> pictures;
    for (const auto& s : styles)
    {
        pictures.push_back(Picture(s.style));
        // One percent of the picture: 400 * 300 / 100 = 1200 pixels must be exceeded.
        EXPECT_GT(Inked(pictures.back()), kWidth * kHeight / 100) << s.name;
    }
    // Starting j at i + 1 takes each pair once: 0-1, 0-2 and 1-2. Pictures and styles share their
    // order, so an index names both.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(Differing(pictures[i], pictures[j]), kWidth * kHeight / 100)
                << styles[i].name << " and " << styles[j].name;
}

// build-sample saves the drawing with the module in the process; cadhost without the module reads its parts
// as proxies, and they draw what they saved.
TEST(SampleDrawingFile, WithoutTheModuleThePartsShowTheirProxyGraphics)
{
    // The process id keeps runs going on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("sample_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path drawing = dir / "sample.dwgdb";
    const fs::path out = dir / "stdout.txt";
    const std::string bin = DVX_BIN_DIR;
    // Placed before the command, the assignment holds for that one cadhost run and leaves this
    // process's environment alone.
    const std::string env = "XDG_CONFIG_HOME=" + dir.string() + " ";
    ASSERT_EQ(std::system((bin + "/build-sample --out " + drawing.string() + " >" + out.string()).c_str()),
              0);
    // The redirection truncates the file build-sample wrote to, leaving only cadhost's standard
    // output in the report.
    const int status =
        std::system((env + bin + "/cadhost --no-module render " + drawing.string() +
                     " --view iso --style wire --out " + (dir / "proxy.png").string() + " >" + out.string())
                        .c_str());
    // Read before the directory goes, and the directory goes before the assertions below, since a
    // failed one returns at once.
    const std::string report = Slurp(out);
    fs::remove_all(dir);
    // The value from std::system is a wait status: the exit code means something only if the
    // program exited normally, so a run ended by a signal fails too.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
    // The match keeps iterators into the report, which must stay alive and unchanged while the
    // groups are read. "Rendered 12 entities (40 primitives)" would give 12 and 40.
    std::smatch match;
    ASSERT_TRUE(
        std::regex_search(report, match, std::regex(R"(Rendered (\d+) entities \((\d+) primitives\))")))
        << report;
    EXPECT_GT(std::stoi(match[1]), 1);
    EXPECT_GE(std::stoi(match[2]), std::stoi(match[1])) << "every part draws something";
}
