// The database's undo groups: capturing objects before their first change in a group, and restoring them.
#include "db/DbUndoLog.h"

#include "db/AcDbBinaryFiler.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/AcDbStub.h"

#include <utility>

// Keeps a stack of undo groups and plays the newest one back. Recording goes through
// takeFirstCapture, which lets an object into the open group once; undoLastGroup takes a closed
// group off the stack and passes its entries to restore. The nesting depth decides whether
// anything is recorded and whether an undo may run.
void DbUndoLog::beginGroup()
{
    if (m_depth++ == 0)
        m_groups.emplace_back();
}

void DbUndoLog::endGroup()
{
    // A surplus end is ignored, so the depth cannot fall below zero and upset the next begin.
    if (m_depth > 0)
        --m_depth;
}

void DbUndoLog::clear()
{
    m_groups.clear();
    m_depth = 0;
}

bool DbUndoLog::takeFirstCapture(const AcDbObject& object)
{
    if (m_depth == 0 || m_replaying || m_groups.empty() || object.objectId().isNull())
        return false;
    // The insert both tests and marks. An object appended in this group is therefore not captured
    // again when it is changed later; its append entry is enough.
    return m_groups.back().captured.insert(object.objectId().stub()).second;
}

void DbUndoLog::recordState(const AcDbObject& object)
{
    if (!takeFirstCapture(object))
        return;
    AcDbBinaryFiler filer(AcDb::kUndoFiler, object.database());
    object.dwgOut(&filer);
    Entry entry;
    entry.id = object.objectId();
    entry.wasErased = object.isErased();
    entry.state = filer.takeBytes();
    m_groups.back().entries.push_back(std::move(entry));
}

void DbUndoLog::recordAppend(const AcDbObject& object)
{
    if (!takeFirstCapture(object))
        return;
    Entry entry;
    entry.id = object.objectId();
    // No state is filed, because undoing an append only erases the object.
    entry.appended = true;
    m_groups.back().entries.push_back(std::move(entry));
}

Acad::ErrorStatus DbUndoLog::undoLastGroup(AcDbDatabase& database)
{
    if (m_groups.empty() || m_depth > 0)
        return Acad::eNotApplicable;
    // The group leaves the stack before anything is restored, so it is used up even when some
    // entries fail.
    Group group = std::move(m_groups.back());
    m_groups.pop_back();
    m_replaying = true;
    Acad::ErrorStatus result = Acad::eOk;
    // Newest capture first: objects captured as A, B, C are restored as C, B, A.
    for (auto entry = group.entries.rbegin(); entry != group.entries.rend(); ++entry)
    {
        const Acad::ErrorStatus es = restore(database, *entry);
        if (result == Acad::eOk)
            result = es;
    }
    m_replaying = false;
    return result;
}

Acad::ErrorStatus DbUndoLog::restore(AcDbDatabase& database, const Entry& entry)
{
    AcDbStub* stub = entry.id.stub();
    // The stub must belong to this database and still hold an object, otherwise the entry cannot
    // be applied.
    AcDbObject* object = stub != nullptr && stub->m_database == &database ? stub->m_object : nullptr;
    if (object == nullptr)
        return Acad::eUnknownHandle;
    // An undo runs between commands: an object still open would change under whoever opened it.
    object->m_undoing = true;
    Acad::ErrorStatus es = object->openBy(AcDb::kForWrite);
    if (es != Acad::eOk)
    {
        // The flag must not outlive a failed open, or later edits of the object would pass for an
        // undo.
        object->m_undoing = false;
        return es;
    }
    if (entry.appended)
    {
        // An object appended and then erased within the group is already in the state wanted.
        if (!object->isErased())
            es = object->erase(Adesk::kTrue);
    }
    else
    {
        AcDbBinaryFiler filer(AcDb::kUndoFiler, &database, entry.state);
        es = object->dwgIn(&filer);
        // Restored is changed: the close tells the object's reactors and the database's.
        object->m_modified = true;
        // The erased state is set even if reading back failed; the first error is the one
        // returned.
        if (object->isErased() != entry.wasErased)
        {
            const Acad::ErrorStatus erased = object->erase(entry.wasErased);
            if (es == Acad::eOk)
                es = erased;
        }
    }
    // Closing comes before the flag is cleared, so what the close notifies still sees an undo.
    object->close();
    object->m_undoing = false;
    return es;
}
