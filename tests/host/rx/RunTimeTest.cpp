// The host heap and the run time's fatal abort.
#include "rx/AcRxAbort.h"
#include "rx/AcRxService.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(RxHeap, CountsBlocksRefusesHugeRequestsAndCanBeMadeToFail)
{
    // The heap serves the whole process, so the checks compare with these starting counts instead
    // of expecting zero.
    const std::size_t blocks = acHeapBlocksInUse();
    const std::size_t bytes = acHeapBytesInUse();
    void* block = acHeapAlloc(nullptr, 24);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    EXPECT_EQ(acHeapSize(block), 24u);
    EXPECT_EQ(acHeapBlocksInUse(), blocks + 1);
    EXPECT_EQ(acHeapBytesInUse(), bytes + 24);
    EXPECT_TRUE(acHeapFree(nullptr, block));
    // Freeing null reports false and leaves the block count alone.
    EXPECT_FALSE(acHeapFree(nullptr));
    EXPECT_EQ(acHeapBlocksInUse(), blocks);

    EXPECT_EQ(acHeapAlloc(acHeapMaxBlock + 1), nullptr);

    // Run-time objects are allocated on the host heap; a failing heap makes nothrow new answer null.
    auto* service = new AcRxService();
    // One service object adds exactly one block, which shows that its operator new goes through
    // the host heap.
    EXPECT_EQ(acHeapBlocksInUse(), blocks + 1);
    delete service;
    // The single failure is used up by the new below, so the allocation after it works again.
    acHeapFailNextAllocations(1);
    EXPECT_EQ(new (std::nothrow) AcRxService(), nullptr);
    void* next = acHeapAlloc(8);
    EXPECT_NE(next, nullptr) << "only the next allocation failed";
    acHeapFree(next);
}

// The handler lambda captures nothing, so it passes the message out through this global.
std::string g_abortMessage;

TEST(RxAbort, GoesToTheInstalledHandlerOrEndsTheProcess)
{
    // This handler returns, and acrx_abort then returns to its caller, which lets the test go on
    // to read the message.
    AcRxAbortHandler previous = acrxSetAbortHandler([](const char* message) { g_abortMessage = message; });
    acrx_abort(L"Class mismatch %s %d", L"TKVREntity", 7);
    EXPECT_EQ(g_abortMessage, "Class mismatch TKVREntity 7");
    acrx_abort("narrow %s", "text");
    EXPECT_EQ(g_abortMessage, "narrow text");
    acrxSetAbortHandler(previous);
    // Runs in a child process and must come after the previous handler is back, since the
    // recording handler would let the call return instead of ending the process.
    EXPECT_DEATH(acrx_abort("Class mismatch"), "fatal: Class mismatch");
}
} // namespace
