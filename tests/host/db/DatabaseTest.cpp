// The object database: default drawing, ids and handles, the open protocol, erase, dictionaries and
// block table records.
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "host/db/DbTestClasses.h"
#include "rx/AcRxEvent.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Checks the object database through its public calls: objects are opened by id, the status of
// each call is compared, and the object is closed again. Tests build their own AcDbDatabase, so
// ids, handles and open modes do not carry over from one to the next. Within a test an open object
// blocks conflicting opens until it is closed, so the order of open and close calls is part of
// what is checked. The event reactor and the working database belong to the whole process, so the
// tests that set them also undo them.
TEST(Database, DefaultDrawingHasLayoutsLayerZeroAndNamedObjects)
{
    AcDbDatabase db;
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db.getBlockTable(blocks), Acad::eOk);
    AcDbObjectId modelSpace;
    EXPECT_EQ(blocks->getAt(L"*MODEL_SPACE", modelSpace), Acad::eOk); // names ignore case
    EXPECT_EQ(modelSpace, db.modelSpaceId());
    EXPECT_TRUE(blocks->has(ACDB_PAPER_SPACE));
    blocks->close();

    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, db.clayer(), AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(layer->name(), L"0");
    layer->close();

    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod), Acad::eOk);
    // The count is exact. Another default entry in the named objects dictionary has to be
    // reflected here and in the DictionaryEntries test, which removes the defaults one by one.
    EXPECT_EQ(nod->numEntries(), 2u);
    AcDbObjectId styles;
    EXPECT_EQ(nod->getAt(L"ACAD_TABLESTYLE", styles), Acad::eOk);
    EXPECT_EQ(styles, db.tableStyleDictionaryId());
    AcDbObjectId layouts;
    EXPECT_EQ(nod->getAt(L"ACAD_LAYOUT", layouts), Acad::eOk);
    EXPECT_EQ(layouts, db.layoutDictionaryId());
    nod->close();
}

TEST(Database, HandlesAndIds)
{
    AcDbDatabase db;
    // The seed is read before the add because the next object takes it as its handle and moves it
    // on by one.
    const AcDbHandle seed = db.handseed();
    auto* thing = new DbTestObject();
    AcDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, thing), Acad::eOk);
    EXPECT_EQ(id.handle(), seed);
    EXPECT_EQ(db.handseed().value(), seed.value() + 1);
    EXPECT_EQ(id.database(), &db);
    EXPECT_EQ(id.objectClass(), DbTestObject::desc());
    // The add leaves the object open, so it is still new here and needs the close below.
    EXPECT_TRUE(thing->isNewObject());
    thing->close();

    AcDbObjectId byHandle;
    EXPECT_EQ(db.getAcDbObjectId(byHandle, false, seed), Acad::eOk);
    EXPECT_EQ(byHandle, id);
    // With false as the second argument an unknown handle is refused, and no id is made for it.
    EXPECT_EQ(db.getAcDbObjectId(byHandle, false, AcDbHandle(0x7777)), Acad::eUnknownHandle);
    // A forward reference makes an id (with no object yet) and moves the seed past it.
    EXPECT_EQ(db.getAcDbObjectId(byHandle, true, AcDbHandle(0x7777)), Acad::eOk);
    EXPECT_FALSE(byHandle.isValid());
    EXPECT_EQ(db.handseed().value(), 0x7778u);
    // The seed now stands at 0x7778. Moving it back to 0x10 would let handles already in use be
    // given out again, so the call is refused.
    EXPECT_EQ(db.setHandseed(AcDbHandle(0x10)), Acad::eInvalidInput);

    // Sixteen hexadecimal digits of a 64-bit value and the terminator need seventeen characters.
    ACHAR text[17];
    EXPECT_TRUE(AcDbHandle(0x1F2Eull).getIntoAsciiBuffer(text, 17));
    EXPECT_STREQ(text, L"1F2E");
    EXPECT_EQ(AcDbHandle(L"1f2e"), AcDbHandle(0x1F2Eull));
    // Text that is not hexadecimal gives the null handle, not a partly parsed one.
    EXPECT_TRUE(AcDbHandle(L"xyz").isNull());
}

TEST(Database, IdsOfADestroyedDatabaseAreNotValid)
{
    AcDbObjectId id;
    {
        // The inner block ends the life of the database while the id outside it lives on.
        AcDbDatabase db;
        id = db.modelSpaceId();
        EXPECT_TRUE(id.isValid());
    }
    EXPECT_FALSE(id.isValid());
    AcDbObject* obj = nullptr;
    // The id still has a value, so the answer differs from the one for a null id on the next line.
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eInvalidObjectId);
    EXPECT_EQ(acdbOpenAcDbObject(obj, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
}

// Each row: the mode already open, the mode asked for, the answer.
struct OpenCase
{
    AcDb::OpenMode first;
    AcDb::OpenMode second;
    Acad::ErrorStatus expected;
};

class OpenConflicts : public ::testing::TestWithParam<OpenCase>
{
};

// The first open is held while the second is tried, so the answer depends on just this pair of
// modes.
TEST_P(OpenConflicts, SecondOpen)
{
    AcDbDatabase db;
    AcDbObjectId id = db.modelSpaceId();
    AcDbObject* first = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(first, id, GetParam().first), Acad::eOk);
    AcDbObject* second = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(second, id, GetParam().second), GetParam().expected);
    // A refused open leaves the pointer null. An allowed one, notify included, needs a close of
    // its own before the write open below can succeed.
    if (second != nullptr)
        second->close();
    first->close();
    // Everything is closed again: a write open succeeds.
    ASSERT_EQ(acdbOpenAcDbObject(first, id, AcDb::kForWrite), Acad::eOk);
    first->close();
}

// Only readers share an object. A refused open names the mode already held, not the one asked for:
// write after read gives eWasOpenForRead. Notify is let in beside a reader or a writer.
INSTANTIATE_TEST_SUITE_P(Database, OpenConflicts,
                         ::testing::Values(OpenCase{AcDb::kForRead, AcDb::kForRead, Acad::eOk},
                                           OpenCase{AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenForRead},
                                           OpenCase{AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenForWrite},
                                           OpenCase{AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenForWrite},
                                           OpenCase{AcDb::kForWrite, AcDb::kForNotify, Acad::eOk},
                                           OpenCase{AcDb::kForRead, AcDb::kForNotify, Acad::eOk}));

TEST(Database, UpgradeDowngradeAndWrongClass)
{
    AcDbDatabase db;
    AcDbBlockTableRecord* btr = nullptr;
    ASSERT_EQ(acdbOpenObject(btr, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(btr->isWriteEnabled());
    // The upgrade works because this is the only reader; the case with a second reader follows
    // below.
    EXPECT_EQ(btr->upgradeOpen(), Acad::eOk);
    EXPECT_TRUE(btr->isWriteEnabled());
    EXPECT_EQ(btr->downgradeOpen(), Acad::eOk);
    EXPECT_FALSE(btr->isWriteEnabled());
    // After the downgrade the object is still open for read, so one close ends the whole sequence.
    EXPECT_TRUE(btr->isReadEnabled());
    btr->close();

    // Two readers: no upgrade.
    AcDbObject* a = nullptr;
    // Both pointers come from the same id, and each open counts separately, which is why there are
    // two closes.
    AcDbObject* b = nullptr;
    acdbOpenAcDbObject(a, db.modelSpaceId(), AcDb::kForRead);
    acdbOpenAcDbObject(b, db.modelSpaceId(), AcDb::kForRead);
    EXPECT_EQ(a->upgradeOpen(), Acad::eWasOpenForRead);
    a->close();
    b->close();

    AcDbLayerTableRecord* notALayer = nullptr;
    // The id is valid but names a block table record, so the typed open fails and leaves the
    // pointer null.
    EXPECT_EQ(acdbOpenObject(notALayer, db.modelSpaceId(), AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(notALayer, nullptr);
    AcDbEntity* notAnEntity = nullptr;
    // The entity open has its own status for a wrong class. AcDbEntityPointer, in a later test,
    // answers eNotThatKindOfClass for the same id.
    EXPECT_EQ(acdbOpenAcDbEntity(notAnEntity, db.modelSpaceId(), AcDb::kForWrite), Acad::eNotAnEntity);
    // The failed opens left nothing open.
    ASSERT_EQ(acdbOpenObject(btr, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    btr->close();
}

TEST(Database, EraseAndUnerase)
{
    AcDbDatabase db;
    AcDbObjectId id = AppendTestEntity(db, 1.0);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
    // Erasing changes the object, so a read open is not enough.
    EXPECT_EQ(ent->erase(), Acad::eNotOpenForWrite);
    ent->close();
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(ent->erase(), Acad::eOk);
    EXPECT_TRUE(ent->isErased());
    ent->close();
    EXPECT_TRUE(id.isErased());
    EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eWasErased);
    // The last argument lets an erased object be opened, which is the way to bring it back with
    // erase(false).
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite, true), Acad::eOk);
    EXPECT_EQ(ent->erase(false), Acad::eOk);
    ent->close();
    EXPECT_FALSE(id.isErased());

    // A refusing subErase cancels the erase.
    AcDbObjectId stubborn = AppendTestEntity(db, 2.0);
    ASSERT_EQ(acdbOpenAcDbEntity(ent, stubborn, AcDb::kForWrite), Acad::eOk);
    // The flag makes DbTestEntity::subErase answer eNotApplicable. The erase must hand that status
    // on and leave the erased flag unset.
    static_cast<DbTestEntity*>(ent)->m_refuseErase = true;
    EXPECT_EQ(ent->erase(), Acad::eNotApplicable);
    EXPECT_FALSE(ent->isErased());
    ent->close();
}

TEST(Database, BlockTableRecordAppendsAndIterates)
{
    AcDbDatabase db;
    AcDbObjectId first = AppendTestEntity(db, 1.0);
    AcDbObjectId second = AppendTestEntity(db, 2.0);
    AcDbObjectId third = AppendTestEntity(db, 3.0);
    AcDbEntity* ent = nullptr;
    acdbOpenAcDbEntity(ent, second, AcDb::kForWrite);
    // The middle entity is erased so that the iterator has to step over it and still reach the
    // third.
    ent->erase();
    ent->close();

    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(ms->newIterator(it), Acad::eOk);
    std::vector<AcDbObjectId> seen;
    for (; !it->done(); it->step())
    {
        AcDbObjectId id;
        it->getEntityId(id);
        seen.push_back(id);
    }
    // The caller owns the iterator and deletes it while the record is still open.
    delete it;
    ms->close();
    EXPECT_EQ(seen, (std::vector<AcDbObjectId>{first, third}));

    acdbOpenAcDbEntity(ent, first, AcDb::kForRead);
    // Appending made model space the owner, and the entity got layer "0" without the test setting
    // one.
    EXPECT_EQ(ent->ownerId(), db.modelSpaceId());
    // The caller owns the returned name, an array, so the holder must use the array form of
    // delete.
    std::unique_ptr<ACHAR[]> layer(ent->layer());
    EXPECT_STREQ(layer.get(), L"0");
    ent->close();
}

TEST(Database, DictionaryEntries)
{
    AcDbDatabase db;
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(nod->remove(L"ACAD_TABLESTYLE"), Acad::eOk); // start from an empty dictionary
    ASSERT_EQ(nod->remove(L"ACAD_LAYOUT"), Acad::eOk);
    auto* sub = new AcDbDictionary();
    AcDbObjectId subId;
    // Besides making the entry, setAt adds the object to the database and fills in its id. The
    // object stays open until the close below.
    ASSERT_EQ(nod->setAt(L"Zeta", sub, subId), Acad::eOk);
    sub->close();
    auto* thing = new DbTestObject();
    AcDbObjectId thingId;
    // This key is added second but sorts first, so the iteration below can tell key order from
    // order of insertion.
    ASSERT_EQ(nod->setAt(L"alpha", thing, thingId), Acad::eOk);
    thing->close();

    EXPECT_TRUE(nod->has(L"ALPHA"));
    EXPECT_EQ(nod->numEntries(), 2u);
    AcDbObjectId found;
    EXPECT_EQ(nod->getAt(L"zeta", found), Acad::eOk);
    EXPECT_EQ(found, subId);
    EXPECT_EQ(nod->getAt(L"missing", found), Acad::eKeyNotFound);

    // Iteration runs in key order, ignoring case.
    std::unique_ptr<AcDbDictionaryIterator> it(nod->newIterator());
    ASSERT_FALSE(it->done());
    EXPECT_STREQ(it->name(), L"alpha");
    it->next();
    EXPECT_STREQ(it->name(), L"Zeta");
    // The step past the last entry answers false.
    EXPECT_FALSE(it->next());

    // Replacing an entry erases the object it held.
    auto* other = new DbTestObject();
    AcDbObjectId otherId;
    // The key differs from "alpha" only in case, so this replaces that entry and does not add
    // another.
    ASSERT_EQ(nod->setAt(L"ALPHA", other, otherId), Acad::eOk);
    other->close();
    EXPECT_TRUE(thingId.isErased());
    EXPECT_EQ(nod->remove(L"zeta"), Acad::eOk);
    // Removing an entry only unlinks its object, whereas replacing one erases it.
    EXPECT_FALSE(subId.isErased());
    EXPECT_EQ(nod->remove(L"zeta"), Acad::eKeyNotFound);
    nod->close();
}

TEST(Database, ObjectPointerClosesOrDeletes)
{
    AcDbDatabase db;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(ms.openStatus(), Acad::eOk);
        EXPECT_TRUE(ms->isWriteEnabled());
        AcDbObjectPointer<AcDbLayerTableRecord> wrong(db.modelSpaceId());
        // Model space is still held for write by the first pointer. The open conflict is reported
        // before the wrong class is noticed.
        EXPECT_EQ(wrong.openStatus(), Acad::eWasOpenForWrite);
    }
    AcDbEntityPointer notEntity(db.modelSpaceId());
    // The block above has closed model space, so this open gets as far as the class check.
    EXPECT_EQ(notEntity.openStatus(), Acad::eNotThatKindOfClass);
    // A created object not added to a database is deleted by the pointer (the sanitizer checks the leak).
    AcDbObjectPointer<DbTestObject> made;
    EXPECT_EQ(made.create(), Acad::eOk);
    made->m_number = 3;
}

namespace
{
// Keeps the names of the events in the order they arrive, so one comparison checks both which
// events came and their sequence.
class EventLog : public AcRxEventReactor
{
public:
    void databaseConstructed(AcDbDatabase*) override { log.push_back("constructed"); }
    void databaseToBeDestroyed(AcDbDatabase*) override { log.push_back("destroyed"); }
    void beginSave(AcDbDatabase*, const ACHAR*) override { log.push_back("beginSave"); }
    void saveComplete(AcDbDatabase*, const ACHAR*) override { log.push_back("saveComplete"); }
    void abortSave(AcDbDatabase*) override { log.push_back("abortSave"); }
    void dwgFileOpened(AcDbDatabase*, ACHAR*) override { log.push_back("opened"); }
    std::vector<std::string> log;
};
} // namespace

TEST(Database, HostEventsAroundLifeSaveAndRead)
{
    AcRxEvent* events = acrxEvent;
    ASSERT_NE(events, nullptr);
    EventLog reactor;
    // The reactor is added before the first database exists, otherwise its construction would be
    // missing from the log.
    events->addReactor(&reactor);
    TempPath file("events.dwgdb");
    {
        AcDbDatabase db;
        EXPECT_EQ(db.saveAs(file.wide().c_str()), Acad::eOk);
        // This save begins and then aborts, so the log gets "beginSave" and "abortSave" but no
        // "saveComplete".
        EXPECT_NE(db.saveAs(L"/nonexistent-folder/x.dwgdb"), Acad::eOk);
        AcDbDatabase back(false);
        EXPECT_EQ(back.readDwgFile(file.wide().c_str()), Acad::eOk);
    }
    // Both databases are gone by now, so their two "destroyed" entries are in the log. The reactor
    // is a local and must be removed before it goes out of scope.
    events->removeReactor(&reactor);
    EXPECT_EQ(reactor.log,
              (std::vector<std::string>{"constructed", "beginSave", "saveComplete", "beginSave", "abortSave",
                                        "constructed", "opened", "destroyed", "destroyed"}));
}

TEST(Database, WorkingDatabaseIsClearedWhenDestroyed)
{
    auto db = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db.get());
    // The host services still point at this database, so its destructor has to clear that pointer
    // or it would dangle.
    db.reset();
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
}
} // namespace

namespace
{
TEST(Database, DeepCloneAddsTheCopyToTheOwnerAndRecordsThePair)
{
    AcDbDatabase db;
    AcDbObjectId source = AppendTestEntity(db, 6.0);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, source, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* ms = nullptr;
    // The clone is appended to model space, which is therefore open for write, while the source
    // needs only a read open.
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbIdMapping map;
    AcDbObject* copy = nullptr;
    ASSERT_EQ(ent->deepClone(ms, copy, map), Acad::eOk);
    ent->close();
    EXPECT_EQ(ms->entityIds().size(), 2u);
    ms->close();
    // The pair goes in with just its key, the source id. The compute call looks it up and fills in
    // the clone's id.
    AcDbIdPair pair(source, AcDbObjectId::kNull, false);
    ASSERT_TRUE(map.compute(pair));
    EXPECT_EQ(pair.value(), copy->objectId());
    EXPECT_TRUE(pair.isCloned());
    DbTestEntity* clone = nullptr;
    ASSERT_EQ(acdbOpenObject(clone, pair.value(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(clone->value(), 6.0);
    EXPECT_EQ(clone->ownerId(), db.modelSpaceId());
    clone->close();
}
} // namespace
