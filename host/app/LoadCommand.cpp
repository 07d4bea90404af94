// cadhost load: loads a module through the dynamic linker, shows what it prints, and unloads it; repeated,
// it shows that a module survives being loaded and unloaded several times in one process.
#include "CommandTable.h"
#include "HostSession.h"

#include <charconv>
#include <ostream>

namespace
{
// Most load cycles one run does.
constexpr int kMaxRepeat = 100;

class LoadCommand : public Command
{
public:
    const char* name() const override { return "load"; }
    const char* arguments() const override { return "[MODULE.dbx] [--unload] [--repeat N]"; }
    const char* summary() const override
    {
        return "load a module (default: the --module one); --unload: unload it again, failing if it stays; "
               "--repeat N: load and unload it N times";
    }

    int run(CommandContext& ctx) override
    {
        // The module of the command context stands unless an argument names another one.
        std::filesystem::path module = ctx.modulePath;
        bool unload = false;
        // Tells a module given as an argument from the default one, which a test of the path
        // itself could not do.
        bool named = false;
        int cycles = 1;
        for (std::size_t i = 0; i < ctx.args.size(); ++i)
        {
            const std::string& arg = ctx.args[i];
            if (arg == "--unload")
            {
                unload = true;
                continue;
            }
            if (arg == "--repeat")
            {
                // Taking the count also steps the index past it, so that it is not read as a
                // module name. A missing count becomes an empty string, which the parse below
                // refuses.
                const std::string count = i + 1 < ctx.args.size() ? ctx.args[++i] : "";
                const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), cycles);
                // The whole text must be the number: for "5x" the parse stops at the x, short of
                // the end, and the count is refused. Numbers too large for an int come back as an
                // error, and the range test turns away 0 and 101.
                if (error != std::errc() || end != count.data() + count.size() || cycles < 1 ||
                    cycles > kMaxRepeat)
                {
                    ctx.err << "cadhost load: --repeat needs a count from 1 to " << kMaxRepeat << "\n";
                    return kExitUsage;
                }
                // Repeating implies unloading, since the loop below returns after the first load
                // when unload is off.
                unload = true;
                continue;
            }
            if (!arg.empty() && arg[0] == '-')
            {
                ctx.err << "cadhost load: unknown option " << arg << "\n";
                return kExitUsage;
            }
            if (named)
            {
                ctx.err << "cadhost load: one module at a time\n";
                return kExitUsage;
            }
            module = arg;
            named = true;
        }

        HostSession& session = ctx.session;
        // With a count of 3 the pair of lines "Loaded" and "Unloaded" is printed three times. The
        // first load or unload that fails ends the run, whatever cycles are left.
        for (int cycle = 0; cycle < cycles; ++cycle)
        {
            if (!session.LoadModule(module))
                return kExitFailure;
            ctx.out << "Loaded " << module.string() << "\n";
            if (!unload)
                return kExitOk;
            if (!session.UnloadModule(module))
                return kExitFailure;
            ctx.out << "Unloaded " << module.string() << "\n";
        }
        return kExitOk;
    }
};

RegisterCommand<LoadCommand> g_loadCommand;
} // namespace
