// AcDbStub: what an object id points at. A database keeps one stub per object (or per handle read from a
// file before its object is known). Stubs are never freed while the process runs: when a database goes
// away its stubs are only detached, so an old id stays safe to ask (isValid answers false) instead of
// dangling. Detached stubs are reused, oldest first, only once a hundred thousand of them wait, so that a
// process that opens drawings without end (a fuzzer, a server) stays bounded in memory.
#pragma once

#include "db/AcDbHandle.h"

#include <cstdint>
#include <memory>

class AcDbDatabase;
class AcDbObject;
struct DbProxyGraphicsEntry;

class AcDbStub
{
public:
    AcDbDatabase* m_database = nullptr; // null once the database is destroyed
    AcDbObject* m_object = nullptr;     // null until the object is known, and after it is deleted
    AcDbHandle m_handle;
    bool m_erased = false;
    // Counts the changes of the object that may change what it draws: writes that recorded a modification,
    // erases and un-erases, reads into the object and recorded graphics changes (db/DbProxyGraphics.h).
    std::uint32_t m_changes = 0;
    // The proxy graphics last made for the object or read with it (db/DbProxyGraphics.h); null when none.
    std::unique_ptr<DbProxyGraphicsEntry> m_proxyGraphics;

    AcDbStub();
    ~AcDbStub();
    AcDbStub(AcDbStub&&) noexcept;
    AcDbStub& operator=(AcDbStub&&) noexcept;
    void noteChange() { ++m_changes; }

    // A fresh stub, owned by the process-wide stub pool.
    static AcDbStub* create(AcDbDatabase* database, AcDbHandle handle);
    // Detaches the stub from its database and object and queues it for reuse.
    static void release(AcDbStub* stub);
};
