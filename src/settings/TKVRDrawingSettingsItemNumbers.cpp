// The drawing settings' item-number bookkeeping that needs no part: the next item number, part IDs, the
// records' part lists and their order.
#include "settings/TKVRDrawingSettings.h"

#include "frame/CallbackARX.h"

#include <cwchar>

namespace
{
// The largest ID handed out. The next ID is read from the drawing; a corrupt one must not grow the ID
// table without bound (4 million parts are far beyond any drawing).
constexpr Adesk::UInt32 kMaxPartId = 1u << 22;

// An id can be non-null and still no longer valid, so both tests are needed.
bool IsLiveId(const AcDbObjectId& id)
{
    return !id.isNull() && id.isValid();
}
} // namespace

const AcArray<ItemNumberInfo>& TKVRDrawingSettings::GetItemNumberInfoArray() const
{
    assertReadEnabled();
    return m_itemNumberInfos;
}

// Still hands out the array while an undo runs, when the setters below return without writing;
// just the write assertion is left out then. A caller that changes numbers must keep them
// ascending, because the searches below stop at the first greater number.
AcArray<ItemNumberInfo>& TKVRDrawingSettings::GetItemNumberInfoArrayWrite()
{
    if (!isUndoing())
        assertWriteEnabled();
    return m_itemNumberInfos;
}

Adesk::UInt32 TKVRDrawingSettings::NextItemNumber() const
{
    assertReadEnabled();
    return m_ui32NextItemNumber;
}

CString TKVRDrawingSettings::NextItemPrefix() const
{
    assertReadEnabled();
    return m_strNextItemPrefix;
}

CString TKVRDrawingSettings::NextItemSuffix() const
{
    assertReadEnabled();
    return m_strNextItemSuffix;
}

bool TKVRDrawingSettings::AutomaticItemNumbering() const
{
    assertReadEnabled();
    return m_bAutomaticItemNumbering;
}

bool TKVRDrawingSettings::UniqueNumberPerPart() const
{
    assertReadEnabled();
    return m_bUniqueNumberPerPart;
}

// Zero is ignored and leaves the present number standing. Whether the number is already taken is
// not checked here; GetNextItemNumberAndLocation settles that when a record is made.
void TKVRDrawingSettings::SetNextItemNumber(const Adesk::UInt32& number)
{
    if (isUndoing())
        return;
    assertWriteEnabled();
    if (number != 0)
        m_ui32NextItemNumber = number;
}

void TKVRDrawingSettings::SetNextItemPrefix(const CString& prefix)
{
    if (isUndoing())
        return;
    assertWriteEnabled();
    m_strNextItemPrefix = prefix;
}

void TKVRDrawingSettings::SetNextItemSuffix(const CString& suffix)
{
    if (isUndoing())
        return;
    assertWriteEnabled();
    m_strNextItemSuffix = suffix;
}

void TKVRDrawingSettings::SetAutomaticItemNumbering(const bool& value)
{
    if (isUndoing())
        return;
    assertWriteEnabled();
    m_bAutomaticItemNumbering = value;
}

void TKVRDrawingSettings::SetUniqueNumberPerPart(const bool& value)
{
    if (isUndoing())
        return;
    assertWriteEnabled();
    m_bUniqueNumberPerPart = value;
}

// The ID is the part's index in m_idTable, which lets IDandObjectIdMatch look it up directly. With
// a next ID of 3 and a table of length 1, null entries are added at 1, 2 and 3, slot 3 takes the
// part, 3 is returned and the next ID becomes 4. A result of 0 means that no ID was given: an undo
// is running, or the counter is 0 or above kMaxPartId.
Adesk::UInt32 TKVRDrawingSettings::TakeNextID(const AcDbObjectId& part)
{
    if (isUndoing())
        return 0;
    assertWriteEnabled();
    if (m_ui32NextID == 0 || m_ui32NextID > kMaxPartId)
        return 0;
    const Adesk::UInt32 index = m_ui32NextID++;
    while (static_cast<Adesk::UInt32>(m_idTable.length()) <= index)
        m_idTable.append(AcDbObjectId::kNull);
    m_idTable[static_cast<int>(index)] = part;
    return index;
}

// Tells whether the table slot named by the ID text holds this very part. A copied part carries
// its source's ID text but has another object id, so it fails here. Text without leading digits
// reads as 0 and fails too, since slot 0 is not given out.
bool TKVRDrawingSettings::IDandObjectIdMatch(const CString& id, const AcDbObjectId& part)
{
    if (id.IsEmpty() || !IsLiveId(part))
        return false;
    const long n = std::wcstol(id, nullptr, 10);
    if (n <= 0 || n >= m_idTable.length())
        return false;
    AcDbObjectId& entry = m_idTable[static_cast<int>(n)];
    // An entry whose object is no longer valid is set to null, so even this query can change the
    // table.
    if (!entry.isValid())
    {
        entry.setNull();
        return false;
    }
    return entry == part;
}

// Returns the first record with exactly this comparison text. The pointer leads into the array, so
// it must not be used after records are inserted, removed or reordered. Empty text finds nothing,
// even if a record has an empty text.
ItemNumberInfo* TKVRDrawingSettings::FindItemNumberInfo(const CString& itemString)
{
    if (itemString.IsEmpty())
        return nullptr;
    for (int i = 0; i < m_itemNumberInfos.length(); ++i)
    {
        if (m_itemNumberInfos[i].ItemString() == itemString)
            return &m_itemNumberInfos[i];
    }
    return nullptr;
}

// One pass is enough because the numbers ascend: with next number 5 and records 5, 6 and 8 of the
// same prefix and suffix, it steps to 6, then to 7, and stops at 8.
void TKVRDrawingSettings::IncrementNextItemNumber()
{
    for (int i = 0; i < m_itemNumberInfos.length(); ++i)
    {
        const ItemNumberInfo& info = m_itemNumberInfos[i];
        if (info.Number() == m_ui32NextItemNumber && info.Prefix() == m_strNextItemPrefix &&
            info.Suffix() == m_strNextItemSuffix)
            ++m_ui32NextItemNumber;
        // The records are in ascending order: none further on can hold the next number.
        if (info.Number() > m_ui32NextItemNumber)
            break;
    }
    // The callback is told the number even if the loop left it unchanged.
    if (ICallbackARX* callback = PartCallbackARX())
        callback->NextItemNumberChanged(m_ui32NextItemNumber);
}

// Compares the whole composed item number, and the first record that has it supplies the list;
// without one the list is empty.
AcDbObjectIdArray TKVRDrawingSettings::PartsUsingItemNumber(const CString& itemNumber) const
{
    for (int i = 0; i < m_itemNumberInfos.length(); ++i)
    {
        if (m_itemNumberInfos[i].ItemNumber() == itemNumber)
            return m_itemNumberInfos[i].ObjectIds();
    }
    return AcDbObjectIdArray();
}

void TKVRDrawingSettings::UpdateBimArea(const CString& areaId, const CString& prefix,
                                        const Adesk::UInt32& number, const CString& suffix,
                                        const AcDbObjectId& part)
{
    for (int i = 0; i < m_itemNumberInfos.length(); ++i)
    {
        ItemNumberInfo& info = m_itemNumberInfos[i];
        if (info.Prefix() != prefix || info.Number() != number || info.Suffix() != suffix)
            continue;
        // Area ids are matched to parts by position, and the area list may be shorter than the
        // part list, hence the second bound.
        const int at = info.ObjectIds().find(part);
        if (at >= 0 && at < info.AreaIds().GetSize())
            info.AreaIdsForWrite()[at] = areaId;
        return;
    }
}

// A record that loses its last part is dropped, so callers must look up again any record pointer
// or index they held before this call.
void TKVRDrawingSettings::RemoveObjectIdFromAllItemNumberInfos(const AcDbObjectId& part)
{
    if (part.isNull())
        return;
    const AcDbObjectId target = part; // the caller's id may live in a record
    for (int i = 0; i < m_itemNumberInfos.length();)
    {
        ItemNumberInfo& info = m_itemNumberInfos[i];
        if (!info.Contains(target))
        {
            ++i;
            continue;
        }
        info.RemoveObjectId(target);
        if (info.NumObjectIds() != 0)
        {
            ++i;
            continue;
        }
        m_itemNumberInfos.removeAt(i); // the record that takes its index is examined next
        ValidateItemNumberInfoArray(true);
    }
}

// Gives up a number by moving its record to the next free one. For records 5, 6 and 8 of one
// prefix and suffix, freeing 5 gives candidate 7 and stops before the 8; the record goes back in
// between 6 and 8 as number 7. Without a greater number it goes to the end.
void TKVRDrawingSettings::FreeItemNumberInfo(const CString& prefix, const Adesk::UInt32& number,
                                             const CString& suffix)
{
    int found = -1;
    for (int i = 0; i < m_itemNumberInfos.length() && found < 0; ++i)
    {
        const ItemNumberInfo& info = m_itemNumberInfos[i];
        if (info.Prefix() == prefix && info.Number() == number && info.Suffix() == suffix)
            found = i;
    }
    if (found < 0)
        return;
    // The first number past the run of records of this prefix and suffix that follow it.
    Adesk::UInt32 candidate = number + 1;
    int before = m_itemNumberInfos.length();
    for (int i = found + 1; i < m_itemNumberInfos.length(); ++i)
    {
        const ItemNumberInfo& info = m_itemNumberInfos[i];
        if (info.Prefix() == prefix && info.Number() == candidate && info.Suffix() == suffix)
            ++candidate;
        else if (info.Number() > candidate)
        {
            before = i;
            break;
        }
    }
    const ItemNumberInfo moved = m_itemNumberInfos[found];
    m_itemNumberInfos.removeAt(found);
    --before; // the record taken out was in front of it
    m_itemNumberInfos.insertAt(before, moved);
    m_itemNumberInfos[before].SetItemNumber(prefix, candidate, suffix, true);
    ValidateItemNumberInfoArray(true);
}

// Gives the number for a new record and the index at which to insert it; the value passed in
// number is overwritten. With next number 5 and records 3, 5 and 8, the old 5 becomes 6 and the
// location is 1, so the caller's insertion yields 3, 5, 6, 8.
void TKVRDrawingSettings::GetNextItemNumberAndLocation(const CString& prefix, Adesk::UInt32& number,
                                                       const CString& suffix, int& location)
{
    number = m_ui32NextItemNumber;
    location = 0;
    for (int i = 0; i < m_itemNumberInfos.length(); ++i)
    {
        const ItemNumberInfo& info = m_itemNumberInfos[i];
        if (info.Prefix() == prefix && info.Number() == number && info.Suffix() == suffix)
        {
            // The number goes to the new record; the record holding it moves on, and the new one takes its
            // place in the order.
            FreeItemNumberInfo(prefix, number, suffix);
            break;
        }
        if (number < info.Number())
            break;
        ++location;
    }
    // In that example no record holds 5 yet, so the next number stays 5. AddItemNumberInfoForPart
    // repeats the call after inserting its record, and that one moves on to 7.
    IncrementNextItemNumber();
}
