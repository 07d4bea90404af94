// Transactions over the open protocol, with field snapshots for abort.
#include "db/AcDbTransactionManager.h"

#include "db/AcDbBinaryFiler.h"
#include "db/AcDbStub.h"
#include "rx/AcRxClass.h"

#include <algorithm>

// Keeps a stack of open transactions and, for each, a list of the objects opened through it.
// getObject goes to the top transaction, which looks in its own list before it opens the object,
// and stores the fields as bytes once the object is got for write. Ending an inner transaction
// moves its list to the one below, and ending the last one closes the objects; aborting reads the
// stored bytes back and cancels. m_transactionDepth goes up once for each list that holds an
// object and has to come down before close() or cancel().
ACRX_NO_CONS_DEFINE_MEMBERS(AcTransaction, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbTransactionManager, AcRxObject)

AcDbTransactionManager* acdbTransactionManagerPtr()
{
    static AcDbTransactionManager* manager = new AcDbTransactionManager(); // lives as long as the process
    return manager;
}

// --- transaction ------------------------------------------------------------------------------------------

AcTransaction::~AcTransaction()
{
    // After commit() or abort() the list is empty and this does nothing; a transaction deleted in
    // any other way closes what it still holds.
    commit();
}

AcTransaction::Entry* AcTransaction::find(const AcDbObject* obj)
{
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.object == obj; });
    return it == m_entries.end() ? nullptr : &*it;
}

void AcTransaction::takeSnapshot(Entry& entry)
{
    // A second request for write must not replace the bytes, or abort would return to a
    // half-edited state.
    if (entry.snapshotTaken)
        return;
    AcDbBinaryFiler filer(AcDb::kCopyFiler, entry.object->database());
    entry.object->dwgOutFields(&filer);
    entry.snapshot = filer.takeBytes();
    entry.snapshotTaken = true;
    entry.wasErased = entry.object->isErased();
}

Acad::ErrorStatus AcTransaction::getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                           bool openErased)
{
    obj = nullptr;
    AcDbObject* resident = nullptr;
    for (Entry& entry : m_entries)
    {
        // The search covers this transaction's own list; an object held just by an outer one is
        // opened again below and gets its own entry here.
        if (entry.object->objectId() == id)
        {
            resident = entry.object;
            if (resident->isErased() && !openErased)
                return Acad::eWasErased;
            if (mode == AcDb::kForWrite && !resident->isWriteEnabled())
            {
                Acad::ErrorStatus es = resident->upgradeOpen();
                if (es != Acad::eOk)
                    return es;
            }
            if (mode == AcDb::kForWrite)
                takeSnapshot(entry);
            obj = resident;
            return Acad::eOk;
        }
    }
    Acad::ErrorStatus es = acdbOpenAcDbObject(resident, id, mode, openErased);
    if (es != Acad::eOk)
        return es;
    Entry entry;
    entry.object = resident;
    if (mode == AcDb::kForWrite)
        takeSnapshot(entry);
    // Counted once the open has succeeded, so a failed open leaves neither a count nor an entry
    // behind.
    ++resident->m_transactionDepth;
    m_entries.push_back(std::move(entry));
    obj = resident;
    return Acad::eOk;
}

// Closed last-got first, so that an object got to change another one is closed after it.
void AcTransaction::commit()
{
    // The list is moved out first, so anything that close() sets off finds this transaction empty
    // and can't disturb the loop.
    std::vector<Entry> entries = std::move(m_entries);
    m_entries.clear();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    {
        --it->object->m_transactionDepth;
        it->object->close();
    }
}

void AcTransaction::abort()
{
    std::vector<Entry> entries = std::move(m_entries);
    m_entries.clear();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    {
        AcDbObject* obj = it->object;
        --obj->m_transactionDepth;
        // Fields are read back while the object is still open for write, so before cancel(); an
        // object got for write but not modified is skipped.
        if (it->snapshotTaken && obj->isWriteEnabled() && obj->isModified())
        {
            AcDbBinaryFiler filer(AcDb::kCopyFiler, obj->database(), std::move(it->snapshot));
            obj->dwgInFields(&filer);
            obj->objectId().stub()->m_erased = it->wasErased;
        }
        obj->cancel();
    }
}

void AcTransaction::handOver(AcTransaction& outer)
{
    for (Entry& entry : m_entries)
    {
        if (Entry* existing = outer.find(entry.object))
        {
            // Already in the outer transaction: one open less, the outer snapshot is the older one.
            --entry.object->m_transactionDepth;
            entry.object->close();
            if (!existing->snapshotTaken && entry.snapshotTaken)
            {
                existing->snapshot = std::move(entry.snapshot);
                existing->snapshotTaken = true;
            }
            continue;
        }
        // A moved entry keeps its depth count, since one list still holds the object.
        outer.m_entries.push_back(std::move(entry));
    }
    m_entries.clear();
}

// --- manager ----------------------------------------------------------------------------------------------

AcDbTransactionManager::~AcDbTransactionManager()
{
    while (!m_stack.empty())
        endTransaction();
}

AcTransaction* AcDbTransactionManager::startTransaction()
{
    m_stack.push_back(new AcTransaction());
    return m_stack.back();
}

Acad::ErrorStatus AcDbTransactionManager::endTransaction()
{
    if (m_stack.empty())
        return Acad::eNotApplicable;
    AcTransaction* top = m_stack.back();
    m_stack.pop_back();
    // The stack is already popped, so back() is now the enclosing transaction.
    if (!m_stack.empty())
        top->handOver(*m_stack.back());
    else
        top->commit();
    delete top;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTransactionManager::abortTransaction()
{
    if (m_stack.empty())
        return Acad::eNotApplicable;
    AcTransaction* top = m_stack.back();
    m_stack.pop_back();
    top->abort();
    delete top;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTransactionManager::getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                                    bool openErased)
{
    obj = nullptr;
    if (m_stack.empty())
        return Acad::eNotApplicable;
    return m_stack.back()->getObject(obj, id, mode, openErased);
}
