// FlagScope: sets one of the part's process-wide or per-object flags for the lifetime of a scope and puts
// back the value it had, so that nested work (a draw behind a computation, a refresh of other parts) sees it
// set.
#pragma once

#include <utility>

class FlagScope
{
public:
    FlagScope(bool& flag, bool value) : m_flag(flag), m_saved(std::exchange(flag, value)) {}
    ~FlagScope() { m_flag = m_saved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};
