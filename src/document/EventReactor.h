// EventReactor: the module's one global host event reactor (TKVRDrawingSettings::gpEventReactor). It runs the
// fix-ups that drawings filed by older versions need once their initial open completes, writes each drawing's
// settings working copy into the drawing before a save, and keeps the list of drawings being saved.
#pragma once

#include "rx/AcArray.h"
#include "rx/AcRxEvent.h"

class AcDbDatabase;

class EventReactor : public AcRxEventReactor
{
public:
    // Adds itself to the host's event object when the host has one.
    EventReactor();
    // Leaves the host's event object, whatever the host application is called.
    ~EventReactor() override;
    EventReactor(const EventReactor&) = delete;
    EventReactor& operator=(const EventReactor&) = delete;

    // Post-load work, done once the drawing's initial open completes; a null database or one already listed
    // is ignored.
    void AddConnectionRebuildDatabase(AcDbDatabase* database);
    void AddItemNumberInitDatabase(AcDbDatabase* database);
    void AddItemNumberUpgradeDatabase(AcDbDatabase* database);
    bool IsConnectionRebuildPending(const AcDbDatabase* database) const;

    // A drawing just read: what its parts' proxy graphics read with it were drawn from.
    void dwgFileOpened(AcDbDatabase* database, ACHAR* fileName) override;
    void initialDwgFileOpenComplete(AcDbDatabase* database) override;
    // A drawing saved twice at once writes its working copy once.
    void beginSave(AcDbDatabase* database, const ACHAR* intendedName) override;
    void saveComplete(AcDbDatabase* database, const ACHAR* actualName) override;
    void abortSave(AcDbDatabase* database) override;
    // A drawing that goes before its open completes (or while it is saved) leaves every list, so that a
    // later drawing at the same address inherits nothing.
    void databaseToBeDestroyed(AcDbDatabase* database) override;

private:
    using DatabaseList = AcArray<AcDbDatabase*>;
    static void AddOnce(DatabaseList& list, AcDbDatabase* database);
    // Removes the database; answers whether it was listed.
    static bool Take(DatabaseList& list, AcDbDatabase* database);

    DatabaseList m_connectionRebuild = DatabaseList(0, 8);
    DatabaseList m_itemNumberInit = DatabaseList(0, 8);
    DatabaseList m_itemNumberUpgrade = DatabaseList(0, 8);
    bool m_bAddedToHost = false;
};

// Whether the drawing is between the start of a save and its end (completed or aborted).
bool IsDatabaseBeingSaved(const AcDbDatabase* database);
