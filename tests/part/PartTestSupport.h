// Parts owned by the tests: a part outside any drawing is deleted directly when the test ends; parts in a
// drawing live in a fixture's drawing that is the host's working drawing while the test runs.
#pragma once

#include "connectivity/Connector.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "document/DocData.h"
#include "document/EventReactor.h"
#include "settings/TKVRDrawingSettings.h"
#include "part/TKVREntity.h"
#include "support/UnitPairings.h"

#include <gtest/gtest.h>

#include <memory>

struct PartDeleter
{
    void operator()(TKVREntity* part) const { delete part; }
};
using PartPtr = std::unique_ptr<TKVREntity, PartDeleter>;

inline PartPtr NewPart()
{
    return PartPtr(new TKVREntity());
}

// Adds a connector of the type at location (part coordinates) facing along out; answers it.
inline Connector* AddTestConnector(TKVREntity& part, const wchar_t* name, const wchar_t* type,
                                   const wchar_t* location, const wchar_t* out)
{
    auto* connector = new Connector();
    connector->m_strName = name;
    connector->m_strType = type;
    connector->m_strLocation = location;
    connector->m_strOutVector = out;
    part.AddConnector(connector);
    return connector;
}

// Lengths of the unit system per inch.
inline double PerInch(int units)
{
    return units == TKVRDrawingSettings::kMillimetres ? 25.4 : 1.0;
}

// A drawing that is the host's working drawing while the test runs; its run-time data goes with it.
class PartDrawingFixture : public ::testing::Test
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

    // Appends the entity to model space and closes it (a part's close joins it to the graph while the
    // product is absent).
    AcDbObjectId AppendToModelSpace(AcDbEntity* entity)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        return id;
    }

    AcDbDatabase m_database{true, true};
    AcDbDatabase* m_previous = nullptr;
};
