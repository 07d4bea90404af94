// Appends an entity to a named block of a drawing (model space, paper space) as an edit command would, and
// closes both; answers the entity's id (null when the block cannot be opened).
#pragma once

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"

inline AcDbObjectId AppendToBlock(AcDbDatabase& database, const ACHAR* blockName, AcDbEntity* entity)
{
    AcDbObjectId id;
    AcDbBlockTable* table = nullptr;
    if (database.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    AcDbBlockTableRecord* block = nullptr;
    const Acad::ErrorStatus opened = table->getAt(blockName, block, AcDb::kForWrite);
    table->close();
    if (opened != Acad::eOk)
        return id;
    if (block->appendAcDbEntity(id, entity) == Acad::eOk)
        entity->close();
    block->close();
    return id;
}
