// Transactions: objects got through a transaction stay open until the transaction ends (then they are
// closed, which sends their notifications) or is aborted (then every object got for write gets back the
// fields it had when first got for write, and is closed without notifications). Transactions nest: the
// objects of an inner transaction that ends pass to the outer one.
//
// Rules of this platform: one transaction manager for the process (acdbTransactionManager); getObject of
// an object already in the transaction answers the same pointer and upgrades it to write when asked;
// close() of a transaction-resident object does nothing.
#pragma once

#include "db/AcDbObject.h"

#include <cstdint>
#include <vector>

class AcTransaction : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcTransaction);

    AcTransaction() = default;
    ~AcTransaction() override;

    Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                bool openErased = false);
    int numOpenedObjects() const { return static_cast<int>(m_entries.size()); }

    // Used by the manager.
    void commit();
    void abort();
    void handOver(AcTransaction& outer);

private:
    struct Entry
    {
        AcDbObject* object = nullptr;
        bool snapshotTaken = false;
        bool wasErased = false;
        std::vector<std::uint8_t> snapshot; // the fields when first got for write
    };
    Entry* find(const AcDbObject* obj);
    void takeSnapshot(Entry& entry);

    std::vector<Entry> m_entries;
};

class AcDbTransactionManager : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbTransactionManager);

    AcDbTransactionManager() = default;
    ~AcDbTransactionManager() override;

    AcTransaction* startTransaction();
    Acad::ErrorStatus endTransaction();
    Acad::ErrorStatus abortTransaction();
    int numActiveTransactions() const { return static_cast<int>(m_stack.size()); }
    AcTransaction* topTransaction() const { return m_stack.empty() ? nullptr : m_stack.back(); }
    // getObject of the top transaction; eNoActiveTransactions-like eNotApplicable without one.
    Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                bool openErased = false);

private:
    std::vector<AcTransaction*> m_stack;
};

AcDbTransactionManager* acdbTransactionManagerPtr();
#define acdbTransactionManager acdbTransactionManagerPtr()
