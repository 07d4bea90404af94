// Undo groups of the database: what a group captures, in which order an undo restores it, what the restored
// objects tell their reactors while they are undoing, and where nothing is recorded.
#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbObjectReactor.h"
#include "host/db/DbTestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What the undone objects tell: each notification with the object's value and whether it was undoing.
class UndoWatch : public AcDbObjectReactor, public AcDbDatabaseReactor
{
public:
    void erased(const AcDbObject* obj, Adesk::Boolean erasing) override
    {
        Log(obj, erasing ? "erased" : "unerased");
    }
    void objectModified(const AcDbDatabase*, const AcDbObject* obj) override { Log(obj, "modified"); }

    std::vector<std::string> log;

private:
    void Log(const AcDbObject* obj, const char* what)
    {
        const auto* entity = DbTestEntity::cast(obj);
        if (entity == nullptr)
            return;
        log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(entity->m_value)) +
                      (obj->isUndoing() ? " undoing" : ""));
    }
};

class DatabaseUndo : public ::testing::Test
{
protected:
    // Runs the calls as one command: one undo group.
    template <class Fn> void Command(Fn fn)
    {
        m_db.beginUndoGroup();
        fn();
        m_db.endUndoGroup();
    }
    static void SetValue(AcDbObjectId id, double value)
    {
        AcDbObjectPointer<DbTestEntity> entity(id, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        entity->setValue(value);
    }
    static double Value(AcDbObjectId id)
    {
        AcDbObjectPointer<DbTestEntity> entity(id, AcDb::kForRead, true);
        return entity.openStatus() == Acad::eOk ? entity->value() : -1.0;
    }
    static void Erase(AcDbObjectId id)
    {
        AcDbObjectPointer<DbTestEntity> entity(id, AcDb::kForWrite);
        ASSERT_EQ(entity->erase(), Acad::eOk);
    }

    AcDbDatabase m_db;
};
} // namespace

TEST_F(DatabaseUndo, AnUndoneGroupRestoresTheStateBeforeItsFirstChange)
{
    const AcDbObjectId id = AppendTestEntity(m_db, 1.0);
    Command(
        [&]
        {
            SetValue(id, 2.0);
            SetValue(id, 3.0);
        });
    Command([&] { SetValue(id, 4.0); });
    ASSERT_EQ(m_db.undoGroupCount(), 2);

    EXPECT_EQ(m_db.undo(), Acad::eOk);
    EXPECT_EQ(Value(id), 3.0);
    EXPECT_EQ(m_db.undo(), Acad::eOk);
    EXPECT_EQ(Value(id), 1.0);
    EXPECT_EQ(m_db.undo(), Acad::eNotApplicable);
    EXPECT_EQ(Value(id), 1.0);
}

// An undone erase un-erases (the erase notification says erasing false), an undone change tells its
// modification; the object is undoing while it tells, and only then.
TEST_F(DatabaseUndo, TheObjectIsUndoingWhileItsRestoringIsTold)
{
    const AcDbObjectId id = AppendTestEntity(m_db, 1.0);
    UndoWatch watch;
    {
        AcDbObjectPointer<DbTestEntity> entity(id, AcDb::kForRead);
        entity->addReactor(&watch);
    }
    m_db.addReactor(&watch);
    Command([&] { SetValue(id, 2.0); });
    Command([&] { Erase(id); });
    watch.log.clear();

    ASSERT_EQ(m_db.undo(), Acad::eOk);
    EXPECT_FALSE(id.isErased());
    ASSERT_EQ(m_db.undo(), Acad::eOk);
    EXPECT_EQ(watch.log,
              (std::vector<std::string>{"unerased 2 undoing", "modified 2 undoing", "modified 1 undoing"}));
    AcDbObjectPointer<DbTestEntity> entity(id, AcDb::kForRead);
    EXPECT_FALSE(entity->isUndoing());
    entity->removeReactor(&watch);
    m_db.removeReactor(&watch);
}

TEST_F(DatabaseUndo, ObjectsAreRestoredInReverseOrderOfCapture)
{
    const AcDbObjectId first = AppendTestEntity(m_db, 1.0);
    const AcDbObjectId second = AppendTestEntity(m_db, 10.0);
    Command(
        [&]
        {
            SetValue(first, 2.0);
            SetValue(second, 20.0);
            SetValue(first, 3.0);
        });
    UndoWatch watch;
    m_db.addReactor(&watch);
    ASSERT_EQ(m_db.undo(), Acad::eOk);
    EXPECT_EQ(watch.log, (std::vector<std::string>{"modified 10 undoing", "modified 1 undoing"}));
    m_db.removeReactor(&watch);
}

// The block keeps its list as it was, the appended entity is erased, and a save writes the drawing as it was
// before the group.
TEST_F(DatabaseUndo, AnUndoneAppendErasesTheObject)
{
    const AcDbObjectId kept = AppendTestEntity(m_db, 1.0);
    AcDbObjectId added;
    Command(
        [&]
        {
            added = AppendTestEntity(m_db, 5.0);
            SetValue(kept, 2.0);
        });
    ASSERT_EQ(m_db.undo(), Acad::eOk);
    EXPECT_TRUE(added.isErased());
    EXPECT_EQ(Value(kept), 1.0);

    const TempPath file("undone-append.dwgdb");
    ASSERT_EQ(m_db.saveAs(file.wide().c_str()), Acad::eOk);
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(file.wide().c_str()), Acad::eOk);
    std::vector<double> values;
    for (const AcDbObjectId& id : read.objectIds())
    {
        if (id.objectClass() == DbTestEntity::desc())
            values.push_back(Value(id));
    }
    EXPECT_EQ(values, std::vector<double>{1.0});
    // The block's own list is back as it was, the erased entity not even listed.
    AcDbObjectPointer<AcDbBlockTableRecord> space(m_db.modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(space->newIterator(it, true, false), Acad::eOk);
    int entities = 0;
    for (; !it->done(); it->step())
        ++entities;
    delete it;
    EXPECT_EQ(entities, 1);
}

// Ids are filed for undo as they are: a pointer into another drawing comes back (a file filer keeps only
// handles of its own drawing).
TEST_F(DatabaseUndo, IdsIntoOtherDrawingsComeBack)
{
    AcDbDatabase other;
    const AcDbObjectId elsewhere = AppendTestEntity(other, 7.0);
    auto* object = new DbTestObject();
    object->m_pointer = elsewhere;
    AcDbObjectId id;
    ASSERT_EQ(m_db.addAcDbObject(id, object), Acad::eOk);
    object->close();
    Command(
        [&]
        {
            AcDbObjectPointer<DbTestObject> open(id, AcDb::kForWrite);
            open->m_pointer = AcDbObjectId::kNull;
        });
    ASSERT_EQ(m_db.undo(), Acad::eOk);
    AcDbObjectPointer<DbTestObject> open(id, AcDb::kForRead);
    EXPECT_EQ(open->m_pointer, elsewhere);
}

TEST_F(DatabaseUndo, NothingIsRecordedOutsideAGroupOrWithRecordingOff)
{
    const AcDbObjectId id = AppendTestEntity(m_db, 1.0);
    SetValue(id, 2.0);
    EXPECT_EQ(m_db.undoGroupCount(), 0);
    EXPECT_EQ(m_db.undo(), Acad::eNotApplicable);

    m_db.disableUndoRecording(Adesk::kTrue);
    AcDbObjectId added;
    Command(
        [&]
        {
            SetValue(id, 3.0);
            added = AppendTestEntity(m_db, 4.0);
        });
    m_db.disableUndoRecording(Adesk::kFalse);
    EXPECT_EQ(m_db.undo(), Acad::eOk);
    EXPECT_EQ(Value(id), 3.0);
    EXPECT_FALSE(added.isErased());

    // Nested groups make one; no undo while a group is open.
    m_db.beginUndoGroup();
    m_db.beginUndoGroup();
    SetValue(id, 5.0);
    m_db.endUndoGroup();
    EXPECT_EQ(m_db.undo(), Acad::eNotApplicable);
    m_db.endUndoGroup();
    EXPECT_EQ(m_db.undoGroupCount(), 1);
    EXPECT_EQ(m_db.undo(), Acad::eOk);
    EXPECT_EQ(Value(id), 3.0);
}

// An object still open is left as it is and the undo says so; the others of the group are restored.
TEST_F(DatabaseUndo, AnObjectStillOpenIsNotRestored)
{
    const AcDbObjectId open = AppendTestEntity(m_db, 1.0);
    const AcDbObjectId closed = AppendTestEntity(m_db, 1.0);
    Command(
        [&]
        {
            SetValue(open, 2.0);
            SetValue(closed, 2.0);
        });
    AcDbObjectPointer<DbTestEntity> reading(open, AcDb::kForRead);
    EXPECT_EQ(m_db.undo(), Acad::eWasOpenForRead);
    EXPECT_EQ(reading->value(), 2.0);
    EXPECT_EQ(Value(closed), 1.0);
}

TEST_F(DatabaseUndo, ReadingADrawingForgetsTheGroups)
{
    const TempPath file("undo-read.dwgdb");
    ASSERT_EQ(m_db.saveAs(file.wide().c_str()), Acad::eOk);
    Command([&] { AppendTestEntity(m_db, 1.0); });
    ASSERT_EQ(m_db.readDwgFile(file.wide().c_str()), Acad::eOk);
    EXPECT_EQ(m_db.undoGroupCount(), 0);
    EXPECT_EQ(m_db.undo(), Acad::eNotApplicable);
}
