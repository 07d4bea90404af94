// AcDbObjectReactor: a transient reactor attached to one object (addReactor); it lives in memory only and
// is told of the object's changes. AcDbObject itself has the same notifications, which it receives as a
// persistent reactor (addPersistentReactor) of another object.
#pragma once

#include "db/AcDbObjectId.h"
#include "rx/AcRxObject.h"

class AcDbObject;

class AcDbObjectReactor : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbObjectReactor);

    virtual void cancelled(const AcDbObject*) {}
    virtual void copied(const AcDbObject*, const AcDbObject*) {}
    virtual void erased(const AcDbObject*, Adesk::Boolean = Adesk::kTrue) {}
    virtual void goodbye(const AcDbObject*) {}
    virtual void openedForModify(const AcDbObject*) {}
    virtual void modified(const AcDbObject*) {}
    virtual void subObjModified(const AcDbObject*, const AcDbObject*) {}
    virtual void modifyUndone(const AcDbObject*) {}
    virtual void modifiedXData(const AcDbObject*) {}
    virtual void unappended(const AcDbObject*) {}
    virtual void reappended(const AcDbObject*) {}
    virtual void objectClosed(const AcDbObjectId) {}

protected:
    AcDbObjectReactor() = default;
};
