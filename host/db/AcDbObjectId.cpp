// Object ids: queries through the stub, and the process-wide stub pool.
#include "db/AcDbObjectId.h"

#include "db/AcDbObject.h"
#include "db/AcDbStub.h"

#include <deque>

const AcDbObjectId AcDbObjectId::kNull;

AcDbStub* AcDbStub::create(AcDbDatabase* database, AcDbHandle handle)
{
    // A deque never moves its elements, so stub addresses stay stable; the pool is reachable for the
    // whole process and is intentionally never freed (see AcDbStub.h).
    static std::deque<AcDbStub>* pool = new std::deque<AcDbStub>();
    AcDbStub& stub = pool->emplace_back();
    stub.m_database = database;
    stub.m_handle = handle;
    return &stub;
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
