// A working drawing for the CAD utilities' tests: it is the host's working drawing while it lives, and
// adds layers, viewports, plain entities and parts with connectors at given places.
#pragma once

#include "connectivity/Connection.h"
#include "connectivity/Connector.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "part/TKVREntity.h"

#include "support/ViewportLayers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

class CADUtilsTestDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TKVREntity::rxInit(); // opening a part by id casts to the registered class
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    AcDbObjectId AddLayer(const ACHAR* name, bool frozen = false)
    {
        AcDbLayerTable* table = nullptr;
        m_db.getLayerTable(table, AcDb::kForWrite);
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(name);
        layer->setIsFrozen(frozen);
        AcDbObjectId id;
        table->add(id, layer);
        layer->close();
        table->close();
        return id;
    }

    bool IsFrozen(AcDbObjectId layerId)
    {
        AcDbLayerTableRecord* layer = nullptr;
        if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk)
            return false;
        const bool frozen = layer->isFrozen();
        layer->close();
        return frozen;
    }

    AcDbObjectId Append(AcDbEntity* entity, AcDbObjectId owner = AcDbObjectId::kNull)
    {
        AcDbBlockTableRecord* block = nullptr;
        acdbOpenObject(block, owner.isNull() ? m_db.modelSpaceId() : owner, AcDb::kForWrite);
        AcDbObjectId id;
        block->appendAcDbEntity(id, entity);
        entity->close();
        block->close();
        return id;
    }

    // A line on the layer (the drawing's current layer when null).
    AcDbObjectId AddLine(AcDbObjectId layerId = AcDbObjectId::kNull)
    {
        auto* line = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0));
        line->setDatabaseDefaults(&m_db);
        if (!layerId.isNull())
            line->setLayer(layerId);
        return Append(line);
    }

    // A paper-space viewport on the layer.
    AcDbObjectId AddViewport(AcDbObjectId layerId)
    {
        auto* viewport = new AcDbViewport();
        viewport->setDatabaseDefaults(&m_db);
        viewport->setLayer(layerId);
        return Append(viewport, m_db.paperSpaceId());
    }

    // A part of the library with a connector of each (name, location text), kept out of or put into the
    // drawing.
    static TKVREntity* NewPart(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& connectors,
                               const wchar_t* library = L"Ductwork")
    {
        auto* part = new TKVREntity();
        part->m_strLibrary = library;
        for (const auto& [name, location] : connectors)
        {
            auto* connector = new Connector();
            connector->m_strName = name;
            connector->m_strLocation = location;
            part->AddConnector(connector);
        }
        return part;
    }
    AcDbObjectId AddPart(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& connectors,
                         const wchar_t* library = L"Ductwork")
    {
        return Append(NewPart(connectors, library));
    }

    AcDbDatabase m_db;

private:
    AcDbDatabase* m_previous = nullptr;
};

// Two ends meeting at one point, their out vectors opposite: end 1 points along out1.
inline Connection MakeConnection(AcDbObjectId part1, const wchar_t* name1, AcGePoint3d at,
                                 AcDbObjectId part2 = {}, const wchar_t* name2 = L"",
                                 AcGeVector3d out1 = AcGeVector3d::kXAxis)
{
    Connection connection;
    connection.m_eType = 9;
    connection.m_entityId1 = part1;
    connection.m_strConnectorName1 = name1;
    connection.m_ptLocation1 = at;
    connection.m_vecOut1 = out1;
    connection.m_entityId2 = part2;
    connection.m_strConnectorName2 = name2;
    connection.m_ptLocation2 = at;
    connection.m_vecOut2 = -out1;
    return connection;
}
