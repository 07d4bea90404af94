// A database's stubs by handle (see DbHandleTable.h).
#include "db/DbHandleTable.h"

#include <algorithm>

namespace
{
// Handles come in runs of consecutive numbers, and a drawing is read in handle order: the low bits of a
// handle pick its slot, so that neighbours sit side by side and a read walks the table from one end to the
// other. The higher bits, mixed by Fibonacci hashing (times 2^64 / golden ratio), shift the slot, so that
// handles that share their low bits still spread over the table.
constexpr Adesk::UInt64 kGolden = 0x9E3779B97F4A7C15ULL;
constexpr int kFirstBits = 6;
} // namespace

inline std::size_t DbHandleTable::home(Adesk::UInt64 handle) const
{
    const Adesk::UInt64 shift = ((handle >> m_bits) * kGolden) >> (64 - m_bits);
    return static_cast<std::size_t>((handle + shift) & ((Adesk::UInt64(1) << m_bits) - 1));
}

AcDbStub* DbHandleTable::find(Adesk::UInt64 handle) const
{
    if (m_slots.empty() || handle == 0)
        return nullptr;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = home(handle);; i = (i + 1) & mask)
    {
        const Slot& slot = m_slots[i];
        if (slot.stub == nullptr)
            return nullptr;
        if (slot.handle == handle)
            return slot.stub;
    }
}

void DbHandleTable::insert(Adesk::UInt64 handle, AcDbStub* stub)
{
    if (2 * (m_used + 1) > m_slots.size())
        grow();
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = home(handle);
    while (m_slots[i].stub != nullptr)
        i = (i + 1) & mask;
    m_slots[i] = {handle, stub};
    ++m_used;
}

void DbHandleTable::grow()
{
    rehash(m_slots.empty() ? kFirstBits : m_bits + 1);
}

void DbHandleTable::reserve(std::size_t count)
{
    int bits = std::max(m_bits, kFirstBits);
    while ((std::size_t(1) << bits) < 2 * count)
        ++bits;
    if (bits != m_bits)
        rehash(bits);
}

void DbHandleTable::rehash(int bits)
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_bits = bits;
    m_slots.assign(std::size_t(1) << m_bits, Slot());
    m_used = 0;
    for (const Slot& slot : old)
        if (slot.stub != nullptr)
            insert(slot.handle, slot.stub);
}

void DbHandleTable::clear()
{
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_used = 0;
    m_bits = 0;
}
