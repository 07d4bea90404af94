// Tests of the hidden-line service on database entities: the collector's ids, the engine's output records
// (source entity open for read, marker, visibility, result curve owned by the record) and clearing.
#include "db/AcDb3dSolid.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "hlr/AsdkHlrCollector.h"
#include "hlr/AsdkHlrEngine.h"

#include <gtest/gtest.h>

namespace
{
// The tests append entities to a fresh database, hand their ids to a collector, run the engine
// over it and read the result records back from that same collector. Entities are closed once
// appended, since the collector takes ids and the sources must then be free to open. What is
// appended belongs to the database, while the box builder's profile lines and regions are
// temporary and stay with the test code.
AcDbObjectId addToModelSpace(AcDbDatabase& db, AcDbEntity* entity)
{
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    space->close();
    return id;
}

// A box solid from x0..x1, y0..y1, z0..z0 + h.
AcDb3dSolid* boxSolid(double x0, double y0, double x1, double y1, double z0, double h)
{
    // The array holds plain pointers to the lines on the stack. Each line starts where the one
    // before it ends, so the four close into a single loop.
    AcDbVoidPtrArray curves, regions;
    AcDbLine edges[4] = {AcDbLine({x0, y0, z0}, {x1, y0, z0}), AcDbLine({x1, y0, z0}, {x1, y1, z0}),
                         AcDbLine({x1, y1, z0}, {x0, y1, z0}), AcDbLine({x0, y1, z0}, {x0, y0, z0})};
    for (AcDbLine& e : edges)
        curves.append(&e);
    EXPECT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
    auto* solid = new AcDb3dSolid();
    // Index 0 is read only when exactly one region came back; otherwise the solid is returned
    // without being extruded.
    if (regions.length() == 1)
    {
        EXPECT_EQ(solid->extrude(static_cast<AcDbRegion*>(regions[0]), h), Acad::eOk);
    }
    // These regions were never added to a database, so they are deleted here once the extrusion is
    // done with them.
    for (int i = 0; i < regions.length(); ++i)
        delete static_cast<AcDbRegion*>(regions[i]);
    return solid;
}
} // namespace

TEST(HlrEngine, SolidHidesPartOfALineBelowIt)
{
    AcDbDatabase db;
    // The box covers x 0 to 2 at z 1 to 2. The line runs at z 0 from x -1 to 3, so seen from +Z
    // its middle half lies under the box.
    const AcDbObjectId solidId = addToModelSpace(db, boxSolid(0, 0, 2, 2, 1, 1));
    const AcDbObjectId lineId = addToModelSpace(db, new AcDbLine({-1, 1, 0}, {3, 1, 0}));

    AsdkHlrCollector collector;
    AcDbObjectIdArray ids;
    ids.append(solidId);
    // A null id between two good ones must be dropped, hence two collected ids and not three.
    ids.append(AcDbObjectId());
    ids.append(lineId);
    collector.addEntities(ids);
    EXPECT_EQ(collector.entityIds().size(), 2u);

    AsdkHlrEngine engine(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 0x56);
    engine.run(collector);
    ASSERT_GT(collector.outputDataCount(), 0);
    double lineVisible = 0, lineHidden = 0, solidVisible = 0;
    for (int i = 0; i < collector.outputDataCount(); ++i)
    {
        const AsdkHlrData* data = collector.outputData(i);
        ASSERT_NE(data->getSourceEntity(), nullptr);
        EXPECT_EQ(data->getSourceEntity()->objectId(), data->getSourceId());
        auto* result = AcDbLine::cast(data->getResultEntity());
        ASSERT_NE(result, nullptr);
        // Result curves are not database residents, so they have no id of their own.
        EXPECT_TRUE(result->objectId().isNull());
        const double len = result->startPoint().distanceTo(result->endPoint());
        if (data->getSourceId() == lineId)
            (data->getVisibility() == AsdkHlrData::kVisible ? lineVisible : lineHidden) += len;
        else if (data->getVisibility() == AsdkHlrData::kVisible)
            solidVisible += len;
    }
    // Visible are x -1 to 0 and 2 to 3, hidden is 0 to 2: two units each.
    EXPECT_NEAR(lineVisible, 2.0, 1e-9);
    EXPECT_NEAR(lineHidden, 2.0, 1e-9);
    EXPECT_NEAR(solidVisible, 8.0, 1e-9); // the top square

    // The sources stay open for read until the collector is cleared.
    AcDbEntity* writer = nullptr;
    EXPECT_NE(acdbOpenAcDbEntity(writer, lineId, AcDb::kForWrite), Acad::eOk);
    collector.clear();
    EXPECT_EQ(collector.outputDataCount(), 0);
    EXPECT_TRUE(collector.entityIds().empty());
    // This succeeds only if clear() has closed the source that the run left open.
    ASSERT_EQ(acdbOpenAcDbEntity(writer, lineId, AcDb::kForWrite), Acad::eOk);
    writer->close();
}

TEST(HlrEngine, CircleComesBackAsACircle)
{
    AcDbDatabase db;
    const AcDbObjectId circleId = addToModelSpace(db, new AcDbCircle({5, 5, 0}, {0, 0, 1}, 2.0));
    AsdkHlrCollector collector;
    AcDbObjectIdArray ids;
    ids.append(circleId);
    collector.addEntities(ids);
    // From this oblique direction the circle projects to an ellipse, yet the result must be a true
    // circle of the original radius. The engine is a temporary, so the records have to live in the
    // collector.
    AsdkHlrEngine(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 1), 0x21E).run(collector);
    ASSERT_EQ(collector.outputDataCount(), 1);
    auto* circle = AcDbCircle::cast(collector.outputData(0)->getResultEntity());
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->radius(), 2.0, 1e-9);
    EXPECT_EQ(collector.outputData(0)->getVisibility(), AsdkHlrData::kVisible);
}
