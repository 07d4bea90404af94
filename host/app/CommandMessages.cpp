// Worded statuses and the overwrite rule of cadhost's commands.
#include "CommandMessages.h"

#include <ostream>
#include <system_error>

namespace
{
// Turns status codes into text for the user and guards existing files, keeping no state. Words
// yields a phrase, or null for a status without one; StatusInWords joins that phrase to the status
// name, or falls back to the name alone. MayWriteDrawing stands apart and only answers whether
// writing may go ahead.
const char* Words(Acad::ErrorStatus status)
{
    switch (status)
    {
    case Acad::eFileNotFound:
        return "no such file";
    case Acad::eFileAccessErr:
        return "the file cannot be read or written here";
    case Acad::eNotADrawing:
        return "not a drawing file";
    case Acad::eBadDwgHeader:
        return "the drawing's header is damaged";
    case Acad::eDwgNeedsRecovery:
        return "the drawing is damaged";
    case Acad::eInvalidFileVersion:
        return "the drawing was written by a newer version";
    // These three share a phrase; the name added in brackets still tells them apart.
    case Acad::eFilerError:
    case Acad::eEndOfFile:
    case Acad::eFileInternalErr:
        return "the drawing's data is damaged";
    case Acad::eInvalidInput:
        return "invalid input";
    case Acad::eNotApplicable:
        return "not possible for this object";
    case Acad::eWasErased:
        return "the object was erased";
    case Acad::eUnknownHandle:
        return "no object has this handle";
    case Acad::eNotThatKindOfClass:
        return "the object is of another kind";
    case Acad::eOutOfMemory:
        return "out of memory";
    default:
        return nullptr;
    }
}
} // namespace

std::string StatusInWords(Acad::ErrorStatus status)
{
    const char* words = Words(status);
    if (words == nullptr)
        return acadErrorStatusText(status);
    return std::string(words) + " (" + acadErrorStatusText(status) + ")";
}

bool MayWriteDrawing(const std::filesystem::path& path, bool force, const char* command, std::ostream& err)
{
    // The error_code overload keeps exists from throwing: a path that cannot be examined gives
    // false and counts as free. With force set the disk is not consulted.
    std::error_code error;
    if (force || !std::filesystem::exists(path, error))
        return true;
    err << "cadhost " << command << ": " << path.string() << " already exists; give --force to replace it\n";
    return false;
}
