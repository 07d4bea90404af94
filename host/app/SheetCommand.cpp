// cadhost sheet: reads a drawing with the module loaded and writes one drawing sheet of its model space
// (GiSheet: top, front and right views hidden-line, an isometric view shaded, one common scale, labelled,
// in a frame) as PDF or SVG (PNG too, for a quick look).
#include "CommandTable.h"
#include "HostSession.h"

#include "gi/GiSheet.h"
#include "rx/AcadErrorStatus.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace
{
struct SheetRequest
{
    std::string drawing;
    std::string out;
    GiSheetOptions options;
};

// The work runs from the arguments to a SheetRequest, from there to an open drawing, then to a
// GiSheet built from it, and last to the page written to the file. Each step needs the one before
// it, and the first that fails ends the run. Wrong arguments give the usage code, and later
// troubles the failure code.
class SheetCommand : public Command
{
public:
    const char* name() const override { return "sheet"; }
    const char* arguments() const override { return "DRAWING --out FILE.pdf|.svg [--hidden on|off]"; }
    const char* summary() const override
    {
        return "draw one sheet of the drawing: top, front and right views hidden-line (hidden edges dashed, "
               "or "
               "left out with --hidden off) and an isometric view shaded, at one scale, labelled, in a frame";
    }

    int run(CommandContext& ctx) override
    {
        SheetRequest request;
        if (!Parse(ctx, request))
            return kExitUsage;
        // The module is loaded first so that its classes are known when the drawing is read and
        // its entities can draw themselves for the views.
        if (ctx.loadModule && !ctx.session.LoadModule(ctx.modulePath))
            return kExitFailure;
        AcDbDatabase* database = ctx.session.OpenDrawing(request.drawing);
        if (database == nullptr)
            return kExitFailure;

        // The title is the file name without folder or extension, so "jobs/pump.dwg" gives "pump".
        // It has to be set before Build, which receives the options.
        request.options.title = std::filesystem::path(request.drawing).stem().string();
        GiSheet sheet;
        const Acad::ErrorStatus built = sheet.Build(*database, request.options);
        if (built != Acad::eOk)
        {
            ctx.err << "cadhost sheet: cannot lay out the sheet: " << acadErrorStatusText(built) << "\n";
            return kExitFailure;
        }
        // The page is taken from the sheet only after Build has succeeded, and the sheet stays
        // alive until the file is written and its entities are counted.
        const Acad::ErrorStatus written = GiRenderPageToFile(sheet.Page(), request.out);
        if (written != Acad::eOk)
        {
            ctx.err << "cadhost sheet: cannot write " << request.out << ": " << acadErrorStatusText(written)
                    << "\n";
            return kExitFailure;
        }
        ctx.out << "Drew a sheet of " << sheet.Entities() << " entities in " << GiSheet::kViews.size()
                << " views to " << request.out << "\n";
        return kExitOk;
    }

private:
    static bool Parse(CommandContext& ctx, SheetRequest& request)
    {
        const std::vector<std::string>& args = ctx.args;
        for (std::size_t i = 0; i < args.size(); ++i)
        {
            const std::string& arg = args[i];
            if (arg == "--out" || arg == "--hidden")
            {
                // Both options need a value, so an option at the very end of the line is refused
                // before the index moves past the last argument.
                if (i + 1 >= args.size())
                {
                    ctx.err << "cadhost sheet: " << arg << " needs a value\n";
                    return false;
                }
                const std::string& value = args[++i];
                // An output name is taken as it stands, while --hidden accepts just two words.
                // Anything else falls to the last branch, which can therefore speak of --hidden
                // alone.
                if (arg == "--out")
                    request.out = value;
                else if (value == "on" || value == "off")
                    request.options.showHidden = value == "on";
                else
                {
                    ctx.err << "cadhost sheet: --hidden takes on or off\n";
                    return false;
                }
                continue;
            }
            if (!arg.empty() && arg[0] == '-')
            {
                ctx.err << "cadhost sheet: unknown option " << arg << "\n";
                return false;
            }
            // The drawing is the one plain argument and may stand anywhere among the options. A
            // second one is refused, so that a stray word cannot replace the name already read.
            if (!request.drawing.empty())
            {
                ctx.err << "cadhost sheet: one drawing at a time\n";
                return false;
            }
            request.drawing = arg;
        }
        // Tested after the loop because the two names can come in either order. An empty argument
        // leaves its name empty and ends up here as well.
        if (request.drawing.empty() || request.out.empty())
        {
            ctx.err << "cadhost sheet: usage: sheet DRAWING --out FILE.pdf|.svg [--hidden on|off]\n";
            return false;
        }
        return true;
    }
};

RegisterCommand<SheetCommand> g_sheetCommand;
} // namespace
