// Notifications: which ones an open, a change, an erase and a close send, and their order across
// transient reactors, persistent reactors and database reactors.
#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbObjectReactor.h"
#include "host/db/DbTestClasses.h"
#include "rx/AcRxClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records the notifications that entity operations cause as strings in one shared log and compares
// that log with the exact sequence expected. A transient reactor, a persistent follower object and
// a database reactor all append to it, each with its own prefix, so their relative order can be
// read off. The fixture attaches all three to one test entity and then empties the log, leaving
// each test with only the notifications of its own steps. The follower also reacts by changing or
// erasing itself, which shows what a reactor can do from inside a notification.
std::vector<std::string> g_log;

class LogObjectReactor : public AcDbObjectReactor
{
public:
    void openedForModify(const AcDbObject*) override { g_log.push_back("transient openedForModify"); }
    void modified(const AcDbObject*) override { g_log.push_back("transient modified"); }
    void erased(const AcDbObject*, Adesk::Boolean erasing) override
    {
        g_log.push_back(erasing ? "transient erased" : "transient unerased");
    }
    void objectClosed(const AcDbObjectId) override { g_log.push_back("transient closed"); }
};

// Logs the notifications about test entities only (the follower's own changes are not of interest here).
class LogDatabaseReactor : public AcDbDatabaseReactor
{
public:
    // Unlike the callbacks below, this one doesn't filter by class, so an appended object of
    // another class would be logged too.
    void objectAppended(const AcDbDatabase*, const AcDbObject* obj) override
    {
        // The appended object is still open for write: a reactor may change it.
        g_log.push_back(obj->isWriteEnabled() ? "db appended (writable)" : "db appended");
    }
    void objectOpenedForModify(const AcDbDatabase*, const AcDbObject* obj) override
    {
        // The cast gives null for other classes, which keeps the follower's own change, made while
        // it handles a notification, out of the expected sequences.
        if (DbTestEntity::cast(obj) != nullptr)
            g_log.push_back("db openedForModify");
    }
    void objectModified(const AcDbDatabase*, const AcDbObject* obj) override
    {
        if (DbTestEntity::cast(obj) != nullptr)
            g_log.push_back("db modified");
    }
    void objectErased(const AcDbDatabase*, const AcDbObject* obj, Adesk::Boolean) override
    {
        if (DbTestEntity::cast(obj) != nullptr)
            g_log.push_back("db erased");
    }
};
} // namespace

// A persistent reactor: an object of the database that follows another one. On modified it upgrades
// itself from notify and records the notifier's value; on erased it erases itself.
class DbTestFollower : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(DbTestFollower);

    void modified(const AcDbObject* obj) override
    {
        g_log.push_back("persistent modified");
        Adesk::Boolean wasWritable = false;
        // During a notification the follower is open for notify only and can't be changed until it
        // is upgraded. If the upgrade fails, m_seen keeps its old value, though the call has
        // already been logged.
        if (upgradeFromNotify(wasWritable) != Acad::eOk)
            return;
        // Has to come before the member is written, so that the database knows of the change to
        // the follower.
        assertWriteEnabled();
        m_seen = static_cast<const DbTestEntity*>(obj)->m_value;
        // Hands back the state that upgradeFromNotify reported, so the follower leaves the
        // callback in the open mode it entered with.
        downgradeToNotify(wasWritable);
    }
    void erased(const AcDbObject*, Adesk::Boolean erasing) override
    {
        g_log.push_back("persistent erased");
        Adesk::Boolean wasWritable = false;
        // The flag is tested first, so an unerase is logged but neither upgrades nor erases the
        // follower.
        if (erasing && upgradeFromNotify(wasWritable) == Acad::eOk)
        {
            erase();
            downgradeToNotify(wasWritable);
        }
    }

    double m_seen = 0.0;
};
ACRX_CONS_DEFINE_MEMBERS(DbTestFollower, AcDbObject, L"DBTESTFOLLOWER")

namespace
{
class Notifications : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log is global and outlives each fixture, so entries left by an earlier test are
        // dropped first.
        g_log.clear();
        db.addReactor(&dbReactor);
        entityId = AppendTestEntity(db, 1.0);
        AcDbDictionary* nod = nullptr;
        db.getNamedObjectsDictionary(nod, AcDb::kForWrite);
        auto* follower = new DbTestFollower();
        nod->setAt(L"follower", follower, followerId);
        follower->close();
        nod->close();
        DbTestEntity* ent = open(AcDb::kForWrite);
        ent->addReactor(&transient);
        // Needs the id that setAt filled in above, which is why the follower is stored in the
        // dictionary before the entity is reopened.
        ent->addPersistentReactor(followerId);
        ent->close();
        // Appending and wiring up the objects sends notifications as well; clearing again keeps
        // them out of the tests' expected sequences.
        g_log.clear();
    }
    // Members are destroyed in reverse order, so dbReactor goes before db and must be detached
    // while both still exist.
    void TearDown() override { db.removeReactor(&dbReactor); }

    DbTestEntity* open(AcDb::OpenMode mode)
    {
        DbTestEntity* ent = nullptr;
        // A non-fatal check, because the ASSERT macros return without a value and can't be used in
        // a function that returns a pointer.
        EXPECT_EQ(acdbOpenObject(ent, entityId, mode), Acad::eOk);
        return ent;
    }

    AcDbDatabase db;
    LogDatabaseReactor dbReactor;
    LogObjectReactor transient;
    AcDbObjectId entityId;
    AcDbObjectId followerId;
};

TEST_F(Notifications, AppendSendsAppendedAtFirstClose)
{
    // This second entity has neither the transient reactor nor the follower attached, so only the
    // database reactor reports it.
    AcDbObjectId id = AppendTestEntity(db, 5.0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"db appended (writable)"}));
    EXPECT_FALSE(id.isNull());
}

TEST_F(Notifications, ModifyThenClose)
{
    DbTestEntity* ent = open(AcDb::kForWrite);
    ent->setValue(7.0);
    ent->setValue(8.0); // a second change sends no second openedForModify
    ent->close();
    EXPECT_EQ(g_log, (std::vector<std::string>{"transient openedForModify", "db openedForModify",
                                               "transient modified", "persistent modified", "db modified",
                                               "transient closed"}));
    DbTestFollower* follower = nullptr;
    ASSERT_EQ(acdbOpenObject(follower, followerId, AcDb::kForRead), Acad::eOk);
    // The entity went from 1.0 to 7.0 to 8.0 with a single "modified" logged; seeing 8.0 shows
    // that it was sent after the last change, not after the first.
    EXPECT_EQ(follower->m_seen, 8.0);
    follower->close();
}

TEST_F(Notifications, ReadOpenOrUnchangedWriteSendsOnlyClosed)
{
    open(AcDb::kForRead)->close();
    // Opening for write alone isn't a change: without setValue there is neither an openedForModify
    // nor a modified entry.
    open(AcDb::kForWrite)->close();
    EXPECT_EQ(g_log, (std::vector<std::string>{"transient closed", "transient closed"}));
}

TEST_F(Notifications, EraseIsSentAtOnceAndFollowersFollow)
{
    DbTestEntity* ent = open(AcDb::kForWrite);
    ent->erase();
    // Compared before the close, which proves that erase doesn't wait for it; the close would add
    // a "transient closed" entry.
    EXPECT_EQ(g_log, (std::vector<std::string>{"transient erased", "persistent erased", "db erased"}));
    ent->close();
    EXPECT_TRUE(followerId.isErased());
}

TEST_F(Notifications, ReactorListHoldsTransientThenPersistent)
{
    DbTestEntity* ent = open(AcDb::kForRead);
    const AcDbVoidPtrArray* reactors = ent->reactors();
    ASSERT_NE(reactors, nullptr);
    ASSERT_EQ(reactors->length(), 2);
    EXPECT_FALSE(acdbIsPersistentReactor(reactors->at(0)));
    EXPECT_EQ(reactors->at(0), static_cast<void*>(&transient));
    EXPECT_TRUE(acdbIsPersistentReactor(reactors->at(1)));
    EXPECT_EQ(acdbPersistentReactorObjectId(reactors->at(1)), followerId);
    ent->close();

    DbTestFollower* follower = nullptr;
    acdbOpenObject(follower, followerId, AcDb::kForRead);
    // An object without reactors gives a null pointer rather than an empty list, so callers have
    // to test it before asking for a length.
    EXPECT_EQ(follower->reactors(), nullptr);
    follower->close();
}

TEST_F(Notifications, PersistentReactorsAreFiledWithTheObject)
{
    DbTestEntity* ent = open(AcDb::kForRead);
    AcDbObject* copy = AcDbObject::cast(ent->clone());
    ent->close();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->hasPersistentReactor(followerId));
    // The clone was never added to a database, so the test owns it and deletes it instead of
    // closing it.
    delete copy;
}
} // namespace
