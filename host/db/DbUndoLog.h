// DbUndoLog: a database's undo groups, as the host keeps them. One group per command (begin and end nest;
// the outermost pair makes the group). While a group is open and the database records undo, each object is
// captured once per group, before its first change: when it is opened for write (or upgraded to write), when
// it is erased or un-erased, or when it is appended. Outside a group nothing is recorded, so building or
// reading a drawing costs nothing.
//
// A capture is the object's own dwgOutFields through an undo filer (AcDb::kUndoFiler), with its erased state.
// Undoing the newest group restores its objects in reverse order of capture: each is opened for write with
// isUndoing() true, read back through dwgInFields with an undo filer and un-erased or erased again to its
// captured state; an object appended in the group is erased. The object is still undoing while its close and
// erase notifications fire, so that reactors can tell an undo from an edit. Nothing is recorded while an undo
// runs; there is no redo.
#pragma once

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class AcDbDatabase;
class AcDbObject;
class AcDbStub;

class DbUndoLog
{
public:
    void beginGroup();
    void endGroup();
    bool inGroup() const { return m_depth > 0; }
    bool isReplaying() const { return m_replaying; }
    int groupCount() const { return static_cast<int>(m_groups.size()); }

    // Captures the object's state, unless the open group already holds it.
    void recordState(const AcDbObject& object);
    // Records that the object was added to the database in the open group.
    void recordAppend(const AcDbObject& object);

    // Undoes the newest group. eNotApplicable when there is none or a group is open; otherwise the first
    // failure met (an object still open, a capture that does not read back), the others being restored.
    Acad::ErrorStatus undoLastGroup(AcDbDatabase& database);

    // Forgets every group (the database's objects are going away).
    void clear();

private:
    struct Entry
    {
        AcDbObjectId id;
        bool appended = false;
        bool wasErased = false;
        std::vector<std::uint8_t> state;
    };
    struct Group
    {
        std::vector<Entry> entries;
        std::unordered_set<const AcDbStub*> captured;
    };

    // Whether the object still needs a capture in the open group (and marks it captured).
    bool takeFirstCapture(const AcDbObject& object);
    static Acad::ErrorStatus restore(AcDbDatabase& database, const Entry& entry);

    std::vector<Group> m_groups;
    int m_depth = 0;
    bool m_replaying = false;
};
