// cadhost edit: opens a drawing with the module (and the product stand-in) loaded, applies editing operations
// as the host's own commands would (EditOperations.h), and saves the drawing: in place (the store replaces
// the file only once the new one is complete) or to --out. Operations come one per argument or one per line
// of a script file (--script; blank lines and lines starting with # are skipped). Every operation is checked
// before the drawing is opened; the first one that fails stops the edit and nothing is saved.
#include "CommandMessages.h"
#include "CommandTable.h"
#include "EditOperations.h"
#include "HostSession.h"
#include "UserSession.h"

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Applies a batch of edits to one drawing and saves only if all of them succeed. Parse turns
// arguments and script files into an EditRequest; run then checks the target file, loads the
// module and product, opens the drawing and feeds the operations in order to a single EditSession.
// The cheap checks come first, so a malformed request ends before anything is loaded.
struct EditRequest
{
    std::string drawing;
    // Empty means save in place; run hands it to SaveDrawing unchanged.
    std::string out;
    bool force = false;
    std::vector<EditOperation> operations;
};

class EditCommand : public Command
{
public:
    const char* name() const override { return "edit"; }
    const char* arguments() const override
    {
        return "DRAWING [OPERATION...] [--script FILE] [--out NEW.dwgdb [--force]] [--product PATH | "
               "--no-product]";
    }
    const char* summary() const override
    {
        return "apply move, rotate, copy, erase, grip, stretch, snap, tap, hanger and undo operations as "
               "the host's commands do, and save the drawing (in place unless --out)";
    }

    int run(CommandContext& ctx) override
    {
        // Must precede Parse, which rejects any leftover word starting with a dash as an unknown
        // option.
        ProductChoice product;
        if (!TakeProductOptions(ctx, "edit", product))
            return kExitUsage;
        EditRequest request;
        const int parsed = Parse(ctx, request);
        if (parsed != kExitOk)
            return parsed;
        if (!request.out.empty() && !MayWriteDrawing(request.out, request.force, "edit", ctx.err))
            return kExitFailure;
        if (ctx.loadModule && !ctx.session.LoadModule(ctx.modulePath))
            return kExitFailure;
        if (!LoadProduct(ctx, product))
            return kExitFailure;
        AcDbDatabase* database = ctx.session.OpenDrawing(request.drawing);
        if (database == nullptr)
            return kExitFailure;
        // One session serves the whole batch because it holds the undo history: move, copy, undo,
        // undo takes back the copy and then the move.
        EditSession edit(*database);
        for (const EditOperation& operation : request.operations)
        {
            std::string result;
            if (!edit.Run(operation, result))
            {
                // Nothing is saved: the drawing on disk stays as it was.
                ctx.err << "cadhost edit: " << operation.where << ": " << result
                        << "; the drawing was not saved\n";
                return kExitFailure;
            }
            // Printed as each operation finishes, so these lines may already be out when a later
            // operation fails and nothing is saved.
            ctx.out << operation.where << ": " << result << "\n";
        }
        if (!ctx.session.SaveDrawing(database, request.out))
            return kExitFailure;
        ctx.out << (request.out.empty() ? request.drawing : request.out) << ": saved\n";
        return kExitOk;
    }

private:
    // Answers an exit code. The operations reach the request only on success, while drawing, out
    // and force may be set even when parsing fails.
    static int Parse(CommandContext& ctx, EditRequest& request)
    {
        const std::vector<std::string>& args = ctx.args;
        // Keeps command-line order, with a script's lines spliced in where its --script stands; an
        // argument after it runs after the whole script.
        std::vector<EditOperation> given;
        for (std::size_t i = 0; i < args.size(); ++i)
        {
            const std::string& arg = args[i];
            if (arg == "--force")
            {
                request.force = true;
                continue;
            }
            if (arg == "--out" || arg == "--script")
            {
                if (i + 1 >= args.size())
                {
                    ctx.err << "cadhost edit: " << arg << " needs a file\n";
                    return kExitUsage;
                }
                // Takes the next word whatever it looks like, even one starting with a dash, and
                // steps over it. A repeated --out overrides the earlier one.
                const std::string& file = args[++i];
                if (arg == "--out")
                {
                    request.out = file;
                    continue;
                }
                if (!ReadScript(ctx, file, given))
                    return kExitFailure;
                continue;
            }
            if (!arg.empty() && arg[0] == '-')
            {
                ctx.err << "cadhost edit: unknown option " << arg << "\n";
                return kExitUsage;
            }
            // The first word that is no option is the drawing, so it has to come before the
            // operations; options may stand anywhere.
            if (request.drawing.empty())
            {
                request.drawing = arg;
                continue;
            }
            // The whole argument is one operation, so it needs quoting in a shell. The number
            // counts script operations too: after a script that gave three, the next argument is
            // "operation 4". A blank argument adds nothing and uses up no number.
            EditOperation operation{EditWords(arg), "operation " + std::to_string(given.size() + 1)};
            if (!operation.words.empty())
                given.push_back(operation);
        }
        if (request.drawing.empty())
        {
            ctx.err << "cadhost edit: give a drawing and the operations to apply\n";
            return kExitUsage;
        }
        if (request.force && request.out.empty())
        {
            ctx.err << "cadhost edit: --force goes with --out (the drawing itself is saved in place)\n";
            return kExitUsage;
        }
        // EditSession indexes the words and ignores parse results, so it relies on this check of
        // count and form. Handles are not looked up here; an unknown one fails only when its
        // operation runs.
        for (const EditOperation& operation : given)
        {
            std::string reason;
            if (!CheckEditOperation(operation, reason))
            {
                ctx.err << "cadhost edit: " << operation.where << ": " << reason << "\n";
                return kExitUsage;
            }
        }
        request.operations = given;
        return kExitOk;
    }

    static bool ReadScript(CommandContext& ctx, const std::string& file,
                           std::vector<EditOperation>& operations)
    {
        std::ifstream script(file);
        if (!script)
        {
            ctx.err << "cadhost edit: cannot read the script " << file << ": no such file or not readable\n";
            return false;
        }
        int lineNumber = 0;
        for (std::string line; std::getline(script, line);)
        {
            ++lineNumber;
            const std::vector<std::string> words = EditWords(line);
            // The empty test must come first, since words[0] does not exist on a blank line.
            // EditWords splits at whitespace, so an indented # also starts a comment.
            if (words.empty() || words[0][0] == '#')
                continue;
            operations.push_back({words, file + " line " + std::to_string(lineNumber)});
        }
        return true;
    }
};

RegisterCommand<EditCommand> g_editCommand;
} // namespace
