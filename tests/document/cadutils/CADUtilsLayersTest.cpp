// CAD utilities over the drawing database: objects that exist, layers of entities, freezing and thawing
// layers globally and in one viewport with the statuses answered, viewport locking, the screen refresh
// through TILEMODE and the model-space layout.
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbLayout.h"
#include "document/CADUtils.h"

#include "CADUtilsTestDrawing.h"

using Dorvantix::CAD::CADUtils;

namespace
{
// Counts the modifications of objects and the header-variable notices of a drawing.
struct DrawingLog : AcDbDatabaseReactor
{
    void objectModified(const AcDbDatabase*, const AcDbObject* object) override
    {
        modified.push_back(object->objectId());
    }
    void headerSysVarChanged(const AcDbDatabase*, const ACHAR* name, Adesk::Boolean) override
    {
        variables.push_back(name);
    }
    std::vector<AcDbObjectId> modified;
    std::vector<std::wstring> variables;
};
} // namespace

using CADUtilsDatabase = CADUtilsTestDrawing;

TEST_F(CADUtilsDatabase, ObjectExistsOnlyWhenItOpensForRead)
{
    const AcDbObjectId line = AddLine();
    EXPECT_FALSE(CADUtils::objectExists(AcDbObjectId::kNull));
    EXPECT_TRUE(CADUtils::objectExists(line));

    AcDbEntity* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, line, AcDb::kForWrite), Acad::eOk);
    EXPECT_FALSE(CADUtils::objectExists(line)); // open for write elsewhere
    open->erase();
    open->close();
    EXPECT_FALSE(CADUtils::objectExists(line));
    // The test's read leaves nothing open.
    const AcDbObjectId other = AddLine();
    EXPECT_TRUE(CADUtils::objectExists(other));
    ASSERT_EQ(acdbOpenObject(open, other, AcDb::kForWrite), Acad::eOk);
    open->close();
}

TEST_F(CADUtilsDatabase, LayerIdsInOrderWithDuplicatesAndWithoutWhatCannotOpen)
{
    const AcDbObjectId a = AddLayer(L"A");
    const AcDbObjectId b = AddLayer(L"B");
    const AcDbObjectIdArray entities{AddLine(a), AcDbObjectId::kNull, AddLine(b), m_db.clayer(), AddLine(a)};
    AcDbObjectIdArray layers{m_db.clayer()}; // replaced
    CADUtils::getLayerIds(entities, layers);
    EXPECT_EQ(layers, (AcDbObjectIdArray{a, b, a}));
}

TEST_F(CADUtilsDatabase, FreezeAndThawTouchOnlyLayersThatChange)
{
    const AcDbObjectId thawed = AddLayer(L"Thawed");
    const AcDbObjectId frozen = AddLayer(L"Frozen", true);
    const AcDbObjectId busy = AddLayer(L"Busy");
    const AcDbObjectId line = AddLine();
    DrawingLog log;
    m_db.addReactor(&log);

    // A layer another reader holds cannot be upgraded: it is passed over.
    AcDbLayerTableRecord* held = nullptr;
    ASSERT_EQ(acdbOpenObject(held, busy, AcDb::kForRead), Acad::eOk);
    CADUtils::freezeLayers(AcDbObjectIdArray{thawed, AcDbObjectId::kNull, frozen, busy, line});
    held->close();
    EXPECT_TRUE(IsFrozen(thawed));
    EXPECT_TRUE(IsFrozen(frozen));
    EXPECT_FALSE(IsFrozen(busy));
    EXPECT_EQ(log.modified, std::vector<AcDbObjectId>{thawed});

    log.modified.clear();
    CADUtils::thawLayers(AcDbObjectIdArray{thawed, busy});
    EXPECT_FALSE(IsFrozen(thawed));
    EXPECT_EQ(log.modified, std::vector<AcDbObjectId>{thawed});

    log.modified.clear();
    CADUtils::freezeOrThawLayers(AcDbObjectIdArray{frozen, busy}, false);
    CADUtils::freezeOrThawLayers(AcDbObjectIdArray{busy}, true);
    EXPECT_FALSE(IsFrozen(frozen));
    EXPECT_TRUE(IsFrozen(busy));
    EXPECT_EQ(log.modified, (std::vector<AcDbObjectId>{frozen, busy}));
    m_db.removeReactor(&log);
}

TEST_F(CADUtilsDatabase, FreezeLayersInViewportAndItsOwnLayer)
{
    const AcDbObjectId a = AddLayer(L"A");
    const AcDbObjectId b = AddLayer(L"B");
    const AcDbObjectId viewLayer = AddLayer(L"Viewports");
    const AcDbObjectId viewport = AddViewport(viewLayer);

    EXPECT_EQ(CADUtils::freezeLayersInViewport(AcDbObjectId::kNull, AcDbObjectIdArray{a}, true),
              Acad::eNullObjectId);
    EXPECT_EQ(CADUtils::freezeLayersInViewport(a, AcDbObjectIdArray{b}, false), Acad::eNotThatKindOfClass);
    EXPECT_FALSE(IsFrozen(viewLayer));

    EXPECT_EQ(CADUtils::freezeLayersInViewport(viewport, AcDbObjectIdArray{a}, false), Acad::eOk);
    EXPECT_EQ(FrozenLayersIn(viewport), AcDbObjectIdArray{a});
    EXPECT_FALSE(IsFrozen(a)); // frozen in the viewport only
    EXPECT_FALSE(IsFrozen(viewLayer));

    // By the entities' layers; the viewport's own layer frozen for the whole drawing.
    const AcDbObjectIdArray entities{AddLine(b), AddLine(a), AddLine(b)};
    EXPECT_EQ(CADUtils::freezeEntityLayersInViewport(viewport, entities, true), Acad::eOk);
    EXPECT_EQ(FrozenLayersIn(viewport), (AcDbObjectIdArray{a, b}));
    EXPECT_TRUE(IsFrozen(viewLayer));
}

TEST_F(CADUtilsDatabase, FreezeLayersInViewportAnswersTheFirstFailure)
{
    const AcDbObjectId a = AddLayer(L"A");
    const AcDbObjectId viewLayer = AddLayer(L"Viewports");
    const AcDbObjectId viewport = AddViewport(viewLayer);

    // The viewport's own layer cannot be opened: the list is frozen all the same, the open's status answered.
    AcDbLayerTableRecord* held = nullptr;
    ASSERT_EQ(acdbOpenObject(held, viewLayer, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(CADUtils::freezeLayersInViewport(viewport, AcDbObjectIdArray{a}, true), Acad::eWasOpenForRead);
    held->close();
    EXPECT_EQ(FrozenLayersIn(viewport), AcDbObjectIdArray{a});
    EXPECT_FALSE(IsFrozen(viewLayer));

    // The viewport refuses a list naming no layer: its status stays the answer, the own layer is frozen.
    EXPECT_EQ(CADUtils::freezeLayersInViewport(viewport, AcDbObjectIdArray{viewport}, true),
              Acad::eInvalidInput);
    EXPECT_TRUE(IsFrozen(viewLayer));

    // The viewport itself cannot be opened for write.
    AcDbViewport* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, viewport, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(CADUtils::freezeLayersInViewport(viewport, AcDbObjectIdArray{a}, false), Acad::eWasOpenForRead);
    bool wasFrozen = false;
    AcDbObjectIdArray ids;
    EXPECT_EQ(CADUtils::thawLayersInViewport(viewport, wasFrozen, ids, true), Acad::eWasOpenForRead);
    EXPECT_EQ(CADUtils::lockViewport(viewport, true), Acad::eWasOpenForRead);
    open->close();
    EXPECT_TRUE(ids.isEmpty());
}

// The layers taken from the viewport are appended once to what the caller's list held.
TEST_F(CADUtilsDatabase, ThawLayersInViewportHandsBackWhatWasFrozen)
{
    const AcDbObjectId a = AddLayer(L"A");
    const AcDbObjectId b = AddLayer(L"B");
    const AcDbObjectId other = AddLayer(L"Other");
    const AcDbObjectId viewLayer = AddLayer(L"Viewports", true);
    const AcDbObjectId viewport = AddViewport(viewLayer);
    ASSERT_EQ(CADUtils::freezeLayersInViewport(viewport, AcDbObjectIdArray{b, a}, false), Acad::eOk);

    bool wasFrozen = false;
    AcDbObjectIdArray ids{other};
    EXPECT_EQ(CADUtils::thawLayersInViewport(AcDbObjectId::kNull, wasFrozen, ids, true), Acad::eNullObjectId);
    EXPECT_EQ(CADUtils::thawLayersInViewport(viewport, wasFrozen, ids, false), Acad::eOk);
    EXPECT_EQ(ids, (AcDbObjectIdArray{other, b, a}));
    EXPECT_TRUE(FrozenLayersIn(viewport).isEmpty());
    EXPECT_TRUE(wasFrozen);
    EXPECT_TRUE(IsFrozen(viewLayer)); // not asked to thaw it

    // Asked to thaw the own layer, held by a reader: the upgrade's status is answered.
    AcDbLayerTableRecord* held = nullptr;
    ASSERT_EQ(acdbOpenObject(held, viewLayer, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(CADUtils::thawLayersInViewport(viewport, wasFrozen, ids, true), Acad::eWasOpenForRead);
    held->close();
    EXPECT_TRUE(IsFrozen(viewLayer));

    wasFrozen = false;
    ids.removeAll();
    EXPECT_EQ(CADUtils::thawLayersInViewport(viewport, wasFrozen, ids, true), Acad::eOk);
    EXPECT_TRUE(wasFrozen);
    EXPECT_FALSE(IsFrozen(viewLayer));
    EXPECT_TRUE(ids.isEmpty());

    // The own layer cannot be read: its status is answered and the flag stays as it was.
    AcDbLayerTableRecord* writer = nullptr;
    ASSERT_EQ(acdbOpenObject(writer, viewLayer, AcDb::kForWrite), Acad::eOk);
    wasFrozen = true;
    EXPECT_EQ(CADUtils::thawLayersInViewport(viewport, wasFrozen, ids, true), Acad::eWasOpenForWrite);
    writer->close();
    EXPECT_TRUE(wasFrozen);
}

TEST_F(CADUtilsDatabase, LockViewport)
{
    const AcDbObjectId viewport = AddViewport(m_db.clayer());
    DrawingLog log;
    m_db.addReactor(&log);
    EXPECT_EQ(CADUtils::lockViewport(AcDbObjectId::kNull, true), Acad::eNullObjectId);
    EXPECT_TRUE(log.modified.empty()); // nothing was opened
    EXPECT_EQ(CADUtils::lockViewport(m_db.clayer(), true), Acad::eNotThatKindOfClass);
    m_db.removeReactor(&log);

    for (const bool lock : {true, false})
    {
        EXPECT_EQ(CADUtils::lockViewport(viewport, lock), Acad::eOk);
        AcDbViewport* read = nullptr;
        ASSERT_EQ(acdbOpenObject(read, viewport, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(read->isLocked(), lock);
        read->close();
    }
}

// The refresh leaves TILEMODE as it found it, having changed it twice (two regenerations).
TEST_F(CADUtilsDatabase, RefreshScreenTogglesTilemodeAndBack)
{
    DrawingLog log;
    m_db.addReactor(&log);
    for (const bool tilemode : {true, false})
    {
        m_db.setTilemode(tilemode);
        log.variables.clear();
        const Adesk::UInt32 regens = m_db.regenCount();
        CADUtils::refreshScreen();
        EXPECT_EQ(m_db.tilemode(), tilemode);
        EXPECT_EQ(m_db.regenCount(), regens + 2);
        EXPECT_EQ(log.variables, (std::vector<std::wstring>{L"TILEMODE", L"TILEMODE"}));
    }
    m_db.removeReactor(&log);
}

TEST_F(CADUtilsDatabase, ModelSpaceLayoutOfTheWorkingDrawing)
{
    const AcDbObjectId layoutId = CADUtils::getModelSpaceLayoutId();
    AcDbLayout* layout = nullptr;
    ASSERT_EQ(acdbOpenObject(layout, layoutId, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(layout->modelType());
    EXPECT_EQ(layout->getBlockTableRecordId(), m_db.modelSpaceId());
    layout->close();

    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_TRUE(CADUtils::getModelSpaceLayoutId().isNull());
    CADUtils::refreshScreen(); // nothing to refresh
}
