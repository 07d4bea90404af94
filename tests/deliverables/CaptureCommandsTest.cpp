// cadhost reaching the capture adapters as a user would: the snap points a part of the sample drawing offers,
// and the sample's parts exploded into plain entities in a new drawing that lists and never overwrites.
#include "support/CadhostRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The handles of the lines of a listing whose class is the one given (erased objects left out).
std::vector<std::string> HandlesOf(const std::string& listing, const std::string& className)
{
    std::vector<std::string> handles;
    for (const std::string& line : Lines(listing))
    {
        const size_t space = line.find(' ');
        if (space == std::string::npos || line.find(" erased") != std::string::npos)
            continue;
        if (line.compare(space + 1, className.size() + 1, className + " ") == 0 ||
            line.substr(space + 1) == className)
            handles.push_back(line.substr(0, space));
    }
    return handles;
}

std::string Deliverable(const char* name)
{
    return std::string(DVX_MODULE_DIR) + "/" + name + ".dbx";
}

class CaptureCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_sample = ConfigFolder() + "/capture-sample.dwgdb";
        std::filesystem::remove(m_sample);
        const Outcome built = RunProgram("build-sample", "--out " + m_sample);
        ASSERT_EQ(built.exitCode, 0) << built.err;
    }

    std::string m_sample;
};
} // namespace

TEST_F(CaptureCommands, OsnapListsASnapPointsKindByKind)
{
    const std::vector<std::string> parts = HandlesOf(RunCadhost("list " + m_sample).out, "TKVREntity");
    ASSERT_FALSE(parts.empty());
    const Outcome snaps = RunCadhost("osnap " + m_sample + " " + parts.front());
    ASSERT_EQ(snaps.exitCode, 0) << snaps.err;
    // After what the module prints when it loads, each line is a kind and a point.
    int ends = 0;
    for (const std::string& line : Lines(snaps.out))
    {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind != "end" && kind != "mid" && kind != "center" && kind != "quadrant")
            continue;
        double x = 0, y = 0, z = 0;
        ASSERT_TRUE(static_cast<bool>(fields >> x >> y >> z)) << line;
        ends += kind == "end" ? 1 : 0;
    }
    EXPECT_GT(ends, 0) << snaps.out;

    EXPECT_EQ(RunCadhost("osnap " + m_sample + " ZZ").exitCode, 2);
    EXPECT_EQ(RunCadhost("osnap " + m_sample + " FFFFFF").exitCode, 1);
}

// Every deliverable explodes the parts: the newest through the host's breakdown of what they draw, the
// debug-build one through its own explode. The new drawing holds no part; the drawing read is unchanged and
// an existing output is kept unless forced.
TEST_F(CaptureCommands, ExplodeReplacesThePartsInANewDrawing)
{
    const size_t parts = HandlesOf(RunCadhost("list " + m_sample).out, "TKVREntity").size();
    ASSERT_GT(parts, 0u);
    for (const char* module : {"Dorvantix.Acad24.3.Draft.Enabler", "Dorvantix.Dize21.Draft.Enabler"})
    {
        const std::string out = ConfigFolder() + "/exploded.dwgdb";
        std::filesystem::remove(out);
        const std::string options = "--module " + Deliverable(module) + " ";
        const Outcome exploded = RunCadhost(options + "explode " + m_sample + " --out " + out);
        ASSERT_EQ(exploded.exitCode, 0) << module << "\n" << exploded.err;
        EXPECT_NE(exploded.out.find("Exploded " + std::to_string(parts) + " entities"), std::string::npos)
            << exploded.out;
        const Outcome listed = RunCadhost(options + "list " + out);
        ASSERT_EQ(listed.exitCode, 0) << listed.err;
        EXPECT_TRUE(HandlesOf(listed.out, "TKVREntity").empty()) << listed.out;
        const size_t pieces = HandlesOf(listed.out, "AcDbLine").size() +
                              HandlesOf(listed.out, "AcDbFace").size() +
                              HandlesOf(listed.out, "AcDbRegion").size();
        EXPECT_GT(pieces, parts) << module << "\n" << listed.out;

        const Outcome again = RunCadhost(options + "explode " + m_sample + " --out " + out);
        EXPECT_EQ(again.exitCode, 1);
        EXPECT_NE(again.err.find("--force"), std::string::npos);
        EXPECT_EQ(RunCadhost(options + "explode " + m_sample + " --out " + out + " --force").exitCode, 0);
    }
    EXPECT_EQ(HandlesOf(RunCadhost("list " + m_sample).out, "TKVREntity").size(), parts);
    EXPECT_EQ(RunCadhost("explode " + m_sample).exitCode, 2);
    EXPECT_EQ(RunCadhost("explode " + m_sample + " --out " + m_sample).exitCode, 2);
}
