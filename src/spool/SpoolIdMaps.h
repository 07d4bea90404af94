// The two id pairs of the spool model: a pair of object ids (a view's item-number balloons as part id and
// balloon id) and an item id with a part id (a spool item's parts). Their holders file the fields inline.
#pragma once

#include "db/AcDbObjectId.h"
#include "rx/adesk.h"

namespace Dorvantix::Spool
{
class ObjectId2ObjectIdMap
{
public:
    ObjectId2ObjectIdMap() = default;
    ObjectId2ObjectIdMap(const AcDbSoftPointerId& id1, const AcDbSoftPointerId& id2) : m_id1(id1), m_id2(id2)
    {
    }

    bool operator==(const ObjectId2ObjectIdMap& other) const
    {
        return m_id1 == other.m_id1 && m_id2 == other.m_id2;
    }

    const AcDbSoftPointerId& ObjectId1() const { return m_id1; }
    const AcDbSoftPointerId& ObjectId2() const { return m_id2; }
    void SetObjectId1(const AcDbSoftPointerId& id) { m_id1 = id; }
    void SetObjectId2(const AcDbSoftPointerId& id) { m_id2 = id; }

private:
    AcDbSoftPointerId m_id1;
    AcDbSoftPointerId m_id2;
};
} // namespace Dorvantix::Spool

class ItemID2ObjectIdMap
{
public:
    // An item id of -1: the part has no "ID" parameter.
    explicit ItemID2ObjectIdMap(Adesk::Int32 itemId = -1,
                                const AcDbSoftPointerId& partId = AcDbSoftPointerId())
        : m_iItemId(itemId), m_partId(partId)
    {
    }

    bool operator==(const ItemID2ObjectIdMap& other) const
    {
        return m_iItemId == other.m_iItemId && m_partId == other.m_partId;
    }

    Adesk::Int32 m_iItemId;
    AcDbSoftPointerId m_partId;
};
