// cadhost new: writes an empty drawing (model and paper space, layer "0", the named-objects dictionary); it
// never replaces an existing file unless told to with --force.
#include "CommandMessages.h"
#include "CommandTable.h"
#include "HostSession.h"

#include "db/AcDbDatabase.h"
#include "rx/TextConversion.h"

#include <ostream>
#include <string>

namespace
{
class NewCommand : public Command
{
public:
    const char* name() const override { return "new"; }
    const char* arguments() const override { return "DRAWING [--force]"; }
    const char* summary() const override
    {
        return "write an empty drawing (an existing file is replaced only with --force)";
    }

    int run(CommandContext& ctx) override
    {
        std::string drawing;
        bool force = false;
        for (const std::string& arg : ctx.args)
        {
            if (arg == "--force")
            {
                force = true;
                continue;
            }
            // The drawing may stand before or after --force, but only once: with "a.dwg b.dwg" the
            // second name finds the first one stored and is refused. A leading dash marks an
            // unknown option, not a file name.
            if (arg.empty() || arg[0] == '-' || !drawing.empty())
            {
                ctx.err << "cadhost new: give one drawing (and --force to replace an existing file)\n";
                return kExitUsage;
            }
            drawing = arg;
        }
        if (drawing.empty())
        {
            ctx.err << "cadhost new: give one drawing\n";
            return kExitUsage;
        }
        // Asked before the database is built, so that a refusal leaves nothing to undo. It counts
        // as a failure, not as wrong usage, because the arguments themselves were well formed.
        if (!MayWriteDrawing(drawing, force, "new", ctx.err))
            return kExitFailure;
        // The first argument has the database filled with the default contents of a new drawing,
        // the second leaves it without a document. It is a local object, not one opened through
        // the session, and goes away when the method returns.
        AcDbDatabase database(true, true);
        const std::wstring path = Utf8ToWide(drawing);
        const Acad::ErrorStatus status = database.saveAs(path.c_str());
        if (status != Acad::eOk)
        {
            ctx.err << "cadhost new: cannot write the drawing " << drawing << ": " << StatusInWords(status)
                    << "\n";
            return kExitFailure;
        }
        ctx.out << drawing << ": written\n";
        return kExitOk;
    }
};

RegisterCommand<NewCommand> g_newCommand;
} // namespace
