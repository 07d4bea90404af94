// What every cadhost command shares in talking to its user: a status told in words (with its name in
// brackets, so scripts can still match it), and the rule that no command replaces an existing drawing unless
// it was given --force.
#pragma once

#include "rx/AcadErrorStatus.h"

#include <filesystem>
#include <iosfwd>
#include <string>

// "no such file (eFileNotFound)"; a status without words of its own is told by its name alone.
std::string StatusInWords(Acad::ErrorStatus status);

// False, with "cadhost COMMAND: PATH already exists; give --force to replace it" on err, when path names an
// existing file (or anything else that is there) and force is not set.
bool MayWriteDrawing(const std::filesystem::path& path, bool force, const char* command, std::ostream& err);
