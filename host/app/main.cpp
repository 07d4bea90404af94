// cadhost, the stand-in host program: runs one command (load a module, list or render a drawing, ...)
// against the stand-in platform and exits non-zero with a message on any failure.
#include "CommandTable.h"
#include "HostSession.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// Reads the command line, looks the command up in the CommandTable and runs it between the
// session's Start and Finish. Usage errors and help return before Start, so they need no working
// session. The usage text takes its command list from the same table that main searches, so the
// two cannot disagree.
void PrintUsage(std::ostream& out)
{
    out << "usage: cadhost [--module PATH | --no-module] COMMAND [ARGUMENTS]\n\n"
           "  --module PATH   the module (.dbx) the commands work with\n"
           "                  (default: "
        << DefaultModulePath().string()
        << ")\n"
           "  --no-module     work without the module: its objects stay proxies\n\ncommands:\n";
    for (const Command* command : CommandTable::instance().all())
        out << "  " << command->name() << " " << command->arguments() << "\n      " << command->summary()
            << "\n";
    out << "  help\n      show this text\n";
}
} // namespace

int main(int argc, char** argv)
{
    // What modules print and what cadhost prints share the standard output in the order printed.
    std::ios::sync_with_stdio(true);

    HostSession session(std::cerr);
    CommandContext ctx{session, DefaultModulePath(), true, {}, std::cout, std::cerr};
    std::string commandName;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Both module options are recognised at any position, even after the command name, and are
        // not passed on: for "list --no-module a.dwg" the command gets only a.dwg.
        if (arg == "--module")
        {
            if (i + 1 >= argc)
            {
                std::cerr << "cadhost: --module needs a path\n";
                return kExitUsage;
            }
            ctx.modulePath = argv[++i];
            continue;
        }
        if (arg == "--no-module")
        {
            ctx.loadModule = false;
            continue;
        }
        if (commandName.empty())
        {
            // Help counts only in the place of the command name; after a command the same word
            // goes to that command as an argument.
            if (arg == "help" || arg == "--help" || arg == "-h")
            {
                PrintUsage(std::cout);
                return kExitOk;
            }
            commandName = arg;
            continue;
        }
        ctx.args.push_back(arg);
    }
    // The same text as for help, but on the error stream and with the usage exit code, since
    // nothing was asked for.
    if (commandName.empty())
    {
        PrintUsage(std::cerr);
        return kExitUsage;
    }
    Command* command = CommandTable::instance().find(commandName);
    if (command == nullptr)
    {
        std::cerr << "cadhost: unknown command " << commandName << "\n\n";
        PrintUsage(std::cerr);
        return kExitUsage;
    }
    if (!session.Start())
        return kExitFailure;
    const int code = command->run(ctx);
    // Finish runs even after a failed command, and its result is kept apart so that it cannot hide
    // the command's own code.
    const bool finished = session.Finish();
    std::cout.flush();
    std::fflush(stdout);
    // A command's failure code wins; a failed Finish only turns a success into kExitFailure.
    return code != kExitOk ? code : finished ? kExitOk : kExitFailure;
}
