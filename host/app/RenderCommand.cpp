// cadhost render: reads a drawing with the module loaded, regenerates every entity of model space as the
// host does (through the recording draw context, drawable overrules included) and writes the picture
// seen along the chosen view as PNG, SVG or PDF, in the wire, shaded or hidden-line style.
#include "CommandMessages.h"
#include "CommandTable.h"
#include "HostSession.h"

#include "gi/GiModelView.h"
#include "gi/GiRenderer.h"
#include "rx/AcadErrorStatus.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace
{
struct RenderRequest
{
    std::string drawing;
    GiViewKind view = GiViewKind::kTop;
    // Empty until --style is given. The default depends on the view, and --view may come later on
    // the command line, so the choice waits until all arguments are read.
    std::optional<GiRenderStyle> style;
    std::string out;
    GiRenderOptions options;
};

bool ParseSize(const std::string& text, int& value)
{
    // The conversion throws both for text that does not start with a number and for one too large
    // for an int; the catch turns either into a plain refusal, and the value keeps what it held.
    try
    {
        std::size_t used = 0;
        const int parsed = std::stoi(text, &used);
        // The conversion stops at the first character it cannot use, so "800px" gives 800 with 3
        // of 5 characters used and is refused here. Zero and negative sizes go the same way.
        if (used != text.size() || parsed <= 0)
            return false;
        value = parsed;
        return true;
    }
    catch (...)
    {
        return false;
    }
}

// The style a view is drawn in unless one is asked for: the isometric view shaded, the others as wires.
GiRenderStyle DefaultStyle(GiViewKind view)
{
    return view == GiViewKind::kIso ? GiRenderStyle::kShaded : GiRenderStyle::kWire;
}

// The arguments are turned into a RenderRequest first, so wrong usage is reported before a module
// or drawing is touched. Then the drawing is opened, its model space is made into view content,
// and that content is written to the file. Each stage that fails ends the run with an exit code,
// and the summary is printed only after the file is written.
class RenderCommand : public Command
{
public:
    const char* name() const override { return "render"; }
    const char* arguments() const override
    {
        return "DRAWING --out FILE.png|.svg|.pdf [--view top|front|right|iso] [--style shaded|hidden|wire] "
               "[--hidden on|off] [--width N] [--height N]";
    }
    const char* summary() const override
    {
        return "draw every entity of the drawing's model space as the host regenerates it, seen along the "
               "view (default top): shaded (default for iso), hidden-line (hidden edges dashed, or left out "
               "with --hidden off) or wire (default for the others)";
    }

    int run(CommandContext& ctx) override
    {
        RenderRequest request;
        if (!Parse(ctx, request))
            return kExitUsage;
        // An explicit style wins over the view's default: "--view iso" alone is shaded, while
        // "--view iso --style wire" is drawn as wires. From here on the style is read from the
        // options, by the model view, the renderer and the summary alike.
        request.options.style = request.style.value_or(DefaultStyle(request.view));

        if (ctx.loadModule && !ctx.session.LoadModule(ctx.modulePath))
            return kExitFailure;
        AcDbDatabase* database = ctx.session.OpenDrawing(request.drawing);
        if (database == nullptr)
            return kExitFailure;

        // The same direction goes to the making of the content and to the writing of the picture.
        // The two must agree, as the edges are sorted into visible and hidden for this one view.
        const AcGeVector3d viewDir = GiViewDirection(request.view);
        GiViewContent content;
        GiModelViewCounts counts;
        const Acad::ErrorStatus made =
            GiMakeModelView(*database, viewDir, request.options.style, content, &counts);
        if (made != Acad::eOk)
        {
            ctx.err << "cadhost render: cannot read model space: " << StatusInWords(made) << "\n";
            return kExitFailure;
        }
        const Acad::ErrorStatus written = GiRenderToFile(content, viewDir, request.out, request.options);
        if (written != Acad::eOk)
        {
            ctx.err << "cadhost render: cannot write " << request.out << ": " << StatusInWords(written)
                    << "\n";
            return kExitFailure;
        }
        ctx.out << "Rendered " << counts.entities << " entities (";
        // The numbers reported follow the style. Wires have only primitives to count, the shaded
        // style adds its visible edges, and the hidden-line style reports edges alone, split into
        // visible and hidden.
        switch (request.options.style)
        {
        case GiRenderStyle::kWire:
            ctx.out << content.shapes.size() << " primitives";
            break;
        case GiRenderStyle::kShaded:
            ctx.out << content.shapes.size() << " primitives, " << counts.visiblePieces << " visible edges";
            break;
        case GiRenderStyle::kHidden:
            ctx.out << counts.visiblePieces << " visible and " << counts.hiddenPieces << " hidden edges";
            break;
        }
        ctx.out << ") to " << request.out << "\n";
        return kExitOk;
    }

private:
    static bool Parse(CommandContext& ctx, RenderRequest& request)
    {
        const std::vector<std::string>& args = ctx.args;
        for (std::size_t i = 0; i < args.size(); ++i)
        {
            const std::string& arg = args[i];
            const bool hasValue = i + 1 < args.size();
            // These options all take a value, so the missing-value test and the step past the
            // value are written once for all of them. The value is then handed to the one check
            // that matches the option.
            if (arg == "--view" || arg == "--out" || arg == "--width" || arg == "--height" ||
                arg == "--style" || arg == "--hidden")
            {
                if (!hasValue)
                {
                    ctx.err << "cadhost render: " << arg << " needs a value\n";
                    return false;
                }
                // Moving the index here keeps the loop from reading the value again as a drawing
                // name. When an option is repeated, the later value replaces the earlier one.
                const std::string& value = args[++i];
                if (arg == "--view" && !GiParseViewKind(value, request.view))
                {
                    ctx.err << "cadhost render: unknown view " << value << " (top, front, right or iso)\n";
                    return false;
                }
                if (arg == "--style" && !ParseStyle(ctx, value, request))
                    return false;
                if (arg == "--hidden" && !ParseHidden(ctx, value, request.options.showHidden))
                    return false;
                if (arg == "--out")
                    request.out = value;
                // Each size is parsed only if its own option was given, because the name is
                // compared first. The shared message can therefore print the argument to say which
                // of the two was wrong.
                if ((arg == "--width" && !ParseSize(value, request.options.width)) ||
                    (arg == "--height" && !ParseSize(value, request.options.height)))
                {
                    ctx.err << "cadhost render: " << arg << " takes a positive whole number\n";
                    return false;
                }
                continue;
            }
            if (!arg.empty() && arg[0] == '-')
            {
                ctx.err << "cadhost render: unknown option " << arg << "\n";
                return false;
            }
            // A non-empty drawing name means that one was already taken, so a second plain
            // argument is refused and does not replace the first.
            if (!request.drawing.empty())
            {
                ctx.err << "cadhost render: one drawing at a time\n";
                return false;
            }
            request.drawing = arg;
        }
        if (request.drawing.empty() || request.out.empty())
        {
            ctx.err << "cadhost render: usage: render "
                    << "DRAWING --out FILE [--view top|front|right|iso] [--style shaded|hidden|wire]\n";
            return false;
        }
        // The picture's kind is its extension: anything else is refused before the drawing is read.
        const std::string extension = std::filesystem::path(request.out).extension().string();
        // The extension includes its dot and is only the last part of the name, so "plan.pdf.bak"
        // counts as ".bak". The comparison is exact, so lower case is required.
        if (extension != ".png" && extension != ".svg" && extension != ".pdf")
        {
            ctx.err << "cadhost render: unsupported picture format "
                    << (extension.empty() ? std::string("(no extension)") : extension)
                    << ": png, svg or pdf\n";
            return false;
        }
        return true;
    }

    static bool ParseStyle(CommandContext& ctx, const std::string& value, RenderRequest& request)
    {
        // The starting value is only a place for the parser to write to. It reaches the request
        // after a successful parse, so the optional style is never set by a refused name.
        GiRenderStyle style = GiRenderStyle::kWire;
        if (!GiParseRenderStyle(value, style))
        {
            ctx.err << "cadhost render: unknown style " << value << " (shaded, hidden or wire)\n";
            return false;
        }
        request.style = style;
        return true;
    }

    static bool ParseHidden(CommandContext& ctx, const std::string& value, bool& showHidden)
    {
        // Both words are checked before the flag is written; without this test anything other than
        // "on" would silently count as off.
        if (value != "on" && value != "off")
        {
            ctx.err << "cadhost render: --hidden takes on or off\n";
            return false;
        }
        showHidden = value == "on";
        return true;
    }
};

RegisterCommand<RenderCommand> g_renderCommand;
} // namespace
