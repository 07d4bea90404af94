// Drawing files: a save and a read give back the same objects, ids inside objects resolve, unreadable
// objects become proxies that are written back unchanged, and damaged files give an error status.
#include "db/AcDbAnnotationScale.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSymbolTable.h"
#include "host/db/DbTestClasses.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// Saves drawings to temporary files, reads them into other databases and compares objects, ids and
// header values. BuildDrawing supplies the common content, and ModelSpaceValues and Rows look at
// the result through the database and through SQLite. Several tests alter the saved file between
// save and read, either byte by byte or with SQL, to see how the reader copes. The statuses forced
// on DbTestObject and the registration of DbTestUnloadable are shared by the whole process, so
// tests change them only around the call concerned.
std::vector<char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::vector<char>& bytes)
{
    // Truncating matters because a short image is often written over a longer one, whose tail must
    // not remain.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Exec(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper. The calling test goes on, with the failure
    // recorded.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// A drawing with two entities, an erased one, and a dictionary entry pointing at the first entity.
AcDbObjectId BuildDrawing(AcDbDatabase& db, AcDbObjectId& pointed)
{
    pointed = AppendTestEntity(db, 1.5);
    AcDbObjectId gone = AppendTestEntity(db, 9.0);
    AppendTestEntity(db, 2.5);
    AcDbEntity* ent = nullptr;
    acdbOpenAcDbEntity(ent, gone, AcDb::kForWrite);
    ent->erase();
    ent->close();
    AcDbDictionary* nod = nullptr;
    db.getNamedObjectsDictionary(nod, AcDb::kForWrite);
    auto* obj = new DbTestObject();
    obj->m_number = 77;
    // The accented letter makes the round trip cover text beyond ASCII.
    obj->m_text = L"h\u00e9llo";
    obj->m_pointer = pointed;
    AcDbObjectId objId;
    nod->setAt(L"TEST", obj, objId);
    obj->close();
    nod->close();
    // The id of the dictionary's object is returned, while the id of the entity it points at goes
    // out through the parameter.
    return objId;
}

// Collects the values in model space order. Entities that cannot be opened or are of another class
// add nothing, so a lost entity shows up as a shorter list.
std::vector<double> ModelSpaceValues(AcDbDatabase& db)
{
    std::vector<double> values;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return values;
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step())
    {
        AcDbEntity* ent = nullptr;
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk)
            continue;
        if (auto* test = DbTestEntity::cast(ent))
            values.push_back(test->value());
        // The close is outside the class check because entities of other classes were opened too.
        ent->close();
    }
    delete it;
    ms->close();
    return values;
}

TEST(DrawingFile, SaveAndReadRoundTrip)
{
    TempPath file("roundtrip.dwgdb");
    AcDbDatabase db;
    AcDbObjectId pointed;
    AcDbObjectId objId = BuildDrawing(db, pointed);
    ASSERT_EQ(db.saveAs(file.wide().c_str()), Acad::eOk);

    // Databases made with false are there to be filled by readDwgFile.
    AcDbDatabase back(false);
    ASSERT_EQ(back.readDwgFile(file.wide().c_str()), Acad::eOk);
    EXPECT_STREQ(back.lastSavedRelease(), acdbHostApplicationServices()->releaseText());
    EXPECT_EQ(ModelSpaceValues(back), (std::vector<double>{1.5, 2.5})); // the erased entity was not saved
    // The seed must not fall back, or new objects could get handles that saved ones already have.
    EXPECT_GE(back.handseed(), db.handseed());

    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(back.getNamedObjectsDictionary(nod), Acad::eOk);
    DbTestObject* obj = nullptr;
    AcDbObjectId backObjId;
    // The key was stored as "TEST", so this lookup also shows that names still ignore case after a
    // read.
    ASSERT_EQ(nod->getAt(L"test", backObjId), Acad::eOk);
    nod->close();
    EXPECT_EQ(backObjId.handle(), objId.handle());
    ASSERT_EQ(acdbOpenObject(obj, backObjId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(obj->m_number, 77);
    EXPECT_EQ(obj->m_text, L"h\u00e9llo");
    // The pointer has to be resolved in the database that was read. The handle stays the same, but
    // the id must not lead back to the source drawing.
    EXPECT_EQ(obj->m_pointer.database(), &back);
    EXPECT_EQ(obj->m_pointer.handle(), pointed.handle());
    EXPECT_EQ(obj->ownerId(), back.namedObjectsDictionaryId());
    obj->close();

    // New objects of the read drawing get handles past every saved one.
    AcDbObjectId fresh = AppendTestEntity(back, 3.0);
    EXPECT_GE(fresh.handle(), db.handseed());
}

// Every row a query gives, its columns as text.
std::vector<std::string> Rows(const std::string& path, const char* sql)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK)
    {
        while (sqlite3_step(stmt) == SQLITE_ROW)
        {
            std::string row;
            for (int column = 0; column < sqlite3_column_count(stmt); ++column)
            {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
                // A NULL column becomes empty text. The bar after each column keeps neighbours
                // apart: "a" and "bc" give "a|bc|", while "ab" and "c" give "ab|c|".
                row += std::string(text != nullptr ? text : "") + "|";
            }
            rows.push_back(row);
        }
    }
    // The statement is finalized before its connection is closed. Both calls accept null, so a
    // failed open or prepare needs no separate path.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// A read makes ids as objects name them, not in handle order (the block table names its records before
// they are read); the drawing read still lists its ids in handle order, and saving it again gives the same
// class rows and objects.
TEST(DrawingFile, ReadDrawingListsIdsInHandleOrderAndSavesTheSameRows)
{
    TempPath first("order1.dwgdb");
    TempPath second("order2.dwgdb");
    {
        AcDbDatabase db;
        AcDbObjectId pointed;
        BuildDrawing(db, pointed);
        ASSERT_EQ(db.saveAs(first.wide().c_str()), Acad::eOk);
    }
    AcDbDatabase back(false);
    ASSERT_EQ(back.readDwgFile(first.wide().c_str()), Acad::eOk);
    ASSERT_EQ(back.saveAs(second.wide().c_str()), Acad::eOk);
    // The object data is fetched as hex because a blob read as plain text would end at its first
    // zero byte. The objects query gives no order of its own, so the sequence in which the rows
    // come back is compared as well.
    for (const char* sql :
         {"SELECT * FROM classes ORDER BY id", "SELECT handle, class, owner, hex(data) FROM objects"})
    {
        const std::vector<std::string> before = Rows(first.path, sql);
        // Rows gives an empty list for a query that fails, and two failures would compare equal,
        // so emptiness is ruled out first.
        EXPECT_FALSE(before.empty()) << sql;
        EXPECT_EQ(Rows(second.path, sql), before) << sql;
    }

    const AcDbObjectId added = AppendTestEntity(back, 4.0);
    const std::vector<AcDbObjectId> ids = back.objectIds();
    // Without enough ids the loop below would have nothing to compare and would pass.
    ASSERT_GT(ids.size(), 2u);
    for (size_t i = 1; i < ids.size(); ++i)
        EXPECT_LT(ids[i - 1].handle(), ids[i].handle()) << i;
    // The new entity takes the next handle, which is past all the others, so it belongs at the
    // end.
    EXPECT_EQ(ids.back(), added);
}

TEST(DrawingFile, UnloadedClassStaysAProxyAndIsWrittenBackUnchanged)
{
    TempPath first("proxy1.dwgdb");
    TempPath second("proxy2.dwgdb");
    // The class is registered only while the first drawing is built and saved.
    DbTestUnloadable::Register();
    {
        AcDbDatabase db;
        AcDbDictionary* nod = nullptr;
        db.getNamedObjectsDictionary(nod, AcDb::kForWrite);
        auto* obj = new DbTestUnloadable();
        obj->m_number = 4242;
        AcDbObjectId id;
        nod->setAt(L"UNLOADABLE", obj, id);
        obj->close();
        nod->close();
        ASSERT_EQ(db.saveAs(first.wide().c_str()), Acad::eOk);
    }
    // The block above has destroyed the database and with it the object, so no instance is using
    // the descriptor when it is deleted.
    DbTestUnloadable::Unregister();

    AcDbDatabase db(false);
    ASSERT_EQ(db.readDwgFile(first.wide().c_str()), Acad::eOk);
    AcDbDictionary* nod = nullptr;
    db.getNamedObjectsDictionary(nod);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(nod->getAt(L"UNLOADABLE", obj, AcDb::kForRead), Acad::eOk);
    nod->close();
    auto* proxy = AcDbProxyObject::cast(obj);
    ASSERT_NE(proxy, nullptr);
    // The proxy keeps the names of the class it stands for, which lets a later read match the
    // object to that class again.
    EXPECT_STREQ(proxy->originalClassName(), L"DbTestUnloadable");
    EXPECT_STREQ(proxy->originalDxfName(), L"DBTESTUNLOADABLE");
    obj->close();
    ASSERT_EQ(db.saveAs(second.wide().c_str()), Acad::eOk);

    // With the class loaded again the object reads as itself.
    DbTestUnloadable::Register();
    AcDbDatabase again(false);
    ASSERT_EQ(again.readDwgFile(second.wide().c_str()), Acad::eOk);
    again.getNamedObjectsDictionary(nod);
    ASSERT_EQ(nod->getAt(L"UNLOADABLE", obj, AcDb::kForRead), Acad::eOk);
    nod->close();
    auto* back = DbTestUnloadable::cast(obj);
    ASSERT_NE(back, nullptr);
    // The number has passed through a read and a save as a proxy, without its own class taking
    // part.
    EXPECT_EQ(back->m_number, 4242);
    obj->close();
    DbTestUnloadable::Unregister();
}

TEST(DrawingFile, ReaderRefusalMakesAProxy)
{
    TempPath file("refusal.dwgdb");
    AcDbDatabase db;
    AcDbObjectId pointed;
    BuildDrawing(db, pointed);
    ASSERT_EQ(db.saveAs(file.wide().c_str()), Acad::eOk);

    // A request to become a proxy and a plain filer error are treated alike: the object turns into
    // a proxy and the drawing as a whole still reads with eOk.
    for (Acad::ErrorStatus refusal : {Acad::eMakeMeProxy, Acad::eFilerError})
    {
        DbTestObject::s_readAnswer = refusal;
        AcDbDatabase back(false);
        Acad::ErrorStatus es = back.readDwgFile(file.wide().c_str());
        // The answer is put back before the ASSERT, since a failure there leaves the test and
        // would pass the refusal on to later ones.
        DbTestObject::s_readAnswer = Acad::eOk;
        ASSERT_EQ(es, Acad::eOk);
        AcDbDictionary* nod = nullptr;
        back.getNamedObjectsDictionary(nod);
        AcDbObjectId id;
        nod->getAt(L"TEST", id);
        nod->close();
        EXPECT_EQ(id.objectClass(), AcDbProxyObject::desc());
    }
}

TEST(DrawingFile, FailedSaveKeepsTheOldFile)
{
    TempPath file("keep.dwgdb");
    AcDbDatabase db;
    AcDbObjectId pointed;
    BuildDrawing(db, pointed);
    ASSERT_EQ(db.saveAs(file.wide().c_str()), Acad::eOk);
    const std::vector<char> before = FileBytes(file.path);

    // The extra entity makes the new content differ from the saved one, so a file that was partly
    // overwritten would not match the old bytes.
    AppendTestEntity(db, 5.0);
    DbTestObject::s_writeAnswer = Acad::eFilerError;
    const Acad::ErrorStatus es = db.saveAs(file.wide().c_str());
    // Put back before any check, so that later saves are not refused.
    DbTestObject::s_writeAnswer = Acad::eOk;
    EXPECT_EQ(es, Acad::eFilerError);
    EXPECT_EQ(FileBytes(file.path), before);
    // No temporary file is left beside it.
    size_t files = 0;
    // Counts the folder entries whose path starts with the file's full path. A temporary file
    // named after the target with a suffix would be counted too and make it two.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(file.path).parent_path()))
        files += entry.path().string().rfind(file.path, 0) == 0 ? 1 : 0;
    EXPECT_EQ(files, 1u);

    // A target in a folder that does not exist fails.
    TempPath missing("no-such-folder");
    EXPECT_NE(db.saveAs((missing.wide() + L"/x.dwgdb").c_str()), Acad::eOk);
}

TEST(DrawingFile, DamagedFilesGiveAnErrorStatus)
{
    TempPath good("good.dwgdb");
    TempPath bad("bad.dwgdb");
    {
        AcDbDatabase db;
        AcDbObjectId pointed;
        BuildDrawing(db, pointed);
        ASSERT_EQ(db.saveAs(good.wide().c_str()), Acad::eOk);
    }
    // The intact image is kept in memory, so each damaged file can be made afresh from it.
    const std::vector<char> bytes = FileBytes(good.path);

    {
        AcDbDatabase db(false);
        EXPECT_EQ(db.readDwgFile(L"/nonexistent/drawing.dwgdb"), Acad::eFileNotFound);
        WriteFileBytes(bad.path, std::vector<char>{'n', 'o', 't', ' ', 'a', ' ', 'd', 'b'});
        EXPECT_NE(db.readDwgFile(bad.wide().c_str()), Acad::eOk);
    }

    // Truncated at a selection of lengths: an error or (if SQLite still finds everything) success, never
    // a crash; the database is usable afterwards.
    for (size_t cut = 0; cut < bytes.size(); cut += std::max<size_t>(1, bytes.size() / 37))
    {
        WriteFileBytes(bad.path,
                       std::vector<char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        AcDbDatabase db(false);
        if (db.readDwgFile(bad.wide().c_str()) != Acad::eOk)
        {
            // A failed read must still leave a database with a model space.
            EXPECT_TRUE(db.modelSpaceId().isValid()) << "cut at " << cut;
        }
    }

    // Damage inside the tables.
    const char* damages[] = {
        "UPDATE header SET value = 99 WHERE key = 'format_version'",
        "DELETE FROM header WHERE key = 'block_table'",
        "UPDATE header SET value = (SELECT handle FROM objects LIMIT 1 OFFSET 5) WHERE key = 'layer_table'",
        "UPDATE objects SET class = 999 WHERE handle = (SELECT MAX(handle) FROM objects)",
        "UPDATE objects SET data = x'0102' WHERE handle = 1",
        "UPDATE objects SET data = randomblob(40)",
        "UPDATE header SET value = -1 WHERE key = 'handle_seed'",
        "DROP TABLE classes",
    };
    for (const char* damage : damages)
    {
        // The intact bytes are written back first, so the damages do not add up.
        WriteFileBytes(bad.path, bytes);
        Exec(bad.path, damage);
        AcDbDatabase db(false);
        // The status is not fixed for each damage. A read may fail, or succeed with what could be
        // recovered, and the checks below hold for either.
        const Acad::ErrorStatus es = db.readDwgFile(bad.wide().c_str());
        EXPECT_TRUE(db.modelSpaceId().isValid()) << damage;
        if (es == Acad::eOk)
        {
            // Whatever was read can be written again.
            TempPath again("again.dwgdb");
            EXPECT_EQ(db.saveAs(again.wide().c_str()), Acad::eOk) << damage;
            // Adding an entity takes a new handle, which exercises the seed that was read from the
            // damaged file.
            AppendTestEntity(db, 1.0);
        }
    }
}
} // namespace

namespace
{
TEST(DrawingFile, CurrentAnnotationScaleIsSaved)
{
    TempPath file("scale.dwgdb");
    AcDbDatabase db;
    // The caller owns the scale that is returned, hence the holder.
    std::unique_ptr<AcDbAnnotationScale> current(db.cannoscale());
    ASSERT_NE(current, nullptr);
    double factor = 0.0;
    current->getScaleFactor(factor);
    EXPECT_EQ(factor, 1.0);

    AcDbObjectContextCollection* scales =
        db.objectContextManager()->contextCollection(acdbAnnotationScaleCollectionName);
    ASSERT_NE(scales, nullptr);
    std::unique_ptr<AcDbAnnotationScale> fifty(
        AcDbAnnotationScale::cast(scales->getContext(AcString(L"1:50"))));
    ASSERT_NE(fifty, nullptr);
    ASSERT_EQ(db.setCannoscale(fifty.get()), Acad::eOk);
    AcDbAnnotationScale unknown;
    unknown.setName(AcString(L"7:3"));
    // A scale whose name is not in the collection is refused, and the current one stays at 1:50,
    // as the value read back below confirms.
    EXPECT_EQ(db.setCannoscale(&unknown), Acad::eKeyNotFound);
    ASSERT_EQ(db.saveAs(file.wide().c_str()), Acad::eOk);

    AcDbDatabase back(false);
    ASSERT_EQ(back.readDwgFile(file.wide().c_str()), Acad::eOk);
    current.reset(back.cannoscale());
    current->getScaleFactor(factor);
    // The scale 1:50 gives 1 / 50 = 0.02, while a drawing that lost the setting would give the
    // default 1.0.
    EXPECT_DOUBLE_EQ(factor, 0.02);
}
// Every drawing has the linetypes "ByBlock", "ByLayer" and "Continuous": a new one, one read back (the same
// records, by handle), and one written before drawings kept a linetype table.
TEST(DrawingFile, EveryDrawingHasTheStandardLinetypes)
{
    // Gives each record's name with its handle, so that two drawings can be compared record by
    // record.
    auto linetypes = [](AcDbDatabase& db)
    {
        std::vector<std::pair<std::wstring, AcDbHandle>> found;
        AcDbLinetypeTable* table = nullptr;
        EXPECT_EQ(db.getLinetypeTable(table), Acad::eOk);
        // The EXPECT above does not stop the lambda, so a missing table has to be caught before it
        // is used.
        if (table == nullptr)
            return found;
        for (const AcDbObjectId& id : table->recordIds())
        {
            AcDbLinetypeTableRecord* record = nullptr;
            EXPECT_EQ(acdbOpenObject(record, id, AcDb::kForRead), Acad::eOk);
            found.emplace_back(record->name(), id.handle());
            record->close();
        }
        table->close();
        return found;
    };
    // Drops the handles, for drawings whose linetype records need not have the same ones.
    auto names = [&](AcDbDatabase& db)
    {
        std::vector<std::wstring> result;
        for (const auto& [name, handle] : linetypes(db))
            result.push_back(name);
        return result;
    };
    const std::vector<std::wstring> standard = {L"ByBlock", L"ByLayer", L"Continuous"};

    TempPath file("linetypes.dwgdb");
    AcDbDatabase db;
    EXPECT_EQ(names(db), standard);
    ASSERT_EQ(db.saveAs(file.wide().c_str()), Acad::eOk);
    AcDbDatabase back(false);
    ASSERT_EQ(back.readDwgFile(file.wide().c_str()), Acad::eOk);
    EXPECT_EQ(linetypes(back), linetypes(db));

    // Takes out the records, found by their owner, and the table itself, found by its handle. This
    // must run before the header row is deleted, because both conditions look the table up through
    // that row.
    Exec(file.path,
         "DELETE FROM objects WHERE owner IN (SELECT value FROM header WHERE key = 'linetype_table') "
         "OR handle IN (SELECT value FROM header WHERE key = 'linetype_table')");
    Exec(file.path, "DELETE FROM header WHERE key = 'linetype_table'");
    AcDbDatabase older(false);
    ASSERT_EQ(older.readDwgFile(file.wide().c_str()), Acad::eOk);
    // Only names are compared, as the records in the file were deleted and these are newly made.
    EXPECT_EQ(names(older), standard);
}
} // namespace

// DIMLFAC is 1 in a new drawing and is saved; a drawing saved without it, or with a value that is not a
// finite number, reads as 1.
TEST(DrawingFile, DimensionLinearFactorIsSavedAndDefaultsToOne)
{
    TempPath file("dimlfac.dwgdb");
    AcDbDatabase db;
    EXPECT_EQ(db.dimlfac(), 1.0);
    // A value other than the default is needed to show that the factor was really saved.
    ASSERT_EQ(db.setDimlfac(48.0), Acad::eOk);
    ASSERT_EQ(db.saveAs(file.wide().c_str()), Acad::eOk);
    AcDbDatabase back(false);
    ASSERT_EQ(back.readDwgFile(file.wide().c_str()), Acad::eOk);
    EXPECT_EQ(back.dimlfac(), 48.0);

    // The changes are applied to the same file one after another: text in place of a number, then
    // a literal too large for a double, which SQLite takes as infinity, and last no row at all.
    for (const char* change : {"UPDATE header SET value = 'forty' WHERE key = 'dimlfac'",
                               "UPDATE header SET value = 9e999 WHERE key = 'dimlfac'",
                               "DELETE FROM header WHERE key = 'dimlfac'"})
    {
        Exec(file.path, change);
        AcDbDatabase older(false);
        ASSERT_EQ(older.readDwgFile(file.wide().c_str()), Acad::eOk) << change;
        // If a bad value were passed over without a default, something other than 1 would show
        // here.
        EXPECT_EQ(older.dimlfac(), 1.0) << change;
    }
}
