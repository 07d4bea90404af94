// DbHandleTable: a database's stubs by handle. Open addressing with linear probing over a power-of-two
// table kept at most half full, so that finding or adding a handle is a few steps in one block of memory
// (a drawing read from a file looks up every handle it names). Stubs are only ever added one by one and
// all taken away together.
#pragma once

#include "rx/adesk.h"

#include <cstddef>
#include <vector>

class AcDbStub;

class DbHandleTable
{
public:
    // The stub of the handle; null when none (handle 0 is never stored).
    AcDbStub* find(Adesk::UInt64 handle) const;
    // Adds the stub of a handle not yet in the table.
    void insert(Adesk::UInt64 handle, AcDbStub* stub);
    // Room for count handles without growing.
    void reserve(std::size_t count);
    void clear();

private:
    struct Slot
    {
        Adesk::UInt64 handle = 0;
        AcDbStub* stub = nullptr;
    };
    std::size_t home(Adesk::UInt64 handle) const;
    void grow();
    void rehash(int bits);

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
    int m_bits = 0;
};
