// cadhost list: opens a drawing with the module loaded and lists its objects: handle, class, owner, and
// whether the object is a proxy (its class was not loaded or refused it) or erased.
#include "CommandMessages.h"
#include "CommandTable.h"
#include "HostSession.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/AcDbProxy.h"
#include "rx/AcRxClass.h"
#include "rx/TextConversion.h"

#include <cinttypes>
#include <cstdio>
#include <ostream>

namespace
{
std::string Hex(Adesk::UInt64 value)
{
    // A 64-bit value takes at most 16 hexadecimal digits and a terminator, so 24 characters are
    // enough. Digits are upper-case, without prefix or leading zeros: 255 prints as FF.
    char text[24];
    std::snprintf(text, sizeof(text), "%" PRIX64, value);
    return text;
}

// The class a proxy stands for; empty for an object that is not a proxy.
std::wstring ProxiedClass(const AcDbObject* object)
{
    // Proxies for plain objects and for entities are separate classes, so each is tried in turn. A
    // cast that gives null means the object is not of that class, and one that matches neither
    // falls through to the empty string.
    if (const AcDbProxyObject* proxy = AcDbProxyObject::cast(object))
        return proxy->originalClassName();
    if (const AcDbProxyEntity* proxy = AcDbProxyEntity::cast(object))
        return proxy->originalClassName();
    return {};
}

class ListCommand : public Command
{
public:
    const char* name() const override { return "list"; }
    const char* arguments() const override { return "DRAWING"; }
    const char* summary() const override
    {
        return "list the objects of a drawing (handle, class, owner; proxies and erased objects marked)";
    }

    int run(CommandContext& ctx) override
    {
        if (ctx.args.size() != 1 || ctx.args[0].empty() || ctx.args[0][0] == '-')
        {
            ctx.err << "cadhost list: give one drawing\n";
            return kExitUsage;
        }
        // The module has to be in before the drawing is opened, so that its classes are registered
        // when the objects are read; otherwise they come up as proxies. With loadModule off, the
        // drawing is read without it.
        if (ctx.loadModule && !ctx.session.LoadModule(ctx.modulePath))
            return kExitFailure;
        AcDbDatabase* db = ctx.session.OpenDrawing(ctx.args[0]);
        if (db == nullptr)
            return kExitFailure;

        const std::vector<AcDbObjectId> ids = db->objectIds();
        ctx.out << ctx.args[0] << ": " << ids.size() << " objects\n";
        for (const AcDbObjectId& id : ids)
        {
            AcDbObject* object = nullptr;
            // Asking for erased objects as well is what lets the listing mark them: without that
            // flag the open would be refused for them.
            const Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForRead, /*openErased*/ true);
            ctx.out << Hex(id.handle().value()) << " ";
            // The handle is already written at this point, so the reason completes the same line
            // and the listing goes on with the next object. Such a line does not change the exit
            // code.
            if (es != Acad::eOk || object == nullptr)
            {
                ctx.out << "(cannot be opened: " << StatusInWords(es) << ")\n";
                continue;
            }
            const AcRxClass* objectClass = object->isA();
            ctx.out << (objectClass ? WideToUtf8(objectClass->name()) : std::string("?"));
            if (!object->ownerId().isNull())
                ctx.out << " owner " << Hex(object->ownerId().handle().value());
            const std::wstring proxied = ProxiedClass(object);
            if (!proxied.empty())
                ctx.out << " proxy of " << WideToUtf8(proxied);
            if (object->isErased())
                ctx.out << " erased";
            ctx.out << "\n";
            // The object stays open for read until here, after its last use, and has to be closed
            // before the next one replaces the pointer.
            object->close();
        }
        return kExitOk;
    }
};

RegisterCommand<ListCommand> g_listCommand;
} // namespace
