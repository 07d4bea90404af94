// cadhost new: writes an empty drawing (model and paper space, layer "0", the named-objects dictionary).
#include "CommandTable.h"
#include "HostSession.h"

#include "db/AcDbDatabase.h"
#include "rx/TextConversion.h"

#include <ostream>

namespace
{
class NewCommand : public Command
{
public:
    const char* name() const override { return "new"; }
    const char* arguments() const override { return "DRAWING"; }
    const char* summary() const override { return "write an empty drawing"; }

    int run(CommandContext& ctx) override
    {
        if (ctx.args.size() != 1 || ctx.args[0].empty() || ctx.args[0][0] == '-')
        {
            ctx.err << "cadhost new: give one drawing\n";
            return kExitUsage;
        }
        AcDbDatabase database(true, true);
        const std::wstring path = Utf8ToWide(ctx.args[0]);
        const Acad::ErrorStatus status = database.saveAs(path.c_str());
        if (status != Acad::eOk)
        {
            ctx.err << "cadhost new: " << ctx.args[0] << ": cannot write the drawing ("
                    << acadErrorStatusText(status) << ")\n";
            return kExitFailure;
        }
        ctx.out << ctx.args[0] << ": written\n";
        return kExitOk;
    }
};

RegisterCommand<NewCommand> g_newCommand;
} // namespace
