// A drawing for tests that need object ids the filing helpers accept: each NewId adds an empty dictionary
// to the drawing and answers its id.
#pragma once

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"

class TestDrawing
{
public:
    AcDbObjectId NewId()
    {
        AcDbObjectId id;
        auto* object = new AcDbDictionary();
        m_database.addAcDbObject(id, object);
        object->close();
        return id;
    }
    AcDbDatabase* Database() { return &m_database; }

private:
    AcDbDatabase m_database;
};
