// The command table of cadhost.
#include "CommandTable.h"

#include <algorithm>
#include <cstring>

// Keeps one process-wide list of command pointers it does not own; the function-local table is
// built on first use, whichever file registers first.
CommandTable& CommandTable::instance()
{
    static CommandTable table; // commands register from static constructors of their own files
    return table;
}

void CommandTable::add(Command* command)
{
    // The first command of a name wins; null and later duplicates are dropped silently.
    if (command != nullptr && find(command->name()) == nullptr)
        m_commands.push_back(command);
}

Command* CommandTable::find(const std::string& name) const
{
    for (Command* command : m_commands)
    {
        if (name == command->name())
            return command;
    }
    return nullptr;
}

std::vector<Command*> CommandTable::all() const
{
    // Sorting a copy leaves registration order intact.
    std::vector<Command*> sorted = m_commands;
    std::sort(sorted.begin(), sorted.end(),
              [](const Command* a, const Command* b) { return std::strcmp(a->name(), b->name()) < 0; });
    return sorted;
}
