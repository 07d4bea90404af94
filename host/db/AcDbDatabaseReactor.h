// AcDbDatabaseReactor: told of objects appended to, modified in and erased from one database
// (AcDbDatabase::addReactor). The order in which the database fires these is described in AcDbObject.h.
#pragma once

#include "db/AcDbArrays.h"
#include "rx/AcRxObject.h"

class AcDbDatabase;
class AcDbObject;

class AcDbDatabaseReactor : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabaseReactor);

    virtual void objectAppended(const AcDbDatabase*, const AcDbObject*) {}
    virtual void objectUnAppended(const AcDbDatabase*, const AcDbObject*) {}
    virtual void objectReAppended(const AcDbDatabase*, const AcDbObject*) {}
    virtual void objectOpenedForModify(const AcDbDatabase*, const AcDbObject*) {}
    virtual void objectModified(const AcDbDatabase*, const AcDbObject*) {}
    virtual void objectErased(const AcDbDatabase*, const AcDbObject*, Adesk::Boolean = Adesk::kTrue) {}
    virtual void headerSysVarWillChange(const AcDbDatabase*, const ACHAR*) {}
    virtual void headerSysVarChanged(const AcDbDatabase*, const ACHAR*, Adesk::Boolean) {}
    virtual void proxyResurrectionCompleted(const AcDbDatabase*, const ACHAR*, AcDbObjectIdArray&) {}
    virtual void goodbye(const AcDbDatabase*) {}

protected:
    AcDbDatabaseReactor() = default;
};
