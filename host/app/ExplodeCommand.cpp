// cadhost explode: reads a drawing with the module loaded, explodes every entity of model space whose class
// a module registered (the module's objects, as the host's EXPLODE command would take them), puts what each
// explodes into in model space in its place, and saves the result as a new drawing. An existing output file
// is kept unless --force is given; the drawing read is never written.
#include "CommandMessages.h"
#include "CommandTable.h"
#include "HostSession.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "rx/AcRxClass.h"
#include "rx/AcadErrorStatus.h"
#include "rx/TextConversion.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace
{
struct ExplodeRequest
{
    std::string drawing;
    std::string out;
    bool force = false;
};

std::string Hex(Adesk::UInt64 value)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%" PRIX64, value);
    return text;
}

// A class registered by a loaded module carries the module's application name; the host's own do not.
bool IsModuleClass(const AcRxClass* type)
{
    return type != nullptr && type->appName() != nullptr && type->appName()[0] != 0;
}

class ExplodeCommand : public Command
{
public:
    const char* name() const override { return "explode"; }
    const char* arguments() const override { return "DRAWING --out NEW.dwgdb [--force]"; }
    const char* summary() const override
    {
        return "replace the module's entities of model space by what they explode into and save a new "
               "drawing";
    }

    int run(CommandContext& ctx) override
    {
        ExplodeRequest request;
        if (!Parse(ctx, request))
            return kExitUsage;
        std::error_code error;
        if (std::filesystem::weakly_canonical(request.out, error) ==
            std::filesystem::weakly_canonical(request.drawing, error))
        {
            ctx.err << "cadhost explode: the new drawing must not be the drawing read\n";
            return kExitUsage;
        }
        if (!MayWriteDrawing(request.out, request.force, "explode", ctx.err))
            return kExitFailure;
        if (ctx.loadModule && !ctx.session.LoadModule(ctx.modulePath))
            return kExitFailure;
        AcDbDatabase* database = ctx.session.OpenDrawing(request.drawing);
        if (database == nullptr)
            return kExitFailure;

        std::vector<AcDbObjectId> candidates;
        {
            AcDbObjectPointer<AcDbBlockTableRecord> space(database->modelSpaceId(), AcDb::kForRead);
            if (space.openStatus() != Acad::eOk)
            {
                ctx.err << "cadhost explode: cannot read model space: "
                        << acadErrorStatusText(space.openStatus()) << "\n";
                return kExitFailure;
            }
            candidates = space->entityIds();
        }
        int exploded = 0;
        int refused = 0;
        int made = 0;
        for (const AcDbObjectId& id : candidates)
        {
            const int pieces = Explode(ctx, *database, id, refused);
            if (pieces < 0)
                continue;
            ++exploded;
            made += pieces;
        }
        if (!ctx.session.SaveDrawing(database, request.out))
            return kExitFailure;
        ctx.out << "Exploded " << exploded << " entities into " << made << " entities";
        if (refused > 0)
            ctx.out << " (" << refused << " could not be exploded)";
        ctx.out << "; saved " << request.out << "\n";
        return refused > 0 ? kExitFailure : kExitOk;
    }

private:
    static bool Parse(CommandContext& ctx, ExplodeRequest& request)
    {
        const std::vector<std::string>& args = ctx.args;
        for (std::size_t i = 0; i < args.size(); ++i)
        {
            const std::string& arg = args[i];
            if (arg == "--force")
            {
                request.force = true;
                continue;
            }
            if (arg == "--out")
            {
                if (i + 1 >= args.size())
                {
                    ctx.err << "cadhost explode: --out needs a file name\n";
                    return false;
                }
                request.out = args[++i];
                continue;
            }
            if (!arg.empty() && arg[0] == '-')
            {
                ctx.err << "cadhost explode: unknown option " << arg << "\n";
                return false;
            }
            if (!request.drawing.empty())
            {
                ctx.err << "cadhost explode: one drawing at a time\n";
                return false;
            }
            request.drawing = arg;
        }
        if (request.drawing.empty() || request.out.empty())
        {
            ctx.err << "cadhost explode: usage: explode DRAWING --out NEW.dwgdb [--force]\n";
            return false;
        }
        return true;
    }

    // Explodes one entity of a module's class into model space and erases it: the number of entities made,
    // or -1 when the entity is not exploded (not a module's entity, or its explode refused).
    static int Explode(CommandContext& ctx, AcDbDatabase& database, const AcDbObjectId& id, int& refused)
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk)
            return -1;
        if (!IsModuleClass(entity->isA()))
        {
            entity->close();
            return -1;
        }
        AcDbVoidPtrArray pieces;
        const Acad::ErrorStatus es = entity->explode(pieces);
        if (es != Acad::eOk)
        {
            ctx.err << "cadhost explode: " << Hex(id.handle().value()) << " "
                    << WideToUtf8(entity->isA()->name()) << " cannot be exploded (" << acadErrorStatusText(es)
                    << ")\n";
            for (void* piece : pieces)
                delete static_cast<AcRxObject*>(piece);
            entity->close();
            ++refused;
            return -1;
        }
        AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForWrite);
        int made = 0;
        for (void* pointer : pieces)
        {
            AcDbEntity* piece = AcDbEntity::cast(static_cast<AcRxObject*>(pointer));
            // A piece made without a layer goes on the drawing's current layer.
            if (piece != nullptr && piece->layerId().isNull())
                piece->setDatabaseDefaults(&database);
            if (piece == nullptr || space.openStatus() != Acad::eOk ||
                space->appendAcDbEntity(piece) != Acad::eOk)
            {
                delete static_cast<AcRxObject*>(pointer);
                continue;
            }
            piece->close();
            ++made;
        }
        entity->erase();
        entity->close();
        return made;
    }
};

RegisterCommand<ExplodeCommand> g_explodeCommand;
} // namespace
