// TKVREntity: the hidden and visible line sets of the last hidden-line pass and the parts that hide this one.
#include "part/TKVREntity.h"

// Every setter in these line-set methods passes this gate before it touches its member, and every
// getter asserts read access instead. A false result means an undo is running and the caller must
// leave its data alone. True means write access has been asserted, which also lets the database
// record the object's state for undo, so the call has to come before the change. The line sets,
// the hiding ids and the two found flags are stored independently: changing one updates none of
// the others.
bool TKVREntity::BeginLineSetChange()
{
    // An undo puts the recorded state back itself, and a change made here would be laid over it.
    if (isUndoing())
        return false;
    assertWriteEnabled();
    return true;
}

// Defines four methods for one record type: add one, replace the set, empty it and read it. The
// set method empties the member before it appends, so the array passed in must not be the member
// itself.
#define TKVR_LINE_SET_MEMBERS(NAME, TYPE, MEMBER)                                                            \
    void TKVREntity::Add##NAME(TYPE& record)                                                                 \
    {                                                                                                        \
        if (BeginLineSetChange())                                                                            \
            MEMBER.append(record);                                                                           \
    }                                                                                                        \
    void TKVREntity::Set##NAME##s(AcArray<TYPE>& records)                                                    \
    {                                                                                                        \
        if (!BeginLineSetChange())                                                                           \
            return;                                                                                          \
        MEMBER.removeAll();                                                                                  \
        MEMBER.append(records);                                                                              \
    }                                                                                                        \
    void TKVREntity::RemoveAll##NAME##s()                                                                    \
    {                                                                                                        \
        if (BeginLineSetChange())                                                                            \
            MEMBER.removeAll();                                                                              \
    }                                                                                                        \
    const AcArray<TYPE>& TKVREntity::Get##NAME##s() const                                                    \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return MEMBER;                                                                                       \
    }

// The names are pasted together, so a text search for a definition finds nothing: this line yields
// AddHiddenArc, SetHiddenArcs, RemoveAllHiddenArcs and GetHiddenArcs.
TKVR_LINE_SET_MEMBERS(HiddenArc, HiddenLineArcHelper, m_hiddenArcs)
TKVR_LINE_SET_MEMBERS(HiddenLine, HiddenLineLineHelper, m_hiddenLines)
TKVR_LINE_SET_MEMBERS(HiddenCircle, HiddenLineCircleHelper, m_hiddenCircles)
TKVR_LINE_SET_MEMBERS(VisibleArc, HiddenLineArcHelper, m_visibleArcs)
TKVR_LINE_SET_MEMBERS(VisibleLine, HiddenLineLineHelper, m_visibleLines)
TKVR_LINE_SET_MEMBERS(VisibleCircle, HiddenLineCircleHelper, m_visibleCircles)

#undef TKVR_LINE_SET_MEMBERS

void TKVREntity::AddHiddenByEntityId(AcDbObjectId& id)
{
    // The id is stored as a soft pointer at the end of the list, with no test for null or for an
    // id already there.
    if (BeginLineSetChange())
        m_hiddenByEntityIds.append(id);
}

void TKVREntity::SetHiddenByEntityIds(AcArray<AcDbSoftPointerId>& ids)
{
    if (!BeginLineSetChange())
        return;
    m_hiddenByEntityIds.removeAll();
    m_hiddenByEntityIds.append(ids);
}

void TKVREntity::RemoveAllHiddenByEntityIds()
{
    if (BeginLineSetChange())
        m_hiddenByEntityIds.removeAll();
}

void TKVREntity::RemoveHiddenByEntityId(int index)
{
    // Removal moves the later ids down by one, so several indices must be removed from the highest
    // to the lowest. An index out of range changes nothing.
    if (!BeginLineSetChange() || !m_hiddenByEntityIds.isValid(index))
        return;
    m_hiddenByEntityIds.removeAt(index);
}

void TKVREntity::SetFoundHiddenGeometry(bool found)
{
    // The flag does not follow the line sets: emptying them leaves it as it was.
    if (BeginLineSetChange())
        m_bFoundHiddenGeometry = found;
}

void TKVREntity::SetFoundHiddenByEntityIds(bool found)
{
    if (BeginLineSetChange())
        m_bFoundHiddenByEntityIds = found;
}

const AcArray<AcDbSoftPointerId>& TKVREntity::GetHiddenByEntityIds() const
{
    assertReadEnabled();
    // This is the live member, not a copy, so a caller holding the reference sees later additions
    // and removals.
    return m_hiddenByEntityIds;
}

bool TKVREntity::GetFoundHiddenGeometry() const
{
    assertReadEnabled();
    return m_bFoundHiddenGeometry;
}

bool TKVREntity::GetFoundHiddenByEntityIds() const
{
    assertReadEnabled();
    return m_bFoundHiddenByEntityIds;
}
