// cadhost describe: opens a drawing with the module (and the product stand-in) loaded and prints the listing
// of each object named by its handle, as the host's LIST command prints it: the common entity lines, then
// what the object's own listing adds (for a part its names, elevations, parameters and connectors).
#include "CommandMessages.h"
#include "CommandTable.h"
#include "HostSession.h"
#include "UserSession.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"

#include <cstdio>
#include <ostream>

namespace
{
class DescribeCommand : public Command
{
public:
    const char* name() const override { return "describe"; }
    const char* arguments() const override { return "DRAWING HANDLE... [--product PATH | --no-product]"; }
    const char* summary() const override
    {
        return "print each object's listing as the host's LIST command shows it (a part's elevations, "
               "parameters and connectors)";
    }

    int run(CommandContext& ctx) override
    {
        ProductChoice product;
        if (!TakeProductOptions(ctx, "describe", product))
            return kExitUsage;
        for (const std::string& arg : ctx.args)
            if (!arg.empty() && arg[0] == '-')
            {
                ctx.err << "cadhost describe: unknown option " << arg << "\n";
                return kExitUsage;
            }
        if (ctx.args.size() < 2)
        {
            ctx.err << "cadhost describe: give a drawing and at least one handle\n";
            return kExitUsage;
        }
        if (ctx.loadModule && !ctx.session.LoadModule(ctx.modulePath))
            return kExitFailure;
        if (!LoadProduct(ctx, product))
            return kExitFailure;
        AcDbDatabase* database = ctx.session.OpenDrawing(ctx.args[0]);
        if (database == nullptr)
            return kExitFailure;
        int code = kExitOk;
        for (std::size_t i = 1; i < ctx.args.size(); ++i)
        {
            const std::string& handle = ctx.args[i];
            AcDbObjectId id;
            std::string reason;
            if (!FindObjectByHandle(*database, handle, id, reason))
            {
                ctx.err << "cadhost describe: " << reason << "\n";
                code = kExitFailure;
                continue;
            }
            AcDbEntity* entity = nullptr;
            const Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForRead);
            if (es != Acad::eOk)
            {
                ctx.err << "cadhost describe: " << handle << ": " << StatusInWords(es) << "\n";
                code = kExitFailure;
                continue;
            }
            // The listing goes through the host's command line, which shares the standard output.
            entity->list();
            entity->close();
            std::fflush(stdout);
            ctx.out << "\n";
        }
        return code;
    }
};

RegisterCommand<DescribeCommand> g_describeCommand;
} // namespace
