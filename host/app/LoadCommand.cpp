// cadhost load: loads a module through the dynamic linker, shows what it prints, and unloads it.
#include "CommandTable.h"
#include "HostSession.h"

#include <ostream>

namespace
{
class LoadCommand : public Command
{
public:
    const char* name() const override { return "load"; }
    const char* arguments() const override { return "[MODULE.dbx] [--unload]"; }
    const char* summary() const override
    {
        return "load a module (default: the --module one); --unload: unload it again, failing if it stays";
    }

    int run(CommandContext& ctx) override
    {
        std::filesystem::path module = ctx.modulePath;
        bool unload = false;
        bool named = false;
        for (const std::string& arg : ctx.args)
        {
            if (arg == "--unload")
            {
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

        HostSession session(ctx);
        if (!session.LoadModule(module))
            return kExitFailure;
        ctx.out << "Loaded " << module.string() << "\n";
        if (!unload)
            return kExitOk;
        if (!session.UnloadModule(module))
            return kExitFailure;
        ctx.out << "Unloaded " << module.string() << "\n";
        return kExitOk;
    }
};

RegisterCommand<LoadCommand> g_loadCommand;
} // namespace
