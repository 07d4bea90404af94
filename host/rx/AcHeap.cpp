// The host heap: a size header in front of every block, so that the heap can tell block sizes and count
// what is in use. Small blocks (run-time objects are small and made and freed by the ten thousand when a
// drawing is read or closed) come from free lists, one per size class, carved out of slabs; a freed small
// block goes back to its list for the next object of its size, never to the system. Larger blocks, and
// every block in a build with the address sanitizer (so that it still sees each block), are plain malloc.
#include "rx/AcHeap.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// The header keeps the requested size; its own size keeps the block aligned for any type.
constexpr std::size_t kHeaderSize = alignof(std::max_align_t) > sizeof(std::size_t)
                                        ? alignof(std::max_align_t)
                                        : sizeof(std::size_t);

std::atomic<int> g_failNext{0};

unsigned char* HeaderOf(const void* block)
{
    return const_cast<unsigned char*>(static_cast<const unsigned char*>(block)) - kHeaderSize;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Size classes of kClassStep bytes (header included) up to kLargestPooled; slabs of kSlabBytes.
constexpr std::size_t kClassStep = kHeaderSize;
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kClassCount = kLargestPooled / kClassStep;
constexpr std::size_t kSlabBytes = 64 * 1024;

// A class is held for a few instructions at a time: a spin lock costs less than a mutex.
class SpinLock
{
public:
    void lock()
    {
        while (m_flag.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    void unlock() { m_flag.clear(std::memory_order_release); }

private:
    std::atomic_flag m_flag = ATOMIC_FLAG_INIT;
};

// A size class: its free blocks and the blocks and bytes of it in use, all under its lock. The free blocks
// are kept in a stack of their own rather than linked through the blocks, so that taking one does not read
// memory that has gone cold.
struct SizeClass
{
    SpinLock lock;
    std::vector<unsigned char*> free;
    std::size_t blocks = 0;
    std::size_t bytes = 0;
};

// The classes, and last the blocks too large for any, which come from malloc.
std::array<SizeClass, kClassCount + 1>& Classes()
{
    // Never destroyed: blocks may be freed by static destructors of any order.
    static auto* classes = new std::array<SizeClass, kClassCount + 1>();
    return *classes;
}

// The class of a block of total bytes (header included); kClassCount when it is not pooled.
std::size_t ClassOf(std::size_t total)
{
    if (!kPooled || total > kLargestPooled)
        return kClassCount;
    return (total + kClassStep - 1) / kClassStep - 1;
}

// A block of the class from its free stack, cutting a new slab when the stack is empty; the class is held.
unsigned char* Pop(SizeClass& cls, std::size_t index)
{
    if (cls.free.empty())
    {
        // Slabs live as long as the process. Stacked last block first, so that a run of requests gets the
        // blocks in address order.
        const std::size_t blockBytes = (index + 1) * kClassStep;
        auto* slab = static_cast<unsigned char*>(std::malloc(kSlabBytes));
        if (slab == nullptr)
            return nullptr;
        for (std::size_t offset = (kSlabBytes / blockBytes) * blockBytes; offset >= blockBytes;)
        {
            offset -= blockBytes;
            cls.free.push_back(slab + offset);
        }
    }
    unsigned char* block = cls.free.back();
    cls.free.pop_back();
    return block;
}
} // namespace

void* acHeapAlloc(AcHeapHandle, std::size_t size)
{
    return acHeapAlloc(size);
}

void* acHeapAlloc(std::size_t size)
{
    if (size > acHeapMaxBlock)
        return nullptr;
    int failing = g_failNext.load();
    while (failing > 0)
    {
        if (g_failNext.compare_exchange_weak(failing, failing - 1))
            return nullptr;
    }
    const std::size_t index = ClassOf(kHeaderSize + size);
    SizeClass& cls = Classes()[index];
    unsigned char* raw =
        index == kClassCount ? static_cast<unsigned char*>(std::malloc(kHeaderSize + size)) : nullptr;
    {
        const std::lock_guard<SpinLock> guard(cls.lock);
        if (index != kClassCount)
            raw = Pop(cls, index);
        if (raw == nullptr)
            return nullptr;
        cls.blocks += 1;
        cls.bytes += size;
    }
    std::memcpy(raw, &size, sizeof(size));
    return raw + kHeaderSize;
}

bool acHeapFree(AcHeapHandle, void* block)
{
    return acHeapFree(block);
}

bool acHeapFree(void* block)
{
    if (block == nullptr)
        return false;
    const std::size_t size = acHeapSize(block);
    const std::size_t index = ClassOf(kHeaderSize + size);
    SizeClass& cls = Classes()[index];
    unsigned char* raw = HeaderOf(block);
    {
        const std::lock_guard<SpinLock> guard(cls.lock);
        cls.blocks -= 1;
        cls.bytes -= size;
        if (index != kClassCount)
        {
            cls.free.push_back(raw);
            return true;
        }
    }
    std::free(raw);
    return true;
}

std::size_t acHeapSize(const void* block)
{
    if (block == nullptr)
        return 0;
    std::size_t size = 0;
    std::memcpy(&size, HeaderOf(block), sizeof(size));
    return size;
}

std::size_t acHeapBlocksInUse()
{
    std::size_t blocks = 0;
    for (SizeClass& cls : Classes())
    {
        const std::lock_guard<SpinLock> guard(cls.lock);
        blocks += cls.blocks;
    }
    return blocks;
}

std::size_t acHeapBytesInUse()
{
    std::size_t bytes = 0;
    for (SizeClass& cls : Classes())
    {
        const std::lock_guard<SpinLock> guard(cls.lock);
        bytes += cls.bytes;
    }
    return bytes;
}

void acHeapFailNextAllocations(int count)
{
    g_failNext = count < 0 ? 0 : count;
}
