// cadhost edit: opens a drawing with the module (and the product stand-in) loaded, applies editing operations
// as the host's own commands would, and saves the drawing: in place (the store replaces the file only once
// the new one is complete) or to --out. Each operation runs as a command of the editor (its start and end
// are told to the editor's reactors) and through the host calls the real command makes: an object opened for
// write and transformed, its grips collected and moved, deep-cloned into model space, erased; the object's
// reactors and the database's reactors hear its close. Each command is one undo group of the drawing.
//
// Operations, one per argument or one per line of a script file (--script; blank lines and lines starting
// with # are skipped); points and offsets are x,y,z, angles degrees:
//   move HANDLE DX,DY,DZ            MOVE: translated
//   rotate HANDLE ANGLE [X,Y,Z]     ROTATE: turned about the vertical through the point (default 0,0,0)
//   copy HANDLE DX,DY,DZ            COPY: cloned into model space, the copy translated
//   erase HANDLE                    ERASE
//   grip HANDLE INDEX DX,DY,DZ      GRIP_STRETCH: grip INDEX of the object's grip list moved by the offset
//   stretch HANDLE INDEX DX,DY,DZ   STRETCH: stretch point INDEX moved by the offset
//   snap HANDLE X,Y,Z               GRIP_STRETCH: the first grip (a part's origin) dragged to the point,
//   where tap HANDLE X,Y,Z                the part snaps onto the nearest open end, a tap onto the nearest
//   duct, hanger HANDLE X,Y,Z             a hanger under the nearest run
//   undo                            UNDO: the last operation not yet undone is undone through the drawing's
//                                   undo (each undo goes one operation further back)
#include "CommandMessages.h"
#include "CommandTable.h"
#include "HostSession.h"
#include "UserSession.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "db/DbGripEdit.h"
#include "ge/AcGe.h"
#include "rx/AcEditor.h"
#include "rx/TextConversion.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr double kRadiansPerDegree = AcGe::kPi / 180.0;

// One operation as written: its words, and where it was written (for messages).
struct Operation
{
    std::vector<std::string> words;
    std::string where;
};

struct EditRequest
{
    std::string drawing;
    std::string out;
    bool force = false;
    std::vector<Operation> operations;
};

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

bool ParseNumber(const std::string& text, double& value)
{
    try
    {
        std::size_t used = 0;
        value = std::stod(text, &used);
        return used == text.size();
    }
    catch (...)
    {
        return false;
    }
}

bool ParseIndex(const std::string& text, int& value)
{
    double number = 0.0;
    if (!ParseNumber(text, number) || number < 0.0 || number != static_cast<int>(number))
        return false;
    value = static_cast<int>(number);
    return true;
}

// x,y,z
bool ParseTriple(const std::string& text, double (&xyz)[3])
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, ','))
        parts.push_back(part);
    if (parts.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!ParseNumber(parts[i], xyz[i]))
            return false;
    return true;
}

std::string Hex(const AcDbObjectId& id)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%" PRIX64, static_cast<std::uint64_t>(id.handle().value()));
    return text;
}

// The words each operation takes after its name; false with the reason for anything else.
bool CheckOperation(const Operation& operation, std::string& reason)
{
    const std::vector<std::string>& w = operation.words;
    const std::string& name = w[0];
    double xyz[3];
    double number = 0.0;
    int index = 0;
    const auto usage = [&](const char* form)
    {
        reason = "usage: " + std::string(form);
        return false;
    };
    if (name == "move" || name == "copy")
        return (w.size() == 3 && ParseTriple(w[2], xyz)) || usage((name + " HANDLE DX,DY,DZ").c_str());
    if (name == "rotate")
        return ((w.size() == 3 || w.size() == 4) && ParseNumber(w[2], number) &&
                (w.size() == 3 || ParseTriple(w[3], xyz))) ||
               usage("rotate HANDLE ANGLE [X,Y,Z]");
    if (name == "erase")
        return w.size() == 2 || usage("erase HANDLE");
    if (name == "grip" || name == "stretch")
        return (w.size() == 4 && ParseIndex(w[2], index) && ParseTriple(w[3], xyz)) ||
               usage((name + " HANDLE INDEX DX,DY,DZ").c_str());
    if (name == "snap" || name == "tap" || name == "hanger")
        return (w.size() == 3 && ParseTriple(w[2], xyz)) || usage((name + " HANDLE X,Y,Z").c_str());
    if (name == "undo")
        return w.size() == 1 || usage("undo");
    reason = "unknown operation " + name +
             " (move, rotate, copy, erase, grip, stretch, snap, tap, hanger or undo)";
    return false;
}

// What an operation did, in words, for the message of its undo: "the move of 1F".
std::string WhatItDid(const Operation& operation)
{
    static const struct
    {
        const char* name;
        const char* deed;
    } kDeeds[] = {{"move", "move"},   {"rotate", "rotation"}, {"copy", "copy"},
                  {"erase", "erase"}, {"grip", "grip edit"},  {"stretch", "stretch"},
                  {"snap", "snap"},   {"tap", "tap placing"}, {"hanger", "hanger placing"}};
    const std::vector<std::string>& w = operation.words;
    for (const auto& deed : kDeeds)
    {
        if (w[0] == deed.name)
            return "the " + std::string(deed.deed) + " of " + w[1];
    }
    return w[0];
}

// The editor hears the command start, and its end or failure; what the command changes in the drawing is one
// undo group (begun before the start is told, ended after the end is, so that what the reactors change on
// either is undone with the command). The undo command itself records nothing.
class CommandScope
{
public:
    CommandScope(AcDbDatabase& database, const wchar_t* name, bool recordsUndo = true)
        : m_database(database), m_name(name), m_recordsUndo(recordsUndo)
    {
        if (m_recordsUndo)
            m_database.beginUndoGroup();
        if (AcEditor* editor = acedEditor)
            editor->fireCommandWillStart(m_name);
    }
    ~CommandScope()
    {
        if (AcEditor* editor = acedEditor)
        {
            if (m_failed)
                editor->fireCommandFailed(m_name);
            else
                editor->fireCommandEnded(m_name);
        }
        if (m_recordsUndo)
            m_database.endUndoGroup();
    }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
    void Fail() { m_failed = true; }

private:
    AcDbDatabase& m_database;
    const wchar_t* m_name;
    bool m_recordsUndo;
    bool m_failed = false;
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
        // The operations done and not undone, newest last: what each undo takes back.
        std::vector<const Operation*> done;
        for (const Operation& operation : request.operations)
        {
            std::string result;
            const bool undo = operation.words[0] == "undo";
            const bool applied = undo ? Undo(*database, done, result) : Apply(*database, operation, result);
            if (applied && !undo)
                done.push_back(&operation);
            if (!applied)
            {
                // Nothing is saved: the drawing on disk stays as it was.
                ctx.err << "cadhost edit: " << operation.where << ": " << result
                        << "; the drawing was not saved\n";
                return kExitFailure;
            }
            ctx.out << operation.where << ": " << result << "\n";
        }
        if (!ctx.session.SaveDrawing(database, request.out))
            return kExitFailure;
        ctx.out << (request.out.empty() ? request.drawing : request.out) << ": saved\n";
        return kExitOk;
    }

private:
    static int Parse(CommandContext& ctx, EditRequest& request)
    {
        const std::vector<std::string>& args = ctx.args;
        std::vector<Operation> given;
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
            if (request.drawing.empty())
            {
                request.drawing = arg;
                continue;
            }
            Operation operation{Words(arg), "operation " + std::to_string(given.size() + 1)};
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
        for (const Operation& operation : given)
        {
            std::string reason;
            if (!CheckOperation(operation, reason))
            {
                ctx.err << "cadhost edit: " << operation.where << ": " << reason << "\n";
                return kExitUsage;
            }
        }
        request.operations = given;
        return kExitOk;
    }

    static bool ReadScript(CommandContext& ctx, const std::string& file, std::vector<Operation>& operations)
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
            const std::vector<std::string> words = Words(line);
            if (words.empty() || words[0][0] == '#')
                continue;
            operations.push_back({words, file + " line " + std::to_string(lineNumber)});
        }
        return true;
    }

    static bool Undo(AcDbDatabase& database, std::vector<const Operation*>& done, std::string& result)
    {
        const CommandScope command(database, L"UNDO", false);
        if (done.empty())
        {
            result = "nothing to undo";
            return false;
        }
        const Operation& last = *done.back();
        const Acad::ErrorStatus es = database.undo();
        if (es != Acad::eOk)
        {
            result = "cannot undo " + WhatItDid(last) + ": " + StatusInWords(es);
            return false;
        }
        done.pop_back();
        result = "undid " + WhatItDid(last) + " (" + last.where + ")";
        return true;
    }

    // Opens the object for write as an entity, runs the host call on it and closes it; the close is what
    // the object's and the database's reactors hear.
    static bool WithEntity(AcDbDatabase& database, const std::string& handle, std::string& result,
                           const std::function<Acad::ErrorStatus(AcDbEntity&, std::string&)>& call)
    {
        AcDbObjectId id;
        if (!FindObjectByHandle(database, handle, id, result))
            return false;
        AcDbEntity* entity = nullptr;
        Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForWrite);
        if (es != Acad::eOk)
        {
            result = "cannot open " + handle + ": " + StatusInWords(es);
            return false;
        }
        es = call(*entity, result);
        entity->close();
        if (es != Acad::eOk)
        {
            result = handle + ": " + (result.empty() ? StatusInWords(es) : result);
            return false;
        }
        return true;
    }

    // Moves grip (or stretch point) index by offset, as the host's grip and stretch edits do: the points
    // are collected first, then moved (grips through the grip-data form when the entity offers it).
    static Acad::ErrorStatus MovePoint(AcDbEntity& entity, bool stretch, int index,
                                       const AcGeVector3d& offset, std::string& result)
    {
        int count = 0;
        Acad::ErrorStatus es = Acad::eOk;
        if (stretch)
        {
            AcGePoint3dArray points;
            es = entity.getStretchPoints(points);
            if (es != Acad::eOk)
                return es;
            count = points.length();
            AcDbIntArray indices;
            indices.append(index);
            es = index < count ? entity.moveStretchPointsAt(indices, offset) : Acad::eInvalidIndex;
        }
        else
        {
            DbGripEdit::Form form = DbGripEdit::Form::kPoints;
            es = DbGripEdit::MoveGrip(entity, index, offset, count, form);
        }
        if (es != Acad::eInvalidIndex || index < count)
            return es;
        result = count == 0
                     ? "the object offers no " + std::string(stretch ? "stretch points" : "grips") +
                           " (a part offers them only with the product loaded)"
                     : "the object has " + std::to_string(count) + (stretch ? " stretch points" : " grips") +
                           " (0 to " + std::to_string(count - 1) + ")";
        return es;
    }

    static bool Apply(AcDbDatabase& database, const Operation& operation, std::string& result)
    {
        const std::vector<std::string>& w = operation.words;
        const std::string& name = w[0];
        const std::string& handle = w[1];
        double xyz[3] = {0.0, 0.0, 0.0};
        if (name == "move")
        {
            const CommandScope command(database, L"MOVE");
            ParseTriple(w[2], xyz);
            const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(xyz[0], xyz[1], xyz[2]));
            result = "moved";
            return WithEntity(database, handle, result,
                              [&](AcDbEntity& entity, std::string&) { return entity.transformBy(move); });
        }
        if (name == "rotate")
        {
            const CommandScope command(database, L"ROTATE");
            double angle = 0.0;
            ParseNumber(w[2], angle);
            if (w.size() == 4)
                ParseTriple(w[3], xyz);
            const AcGeMatrix3d turn = AcGeMatrix3d::rotation(angle * kRadiansPerDegree, AcGeVector3d::kZAxis,
                                                             AcGePoint3d(xyz[0], xyz[1], xyz[2]));
            result = "rotated";
            return WithEntity(database, handle, result,
                              [&](AcDbEntity& entity, std::string&) { return entity.transformBy(turn); });
        }
        if (name == "copy")
            return Copy(database, w, result);
        if (name == "erase")
        {
            const CommandScope command(database, L"ERASE");
            result = "erased";
            return WithEntity(database, handle, result,
                              [&](AcDbEntity& entity, std::string&) { return entity.erase(); });
        }
        if (name == "grip" || name == "stretch")
        {
            const bool stretch = name == "stretch";
            const CommandScope command(database, stretch ? L"STRETCH" : L"GRIP_STRETCH");
            int index = 0;
            ParseIndex(w[2], index);
            ParseTriple(w[3], xyz);
            const AcGeVector3d offset(xyz[0], xyz[1], xyz[2]);
            result = stretch ? "stretched" : "grip moved";
            const std::string done = result;
            const bool ok = WithEntity(database, handle, result,
                                       [&](AcDbEntity& entity, std::string& reason)
                                       { return MovePoint(entity, stretch, index, offset, reason); });
            if (ok)
                result = done;
            return ok;
        }
        // snap, tap, hanger: the first grip dragged to the point; the part places itself from there.
        const CommandScope command(database, L"GRIP_STRETCH");
        ParseTriple(w[2], xyz);
        const AcGePoint3d target(xyz[0], xyz[1], xyz[2]);
        std::string done;
        const bool ok = WithEntity(database, handle, result,
                                   [&](AcDbEntity& entity, std::string& reason)
                                   {
                                       AcGePoint3dArray before;
                                       DbGripEdit::Form form = DbGripEdit::Form::kPoints;
                                       DbGripEdit::GripPoints(entity, before, form);
                                       if (before.isEmpty())
                                           return MovePoint(entity, false, 0, AcGeVector3d(), reason);
                                       const Acad::ErrorStatus es =
                                           MovePoint(entity, false, 0, target - before[0], reason);
                                       AcGePoint3dArray after;
                                       DbGripEdit::GripPoints(entity, after, form);
                                       if (!after.isEmpty())
                                           done = "placed at " + PointText(after[0]);
                                       return es;
                                   });
        if (ok)
            result = done.empty() ? "placed" : done;
        return ok;
    }

    static bool Copy(AcDbDatabase& database, const std::vector<std::string>& w, std::string& result)
    {
        const CommandScope command(database, L"COPY");
        double xyz[3] = {0.0, 0.0, 0.0};
        ParseTriple(w[2], xyz);
        AcDbObjectId id;
        if (!FindObjectByHandle(database, w[1], id, result))
            return false;
        AcDbObject* clone = nullptr;
        {
            AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForWrite);
            AcDbObjectPointer<AcDbEntity> source(id, AcDb::kForRead);
            if (space.openStatus() != Acad::eOk || source.openStatus() != Acad::eOk)
            {
                result = "cannot open " + w[1] + ": " +
                         StatusInWords(source.openStatus() != Acad::eOk ? source.openStatus()
                                                                        : space.openStatus());
                return false;
            }
            AcDbIdMapping map;
            const Acad::ErrorStatus es = source->deepClone(space.object(), clone, map);
            if (es != Acad::eOk || clone == nullptr)
            {
                result = "cannot copy " + w[1] + ": " + StatusInWords(es);
                return false;
            }
        }
        const AcDbObjectId copyId = clone->objectId();
        const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(xyz[0], xyz[1], xyz[2]));
        result = "copied as " + Hex(copyId);
        const std::string done = result;
        const bool ok =
            WithEntity(database, Hex(copyId), result,
                       [&](AcDbEntity& entity, std::string&) { return entity.transformBy(move); });
        if (ok)
            result = done;
        return ok;
    }

    static std::string PointText(const AcGePoint3d& point)
    {
        char text[96];
        std::snprintf(text, sizeof(text), "%g,%g,%g", point.x, point.y, point.z);
        return text;
    }
};

RegisterCommand<EditCommand> g_editCommand;
} // namespace
