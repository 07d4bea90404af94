// Runs the built cadhost program as a user would, with its own fresh configuration folder (so that no test
// touches the real one), and collects its exit code and both outputs.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct Outcome
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The user's configuration folder of the runs: made on first use, removed when the tests are done.
inline const std::string& ConfigFolder()
{
    static const std::string folder = []
    {
        char name[] = "/tmp/cadhost_test_config_XXXXXX";
        const char* made = mkdtemp(name);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

class ConfigFolderCleanup : public ::testing::Environment
{
public:
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(ConfigFolder(), ignored);
    }
};
[[maybe_unused]] inline ::testing::Environment* const g_configFolderCleanup =
    ::testing::AddGlobalTestEnvironment(new ConfigFolderCleanup);

// A program built beside cadhost (build-sample, cadhost itself).
inline std::string BuiltProgram(const char* name)
{
    return std::string(DVX_BIN_DIR) + "/" + name;
}

// Runs a built program with arguments (a shell word list).
inline Outcome RunProgram(const char* name, const std::string& arguments)
{
    char errName[] = "/tmp/cadhost_test_err_XXXXXX";
    const int errFile = mkstemp(errName);
    Outcome outcome;
    if (errFile < 0)
        return outcome;
    close(errFile);
    const std::string command =
        "XDG_CONFIG_HOME=" + ConfigFolder() + " " + BuiltProgram(name) + " " + arguments + " 2>" + errName;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return outcome;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        outcome.out.append(buffer.data(), got);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errName);
    std::stringstream text;
    text << err.rdbuf();
    outcome.err = text.str();
    std::remove(errName);
    return outcome;
}

inline Outcome RunCadhost(const std::string& arguments)
{
    return RunProgram("cadhost", arguments);
}
