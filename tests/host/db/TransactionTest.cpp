// Transactions: objects stay open until the end, an end sends the notifications of a close, an abort
// gives back the fields and erase state, nested transactions hand their objects to the outer one.
#include "db/AcDbTransactionManager.h"
#include "host/db/DbTestClasses.h"

#include <gtest/gtest.h>

namespace
{
class Transactions : public ::testing::Test
{
protected:
    void SetUp() override { id = AppendTestEntity(db, 1.0); }
    void TearDown() override
    {
        while (acdbTransactionManager->numActiveTransactions() > 0)
            acdbTransactionManager->abortTransaction();
    }
    double value()
    {
        DbTestEntity* ent = nullptr;
        EXPECT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
        const double v = ent->value();
        ent->close();
        return v;
    }
    AcDbDatabase db;
    AcDbObjectId id;
};

TEST_F(Transactions, ObjectsStayOpenUntilTheEnd)
{
    acdbTransactionManager->startTransaction();
    AcDbObject* first = nullptr;
    AcDbObject* second = nullptr;
    ASSERT_EQ(acdbTransactionManager->getObject(first, id, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbTransactionManager->getObject(second, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second->isWriteEnabled());
    EXPECT_TRUE(second->isTransactionResident());
    static_cast<DbTestEntity*>(second)->setValue(5.0);
    second->close(); // left to the transaction
    AcDbObject* outside = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(outside, id, AcDb::kForRead), Acad::eWasOpenForWrite);
    EXPECT_EQ(acdbTransactionManager->endTransaction(), Acad::eOk);
    EXPECT_EQ(value(), 5.0);
    EXPECT_EQ(acdbTransactionManager->endTransaction(), Acad::eNotApplicable);
}

TEST_F(Transactions, AbortGivesBackFieldsAndErase)
{
    acdbTransactionManager->startTransaction();
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbTransactionManager->getObject(obj, id, AcDb::kForWrite), Acad::eOk);
    static_cast<DbTestEntity*>(obj)->setValue(9.0);
    obj->erase();
    EXPECT_EQ(acdbTransactionManager->abortTransaction(), Acad::eOk);
    EXPECT_FALSE(id.isErased());
    EXPECT_EQ(value(), 1.0);
}

TEST_F(Transactions, NestedObjectsPassToTheOuterTransaction)
{
    acdbTransactionManager->startTransaction();
    acdbTransactionManager->startTransaction();
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbTransactionManager->getObject(obj, id, AcDb::kForWrite), Acad::eOk);
    static_cast<DbTestEntity*>(obj)->setValue(3.0);
    acdbTransactionManager->endTransaction();
    EXPECT_TRUE(obj->isTransactionResident());
    // Aborting the outer transaction undoes the inner one's change too.
    acdbTransactionManager->abortTransaction();
    EXPECT_EQ(value(), 1.0);
}

// An object opened for read on its own while a transaction holds it is closed by its own close: after the
// transaction it can be opened for write. The same for an object got by two nested transactions.
TEST_F(Transactions, AnOwnReadOpenBesideATransactionIsClosedByItsClose)
{
    for (const bool nested : {false, true})
    {
        acdbTransactionManager->startTransaction();
        AcDbObject* held = nullptr;
        ASSERT_EQ(acdbTransactionManager->getObject(held, id, AcDb::kForRead), Acad::eOk);
        if (nested)
        {
            acdbTransactionManager->startTransaction();
            ASSERT_EQ(acdbTransactionManager->getObject(held, id, AcDb::kForRead), Acad::eOk);
            held->close(); // left to the transaction
            EXPECT_EQ(acdbTransactionManager->endTransaction(), Acad::eOk);
        }
        AcDbObject* own = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(own, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(own->close(), Acad::eOk);
        EXPECT_TRUE(held->isTransactionResident());
        EXPECT_EQ(acdbTransactionManager->endTransaction(), Acad::eOk);
        AcDbObject* writable = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(writable, id, AcDb::kForWrite), Acad::eOk) << "nested " << nested;
        writable->close();
    }
}
} // namespace
