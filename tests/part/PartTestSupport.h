// Parts owned by the tests: a part outside any drawing is deleted directly when the test ends; parts in a
// drawing live in a fixture's drawing that is the host's working drawing while the test runs.
#pragma once

#include "db/AcDbDatabase.h"
#include "document/DocData.h"
#include "document/EventReactor.h"
#include "settings/TKVRDrawingSettings.h"
#include "part/TKVREntity.h"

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

    AcDbDatabase m_database{true, true};
    AcDbDatabase* m_previous = nullptr;
};
