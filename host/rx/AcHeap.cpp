// The host heap: plain malloc and free with a size header in front of every block, so that the heap can
// tell block sizes and count what is in use.
#include "rx/AcHeap.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace
{
// The header keeps the requested size; its own size keeps the block aligned for any type.
constexpr std::size_t kHeaderSize = alignof(std::max_align_t) > sizeof(std::size_t)
                                        ? alignof(std::max_align_t)
                                        : sizeof(std::size_t);

std::atomic<std::size_t> g_blocksInUse{0};
std::atomic<std::size_t> g_bytesInUse{0};
std::atomic<int> g_failNext{0};

unsigned char* HeaderOf(const void* block)
{
    return const_cast<unsigned char*>(static_cast<const unsigned char*>(block)) - kHeaderSize;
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
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeaderSize + size));
    if (raw == nullptr)
        return nullptr;
    std::memcpy(raw, &size, sizeof(size));
    g_blocksInUse += 1;
    g_bytesInUse += size;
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
    g_blocksInUse -= 1;
    g_bytesInUse -= acHeapSize(block);
    std::free(HeaderOf(block));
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
    return g_blocksInUse.load();
}

std::size_t acHeapBytesInUse()
{
    return g_bytesInUse.load();
}

void acHeapFailNextAllocations(int count)
{
    g_failNext = count < 0 ? 0 : count;
}
