// cadhost render: reads a drawing with the module loaded, regenerates every entity of model space as the
// host does (through the recording draw context, drawable overrules included) and writes the picture
// seen along the chosen view as PNG, SVG or PDF.
#include "CommandMessages.h"
#include "CommandTable.h"
#include "HostSession.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "gi/GiRecordingDraw.h"
#include "gi/GiRenderer.h"
#include "rx/AcadErrorStatus.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace
{
struct RenderRequest
{
    std::string drawing;
    GiViewKind view = GiViewKind::kTop;
    std::string out;
    GiRenderOptions options;
};

bool ParseSize(const std::string& text, int& value)
{
    try
    {
        std::size_t used = 0;
        const int parsed = std::stoi(text, &used);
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

class RenderCommand : public Command
{
public:
    const char* name() const override { return "render"; }
    const char* arguments() const override
    {
        return "DRAWING --out FILE.png|.svg|.pdf [--view top|front|right|iso] [--width N] [--height N]";
    }
    const char* summary() const override
    {
        return "draw every entity of the drawing's model space as the host regenerates it, seen along the "
               "view "
               "(default top)";
    }

    int run(CommandContext& ctx) override
    {
        RenderRequest request;
        if (!Parse(ctx, request))
            return kExitUsage;

        if (ctx.loadModule && !ctx.session.LoadModule(ctx.modulePath))
            return kExitFailure;
        AcDbDatabase* database = ctx.session.OpenDrawing(request.drawing);
        if (database == nullptr)
            return kExitFailure;

        const AcGeVector3d viewDir = GiViewDirection(request.view);
        GiDisplayList list;
        int entities = 0;
        if (!Regenerate(ctx, *database, viewDir, list, entities))
            return kExitFailure;

        const Acad::ErrorStatus written = GiRenderToFile(list, viewDir, request.out, request.options);
        if (written != Acad::eOk)
        {
            ctx.err << "cadhost render: cannot write " << request.out << ": " << StatusInWords(written)
                    << "\n";
            return kExitFailure;
        }
        ctx.out << "Rendered " << entities << " entities (" << list.size() << " primitives) to "
                << request.out << "\n";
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
            if (arg == "--view" || arg == "--out" || arg == "--width" || arg == "--height")
            {
                if (!hasValue)
                {
                    ctx.err << "cadhost render: " << arg << " needs a value\n";
                    return false;
                }
                const std::string& value = args[++i];
                if (arg == "--view" && !GiParseViewKind(value, request.view))
                {
                    ctx.err << "cadhost render: unknown view " << value << " (top, front, right or iso)\n";
                    return false;
                }
                if (arg == "--out")
                    request.out = value;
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
                    << "DRAWING --out FILE [--view top|front|right|iso]\n";
            return false;
        }
        // The picture's kind is its extension: anything else is refused before the drawing is read.
        const std::string extension = std::filesystem::path(request.out).extension().string();
        if (extension != ".png" && extension != ".svg" && extension != ".pdf")
        {
            ctx.err << "cadhost render: unsupported picture format "
                    << (extension.empty() ? std::string("(no extension)") : extension)
                    << ": png, svg or pdf\n";
            return false;
        }
        return true;
    }

    // Every entity of model space in order, each opened for read while it draws.
    static bool Regenerate(CommandContext& ctx, AcDbDatabase& database, const AcGeVector3d& viewDir,
                           GiDisplayList& list, int& entities)
    {
        AcDbBlockTable* table = nullptr;
        Acad::ErrorStatus es = database.getBlockTable(table, AcDb::kForRead);
        AcDbBlockTableRecord* modelSpace = nullptr;
        if (es == Acad::eOk)
        {
            es = table->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForRead);
            table->close();
        }
        AcDbBlockTableRecordIterator* iterator = nullptr;
        if (es == Acad::eOk)
        {
            es = modelSpace->newIterator(iterator);
            modelSpace->close();
        }
        if (es != Acad::eOk)
        {
            ctx.err << "cadhost render: cannot read model space: " << StatusInWords(es) << "\n";
            return false;
        }
        GiRegenOptions options;
        options.database = &database;
        GiRecordingDraw recorder(list, options);
        for (; !iterator->done(); iterator->step())
        {
            AcDbEntity* entity = nullptr;
            if (iterator->getEntity(entity, AcDb::kForRead) != Acad::eOk)
                continue;
            recorder.regen(entity, viewDir);
            entity->close();
            ++entities;
        }
        delete iterator;
        return true;
    }
};

RegisterCommand<RenderCommand> g_renderCommand;
} // namespace
