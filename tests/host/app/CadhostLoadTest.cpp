// cadhost as a program: usage, and the load command on the test modules (exit codes and output).
#include "db/AcDbDatabase.h"
#include "support/CadhostRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
// Runs cadhost with one command line after another and checks its exit code and what it wrote to
// each output stream. The cases agree on the codes: 0 for success, 2 for a command line it does
// not accept, and 1 when a module, the registry or a drawing makes the work fail. The modules are
// picked by name from the test module folder, and EchoModule prints a line at each step so that
// the order of events shows in the output.
std::string TestModule(const char* name)
{
    return std::string(DVX_TEST_MODULE_DIR) + "/" + name + ".dbx";
}

TEST(Cadhost, UsageAndUnknownCommands)
{
    // Without a command the usage text counts as an error and goes to the error stream; asked for
    // with help, the same text goes to standard output.
    const Outcome none = RunCadhost("");
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.err.find("usage: cadhost"), std::string::npos);
    EXPECT_NE(none.err.find("load [MODULE.dbx]"), std::string::npos);

    const Outcome help = RunCadhost("help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: cadhost"), std::string::npos);

    const Outcome unknown = RunCadhost("frobnicate");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("unknown command frobnicate"), std::string::npos);

    EXPECT_EQ(RunCadhost("--module").exitCode, 2);
    // The repeat count has to be a whole number in range: 0 and 101 are refused, and so is 2x,
    // which only begins with a number.
    for (const char* bad : {"load --bogus", "load a.dbx b.dbx", "load --repeat", "load --repeat 0",
                            "load --repeat 2x", "load --repeat 101"})
        EXPECT_EQ(RunCadhost(bad).exitCode, 2) << bad;
}

TEST(Cadhost, LoadShowsWhatTheModulePrintsAndUnloadsIt)
{
    const Outcome loaded = RunCadhost("load " + TestModule("EchoModule") + " --unload");
    EXPECT_EQ(loaded.exitCode, 0) << loaded.err;
    // The whole output is compared, so an extra line or a changed order fails. The module's own
    // line comes before cadhost's at loading and at unloading alike.
    EXPECT_EQ(loaded.out, "EchoModule initialised\nLoaded " + TestModule("EchoModule") +
                              "\nEchoModule unloaded\nUnloaded " + TestModule("EchoModule") + "\n");
    EXPECT_EQ(loaded.err, "");

    // Without --unload the module is unloaded when cadhost ends; --module names the module too.
    const Outcome kept = RunCadhost("--module " + TestModule("EchoModule") + " load");
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_NE(kept.out.find("EchoModule unloaded"), std::string::npos);

    // Loaded and unloaded again in the same process, the module starts afresh each time.
    const Outcome repeated = RunCadhost("load " + TestModule("EchoModule") + " --repeat 3");
    EXPECT_EQ(repeated.exitCode, 0) << repeated.err;
    // One full round as in the first case. Three of them must follow each other, although --unload
    // is not given.
    std::string cycle = "EchoModule initialised\nLoaded " + TestModule("EchoModule") +
                        "\nEchoModule unloaded\nUnloaded " + TestModule("EchoModule") + "\n";
    EXPECT_EQ(repeated.out, cycle + cycle + cycle);
}

TEST(Cadhost, LoadFailuresExitNonZeroWithTheReason)
{
    struct Case
    {
        std::string arguments;
        const char* reason;
    };
    // Only the locked module is run with --unload, because a lock stops a module from being
    // unloaded, not from being loaded.
    const Case cases[] = {
        {"load " + TestModule("FailInitModule"), "initialisation failed"},
        {"load " + TestModule("LockedModule") + " --unload", "is locked"},
        {"load " + TestModule("OldApiModule"), "API version"},
        {"load /no/such/module.dbx", "not found"},
    };
    for (const Case& c : cases)
    {
        const Outcome outcome = RunCadhost(c.arguments);
        EXPECT_EQ(outcome.exitCode, 1) << c.arguments;
        EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << c.arguments << ": " << outcome.err;
    }
}
TEST(Cadhost, KeepsTheUsersRegistryAndRefusesABrokenOne)
{
    const std::filesystem::path registry =
        std::filesystem::path(ConfigFolder()) / "cadhost" / "registry.json";
    // An earlier run may have left a registry; without it, the file found below must come from
    // this run. Removing a file that is not there is no error.
    std::filesystem::remove(registry);
    EXPECT_EQ(RunCadhost("load " + TestModule("EchoModule")).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(registry)) << "saved when the run ends";

    {
        // The block closes the stream, so the text is on disk before cadhost starts.
        std::ofstream broken(registry);
        broken << "{ not json";
    }
    const Outcome outcome = RunCadhost("load " + TestModule("EchoModule"));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.err.find("cannot read the registry"), std::string::npos) << outcome.err;
    // EchoModule prints as soon as it is initialised, so empty output shows that the registry was
    // refused before the module was loaded.
    EXPECT_EQ(outcome.out, "") << "no module is loaded";
    std::ifstream kept(registry);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{ not json") << "left as it was";
    // A broken registry left here would make later loads fail.
    std::filesystem::remove(registry);
}
TEST(Cadhost, ListsADrawingOpenedWithTheEditorsEventsInOrder)
{
    const std::string drawing = ConfigFolder() + "/list.dwgdb";
    {
        AcDbDatabase db;
        // Each char becomes one wide character, which suits a path of plain ASCII.
        const std::wstring name(drawing.begin(), drawing.end());
        ASSERT_EQ(db.saveAs(name.c_str()), Acad::eOk);
    }
    const Outcome listed = RunCadhost("--module " + TestModule("EchoModule") + " list " + drawing);
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    // A result of 0 means that the output begins with this text; what follows the drawing's name
    // is left open.
    EXPECT_EQ(listed.out.rfind("EchoModule initialised\n"
                               "event beginDwgOpen\n"
                               "event databaseConstructed\n"
                               "event dwgFileOpened\n"
                               "event initialDwgFileOpenComplete\n"
                               "event endDwgOpen\n" +
                                   drawing + ": ",
                               0),
              0u)
        << listed.out;
    EXPECT_NE(listed.out.find(" AcDbBlockTableRecord owner "), std::string::npos) << listed.out;
    // The three lines must stand directly after one another: the module sees the drawing close
    // before it is unloaded itself.
    const std::size_t closing =
        listed.out.find("event beginClose\nevent databaseToBeDestroyed\nEchoModule unloaded\n");
    EXPECT_NE(closing, std::string::npos) << "the drawing is closed while the module is loaded";

    // The event lines come from the module, so none may appear without one.
    const Outcome bare = RunCadhost("--no-module list " + drawing);
    EXPECT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_EQ(bare.out.find("event"), std::string::npos);

    const Outcome missing = RunCadhost("--no-module list " + ConfigFolder() + "/missing.dwgdb");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot open the drawing"), std::string::npos) << missing.err;
    EXPECT_EQ(RunCadhost("--no-module list").exitCode, 2);
    std::filesystem::remove(drawing);
}
TEST(Cadhost, LoadsTheNewestDeliverableTwiceInOneRun)
{
    // No --module: the newest release's deliverable next to the program.
    const Outcome outcome = RunCadhost("load --repeat 2");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const std::string banner = "Dorvantix Draft loaded.";
    const std::size_t first = outcome.out.find(banner);
    ASSERT_NE(first, std::string::npos) << outcome.out;
    // The search starts one character after the first find, so only a second banner can satisfy
    // it.
    EXPECT_NE(outcome.out.find(banner, first + 1), std::string::npos) << "initialised again after its unload";
    // What the linker had to withdraw after the module, or a module that stays mapped, shows here.
    RecordProperty("stderr", outcome.err);
}
} // namespace
