// cadhost render and sheet end to end: a drawing of test boxes written here is read by cadhost with the box
// module loaded and drawn to a picture of each format in each style, and to a sheet; bad arguments, a missing
// drawing and an unwritable picture exit non-zero with a message.
#include "modules/GiBoxModule/GiTestBox.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "rx/TextConversion.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

struct RunResult
{
    // An exit status lies between 0 and 255, so -1 matches no expected code and marks a run that
    // did not exit normally.
    int code = -1;
    std::string out;
    std::string err;
};

// Reads the whole file in binary, so that the leading bytes of a picture compare unchanged. A file
// that cannot be opened gives an empty string, which then fails the comparison in the calling test
// instead of throwing.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CadhostRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // directory. Tests of one process share the path, one after another, since TearDown
        // removes it.
        m_dir = fs::temp_directory_path() / ("gi_cadhost_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_drawing = m_dir / "boxes.dwgdb";
        m_module = fs::path(DVX_TEST_MODULE_DIR) / "GiBoxModule.dbx";
        WriteDrawing();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Two boxes and a line in model space, written with the box class registered in this process only.
    void WriteDrawing()
    {
        // The class is registered before the first box is made, and the inner block destroys the
        // database with its boxes before the class is unregistered.
        GiTestBox::Register();
        {
            AcDbDatabase db;
            AcDbBlockTableRecord* modelSpace = nullptr;
            ASSERT_EQ(acdbOpenObject(modelSpace, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
            // Corners at x = 0 and 30 with a length of 20 leave a gap of 10 between the boxes; the
            // line below runs from 0 to 50 and so spans both.
            for (double x : {0.0, 30.0})
            {
                auto* box = new GiTestBox();
                box->m_corner.set(x, 0, 0);
                box->m_size.set(20, 10, 5);
                ASSERT_EQ(modelSpace->appendAcDbEntity(box), Acad::eOk);
                // Once appended, the box belongs to the database; close ends the open state and
                // the pointer is not used again.
                box->close();
            }
            auto* line = new AcDbLine(AcGePoint3d(0, -5, 0), AcGePoint3d(50, -5, 0));
            ASSERT_EQ(modelSpace->appendAcDbEntity(line), Acad::eOk);
            line->close();
            modelSpace->close();
            ASSERT_EQ(db.saveAs(Utf8ToWide(m_drawing.string()).c_str()), Acad::eOk);
        }
        GiTestBox::Unregister();
    }

    // Runs the program through the shell and waits for it, so both output files are complete when
    // they are read back. The shell splits the string at spaces, which lets one string carry
    // several arguments. Each run overwrites the output of the one before.
    RunResult Cadhost(const std::string& arguments) const
    {
        const fs::path out = m_dir / "stdout.txt";
        const fs::path err = m_dir / "stderr.txt";
        // Pointing XDG_CONFIG_HOME at the test directory keeps the settings of whoever runs the
        // tests from changing the result.
        const std::string command = "XDG_CONFIG_HOME=" + m_dir.string() + " " + DVX_BIN_DIR + "/cadhost " +
                                    arguments + " >" + out.string() + " 2>" + err.string();
        const int status = std::system(command.c_str());
        // std::system answers a wait status, not the exit code, so the code has to be extracted,
        // and only when the process exited normally.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    }

    fs::path m_dir;
    fs::path m_drawing;
    fs::path m_module;
};
} // namespace

TEST_F(CadhostRender, DrawsModelSpaceToEachFormat)
{
    // The line counts as one primitive, as the run without the module shows, so the two boxes
    // supply the other four. The expected text ends in a bracket where the report stops after the
    // count and in a comma where more follows.
    const struct
    {
        const char* file;
        const char* view;
        std::string magic;
        const char* style;
        const char* counts; // what the report says was drawn
    } cases[] = {{"top.png", "top", "\x89PNG", "", "(5 primitives)"},
                 {"iso.svg", "iso", "<?xml", "", "(5 primitives, "},
                 {"front.pdf", "front", "%PDF-", " --style hidden --hidden off", " visible and "},
                 {"right.png", "right", "\x89PNG", " --style shaded", "(5 primitives, "}};
    for (const auto& c : cases)
    {
        const fs::path picture = m_dir / c.file;
        const RunResult run = Cadhost("--module " + m_module.string() + " render " + m_drawing.string() +
                                      " --view " + c.view + c.style + " --out " + picture.string());
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find("Rendered 3 entities"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.counts), std::string::npos) << run.out;
        // A picture that was never written reads as an empty string and fails here too.
        EXPECT_EQ(Slurp(picture).substr(0, c.magic.size()), c.magic) << c.file;
    }
}

TEST_F(CadhostRender, SheetOfTheDrawingToPdfOrSvg)
{
    const struct
    {
        const char* file;
        std::string magic;
    } cases[] = {{"sheet.pdf", "%PDF-"}, {"sheet.svg", "<?xml"}};
    for (const auto& c : cases)
    {
        const fs::path sheet = m_dir / c.file;
        const RunResult run = Cadhost("--module " + m_module.string() + " sheet " + m_drawing.string() +
                                      " --out " + sheet.string());
        ASSERT_EQ(run.code, 0) << run.err;
        // The count covers the two boxes and the line, each counted once although the sheet shows
        // four views.
        EXPECT_NE(run.out.find("Drew a sheet of 3 entities in 4 views"), std::string::npos) << run.out;
        EXPECT_EQ(Slurp(sheet).substr(0, c.magic.size()), c.magic) << c.file;
    }
}

// Without the module the boxes stay proxies and only the line draws.
TEST_F(CadhostRender, WithoutTheModuleOnlyPlainEntitiesDraw)
{
    const fs::path picture = m_dir / "plain.png";
    const RunResult run = Cadhost("--no-module render " + m_drawing.string() + " --out " + picture.string());
    ASSERT_EQ(run.code, 0) << run.err;
    // The report still counts the boxes as entities; only the primitive count falls, from 5 with
    // the module to 1.
    EXPECT_NE(run.out.find("Rendered 3 entities (1 primitives)"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(picture));
}

TEST_F(CadhostRender, FailuresExitNonZeroWithAMessage)
{
    const std::string module = "--module " + m_module.string() + " ";
    const std::string drawing = m_drawing.string();
    // Code 2 stands for a command line that is refused and 1 for a run that fails on a file or
    // module. An unknown picture extension gives 2 from render but 1 from sheet. The bare names
    // such as x.png would land in the working directory, so they appear only in cases that must
    // fail before anything is written.
    const struct
    {
        std::string arguments;
        int code;
        const char* message;
    } cases[] = {
        {module + "render", 2, "usage"},
        {module + "render " + drawing, 2, "usage"},
        {module + "render " + drawing + " --out x.png --view bottom", 2, "unknown view"},
        {module + "render " + drawing + " --out x.png --width 0", 2, "positive whole number"},
        {module + "render " + drawing + " --out x.png --colour red", 2, "unknown option"},
        {module + "render " + drawing + " --out x.png --style realistic", 2, "unknown style"},
        {module + "render " + drawing + " --out x.png --hidden maybe", 2, "takes on or off"},
        {module + "sheet " + drawing, 2, "usage"},
        {module + "sheet " + drawing + " --out x.pdf --hidden", 2, "needs a value"},
        {module + "sheet " + (m_dir / "missing.dwgdb").string() + " --out x.pdf", 1,
         "cannot open the drawing"},
        {module + "sheet " + drawing + " --out " + (m_dir / "x.bmp").string(), 1, "cannot write"},
        {module + "render " + (m_dir / "missing.dwgdb").string() + " --out " + (m_dir / "x.png").string(), 1,
         "cannot open the drawing"},
        {module + "render " + drawing + " --out " + (m_dir / "x.bmp").string(), 2,
         "unsupported picture format .bmp: png, svg or pdf"},
        {module + "render " + drawing + " --out " + (m_dir / "no" / "x.png").string(), 1, "cannot write"},
        {"--module " + (m_dir / "none.dbx").string() + " render " + drawing + " --out x.png", 1, ""},
    };
    for (const auto& c : cases)
    {
        const RunResult run = Cadhost(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.err;
        // An empty message is found in any text, so the case of the missing module checks the exit
        // code alone.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
    }
}
