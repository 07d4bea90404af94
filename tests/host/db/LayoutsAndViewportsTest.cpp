// Layouts, the TILEMODE variable and the layers frozen in one viewport: what a new drawing holds, what a
// change tells the database reactors, and what a saved drawing gives back.
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLayout.h"
#include "db/AcDbSymbolTable.h"
#include "host/db/DbTestClasses.h"

#include "support/ViewportLayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks layouts, TILEMODE and per-viewport layer freezing by driving a database through its
// public calls and reading the results back. The helpers add a layer or a paper-space viewport,
// close what they opened and hand back only an id, so each test reopens the object in the mode it
// needs. SysVarLog collects the header-variable notifications in order, which lets the TILEMODE
// test compare the whole sequence. The last test sets up the same kinds of state, saves them,
// reads the file into a second database and finds the objects again by handle.
AcDbObjectId AddLayer(AcDbDatabase& db, const ACHAR* name)
{
    AcDbLayerTable* table = nullptr;
    db.getLayerTable(table, AcDb::kForWrite);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    AcDbObjectId id;
    table->add(id, layer);
    layer->close();
    table->close();
    return id;
}

// The viewport goes into the paper-space block, which has to be open for write to take it. Both
// are closed before the id is returned; otherwise the caller's own open for write would meet an
// object still open here.
AcDbObjectId AddViewport(AcDbDatabase& db)
{
    AcDbBlockTableRecord* paper = nullptr;
    acdbOpenObject(paper, db.paperSpaceId(), AcDb::kForWrite);
    auto* viewport = new AcDbViewport();
    AcDbObjectId id;
    paper->appendAcDbEntity(id, viewport);
    viewport->close();
    paper->close();
    return id;
}

// Turns each callback into one string, so a missing, extra or swapped notification shows up in a
// single vector comparison. A change reported as unsuccessful is logged as "failed", so it can't
// pass for a "changed" entry.
struct SysVarLog : AcDbDatabaseReactor
{
    void headerSysVarWillChange(const AcDbDatabase*, const ACHAR* name) override
    {
        events.push_back(L"will " + std::wstring(name));
    }
    void headerSysVarChanged(const AcDbDatabase*, const ACHAR* name, Adesk::Boolean success) override
    {
        events.push_back((success ? L"changed " : L"failed ") + std::wstring(name));
    }
    std::vector<std::wstring> events;
};
} // namespace

TEST(Layouts, EachLayoutBlockNamesItsLayoutAndTheLayoutNamesItBack)
{
    AcDbDatabase db;
    ASSERT_FALSE(db.layoutDictionaryId().isNull());
    const struct
    {
        AcDbObjectId block;
        const ACHAR* name;
        int tab;
    } cases[] = {{db.modelSpaceId(), L"Model", 0}, {db.paperSpaceId(), L"Layout1", 1}};
    for (const auto& c : cases)
    {
        AcDbBlockTableRecord* block = nullptr;
        ASSERT_EQ(acdbOpenObject(block, c.block, AcDb::kForRead), Acad::eOk);
        // The layout id is the link from block to layout; the loop follows it, then checks the way
        // back through getBlockTableRecordId.
        const AcDbObjectId layoutId = block->getLayoutId();
        block->close();
        AcDbLayout* layout = nullptr;
        ASSERT_EQ(acdbOpenObject(layout, layoutId, AcDb::kForRead), Acad::eOk);
        AcString name;
        layout->getLayoutName(name);
        EXPECT_EQ(std::wstring(name.kwszPtr()), c.name);
        EXPECT_EQ(layout->getBlockTableRecordId(), c.block);
        EXPECT_EQ(layout->getTabOrder(), c.tab);
        // Only tab 0 may be the model layout: the first case expects true, the second, with tab 1,
        // false.
        EXPECT_EQ(layout->modelType(), c.tab == 0);
        EXPECT_EQ(layout->ownerId(), db.layoutDictionaryId());
        layout->close();
    }
}

// The platform's rule: a change of a header variable is told before and after it happens; setting the
// value it already has is no change.
TEST(Tilemode, ChangeIsToldToReactorsAndRegenerates)
{
    AcDbDatabase db;
    SysVarLog log;
    db.addReactor(&log);
    EXPECT_TRUE(db.tilemode());
    // The count is kept as a baseline, so the checks below measure only what setTilemode adds,
    // whatever building the drawing has counted already.
    const Adesk::UInt32 regens = db.regenCount();

    // TILEMODE is already true here, so the call succeeds yet leaves the log empty and the
    // regeneration count as it was.
    EXPECT_EQ(db.setTilemode(true), Acad::eOk);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(db.regenCount(), regens);

    EXPECT_EQ(db.setTilemode(false), Acad::eOk);
    EXPECT_FALSE(db.tilemode());
    EXPECT_EQ(log.events, (std::vector<std::wstring>{L"will TILEMODE", L"changed TILEMODE"}));
    EXPECT_EQ(db.regenCount(), regens + 1);
    // The log is declared after the database and so is destroyed before it; removing it here keeps
    // the database from holding a pointer to a dead reactor.
    db.removeReactor(&log);
}

TEST(ViewportLayers, FreezeThawAndTheChecksOfTheIds)
{
    AcDbDatabase db;
    const AcDbObjectId a = AddLayer(db, L"A");
    const AcDbObjectId b = AddLayer(db, L"B");
    const AcDbObjectId viewportId = AddViewport(db);
    AcDbViewport* viewport = nullptr;
    ASSERT_EQ(acdbOpenObject(viewport, viewportId, AcDb::kForWrite), Acad::eOk);

    // The repeated b in the first call and the a frozen again in the second add nothing: {b, a, b}
    // followed by {a} leaves {b, a}.
    EXPECT_EQ(viewport->freezeLayersInViewport(AcDbObjectIdArray{b, a, b}), Acad::eOk);
    EXPECT_EQ(viewport->freezeLayersInViewport(AcDbObjectIdArray{a}), Acad::eOk);
    AcDbObjectIdArray frozen;
    viewport->getFrozenLayerList(frozen);
    EXPECT_EQ(frozen, (AcDbObjectIdArray{b, a})); // first-frozen order, each once
    EXPECT_TRUE(viewport->isLayerFrozenInViewport(a));

    // A list naming anything but layers changes nothing.
    EXPECT_EQ(viewport->freezeLayersInViewport(AcDbObjectIdArray{db.clayer(), viewportId}),
              Acad::eInvalidInput);
    EXPECT_EQ(viewport->freezeLayersInViewport(AcDbObjectIdArray{AcDbObjectId::kNull}), Acad::eInvalidInput);
    // Here b is a frozen layer and could be thawed, but the viewport id beside it fails the whole
    // call. The list read next still holds b, which shows that the ids are checked before the
    // first one is removed.
    EXPECT_EQ(viewport->thawLayersInViewport(AcDbObjectIdArray{b, viewportId}), Acad::eInvalidInput);
    viewport->getFrozenLayerList(frozen);
    EXPECT_EQ(frozen, (AcDbObjectIdArray{b, a}));

    // The current layer was never frozen in this viewport; thawing it is accepted and has no
    // effect, so only b leaves the list and {a} remains.
    EXPECT_EQ(viewport->thawLayersInViewport(AcDbObjectIdArray{b, db.clayer()}), Acad::eOk);
    viewport->getFrozenLayerList(frozen);
    EXPECT_EQ(frozen, (AcDbObjectIdArray{a}));
    EXPECT_EQ(viewport->thawAllLayersInViewport(), Acad::eOk);
    viewport->getFrozenLayerList(frozen);
    EXPECT_TRUE(frozen.isEmpty());
    viewport->close();

    // The viewport's list is its own: the layers themselves stay thawed.
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, a, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(layer->isFrozen());
    layer->close();
}

TEST(LayoutsAndViewports, SavedDrawingKeepsLayoutsTilemodeAndViewportLayers)
{
    TempPath file("layouts.dwgdb");
    AcDbObjectId layerA, viewportId;
    {
        AcDbDatabase db;
        layerA = AddLayer(db, L"A");
        viewportId = AddViewport(db);
        AcDbViewport* viewport = nullptr;
        ASSERT_EQ(acdbOpenObject(viewport, viewportId, AcDb::kForWrite), Acad::eOk);
        viewport->freezeLayersInViewport(AcDbObjectIdArray{layerA});
        viewport->close();
        // A new drawing starts with TILEMODE true, so false is the value that proves the setting
        // came from the file and not from a default.
        db.setTilemode(false);
        ASSERT_EQ(db.saveAs(file.wide().c_str()), Acad::eOk);
    }
    // Passing false skips building the default drawing, since readDwgFile is to fill this
    // database.
    AcDbDatabase back(false);
    ASSERT_EQ(back.readDwgFile(file.wide().c_str()), Acad::eOk);
    EXPECT_FALSE(back.tilemode());
    EXPECT_FALSE(back.layoutDictionaryId().isNull());

    AcDbObjectId backViewport, backLayer;
    // Object ids belong to one database, while handles are stored with the drawing, so the handle
    // is what finds the same viewport and layer in the database read back.
    ASSERT_EQ(back.getAcDbObjectId(backViewport, false, viewportId.handle()), Acad::eOk);
    ASSERT_EQ(back.getAcDbObjectId(backLayer, false, layerA.handle()), Acad::eOk);
    EXPECT_EQ(FrozenLayersIn(backViewport), AcDbObjectIdArray{backLayer});

    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, back.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(model->getLayoutId().objectClass(), AcDbLayout::desc());
    model->close();
}
