// Proxy graphics kept from one save to the next: an unchanged custom entity is saved with the graphics it
// drew before; it is drawn again when it changed (a recorded modification, a recorded graphics change, an
// erase, its filed bytes), when an object it read while drawing changed, while it asks to be drawn each time
// and while it is overruled. Graphics read from a file are kept while the file's objects are those they were
// drawn from and the file was written by this build; a damaged or older file draws everything again.
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiDrawableOverrule.h"
#include "gi/AcGiGeometry.h"
#include "host/db/DbTestClasses.h"
#include "support/DrawingFileRows.h"
#include "rx/AcRxClass.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A custom entity of an application: it draws a line from its corner, as long as the object it reads (when
// it names one) says: a test object's number, a symbol table's count of records; a block it names is drawn
// nested after the line. It counts its world draws.
class DbTestSketch : public DbTestRegisteredEntity<DbTestSketch>
{
public:
    static void Register()
    {
        DbTestRegisteredEntity::Register(L"DbTestSketch", L"DBTESTSKETCH", L"Sketch application");
    }

    void setCorner(const AcGePoint3d& corner)
    {
        assertWriteEnabled();
        m_corner = corner;
    }

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        AcDbEntity::dwgOutFields(filer);
        filer->writePoint3d(m_corner);
        filer->writeSoftPointerId(m_source);
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        AcDbEntity::dwgInFields(filer);
        filer->readPoint3d(&m_corner);
        AcDbSoftPointerId source;
        filer->readSoftPointerId(&source);
        m_source = source;
        return filer->filerStatus();
    }

    AcGePoint3d m_corner;
    AcDbObjectId m_source;
    static int s_draws;
    static bool s_drawEachTime;

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override
    {
        const Adesk::UInt32 flags = AcDbEntity::subSetAttributes(traits);
        return s_drawEachTime ? flags | kDrawableRegenDraw : flags;
    }
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
    {
        ++s_draws;
        double length = 1.0;
        AcDbObject* source = nullptr;
        const bool opened =
            !m_source.isNull() && acdbOpenObject(source, m_source, AcDb::kForRead) == Acad::eOk;
        if (const auto* object = DbTestObject::cast(source))
            length = object->m_number;
        else if (const auto* table = AcDbSymbolTable::cast(source))
            length = double(table->recordIds().size());
        const AcGePoint3d line[2] = {m_corner, m_corner + AcGeVector3d(length, 0, 0)};
        wd->geometry().polyline(2, line);
        if (auto* block = AcDbBlockTableRecord::cast(source))
            wd->geometry().draw(block);
        if (opened)
            source->close();
        return Adesk::kTrue;
    }
};

int DbTestSketch::s_draws = 0;
bool DbTestSketch::s_drawEachTime = false;

// Takes part in every draw of what it is registered for, changing nothing.
class PassingOverrule : public AcGiDrawableOverrule
{
public:
    bool isApplicable(const AcRxObject*) const override { return true; }
};

void Exec(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

class KeptProxyGraphics : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DbTestSketch::Register();
        DbTestSketch::s_draws = 0;
        DbTestSketch::s_drawEachTime = false;
        m_source = AddSource(m_db, 3);
        m_reading = AddSketch(m_db, AcGePoint3d(1, 2, 3), m_source);
        m_plain = AddSketch(m_db, AcGePoint3d(5, 0, 0), AcDbObjectId::kNull);
    }
    void TearDown() override { DbTestSketch::Unregister(); }

    static AcDbObjectId AddSource(AcDbDatabase& db, int number)
    {
        auto* source = new DbTestObject();
        source->m_number = number;
        AcDbObjectId id;
        EXPECT_EQ(db.addAcDbObject(id, source), Acad::eOk);
        source->close();
        return id;
    }
    static AcDbObjectId AddSketch(AcDbDatabase& db, const AcGePoint3d& corner, const AcDbObjectId& source)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
        auto* sketch = new DbTestSketch();
        sketch->m_corner = corner;
        sketch->m_source = source;
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, sketch), Acad::eOk);
        sketch->close();
        return id;
    }

    // Saves the drawing; the sketches drawn for it.
    int Save(AcDbDatabase& db, const TempPath& file)
    {
        const int before = DbTestSketch::s_draws;
        EXPECT_EQ(db.saveAs(file.wide().c_str()), Acad::eOk);
        return DbTestSketch::s_draws - before;
    }

    // Reads the file saved last into a copy, draws every sketch of it afresh and saves it: the file saved
    // last must hold what the copy's holds.
    void ExpectAsDrawnAfresh(const std::vector<AcDbObjectId>& sketches, const char* step)
    {
        AcDbDatabase copy(false);
        ASSERT_EQ(copy.readDwgFile(m_file.wide().c_str()), Acad::eOk) << step;
        for (AcDbObjectId id : sketches)
        {
            AcDbObjectId same;
            ASSERT_EQ(copy.getAcDbObjectId(same, false, id.handle()), Acad::eOk);
            AcDbObjectPointer<DbTestSketch>(same, AcDb::kForWrite)->recordGraphicsModified();
        }
        EXPECT_EQ(Save(copy, m_fresh), int(sketches.size())) << step;
        for (const char* table : {"proxy_graphics", "objects"})
            EXPECT_EQ(DrawingFileRows(m_file.path, table), DrawingFileRows(m_fresh.path, table))
                << step << ": " << table;
    }

    AcDbDatabase m_db;
    AcDbObjectId m_source;
    AcDbObjectId m_reading;
    AcDbObjectId m_plain;
    TempPath m_file{"kept.dwgdb"};
    TempPath m_fresh{"kept-fresh.dwgdb"};
};
} // namespace

// Each change draws again exactly the sketches it reaches, and what is saved is what drawing every sketch
// afresh saves (a copy of the drawing, whose sketches have no graphics kept, is the reference).
TEST_F(KeptProxyGraphics, AChangeDrawsAgainWhatItReaches)
{
    EXPECT_EQ(Save(m_db, m_file), 2);
    EXPECT_EQ(Save(m_db, m_file), 0);
    const struct
    {
        const char* name;
        std::function<void()> change;
        int drawn;
    } cases[] = {
        {"the sketch moved",
         [&] { AcDbObjectPointer<DbTestSketch>(m_plain, AcDb::kForWrite)->setCorner(AcGePoint3d(6, 0, 0)); },
         1},
        {"the object a sketch read changed",
         [&]
         {
             AcDbObjectPointer<DbTestObject> source(m_source, AcDb::kForWrite);
             source->assertWriteEnabled();
             source->m_number = 4;
         },
         1},
        {"a graphics change recorded",
         [&] { AcDbObjectPointer<DbTestSketch>(m_reading, AcDb::kForWrite)->recordGraphicsModified(); }, 1},
        {"a graphics change cleared is no reason to keep graphics",
         [&]
         {
             AcDbObjectPointer<DbTestSketch> sketch(m_plain, AcDb::kForWrite);
             sketch->setCorner(AcGePoint3d(7, 0, 0));
             sketch->recordGraphicsModified(Adesk::kFalse);
         },
         1},
        {"the sketch's bytes changed behind the open protocol",
         [&]
         {
             AcDbObjectPointer<DbTestSketch> sketch(m_plain, AcDb::kForRead);
             sketch->m_corner.set(8, 0, 0);
         },
         1},
        {"the object a sketch read erased",
         [&] { AcDbObjectPointer<DbTestObject>(m_source, AcDb::kForWrite)->erase(); }, 1},
        {"nothing", [] {}, 0},
    };
    for (const auto& c : cases)
    {
        c.change();
        EXPECT_EQ(Save(m_db, m_file), c.drawn) << c.name;
        ExpectAsDrawnAfresh({m_reading, m_plain}, c.name);
    }
}

// An entity appended to a block, or a record added to a table, changes its owner: a sketch that drew the
// block or counted the table's records is drawn again, also in a drawing read from the file.
TEST_F(KeptProxyGraphics, AnEntityOrRecordAddedChangesItsOwner)
{
    AcDbObjectId block;
    {
        AcDbObjectPointer<AcDbBlockTable> blocks(m_db.blockTableId(), AcDb::kForWrite);
        auto* record = new AcDbBlockTableRecord();
        record->setName(L"PLATE");
        ASSERT_EQ(blocks->add(block, record), Acad::eOk);
        record->close();
    }
    const auto appendLine = [](AcDbObjectId owner, double y)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> record(owner, AcDb::kForWrite);
        auto* line = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(4, y, 0));
        ASSERT_EQ(record->appendAcDbEntity(line), Acad::eOk);
        line->close();
    };
    appendLine(block, 0);
    const std::vector<AcDbObjectId> sketches = {m_reading, m_plain,
                                                AddSketch(m_db, AcGePoint3d(0, 5, 0), block),
                                                AddSketch(m_db, AcGePoint3d(0, 9, 0), m_db.layerTableId())};
    EXPECT_EQ(Save(m_db, m_file), 4);
    const struct
    {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a line appended to the block", [&] { appendLine(block, 1); }},
        {"a layer added",
         [&]
         {
             AcDbObjectPointer<AcDbLayerTable> layers(m_db.layerTableId(), AcDb::kForWrite);
             auto* layer = new AcDbLayerTableRecord();
             layer->setName(L"Plates");
             ASSERT_EQ(layers->add(layer), Acad::eOk);
             layer->close();
         }},
    };
    for (const auto& c : cases)
    {
        c.change();
        EXPECT_EQ(Save(m_db, m_file), 1) << c.name;
        ExpectAsDrawnAfresh(sketches, c.name);
    }

    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(m_file.wide().c_str()), Acad::eOk);
    EXPECT_EQ(Save(read, m_fresh), 0);
    AcDbObjectId same;
    ASSERT_EQ(read.getAcDbObjectId(same, false, block.handle()), Acad::eOk);
    appendLine(same, 2);
    EXPECT_EQ(Save(read, m_fresh), 1) << "the block of a drawing read from its file";
}

// A sketch that asks to be drawn each time, or is overruled, is drawn at every save, and the file keeps its
// graphics without what would let a later save use them again.
TEST_F(KeptProxyGraphics, DrawnEachTimeWhenAskedOrOverruled)
{
    DbTestSketch::s_drawEachTime = true;
    EXPECT_EQ(Save(m_db, m_file), 2);
    EXPECT_EQ(Save(m_db, m_file), 2);
    for (const std::string& row : DrawingFileRows(m_file.path, "proxy_graphics"))
        EXPECT_EQ(row.substr(row.size() - 2), "||") << "no digest, no dependencies: " << row;
    DbTestSketch::s_drawEachTime = false;
    EXPECT_EQ(Save(m_db, m_file), 2);
    EXPECT_EQ(Save(m_db, m_file), 0);

    PassingOverrule overrule;
    ASSERT_EQ(AcRxOverrule::addOverrule(DbTestSketch::desc(), &overrule), Acad::eOk);
    AcRxOverrule::setIsOverruling(true);
    EXPECT_EQ(Save(m_db, m_file), 2);
    EXPECT_EQ(Save(m_db, m_file), 2);
    AcRxOverrule::setIsOverruling(false);
    AcRxOverrule::removeOverrule(DbTestSketch::desc(), &overrule);
}

// Graphics read from a file written by this build are kept while the file holds the bytes they were drawn
// from; a file whose digests, dependencies or maker do not agree, or that predates them, draws again.
TEST_F(KeptProxyGraphics, GraphicsReadFromAFileAreKeptWhileTheyHold)
{
    EXPECT_EQ(Save(m_db, m_file), 2);
    const std::vector<std::string> saved = DrawingFileRows(m_file.path, "proxy_graphics");
    const struct
    {
        const char* name;
        const char* damage;
        int drawn;
    } cases[] = {
        {"as written", nullptr, 0},
        {"a digest that does not agree",
         "UPDATE proxy_graphics SET digest = digest + 1 WHERE handle = (SELECT min(handle) FROM "
         "proxy_graphics)",
         1},
        {"dependencies of the wrong length",
         "UPDATE proxy_graphics SET dependencies = x'00' WHERE length(dependencies) > 0", 1},
        {"a dependency on a handle the file lacks",
         "UPDATE proxy_graphics SET dependencies = zeroblob(16) WHERE length(dependencies) > 0", 1},
        {"another maker", "UPDATE header SET value = 'elsewhere' WHERE key = 'graphics_maker'", 2},
        {"no maker", "DELETE FROM header WHERE key = 'graphics_maker'", 2},
        {"written before graphics were kept",
         "CREATE TABLE old AS SELECT handle, data FROM proxy_graphics; DROP TABLE proxy_graphics;"
         " ALTER TABLE old RENAME TO proxy_graphics",
         2},
    };
    TempPath damaged("kept-damaged.dwgdb");
    for (const auto& c : cases)
    {
        EXPECT_EQ(Save(m_db, damaged), 0) << c.name;
        if (c.damage != nullptr)
            Exec(damaged.path, c.damage);
        AcDbDatabase read(false);
        ASSERT_EQ(read.readDwgFile(damaged.wide().c_str()), Acad::eOk) << c.name;
        EXPECT_EQ(Save(read, m_fresh), c.drawn) << c.name;
        EXPECT_EQ(DrawingFileRows(m_fresh.path, "proxy_graphics"), saved) << c.name;
        EXPECT_EQ(Save(read, m_fresh), 0) << c.name << ": kept once drawn";
    }
}
