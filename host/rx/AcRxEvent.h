// AcRxEvent and AcRxEventReactor: the host's application-wide events (databases made and destroyed,
// drawings opened and saved). The event object is found in the system registry under ACRX_EVENT_OBJ
// ("AcRxEvent"); acrxEvent() answers it.
//
// Rules of this platform:
// - Reactors are told in the order they were added; a reactor is added once (a second add is ignored).
// - A reactor removed during a notification is not told anything more, also not the rest of that
//   notification; a reactor added during a notification hears from the next notification on.
// - The fire* functions are the host's own: the database calls fireDatabaseConstructed at the end of its
//   construction and fireDatabaseToBeDestroyed at the start of its destruction, fireDwgFileOpened when
//   readDwgFile has read a file, and beginSave / saveComplete or abortSave around a save. Opening a drawing
//   as the editor does it (cadhost) goes in this order: beginDwgOpen(file) (editor reactors),
//   databaseConstructed, dwgFileOpened, initialDwgFileOpenComplete, endDwgOpen(file, db) (editor reactors).
#pragma once

#include "rx/AcRxDictionary.h"

#include <vector>

class AcDbDatabase;

class AcRxEventReactor : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcRxEventReactor);
    ~AcRxEventReactor() override;

    // Each notification does nothing unless overridden.
    virtual void dwgFileOpened(AcDbDatabase*, ACHAR* /*fileName*/) {}
    virtual void initialDwgFileOpenComplete(AcDbDatabase*) {}
    virtual void databaseConstructed(AcDbDatabase*) {}
    virtual void databaseToBeDestroyed(AcDbDatabase*) {}
    virtual void beginSave(AcDbDatabase*, const ACHAR* /*intendedName*/) {}
    virtual void saveComplete(AcDbDatabase*, const ACHAR* /*actualName*/) {}
    virtual void abortSave(AcDbDatabase*) {}
    virtual void beginDxfIn(AcDbDatabase*) {}
    virtual void abortDxfIn(AcDbDatabase*) {}
    virtual void dxfInComplete(AcDbDatabase*) {}
    virtual void beginDxfOut(AcDbDatabase*) {}
    virtual void abortDxfOut(AcDbDatabase*) {}
    virtual void dxfOutComplete(AcDbDatabase*) {}

protected:
    AcRxEventReactor() = default;
};

class AcRxEvent : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcRxEvent);
    AcRxEvent() = default;
    ~AcRxEvent() override;

    virtual void addReactor(AcRxEventReactor* reactor);
    virtual void removeReactor(AcRxEventReactor* reactor);
    bool hasReactor(const AcRxEventReactor* reactor) const;
    const std::vector<AcRxEventReactor*>& reactors() const { return m_reactors; }

    void fireDwgFileOpened(AcDbDatabase* db, const ACHAR* fileName);
    void fireInitialDwgFileOpenComplete(AcDbDatabase* db);
    void fireDatabaseConstructed(AcDbDatabase* db);
    void fireDatabaseToBeDestroyed(AcDbDatabase* db);
    void fireBeginSave(AcDbDatabase* db, const ACHAR* intendedName);
    void fireSaveComplete(AcDbDatabase* db, const ACHAR* actualName);
    void fireAbortSave(AcDbDatabase* db);
    void fireBeginDxfIn(AcDbDatabase* db);
    void fireAbortDxfIn(AcDbDatabase* db);
    void fireDxfInComplete(AcDbDatabase* db);
    void fireBeginDxfOut(AcDbDatabase* db);
    void fireAbortDxfOut(AcDbDatabase* db);
    void fireDxfOutComplete(AcDbDatabase* db);

protected:
    // Tells every reactor (in order, skipping those removed meanwhile) through notify.
    template <class Notify> void Fire(Notify notify)
    {
        const std::vector<AcRxEventReactor*> snapshot = m_reactors;
        for (AcRxEventReactor* reactor : snapshot)
        {
            if (hasReactor(reactor))
                notify(reactor);
        }
    }

private:
    std::vector<AcRxEventReactor*> m_reactors; // not owned
};

// The host's event object (ACRX_EVENT_OBJ in the system registry); null when absent.
#define acrxEvent AcRxEvent::cast(acrxSysRegistry()->at(ACRX_EVENT_OBJ))
