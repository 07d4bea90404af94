// AcDbObject: the base of every object a database holds, with the open/close protocol, erase, filing,
// cloning and the transient and persistent reactors.
//
// Rules of this platform's open protocol:
// - An object is open for read any number of times, or for write once; a read open of an object open for
//   write fails with eWasOpenForWrite, a write open of an object open for read with eWasOpenForRead. An open
//   for notify succeeds in any state except erased. A new object (not yet in a database) counts as open for
//   write; adding it to a database keeps it open for write until its first close().
// - Notifications, in this order, to the transient reactors (in the order added), then the persistent
//   reactors (each opened for notify, in the order added), then the database reactors:
//   * erase(): subErase first (its failure cancels the erase), then erased(obj, flag) / objectErased.
//   * first assertWriteEnabled of a write open: openedForModify / objectOpenedForModify.
//   * close() of a write open: subClose first; then for a new object objectAppended to the database
//     reactors only; for a modified object modified(obj) / objectModified; then objectClosed to the
//     transient reactors.
//   An object never receives a notification while it is itself sending one (no endless loops).
// - Undo (db/DbUndoLog.h): while its database records an undo group, an object is captured before its first
//   change in the group (write open, upgrade to write, erase or un-erase, append). isUndoing() is true while
//   an undo restores the object, including the notifications its restoring sends.
#pragma once

#include "db/AcDb.h"
#include "db/AcDbArrays.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectReactor.h"
#include "gi/AcGiDrawable.h"
#include "rx/AcRxObject.h"

#include <vector>

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbObjectReactor;

class AcDbObject : public AcGiDrawable
{
public:
    ACRX_DECLARE_MEMBERS(AcDbObject);

    AcDbObject();
    ~AcDbObject() override;

    AcDbObjectId objectId() const { return m_id; }
    AcDbObjectId id() const override { return m_id; }
    Adesk::Boolean isPersistent() const override { return !m_id.isNull(); }
    AcDbObjectId ownerId() const { return m_ownerId; }
    virtual Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId);
    AcDbDatabase* database() const;
    void getAcDbHandle(AcDbHandle& handle) const { handle = m_id.handle(); }
    AcDbHandle handle() const { return m_id.handle(); }

    // The open protocol (see the file comment).
    Acad::ErrorStatus close();
    Acad::ErrorStatus cancel();
    Acad::ErrorStatus upgradeOpen();
    Acad::ErrorStatus downgradeOpen();
    Acad::ErrorStatus upgradeFromNotify(Adesk::Boolean& wasWritable);
    Acad::ErrorStatus downgradeToNotify(Adesk::Boolean wasWritable);
    Acad::ErrorStatus erase(Adesk::Boolean erasing = Adesk::kTrue);

    bool isReadEnabled() const
    {
        return m_openedForWrite || m_readCount > 0 || m_notifyCount > 0 || !m_id.stub();
    }
    bool isWriteEnabled() const { return m_openedForWrite || !m_id.stub(); }
    bool isNotifyEnabled() const { return m_notifyCount > 0; }
    bool isNotifying() const { return m_sendingNotification; }
    bool isModified() const { return m_modified; }
    bool isNewObject() const { return m_isNew; }
    bool isErased() const;
    bool isUndoing() const { return m_undoing; }
    bool isCancelling() const { return false; }
    // True while a transaction holds the object open; close() then leaves it to the transaction.
    bool isTransactionResident() const { return m_transactionDepth > 0; }
    bool isReallyClosing() const { return m_closing; }
    virtual bool isAProxy() const { return false; }

    // Checks of the open state. A violation is a programming error of the caller: it is reported on
    // standard error (the real host stops); the call goes on so that a test sees the fault.
    void assertReadEnabled() const;
    void assertWriteEnabled(Adesk::Boolean autoUndo = Adesk::kTrue,
                            Adesk::Boolean recordModified = Adesk::kTrue);
    void assertNotifyEnabled() const;

    // Filing. dwgOut/dwgIn are the entry points (they reset the filer's status first); the *Fields
    // virtuals are what each class overrides, calling its parent's first.
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;

    // A shallow copy through a copy filer: same class, same fields, not in a database.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
    // A copy added to the owner's database (to its block table record when the owner is one, else only
    // recorded as owner) and closed; the pair source -> copy goes into the mapping.
    Acad::ErrorStatus deepClone(AcDbObject* owner, AcDbObject*& clonedObject, AcDbIdMapping& idMap,
                                Adesk::Boolean isPrimary = Adesk::kTrue) const;

    // Transient reactors.
    void addReactor(AcDbObjectReactor* reactor) const;
    void removeReactor(AcDbObjectReactor* reactor) const;
    // Persistent reactors: object ids, filed with the object.
    void addPersistentReactor(AcDbObjectId objId);
    Acad::ErrorStatus removePersistentReactor(AcDbObjectId objId);
    bool hasPersistentReactor(AcDbObjectId objId) const;
    const std::vector<AcDbObjectId>& persistentReactorIds() const { return m_persistentReactors; }
    // Every reactor of the object: the transient ones (AcDbObjectReactor*) in the order added, then the
    // persistent ones, which acdbIsPersistentReactor tells apart and acdbPersistentReactorObjectId turns
    // into their ids. Null when the object has no reactor. Valid until the reactors change.
    const AcDbVoidPtrArray* reactors() const;
    const std::vector<AcDbObjectReactor*>& transientReactors() const { return m_transientReactors; }

    // Notifications this object receives as a persistent reactor of another object.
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

    // Used by the database only: binds the object to its id when it is added or read.
    void setDatabaseResidency(AcDbObjectId id);
    void setOpenForWriteByDatabase(bool isNew);
    // Used by acdbOpenObject only.
    Acad::ErrorStatus openBy(AcDb::OpenMode mode);

protected:
    // Hooks of derived classes. subOpen is called before an open is granted (a failure refuses it),
    // subClose before a close takes effect, subErase before an erase or un-erase (a failure cancels it).
    virtual Acad::ErrorStatus subOpen(AcDb::OpenMode mode);
    virtual Acad::ErrorStatus subClose();
    virtual Acad::ErrorStatus subErase(Adesk::Boolean erasing);
    virtual Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clonedObject, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary = Adesk::kTrue) const;
    // A plain object draws nothing.
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subViewportDraw(AcGiViewportDraw* viewportDraw) override;

private:
    enum class Event
    {
        kModified,
        kErased,
        kOpenedForModify,
    };
    void notify(Event event, bool erasing = true);
    void closeNotifyOpen();
    // openBy without telling the watch on opens (db/DbProxyGraphics.h).
    Acad::ErrorStatus grantOpen(AcDb::OpenMode mode);
    // Captures the object for its database's open undo group (once per group).
    void recordUndoState() const;

    AcDbObjectId m_id;
    AcDbObjectId m_ownerId;
    int m_readCount = 0;
    int m_notifyCount = 0;
    bool m_openedForWrite = false;
    bool m_isNew = false;
    bool m_modified = false;
    bool m_openedForModifySent = false;
    bool m_sendingNotification = false;
    bool m_closing = false;
    bool m_undoing = false;
    int m_transactionDepth = 0;
    mutable std::vector<AcDbObjectReactor*> m_transientReactors;
    mutable AcDbVoidPtrArray m_reactorList;
    std::vector<AcDbObjectId> m_persistentReactors;

    friend class AcDbDatabase;
    friend class DrawingFile;
    friend class AcTransaction;
    friend class DbUndoLog;
};

// For the entries of AcDbObject::reactors(): a persistent reactor is its id's stub address with the lowest
// bit set (stubs are aligned, so no transient reactor pointer has that bit).
bool acdbIsPersistentReactor(void* reactor);
AcDbObjectId acdbPersistentReactorObjectId(void* reactor);

// Opens the object of id in mode. openErased allows opening an erased object.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);

// Opens the object of id as a T; eNotThatKindOfClass (and nothing stays open) when it is not one.
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false)
{
    obj = nullptr;
    AcDbObject* raw = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(raw, id, mode, openErased);
    if (es != Acad::eOk)
        return es;
    obj = T::cast(raw);
    if (obj == nullptr)
    {
        raw->close();
        return Acad::eNotThatKindOfClass;
    }
    return Acad::eOk;
}
