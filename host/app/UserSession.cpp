// The product stand-in's loading and handle look-ups of the commands that work as a host user.
#include "UserSession.h"

#include "CommandTable.h"
#include "HostSession.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHandle.h"
#include "rx/TextConversion.h"

#include <algorithm>
#include <cctype>
#include <ostream>

namespace
{
// Takes the product options out of a command's arguments, loads the product and turns handle text
// into object ids. TakeProductOptions has to run before LoadProduct, because it fills the
// ProductChoice that LoadProduct reads. FindObjectByHandle depends on neither and needs only a
// database.
constexpr const char* kProductFile = "DorvantixProductStandIn.arx";
} // namespace

std::filesystem::path DefaultProductPath(const std::filesystem::path& modulePath)
{
    return modulePath.parent_path() / kProductFile;
}

bool TakeProductOptions(CommandContext& ctx, const char* command, ProductChoice& choice)
{
    // The other arguments gather here in their order and replace ctx.args only at the end, so a
    // failed call leaves ctx.args as it was.
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < ctx.args.size(); ++i)
    {
        const std::string& arg = ctx.args[i];
        if (arg == "--no-product")
        {
            choice.load = false;
            continue;
        }
        if (arg == "--product")
        {
            if (i + 1 >= ctx.args.size())
            {
                ctx.err << "cadhost " << command << ": --product needs a path\n";
                return false;
            }
            // The increment consumes the path as well, so the loop does not examine it as an
            // option; a repeated --product replaces the earlier path.
            choice.path = ctx.args[++i];
            continue;
        }
        rest.push_back(arg);
    }
    ctx.args = rest;
    return true;
}

bool LoadProduct(CommandContext& ctx, const ProductChoice& choice)
{
    // A load that is not wanted counts as success, so false means a real load failure.
    if (!ctx.loadModule || !choice.load)
        return true;
    const std::filesystem::path path = choice.path.empty() ? DefaultProductPath(ctx.modulePath) : choice.path;
    return ctx.session.LoadModule(path);
}

bool FindObjectByHandle(AcDbDatabase& database, const std::string& handleText, AcDbObjectId& id,
                        std::string& reason)
{
    // Sixteen digits fill a 64-bit handle. 2A passes, while 0x2A fails at the x. The lambda takes
    // unsigned char because isxdigit is undefined for negative values.
    const bool hexadecimal = !handleText.empty() && handleText.size() <= 16 &&
                             std::all_of(handleText.begin(), handleText.end(),
                                         [](unsigned char c) { return std::isxdigit(c) != 0; });
    if (!hexadecimal)
    {
        reason = "not a handle: " + handleText + " (handles are hexadecimal, as list prints them)";
        return false;
    }
    const AcDbHandle handle(Utf8ToWide(handleText).c_str());
    // Text such as 0 passes the digit test but is the null handle, so it is refused before the
    // database is asked.
    if (handle.value() == 0 || database.getAcDbObjectId(id, false, handle) != Acad::eOk || id.isNull())
    {
        reason = "no object has the handle " + handleText;
        return false;
    }
    return true;
}
