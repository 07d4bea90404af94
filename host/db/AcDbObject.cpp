// The object base: open protocol, notifications, filing and cloning.
#include "db/AcDbObject.h"

#include "db/AcDbBinaryFiler.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbStub.h"
#include "db/DbProxyGraphics.h"
#include "db/DbUndoLog.h"
#include "rx/AcRxClass.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

// Implements the shared base of database objects: who may open an object and how, who hears of its
// changes, how its base fields are filed and how it is cloned. An object is reached through the
// stub behind its id, which holds the object pointer, the database and the erased flag, while the
// open counts and flags live in the object itself. A change runs from a write open through
// assertWriteEnabled, which records undo state and marks the object modified, to a close that
// announces the result. Events go to transient reactors first, then to persistent reactors opened
// by id, then to the database. An object without a stub belongs to whoever holds its pointer, and
// closing it does nothing.
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObjectReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabaseReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObject, AcGiDrawable)

namespace
{
// Only reports to stderr and returns, so the caller carries on after a fault. The class name is a
// wide string, hence %ls in a narrow format.
void ReportProtocolFault(const AcDbObject* obj, const char* what)
{
    std::fprintf(stderr, "open protocol fault: %s on %ls\n", what, obj->isA()->name());
}

// Restores a flag on scope exit, so that a notification that returns early leaves no state behind.
struct FlagGuard
{
    bool& flag;
    // The earlier value is put back rather than false, so when guards on one flag nest, the inner
    // one leaves it true for the outer.
    bool saved;
    explicit FlagGuard(bool& f) : flag(f), saved(f) { flag = true; }
    ~FlagGuard() { flag = saved; }
};
} // namespace

AcDbObject::AcDbObject() = default;

AcDbObject::~AcDbObject()
{
    // The stub can outlive the object. Clearing its pointer makes a later acdbOpenAcDbObject on
    // the id return eUnknownHandle instead of reaching freed memory. The comparison leaves the
    // stub alone if it already points to another object.
    if (m_id.stub() != nullptr && m_id.stub()->m_object == this)
        m_id.stub()->m_object = nullptr;
}

AcDbDatabase* AcDbObject::database() const
{
    return m_id.database();
}

bool AcDbObject::isErased() const
{
    // The flag is kept in the stub, so an object that has no stub counts as not erased.
    return m_id.stub() != nullptr && m_id.stub()->m_erased;
}

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId ownerId)
{
    m_ownerId = ownerId;
    return Acad::eOk;
}

void AcDbObject::setDatabaseResidency(AcDbObjectId id)
{
    m_id = id;
}

// Puts the object in the write-open state directly, without the checks of grantOpen and without an
// undo record. With isNew set, the next close announces an append instead of a modification, and
// assertWriteEnabled sends no openedForModify until then.
void AcDbObject::setOpenForWriteByDatabase(bool isNew)
{
    m_openedForWrite = true;
    m_isNew = isNew;
    m_modified = false;
    m_openedForModifySent = false;
}

// --- open and close ---------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbObject::openBy(AcDb::OpenMode mode)
{
    const Acad::ErrorStatus es = grantOpen(mode);
    if (es == Acad::eOk)
        DbOpenWatch::Note(m_id.stub());
    return es;
}

// Decides whether an open is allowed and updates the counts. Readers may be many, a writer must be
// alone: with two readers a third read open succeeds, while a write open gets eWasOpenForRead.
Acad::ErrorStatus AcDbObject::grantOpen(AcDb::OpenMode mode)
{
    // Handled before the other checks, because a notify open must succeed even while the object is
    // open for read or write. That is the usual state when an event is being sent.
    if (mode == AcDb::kForNotify)
    {
        ++m_notifyCount;
        return Acad::eOk;
    }
    if (m_openedForWrite)
        return Acad::eWasOpenForWrite;
    if (mode == AcDb::kForWrite && m_readCount > 0)
        return Acad::eWasOpenForRead;
    // Asked before any count or flag changes, so a refusal by a derived class leaves the open
    // state as it was.
    Acad::ErrorStatus es = subOpen(mode);
    if (es != Acad::eOk)
        return es;
    if (mode == AcDb::kForWrite)
    {
        m_openedForWrite = true;
        m_modified = false;
        m_openedForModifySent = false;
        // Taken right after the open is granted, so the recorded state is the one before the
        // caller's changes.
        recordUndoState();
    }
    else
    {
        ++m_readCount;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::close()
{
    // The id is the only link to a database, so without a stub there is no open state to end and
    // nobody to notify.
    if (m_id.stub() == nullptr)
        return Acad::eOk; // not in a database: the owner of the pointer deletes it
    // The transactions close their opens when they end; a read open of its own beside them is closed here.
    if (m_transactionDepth > 0 && (m_openedForWrite || m_readCount <= m_transactionDepth))
        return Acad::eOk;
    if (m_openedForWrite)
    {
        // m_closing stays set through subClose and the notifications below, and drops back on
        // leaving this block.
        FlagGuard closing(m_closing);
        subClose();
        AcDbDatabase* db = database();
        // New is tested before modified, so an object created and then changed in the same open is
        // announced once, as appended.
        if (m_isNew)
        {
            if (db != nullptr)
                db->fireObjectAppended(this);
        }
        else if (m_modified)
        {
            notify(Event::kModified);
        }
        // Cleared only after the announcements, so the listeners run while the object is still
        // open for write.
        m_openedForWrite = false;
        m_isNew = false;
        m_modified = false;
        m_openedForModifySent = false;
    }
    else if (m_readCount > 0)
    {
        FlagGuard closing(m_closing);
        subClose();
        --m_readCount;
    }
    else if (m_notifyCount > 0)
    {
        // A notify open ends without subClose and without objectClosed.
        closeNotifyOpen();
        return Acad::eOk;
    }
    else
    {
        ReportProtocolFault(this, "close of an object that is not open");
        return Acad::eNotOpenForWrite;
    }
    // The id and the reactor list are copied, so the loop does not depend on the object's own
    // members while the callbacks run. The counts are already updated, so a reactor sees this open
    // as ended.
    const AcDbObjectId id = m_id;
    const std::vector<AcDbObjectReactor*> reactors = m_transientReactors;
    for (AcDbObjectReactor* reactor : reactors)
        reactor->objectClosed(id);
    return Acad::eOk;
}

void AcDbObject::closeNotifyOpen()
{
    if (m_notifyCount > 0)
        --m_notifyCount;
}

Acad::ErrorStatus AcDbObject::cancel()
{
    // A cancel closes without notifications; the stand-in keeps what the open changed (an undo of the
    // command's group takes it back).
    if (m_openedForWrite)
    {
        m_openedForWrite = false;
        m_modified = false;
        m_isNew = false;
    }
    else if (m_readCount > 0)
    {
        --m_readCount;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::upgradeOpen()
{
    if (m_openedForWrite)
        return Acad::eWasOpenForWrite;
    // The caller's own read open must be the only one, since it turns into the write open. A count
    // of 0 gives eNotOpenForWrite, a count of 2 gives eWasOpenForRead.
    if (m_readCount != 1)
        return m_readCount == 0 ? Acad::eNotOpenForWrite : Acad::eWasOpenForRead;
    m_readCount = 0;
    m_openedForWrite = true;
    m_modified = false;
    m_openedForModifySent = false;
    recordUndoState();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen()
{
    if (!m_openedForWrite || m_id.stub() == nullptr)
        return Acad::eNotOpenForWrite;
    // The changes made so far are announced as at a close (a new object is announced as appended).
    if (m_isNew)
    {
        if (AcDbDatabase* db = database())
            db->fireObjectAppended(this);
        m_isNew = false;
    }
    else if (m_modified)
    {
        notify(Event::kModified);
    }
    m_openedForWrite = false;
    m_modified = false;
    // The write open becomes a single read open, so the caller still owes one close.
    m_readCount = 1;
    return Acad::eOk;
}

// Lets a reactor that was opened for notify change itself. wasWritable tells whether somebody
// already had the object open for write, and must be handed unchanged to downgradeToNotify.
Acad::ErrorStatus AcDbObject::upgradeFromNotify(Adesk::Boolean& wasWritable)
{
    wasWritable = m_openedForWrite;
    if (m_openedForWrite)
        return Acad::eOk;
    if (m_notifyCount == 0)
        return Acad::eInvalidOpenState;
    // Other readers block the upgrade just as they block a plain write open.
    if (m_readCount > 0)
        return Acad::eWasOpenForRead;
    m_openedForWrite = true;
    m_modified = false;
    m_openedForModifySent = false;
    recordUndoState();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeToNotify(Adesk::Boolean wasWritable)
{
    // The write open belonged to somebody else before the upgrade, so it must stay in place, and
    // its own close will announce the changes.
    if (wasWritable)
        return Acad::eOk;
    if (!m_openedForWrite)
        return Acad::eNotOpenForWrite;
    if (m_modified && !m_isNew)
        notify(Event::kModified);
    // m_notifyCount was never touched by the upgrade, so the object falls back to its notify open.
    m_openedForWrite = false;
    m_modified = false;
    return Acad::eOk;
}

// Erasing sets a flag in the stub and frees nothing, so the same call with false brings the object
// back. Acting on the state it already has changes nothing: a second erase gives eWasErased, an
// unerase of a live object gives eOk.
Acad::ErrorStatus AcDbObject::erase(Adesk::Boolean erasing)
{
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (m_id.stub() == nullptr)
        return Acad::eNotInDatabase;
    if (isErased() == erasing)
        return erasing ? Acad::eWasErased : Acad::eOk;
    recordUndoState();
    // The derived class may veto here, while the erased flag is still untouched.
    Acad::ErrorStatus es = subErase(erasing);
    if (es != Acad::eOk)
        return es;
    m_id.stub()->m_erased = erasing;
    m_id.stub()->noteChange();
    // The close that follows therefore also sends a modified event after this erased one, unless
    // the object is new.
    m_modified = true;
    notify(Event::kErased, erasing);
    return Acad::eOk;
}

// --- asserts ----------------------------------------------------------------------------------------------

void AcDbObject::assertReadEnabled() const
{
    if (!isReadEnabled())
        ReportProtocolFault(this, "read of an object that is not open");
}

// Must be called before a member is changed: it saves the state for undo and tells reactors that a
// change is about to come. Not being open for write is only reported, and the calling method still
// runs on.
void AcDbObject::assertWriteEnabled(Adesk::Boolean autoUndo, Adesk::Boolean recordModified)
{
    if (!isWriteEnabled())
    {
        ReportProtocolFault(this, "change of an object that is not open for write");
        return;
    }
    // Outside a database there is no undo log and no stub to mark, so the object may change
    // freely.
    if (m_id.stub() == nullptr)
        return;
    if (autoUndo)
        recordUndoState();
    if (recordModified)
    {
        m_modified = true;
        m_id.stub()->noteChange();
    }
    // Sent once per write open, at the first asserted change. Five setter calls in one open give
    // one openedForModify, and the close then gives one modified.
    if (!m_openedForModifySent && !m_isNew)
    {
        m_openedForModifySent = true;
        notify(Event::kOpenedForModify);
    }
}

void AcDbObject::assertNotifyEnabled() const
{
    if (!isNotifyEnabled() && !isWriteEnabled())
        ReportProtocolFault(this, "notification to an object that is not open for notify");
}

Adesk::UInt32 AcDbObject::subSetAttributes(AcGiDrawableTraits*)
{
    return kDrawableNone;
}
Adesk::Boolean AcDbObject::subWorldDraw(AcGiWorldDraw*)
{
    return Adesk::kTrue;
}
void AcDbObject::subViewportDraw(AcGiViewportDraw*) {}

// An override that returns an error refuses the open, as grantOpen asks it first; subErase has the
// same power over erase.
Acad::ErrorStatus AcDbObject::subOpen(AcDb::OpenMode)
{
    return Acad::eOk;
}
// The result is ignored by close, so an override can tidy up but cannot keep the object open.
Acad::ErrorStatus AcDbObject::subClose()
{
    return Acad::eOk;
}
Acad::ErrorStatus AcDbObject::subErase(Adesk::Boolean)
{
    return Acad::eOk;
}

// Reached at the open and again from asserted changes, so one write open can call recordState
// several times. It does nothing without a database or while undo recording is off.
void AcDbObject::recordUndoState() const
{
    AcDbDatabase* db = database();
    if (db != nullptr && db->isRecordingUndo())
        db->undoLog().recordState(*this);
}

// --- notifications ----------------------------------------------------------------------------------------

void AcDbObject::notify(Event event, bool erasing)
{
    // An event raised on this object from inside one of its own callbacks is dropped, which keeps
    // a reactor that changes its notifier from recursing without end.
    if (m_sendingNotification)
        return;
    FlagGuard sending(m_sendingNotification);

    // Copies: a reactor may remove itself (or others) while being told.
    const std::vector<AcDbObjectReactor*> transients = m_transientReactors;
    for (AcDbObjectReactor* reactor : transients)
    {
        // The copy may name a reactor that an earlier callback has removed and perhaps destroyed,
        // so each is looked up in the live list before it is called.
        if (std::find(m_transientReactors.begin(), m_transientReactors.end(), reactor) ==
            m_transientReactors.end())
            continue;
        switch (event)
        {
        case Event::kModified:
            reactor->modified(this);
            break;
        case Event::kErased:
            reactor->erased(this, erasing);
            break;
        case Event::kOpenedForModify:
            reactor->openedForModify(this);
            break;
        }
    }

    const std::vector<AcDbObjectId> persistents = m_persistentReactors;
    for (const AcDbObjectId& reactorId : persistents)
    {
        AcDbObject* reactor = nullptr;
        // A null or erased id, or one whose object is gone, is skipped and stays in the list.
        if (acdbOpenAcDbObject(reactor, reactorId, AcDb::kForNotify) != Acad::eOk)
            continue;
        // Two objects that react to each other would otherwise bounce events back and forth.
        if (!reactor->m_sendingNotification)
        {
            switch (event)
            {
            case Event::kModified:
                reactor->modified(this);
                break;
            case Event::kErased:
                reactor->erased(this, erasing);
                break;
            case Event::kOpenedForModify:
                reactor->openedForModify(this);
                break;
            }
        }
        // Not close(), which would end a write or read open held by somebody else on the reactor
        // before it looked at the notify count.
        reactor->closeNotifyOpen();
    }

    AcDbDatabase* db = database();
    if (db == nullptr)
        return;
    switch (event)
    {
    case Event::kModified:
        db->fireObjectModified(this);
        break;
    case Event::kErased:
        db->fireObjectErased(this, erasing);
        break;
    case Event::kOpenedForModify:
        db->fireObjectOpenedForModify(this);
        break;
    }
}

// --- reactors ---------------------------------------------------------------------------------------------

void AcDbObject::addReactor(AcDbObjectReactor* reactor) const
{
    if (reactor == nullptr)
        return;
    // Adding the same reactor twice keeps one entry, so it is told once per event.
    if (std::find(m_transientReactors.begin(), m_transientReactors.end(), reactor) ==
        m_transientReactors.end())
        m_transientReactors.push_back(reactor);
}

void AcDbObject::removeReactor(AcDbObjectReactor* reactor) const
{
    m_transientReactors.erase(std::remove(m_transientReactors.begin(), m_transientReactors.end(), reactor),
                              m_transientReactors.end());
}

void AcDbObject::addPersistentReactor(AcDbObjectId objId)
{
    assertWriteEnabled();
    if (objId.isNull() || hasPersistentReactor(objId))
        return;
    m_persistentReactors.push_back(objId);
}

Acad::ErrorStatus AcDbObject::removePersistentReactor(AcDbObjectId objId)
{
    assertWriteEnabled();
    auto it = std::find(m_persistentReactors.begin(), m_persistentReactors.end(), objId);
    if (it == m_persistentReactors.end())
        return Acad::eKeyNotFound;
    m_persistentReactors.erase(it);
    return Acad::eOk;
}

// Rebuilds one list held by the object, so the returned pointer shows the reactors as of the
// latest call and changes with the next one. No reactors gives null, not an empty list.
const AcDbVoidPtrArray* AcDbObject::reactors() const
{
    m_reactorList.setLogicalLength(0);
    for (AcDbObjectReactor* reactor : m_transientReactors)
        m_reactorList.append(reactor);
    // Persistent entries carry the stub address with its lowest bit set, which is free because
    // stubs are aligned. A stub at 0x1000 is listed as 0x1001, and acdbPersistentReactorObjectId
    // masks it back to 0x1000. Such an entry must not be used as a pointer before that.
    for (const AcDbObjectId& id : m_persistentReactors)
        m_reactorList.append(reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(id.stub()) | 1u));
    return m_reactorList.isEmpty() ? nullptr : &m_reactorList;
}

bool acdbIsPersistentReactor(void* reactor)
{
    return (reinterpret_cast<std::uintptr_t>(reactor) & 1u) != 0;
}

AcDbObjectId acdbPersistentReactorObjectId(void* reactor)
{
    if (!acdbIsPersistentReactor(reactor))
        return AcDbObjectId::kNull;
    return AcDbObjectId(
        reinterpret_cast<AcDbStub*>(reinterpret_cast<std::uintptr_t>(reactor) & ~std::uintptr_t(1)));
}

bool AcDbObject::hasPersistentReactor(AcDbObjectId objId) const
{
    return std::find(m_persistentReactors.begin(), m_persistentReactors.end(), objId) !=
           m_persistentReactors.end();
}

// --- filing -----------------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbObject::dwgOut(AcDbDwgFiler* filer) const
{
    if (filer == nullptr)
        return Acad::eNullPtr;
    // Clears an error left by earlier use of the filer, so the status returned below belongs to
    // this object alone.
    filer->resetFilerStatus();
    Acad::ErrorStatus es = dwgOutFields(filer);
    return es != Acad::eOk ? es : filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgIn(AcDbDwgFiler* filer)
{
    if (filer == nullptr)
        return Acad::eNullPtr;
    filer->resetFilerStatus();
    // dwgInFields asserts write access with modification recording off, so the change is noted
    // here instead.
    if (AcDbStub* stub = m_id.stub())
        stub->noteChange();
    Acad::ErrorStatus es = dwgInFields(filer);
    return es != Acad::eOk ? es : filer->filerStatus();
}

// The base fields: the persistent reactor ids (soft pointers, null ones dropped on read).
Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    filer->writeInt32(static_cast<Adesk::Int32>(m_persistentReactors.size()));
    for (const AcDbObjectId& id : m_persistentReactors)
        filer->writeSoftPointerId(id);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* filer)
{
    // No undo record and no modified mark for a read from a filer, though the first one in a write
    // open can still send openedForModify.
    assertWriteEnabled(Adesk::kFalse, Adesk::kFalse);
    m_persistentReactors.clear();
    Adesk::Int32 count = 0;
    filer->readInt32(&count);
    // Each id takes at least one byte in any filer, so a count above the bytes left is corrupt.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        AcDbSoftPointerId id;
        filer->readSoftPointerId(&id);
        // Keeps the rule of addPersistentReactor that the list holds no null and no duplicate:
        // filed ids A, null, A come back as just A.
        if (!id.isNull() && !hasPersistentReactor(id))
            m_persistentReactors.push_back(id);
    }
    return filer->filerStatus();
}

// --- cloning ----------------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbObject::copyFrom(const AcRxObject* other)
{
    const AcDbObject* source = AcDbObject::cast(other);
    if (source == nullptr || source->isA() != isA())
        return Acad::eNotThatKindOfClass;
    AcDbBinaryFiler filer(AcDb::kCopyFiler, source->database());
    Acad::ErrorStatus es = source->dwgOut(&filer);
    if (es != Acad::eOk)
        return es;
    // Back to the start, since writing left the filer at its end.
    filer.seek(0, 0);
    return dwgIn(&filer);
}

Acad::ErrorStatus AcDbObject::deepClone(AcDbObject* owner, AcDbObject*& clonedObject, AcDbIdMapping& idMap,
                                        Adesk::Boolean isPrimary) const
{
    return subDeepClone(owner, clonedObject, idMap, isPrimary);
}

Acad::ErrorStatus AcDbObject::subDeepClone(AcDbObject* owner, AcDbObject*& clonedObject, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary) const
{
    clonedObject = nullptr;
    AcDbObject* copy = AcDbObject::cast(clone());
    if (copy == nullptr)
        return Acad::eNotApplicable;
    // A clone starts without the source's persistent reactors: they follow the source, not the copy.
    copy->m_persistentReactors.clear();
    // The copy goes into the owner's database, or into the source's own when no owner is given.
    AcDbDatabase* db = owner != nullptr ? owner->database() : database();
    if (db == nullptr)
    {
        // With no database there is no id to map and no reactor is told. The caller receives a
        // loose object and must delete it.
        clonedObject = copy;
        return Acad::eOk;
    }
    Acad::ErrorStatus es = db->addObjectOwnedBy(copy, owner);
    if (es != Acad::eOk)
    {
        delete copy;
        return es;
    }
    AcDbDatabase* dest = nullptr;
    // Fills in the destination only if the mapping has none yet, so a value set by the caller
    // stays.
    if (idMap.destDb(dest) == Acad::eOk && dest == nullptr)
        idMap.setDestDb(db);
    idMap.assign(AcDbIdPair(objectId(), copy->objectId(), true, isPrimary));
    const std::vector<AcDbObjectReactor*> reactors = m_transientReactors;
    for (AcDbObjectReactor* reactor : reactors)
        reactor->copied(this, copy);
    // Comes after the copied callbacks, so reactors see the copy before its close. The returned
    // pointer refers to an object whose open has been closed, and the caller must open it again to
    // change it.
    copy->close();
    clonedObject = copy;
    return Acad::eOk;
}

// --- opening by id ----------------------------------------------------------------------------------------

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
    obj = nullptr;
    if (id.isNull())
        return Acad::eNullObjectId;
    AcDbStub* stub = id.stub();
    if (stub->m_database == nullptr)
        return Acad::eInvalidObjectId;
    if (stub->m_object == nullptr)
        return Acad::eUnknownHandle;
    if (stub->m_erased && !openErased)
        return Acad::eWasErased;
    Acad::ErrorStatus es = stub->m_object->openBy(mode);
    if (es != Acad::eOk)
        return es;
    obj = stub->m_object;
    return Acad::eOk;
}
