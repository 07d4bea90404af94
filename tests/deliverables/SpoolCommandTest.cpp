// cadhost spool as a user runs it on the sample drawing: the sheet of the spool the sample holds, drawn with
// its hidden curves dashed and its texts written, saved with the drawing so that list, describe and a second
// run see it; the second run brings the sheet up to date without stacking anything; bad requests change
// nothing and say why.
#include "support/CadhostRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t Occurrences(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// How many objects of each class the listing shows, and the handles of one class.
std::map<std::string, int> ClassCounts(const std::string& listing)
{
    std::map<std::string, int> counts;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream fields(line);
        std::string handle, className;
        if (fields >> handle >> className)
            ++counts[className];
    }
    return counts;
}

std::vector<std::string> HandlesOf(const std::string& listing, const std::string& className)
{
    std::vector<std::string> handles;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream fields(line);
        std::string handle, found;
        if (fields >> handle >> found && found == className)
            handles.push_back(handle);
    }
    return handles;
}

class SpoolCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_sample = ConfigFolder() + "/spool-sample.dwgdb";
        m_sheet = ConfigFolder() + "/spool-sheet.svg";
        fs::remove(m_sample);
        fs::remove(m_sheet);
        const Outcome built = RunProgram("build-sample", "--out " + m_sample);
        ASSERT_EQ(built.exitCode, 0) << built.err;
    }

    std::string m_sample;
    std::string m_sheet;
};
} // namespace

TEST_F(SpoolCommand, TheSamplesSpoolGetsItsSheetAndASecondRunUpdatesIt)
{
    const Outcome made = RunCadhost("spool " + m_sample + " --name Main --out " + m_sheet);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::size_t said = made.out.find("Updated the spool Main: ");
    ASSERT_NE(said, std::string::npos) << made.out;
    const int items = std::stoi(made.out.substr(said + std::string("Updated the spool Main: ").size()));
    EXPECT_GT(items, 5);
    EXPECT_NE(made.out.find("items; its sheet \"Main\" has 3 views"), std::string::npos) << made.out;
    const std::string svg = Slurp(m_sheet);
    EXPECT_GT(Occurrences(svg, "stroke-dasharray"), 10u); // hidden curves
    EXPECT_GT(Occurrences(svg, "#glyph"), 100u);          // balloons' and the parts list's texts

    const Outcome listed = RunCadhost("list " + m_sample);
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    const std::map<std::string, int> counts = ClassCounts(listed.out);
    EXPECT_EQ(counts.at("TKVRHLRView"), 3);
    EXPECT_EQ(counts.at("AcDbViewport"), 3);
    EXPECT_EQ(counts.at("AcDbTable"), 1);
    EXPECT_GE(counts.at("TKVRMLeader"), 3 * items); // a balloon of each listed part in every view
    const std::vector<std::string> views = HandlesOf(listed.out, "TKVRHLRView");
    const Outcome described = RunCadhost("describe " + m_sample + " " + views.front());
    ASSERT_EQ(described.exitCode, 0) << described.err;
    EXPECT_NE(described.out.find("PRQ TKVRHLRView Entity"), std::string::npos) << described.out;

    // The sheet is not written over without --force; with it the sheet is brought up to date in place.
    const std::string before = Slurp(m_sample);
    const Outcome refused = RunCadhost("spool " + m_sample + " --name Main --out " + m_sheet);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_EQ(Slurp(m_sample), before);
    const Outcome again = RunCadhost("spool " + m_sample + " --name Main --out " + m_sheet + " --force");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ClassCounts(RunCadhost("list " + m_sample).out), counts);
}

// A new spool of parts named by their handles, on a sheet of its own: parts of the sample's spool are moved
// when asked to.
TEST_F(SpoolCommand, PartsNamedMakeANewSpool)
{
    const std::vector<std::string> parts = HandlesOf(RunCadhost("list " + m_sample).out, "TKVREntity");
    ASSERT_GE(parts.size(), 3u);
    const Outcome made = RunCadhost("spool " + m_sample + " --parts " + parts[0] + "," + parts[1] + "," +
                                    parts[2] + " --name S-2 --move --out " + m_sheet);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_NE(made.out.find("Made the spool S-2"), std::string::npos) << made.out;
    EXPECT_NE(made.out.find("Spool S-2: moved the parts " + parts[0] + ", " + parts[1] + ", " + parts[2] +
                            " from the spool \"Main\""),
              std::string::npos)
        << made.out;
    EXPECT_EQ(ClassCounts(RunCadhost("list " + m_sample).out).at("TKVRHLRView"), 3);
}

// A spool whose every part is moved away leaves the drawing with its sheet: no view, balloon or layout of
// parts that are no longer its own is left to be printed.
TEST_F(SpoolCommand, ASpoolEmptiedByAMoveGoesWithItsSheet)
{
    ASSERT_EQ(RunCadhost("spool " + m_sample + " --name Main --out " + m_sheet).exitCode, 0);
    const std::map<std::string, int> before = ClassCounts(RunCadhost("list " + m_sample).out);
    ASSERT_EQ(before.at("TKVRHLRView"), 3);
    const std::string pdf = ConfigFolder() + "/spool-moved.pdf";
    const Outcome moved = RunCadhost("spool " + m_sample + " --all --name S-2 --move --out " + pdf);
    ASSERT_EQ(moved.exitCode, 0) << moved.err;
    EXPECT_NE(
        moved.out.find("Spool S-2: the spool \"Main\" holds no part any more and was removed with its sheet"),
        std::string::npos)
        << moved.out;
    // S-2's sheet and the one its parts list goes on to, and nothing of Main's.
    const std::map<std::string, int> after = ClassCounts(RunCadhost("list " + m_sample).out);
    EXPECT_EQ(after.at("TKVRHLRView"), 3);
    EXPECT_EQ(after.at("AcDbViewport"), 3);
    EXPECT_EQ(after.at("AcDbLayout"), before.at("AcDbLayout") + 1);
    EXPECT_EQ(after.at("AcDbTable"), 2);
}

// Each bad request exits non-zero, says why, and leaves the drawing as it was.
TEST_F(SpoolCommand, BadRequestsChangeNothing)
{
    const std::string listing = RunCadhost("list " + m_sample).out;
    const std::string notAPart = HandlesOf(listing, "TKVRDrawingSettings").front();
    const std::string part = HandlesOf(listing, "TKVREntity").front();
    const std::string empty = ConfigFolder() + "/spool-empty.dwgdb";
    fs::remove(empty);
    ASSERT_EQ(RunCadhost("new " + empty).exitCode, 0);
    struct Case
    {
        const char* what;
        std::string drawing;
        std::string arguments;
        int exitCode;
        std::string reason;
    };
    const Case cases[] = {
        {"not a part", m_sample, "--parts " + part + "," + notAPart, 1,
         "the object " + notAPart + " is not a part"},
        {"no such handle", m_sample, "--parts FFFFFF", 1, "no object has the handle FFFFFF"},
        {"empty selection", m_sample, "--parts ,", 1, "empty selection"},
        {"no parts in a new spool", m_sample, "--name S-9", 1, "empty selection"},
        {"refused name", m_sample, "--parts " + part + " --name ''", 1, "refuse the spool name"},
        {"no settings", empty, "--all", 1, "no drawing settings"},
        {"both selections", m_sample, "--all --parts " + part, 2, "not both"},
        {"parts of another spool", m_sample, "--all", 1,
         "belong to the spool \"Main\" (give --move to move them to the spool Spool1)"},
        {"a missing folder", m_sample, "--name Main --out " + ConfigFolder() + "/no-such-folder/sheet.svg", 1,
         "no-such-folder does not exist"},
        {"another format", m_sample, "--all --out " + ConfigFolder() + "/x.dwg", 2, ".pdf or .svg"},
    };
    for (const Case& c : cases)
    {
        const std::string before = Slurp(c.drawing);
        const std::string out = c.arguments.find("--out") == std::string::npos ? " --out " + m_sheet : "";
        const Outcome outcome = RunCadhost("spool " + c.drawing + " " + c.arguments + out);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.what << "\n" << outcome.err;
        EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << c.what << "\n" << outcome.err;
        EXPECT_EQ(Slurp(c.drawing), before) << c.what;
        EXPECT_FALSE(fs::exists(m_sheet)) << c.what;
    }
}

// A part of the spool erased since: the spool drops it, says so, and its sheet is made of the others.
TEST_F(SpoolCommand, AnErasedPartLeavesItsSpool)
{
    const std::string part = HandlesOf(RunCadhost("list " + m_sample).out, "TKVREntity").front();
    const Outcome erased = RunCadhost("edit " + m_sample + " \"erase " + part + "\"");
    ASSERT_EQ(erased.exitCode, 0) << erased.err;
    const Outcome made = RunCadhost("spool " + m_sample + " --name Main --out " + m_sheet);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_NE(made.out.find("Spool Main: 1 erased part was dropped from the spool \"Main\""),
              std::string::npos)
        << made.out;
    EXPECT_TRUE(fs::exists(m_sheet));
}

// Every part of the sample in one spool: its parts list goes on to a second sheet, a second page of the PDF.
TEST_F(SpoolCommand, TheWholeSampleInOneSpoolTakesTwoPages)
{
    const std::string pdf = ConfigFolder() + "/spool-all.pdf";
    fs::remove(pdf);
    const Outcome made = RunCadhost("spool " + m_sample + " --all --name Main --out " + pdf);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_NE(made.out.find("the parts list (going on to 1 more sheet)"), std::string::npos) << made.out;
    const std::string written = Slurp(pdf);
    EXPECT_EQ(Occurrences(written, "/Type /Page") - Occurrences(written, "/Type /Pages"), 2u);
}
