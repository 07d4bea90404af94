// The commands of cadhost: each command is an object in a file of its own that registers itself in the
// command table (static RegisterCommand<MyCommand> ...), so that areas of the host add commands without
// touching the program's main file.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

class HostSession;

// What a command gets to run with.
struct CommandContext
{
    // The run's host state: the registry is loaded; modules are loaded through it.
    HostSession& session;
    // The module to work with: --module PATH, else the newest release deliverable next to the program.
    std::filesystem::path modulePath;
    // False with --no-module: commands work without loading the module (its objects stay proxies).
    bool loadModule = true;
    // The words after the command's name, with the global options taken out.
    std::vector<std::string> args;
    std::ostream& out;
    std::ostream& err;
};

// Exit codes of cadhost.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

class Command
{
public:
    virtual ~Command() = default;
    virtual const char* name() const = 0;
    // The arguments as the usage text shows them ("MODULE.dbx [--unload]").
    virtual const char* arguments() const = 0;
    virtual const char* summary() const = 0;
    // Runs the command and answers the exit code; failures are reported on ctx.err.
    virtual int run(CommandContext& ctx) = 0;
};

class CommandTable
{
public:
    static CommandTable& instance();
    void add(Command* command);
    Command* find(const std::string& name) const;
    // The commands by name.
    std::vector<Command*> all() const;

private:
    std::vector<Command*> m_commands;
};

template <class CommandClass> class RegisterCommand
{
public:
    RegisterCommand() { CommandTable::instance().add(&m_command); }

private:
    CommandClass m_command;
};
