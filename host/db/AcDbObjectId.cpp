// Object ids: queries through the stub, and the process-wide stub pool.
#include "db/AcDbObjectId.h"

#include "db/AcDbObject.h"
#include "db/AcDbStub.h"
#include "db/DbProxyGraphics.h"

#include <deque>

const AcDbObjectId AcDbObjectId::kNull;

namespace
{
// How many detached stubs wait before the oldest is reused.
constexpr size_t kDetachedStubsKept = 100000;

// A deque never moves its elements, so stub addresses stay stable; the pool is reachable for the whole
// process and is intentionally never freed (see AcDbStub.h).
struct StubPool
{
    std::deque<AcDbStub> stubs;
    std::deque<AcDbStub*> detached;
};

StubPool& Pool()
{
    static StubPool* pool = new StubPool();
    return *pool;
}
} // namespace

AcDbStub::AcDbStub() = default;
AcDbStub::~AcDbStub() = default;
AcDbStub::AcDbStub(AcDbStub&&) noexcept = default;
AcDbStub& AcDbStub::operator=(AcDbStub&&) noexcept = default;

AcDbStub* AcDbStub::create(AcDbDatabase* database, AcDbHandle handle)
{
    StubPool& pool = Pool();
    AcDbStub* stub = nullptr;
    if (pool.detached.size() > kDetachedStubsKept)
    {
        stub = pool.detached.front();
        pool.detached.pop_front();
        *stub = AcDbStub();
    }
    else
    {
        stub = &pool.stubs.emplace_back();
    }
    stub->m_database = database;
    stub->m_handle = handle;
    return stub;
}

void AcDbStub::release(AcDbStub* stub)
{
    stub->m_database = nullptr;
    stub->m_object = nullptr;
    stub->m_proxyGraphics.reset();
    Pool().detached.push_back(stub);
}

bool AcDbObjectId::isValid() const
{
    return m_stub != nullptr && m_stub->m_database != nullptr && m_stub->m_object != nullptr;
}

bool AcDbObjectId::isErased() const
{
    return m_stub != nullptr && m_stub->m_erased;
}

AcDbDatabase* AcDbObjectId::database() const
{
    return m_stub ? m_stub->m_database : nullptr;
}

AcDbHandle AcDbObjectId::handle() const
{
    return m_stub ? m_stub->m_handle : AcDbHandle();
}

AcRxClass* AcDbObjectId::objectClass() const
{
    if (!isValid())
        return nullptr;
    return m_stub->m_object->isA();
}
