// ItemNumberInfo: one item number of a drawing (prefix, number, suffix) with the parts that carry it, filed
// inside the drawing settings. Identical parts share one record; the three part lists run in parallel.
#pragma once

#include "db/AcDbArrays.h"
#include "frame/DwgFilingHelpers.h"

class TKVREntity;

class ItemNumberInfo
{
public:
    static const Adesk::UInt16 m_ui16Version;
    // Area-id text with which the version-3 upgrade was marked as still to be done.
    static constexpr const wchar_t* kVersion3UpgradeMarker = L"Update item number data to version 3";
    // The part parameters item numbering reads and writes: by name the part's unique ID, its displayed item
    // number, its batch (non-empty: batched) and its area; by symbol the item number's prefix, number and
    // suffix.
    static constexpr const wchar_t* kIdName = L"ID";
    static constexpr const wchar_t* kItemNumberName = L"Item Number";
    static constexpr const wchar_t* kBatchName = L"Batch";
    static constexpr const wchar_t* kAreaName = L"Area";
    static constexpr const wchar_t* kPrefixSymbol = L"INP";
    static constexpr const wchar_t* kNumberSymbol = L"INN";
    static constexpr const wchar_t* kSuffixSymbol = L"INS";

    ItemNumberInfo() = default;
    ItemNumberInfo(const ItemNumberInfo&) = default;
    ItemNumberInfo& operator=(const ItemNumberInfo&) = default;
    virtual ~ItemNumberInfo() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);

    const CString& Prefix() const { return m_strPrefix; }
    Adesk::UInt32 Number() const { return m_ui32Number; }
    const CString& Suffix() const { return m_strSuffix; }
    const CString& Library() const { return m_strLibrary; }
    const CString& Part() const { return m_strPart; }
    const CString& ItemString() const { return m_strItemString; }
    // The number as "%lu", and prefix + number + suffix.
    CString NumberString() const;
    CString ItemNumber() const;

    const AcDbObjectIdArray& ObjectIds() const { return m_objectIds; }
    const CStringArray& PartIds() const { return m_saPartIds; }
    const CStringArray& AreaIds() const { return m_saAreaIds; }
    CStringArray& AreaIdsForWrite() { return m_saAreaIds; }
    int NumObjectIds() const { return m_objectIds.length(); }
    // True when a valid entry equals the id. Valid is the host's test: the id names an object of a live
    // drawing; an erased part stays valid until the part's erase notice takes it out.
    bool Contains(const AcDbObjectId& id) const;
    // Adds the part (with its "ID" and "Area" texts) unless it is listed already; a listed part only has its
    // area id refreshed. Invalid entries met on the way are dropped.
    void AddObjectId(const TKVREntity* part);
    // Removes every invalid entry met and the first valid entry equal to the id, each with its part id and
    // area id.
    void RemoveObjectId(const AcDbObjectId& id);
    void SetItemString(const CString& library, const CString& part, const CString& itemString);
    // Stores the item number; with updateParts each listed part that opens for write gets "INP", "INN" and
    // "INS" (unforced: a batch-locked value stays) and its "Item Number", and the first part's comparison
    // text becomes the record's item string.
    void SetItemNumber(const CString& prefix, const Adesk::UInt32& number, const CString& suffix,
                       bool updateParts);
    // Stores the item number only (SetItemNumber without updating parts).
    void SetItemNumberData(const CString& prefix, Adesk::UInt32 number, const CString& suffix);
    // Post-load upgrades of records filed by older versions: version 1 lacked the names and part ids,
    // versions below 3 the area ids. Both read them from the listed parts.
    void InitializeNewMemberData();
    void InitializeNewMemberDataToVersion3();

    // Lists filled directly by the item-numbering code and by tests.
    AcDbObjectIdArray& ObjectIdsForWrite() { return m_objectIds; }
    CStringArray& PartIdsForWrite() { return m_saPartIds; }

private:
    // The settings' full validation removes entries by index.
    friend class TKVRDrawingSettings;

    // Walks the object ids from the first, dropping those that fail the validity test (with their part and
    // area ids); the index of the first one equal to id, or -1.
    int DropInvalidIdsUntil(const AcDbObjectId& id);
    // Removes the object id at index with the part id and the area id there, where those lists reach.
    void RemoveIndexFromArrays(int index);

    CString m_strPrefix;
    Adesk::UInt32 m_ui32Number = 0;
    CString m_strSuffix;
    CString m_strLibrary;
    CString m_strPart;
    CString m_strItemString;
    AcDbObjectIdArray m_objectIds;
    CStringArray m_saPartIds;
    CStringArray m_saAreaIds;
};
