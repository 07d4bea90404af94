// DbProxyGraphics: the digest of filed bytes, the watch on objects opened while an entity draws, and the
// filed form of a kept entry's dependencies.
#include "db/DbProxyGraphics.h"

#include "db/AcDbStub.h"

#include <cstring>

namespace
{
// The innermost live watch, head of a chain linked through m_previous; null when nothing is being
// watched.
DbOpenWatch* g_watch = nullptr;

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kSeed = 0x243F6A8885A308D3ULL;
constexpr std::size_t kWordBytes = 8;
constexpr std::size_t kDependencyBytes = 16;
constexpr unsigned kByteBits = 8;

std::uint64_t Mix(std::uint64_t h, std::uint64_t word)
{
    h = (h ^ word) * kMultiplier;
    // Multiplication carries differences only toward higher bits, so the shift brings them back
    // down for the next round.
    return h ^ (h >> 29);
}

std::uint64_t ReadWord(const std::uint8_t* bytes, std::size_t size)
{
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < size; ++i)
        word |= std::uint64_t(bytes[i]) << (kByteBits * i);
    return word;
}

void WriteWord(std::vector<std::uint8_t>& bytes, std::uint64_t word)
{
    for (std::size_t i = 0; i < kWordBytes; ++i)
        bytes.push_back(static_cast<std::uint8_t>(word >> (kByteBits * i)));
}
} // namespace

std::uint64_t DbDigest(const std::uint8_t* bytes, std::size_t size)
{
    // Starting from the size keeps apart inputs whose last words read alike: the bytes {1} and {1,
    // 0} both give word 1 but have sizes 1 and 2.
    std::uint64_t h = Mix(kSeed, size);
    std::size_t at = 0;
    for (; at + kWordBytes <= size; at += kWordBytes)
    {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, kWordBytes); // the host is little endian
        h = Mix(h, word);
    }
    // One to seven bytes can be left, read as a word with zero high bytes; 11 bytes make one full
    // word and a tail of three.
    if (at < size)
        h = Mix(h, ReadWord(bytes + at, size - at));
    return Mix(h, kMultiplier);
}

DbOpenWatch::DbOpenWatch() : m_previous(g_watch)
{
    g_watch = this;
}

DbOpenWatch::~DbOpenWatch()
{
    // Restores the watch hidden by this one, which requires watches to be destroyed in the reverse
    // order of their creation, as nested scopes do.
    g_watch = m_previous;
}

void DbOpenWatch::Note(AcDbStub* stub)
{
    if (g_watch == nullptr || stub == nullptr)
        return;
    std::vector<std::pair<AcDbStub*, std::uint32_t>>& opened = g_watch->m_opened;
    // A stub already noted keeps the count of its first open, so a change made after that shows as
    // a difference from m_changes.
    for (const auto& [known, changes] : opened)
        if (known == stub)
            return;
    opened.emplace_back(stub, stub->m_changes);
}

std::vector<std::uint8_t> DbEncodeDependencies(const std::vector<std::pair<AcDbHandle, std::uint64_t>>& list)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(list.size() * kDependencyBytes);
    for (const auto& [handle, digest] : list)
    {
        WriteWord(bytes, handle.value());
        WriteWord(bytes, digest);
    }
    return bytes;
}

bool DbDecodeDependencies(const std::uint8_t* bytes, std::size_t size,
                          std::vector<std::pair<AcDbHandle, std::uint64_t>>& list)
{
    list.clear();
    // Only whole 16-byte records are accepted: 40 bytes fail, while size 0 succeeds with an empty
    // list even for a null pointer.
    if (size % kDependencyBytes != 0 || (size != 0 && bytes == nullptr))
        return false;
    for (std::size_t at = 0; at < size; at += kDependencyBytes)
        list.emplace_back(AcDbHandle(ReadWord(bytes + at, kWordBytes)),
                          ReadWord(bytes + at + kWordBytes, kWordBytes));
    return true;
}
