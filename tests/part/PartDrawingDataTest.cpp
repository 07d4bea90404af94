// What the part takes from and gives to its drawing's run-time data: the unit scaling of its world
// transform, its place in the drawing's part-id list (read from a file, closed after a change), the
// batch-status display, the proxy graphics the settings ask for and the true outlines of the part whose
// hidden lines are being computed.
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "frame/DocData.h"
#include "frame/TKVRDrawingSettings.h"
#include "geometry/GeomCircle.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"
#include "support/ScriptedCallbackARX.h"

#include "PartTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// A drawing that is the host's working drawing while the test runs; its run-time data goes with it.
class PartDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TKVREntity::rxInit();
        TKVRDrawingSettings::rxInit();
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_database);
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        DocDataManager::Instance()->databaseToBeDestroyed(&m_database);
    }

    DocData& Data() { return *DocData::GetDocData(&m_database); }

    // A part with one circle of radius 1 at its origin, added to model space and closed.
    AcDbObjectId AddPart(const wchar_t* batch = nullptr)
    {
        auto* part = new TKVREntity();
        auto* circle = new GeomCircle();
        circle->m_strRadius = L"1";
        part->AddGeometry(circle);
        if (batch != nullptr)
            part->AddParameter(L"Batch", L"BT", batch, 0, L"", L"", false, false, false, false, L"");
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, part), Acad::eOk);
        part->close();
        return id;
    }

    GiDisplayList Record(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        EXPECT_EQ(part.openStatus(), Acad::eOk);
        return RecordDrawable(part.object());
    }

    AcDbDatabase m_database{true, true};
    AcDbDatabase* m_previous = nullptr;
};

bool HasPrimitive(const GiDisplayList& list, GiPrimitive primitive)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].primitive == primitive)
            return true;
    return false;
}
} // namespace

// Circles of the part whose hidden lines are being computed are drawn as true circles, not plan polygons.
TEST_F(PartDrawingTest, PartInHiddenLineCalculationDrawsTrueCircles)
{
    const AcDbObjectId id = AddPart();
    EXPECT_FALSE(HasPrimitive(Record(id), GiPrimitive::kCircle));
    DocData::GetDocData(nullptr)->m_idPartInHiddenLineCalculation = id;
    EXPECT_TRUE(HasPrimitive(Record(id), GiPrimitive::kCircle));
    DocData::GetDocData(nullptr)->m_idPartInHiddenLineCalculation = AcDbObjectId::kNull;
}
