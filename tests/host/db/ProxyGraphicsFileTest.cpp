// Proxy graphics in drawing files: a save keeps what each custom entity draws for proxy graphics (host
// entities keep none); without its class the entity reads as a proxy that shows those graphics and writes
// them back at the next save; files without the graphics, or with damaged graphics, read and draw nothing
// for their proxies.
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSymbolTable.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/GiRecordingDraw.h"
#include "host/db/DbTestClasses.h"
#include "rx/AcRxClass.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace
{
// A custom entity whose class the tests register and unregister: it draws a green line from its corner,
// in the world draw, whatever the regeneration.
class DbTestMarker : public DbTestRegisteredEntity<DbTestMarker>
{
public:
    static void Register()
    {
        DbTestRegisteredEntity::Register(L"DbTestMarker", L"DBTESTMARKER", L"Marker application");
    }

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        AcDbEntity::dwgOutFields(filer);
        filer->writePoint3d(m_corner);
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        AcDbEntity::dwgInFields(filer);
        filer->readPoint3d(&m_corner);
        return filer->filerStatus();
    }

    AcGePoint3d m_corner;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
    {
        const AcGePoint3d line[2] = {m_corner, m_corner + AcGeVector3d(10, 5, 0)};
        wd->subEntityTraits().setColor(3);
        wd->geometry().polyline(2, line);
        return Adesk::kTrue;
    }
};

int GraphicsRows(const std::string& path)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    int rows = -1;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM proxy_graphics", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        rows = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

void Exec(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// A marker at (1, 2, 3) and a host line, saved with the marker's class registered.
void SaveMarkerDrawing(const TempPath& file)
{
    DbTestMarker::Register();
    {
        AcDbDatabase db;
        AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
        auto* marker = new DbTestMarker();
        marker->m_corner.set(1, 2, 3);
        ASSERT_EQ(space->appendAcDbEntity(marker), Acad::eOk);
        marker->close();
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
        ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
        line->close();
        space.close();
        ASSERT_EQ(db.saveAs(file.wide().c_str()), Acad::eOk);
    }
    DbTestMarker::Unregister();
}

// What the first entity of the drawing's model space draws.
GiDisplayList FirstEntityGraphics(AcDbDatabase& db, bool& isProxy)
{
    AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForRead);
    AcDbEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenObject(entity, space->entityIds().front(), AcDb::kForRead), Acad::eOk);
    isProxy = AcDbProxyEntity::cast(entity) != nullptr;
    GiDisplayList list = RecordDrawable(entity);
    entity->close();
    return list;
}
} // namespace

TEST(ProxyGraphicsFile, ProxyOfACustomEntityShowsWhatItDrewAndKeepsItThroughASave)
{
    TempPath first("marker1.dwgdb");
    TempPath second("marker2.dwgdb");
    SaveMarkerDrawing(first);
    EXPECT_EQ(GraphicsRows(first.path), 1) << "the marker's graphics, none for the host's line";

    {
        AcDbDatabase db(false);
        ASSERT_EQ(db.readDwgFile(first.wide().c_str()), Acad::eOk);
        bool isProxy = false;
        const GiDisplayList list = FirstEntityGraphics(db, isProxy);
        EXPECT_TRUE(isProxy);
        ASSERT_EQ(list.size(), 1u) << list.describe();
        EXPECT_EQ(list[0].primitive, GiPrimitive::kPolyline);
        EXPECT_EQ(list[0].traits.color, 3);
        EXPECT_EQ(list[0].worldPoint(1), AcGePoint3d(11, 7, 3));
        ASSERT_EQ(db.saveAs(second.wide().c_str()), Acad::eOk);
    }
    EXPECT_EQ(GraphicsRows(second.path), 1);
    AcDbDatabase again(false);
    ASSERT_EQ(again.readDwgFile(second.wide().c_str()), Acad::eOk);
    bool isProxy = false;
    EXPECT_EQ(FirstEntityGraphics(again, isProxy).size(), 1u);
    EXPECT_TRUE(isProxy);
}

// A file saved before proxy graphics were kept has no table for them; damaged graphics, or graphics for
// handles that are not proxies, draw nothing.
TEST(ProxyGraphicsFile, MissingOrDamagedGraphicsDrawNothing)
{
    TempPath file("marker-damaged.dwgdb");
    const char* damages[] = {
        "DROP TABLE proxy_graphics",
        "UPDATE proxy_graphics SET data = randomblob(300)",
        "UPDATE proxy_graphics SET data = x''",
        "UPDATE proxy_graphics SET handle = handle + 1",
    };
    for (const char* damage : damages)
    {
        SaveMarkerDrawing(file);
        Exec(file.path, damage);
        AcDbDatabase db(false);
        ASSERT_EQ(db.readDwgFile(file.wide().c_str()), Acad::eOk) << damage;
        bool isProxy = false;
        EXPECT_TRUE(FirstEntityGraphics(db, isProxy).empty()) << damage;
        EXPECT_TRUE(isProxy) << damage;
    }
}
