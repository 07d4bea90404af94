// cadhost osnap: reads a drawing with the module loaded and prints the snap points one entity offers in the
// top view, one per line with its kind, as the host's object snap asks for them mode by mode.
#include "CommandTable.h"
#include "HostSession.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHandle.h"
#include "rx/AcadErrorStatus.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace
{
// The modes asked, in this order, with the kind printed before each point. Modes that depend on where the
// cursor is (nearest, perpendicular, tangent) are not asked.
struct SnapKind
{
    AcDb::OsnapMode mode;
    const char* name;
};
// The order here is the order of the output. A point that an entity offers under two modes is
// printed once for each, as nothing is merged.
constexpr SnapKind kKinds[] = {{AcDb::kOsModeEnd, "end"},       {AcDb::kOsModeMid, "mid"},
                               {AcDb::kOsModeCen, "center"},    {AcDb::kOsModeNode, "node"},
                               {AcDb::kOsModeQuad, "quadrant"}, {AcDb::kOsModeIns, "insertion"}};

std::string Coordinates(const AcGePoint3d& point)
{
    char text[96];
    // Six significant digits for each coordinate, so 1234.5678 prints as 1234.57. Large and small
    // values switch to exponent form, which keeps the three numbers well within the 96 characters.
    std::snprintf(text, sizeof(text), "%.6g %.6g %.6g", point.x, point.y, point.z);
    return text;
}

class OsnapCommand : public Command
{
public:
    const char* name() const override { return "osnap"; }
    const char* arguments() const override { return "DRAWING HANDLE"; }
    const char* summary() const override
    {
        return "print the snap points an entity offers in the top view, one per line with its kind";
    }

    int run(CommandContext& ctx) override
    {
        if (ctx.args.size() != 2 || ctx.args[0].empty() || ctx.args[0][0] == '-')
        {
            ctx.err << "cadhost osnap: give one drawing and one entity handle\n";
            return kExitUsage;
        }
        Adesk::UInt64 value = 0;
        // The handle is checked before the module and the drawing are loaded, so a mistyped one is
        // reported as wrong usage without that work.
        if (!ParseHandle(ctx.args[1], value))
        {
            ctx.err << "cadhost osnap: " << ctx.args[1]
                    << " is not a handle (hexadecimal, as cadhost list prints)\n";
            return kExitUsage;
        }
        if (ctx.loadModule && !ctx.session.LoadModule(ctx.modulePath))
            return kExitFailure;
        AcDbDatabase* database = ctx.session.OpenDrawing(ctx.args[0]);
        if (database == nullptr)
            return kExitFailure;
        AcDbObjectId id;
        // The false asks for an existing object only: a handle that the drawing does not know
        // gives an error, not a new id.
        Acad::ErrorStatus es = database->getAcDbObjectId(id, false, AcDbHandle(value));
        AcDbEntity* entity = nullptr;
        if (es == Acad::eOk)
            es = acdbOpenAcDbEntity(entity, id, AcDb::kForRead);
        // One message serves two cases: the handle is unknown, or it belongs to an object that is
        // not an entity. The status text in brackets tells them apart. Nothing is open on this
        // path.
        if (es != Acad::eOk)
        {
            ctx.err << "cadhost osnap: " << ctx.args[0] << " has no entity " << ctx.args[1] << " ("
                    << acadErrorStatusText(es) << ")\n";
            return kExitFailure;
        }
        int count = 0;
        for (const SnapKind& kind : kKinds)
        {
            // Fresh arrays for each mode, so that the points found are printed under the right
            // kind and counted once.
            AcGePoint3dArray points;
            AcDbIntArray geometryIds;
            // The two points passed are the pick point and the last point. The origin can stand in
            // for both because the modes in the table do not depend on the cursor.
            entity->getOsnapPoints(kind.mode, 0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                   AcGeMatrix3d::kIdentity, points, geometryIds);
            for (const AcGePoint3d& point : points)
                ctx.out << kind.name << " " << Coordinates(point) << "\n";
            count += points.length();
        }
        entity->close();
        if (count == 0)
            ctx.out << "no snap points\n";
        return kExitOk;
    }

private:
    static bool ParseHandle(const std::string& text, Adesk::UInt64& value)
    {
        // Sixteen hexadecimal digits are exactly 64 bits, so this limit keeps the sum below from
        // overflowing. Leading zeros count towards it.
        if (text.empty() || text.size() > 16)
            return false;
        value = 0;
        for (const char c : text)
        {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return false;
            // Each digit shifts the earlier ones up by one place: "1A3" goes through 1 and 26 to
            // 419.
            value = value * 16 + static_cast<Adesk::UInt64>(digit);
        }
        // Zero is the null handle, which no object has, so "0" is refused like a text that is no
        // number. The caller reads the value only when the result is true.
        return value != 0;
    }
};

RegisterCommand<OsnapCommand> g_osnapCommand;
} // namespace
