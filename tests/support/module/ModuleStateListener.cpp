// Puts the module-wide state (module/ModuleState.h lists it) back after every test of a program that links
// the module, so that no test leaks a flag, a hook or a toggle into the next and no fixture has to reset its
// own share of it.
#include "module/ModuleState.h"

#include <gtest/gtest.h>

namespace
{
class ModuleStateListener : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override { m_state = ModuleState::Capture(); }
    void OnTestEnd(const ::testing::TestInfo&) override { m_state.Restore(); }

private:
    ModuleState m_state;
};

const bool kListenerAppended = []
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModuleStateListener());
    return true;
}();
} // namespace
