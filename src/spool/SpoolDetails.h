// SpoolDetails and SpoolItem: a spool (a named group of parts fabricated and shipped together) with its
// parts list and drawn views, owned and filed by the drawing settings; and one row of the parts list, the
// parts that share item number, description, length and weight.
//
// SpoolDetails.cpp holds the data, its filing, copying and look-ups; SpoolDetailsParts.cpp what works on
// parts (filling items from parts, adding parts).
#pragma once

#include "spool/View.h"

#include <map>

class TKVRDrawingSettings;
class TKVREntity;

// Items live by value in their spool's array and are never derived from: the destructor stays plain and the
// class is final, so destroying one can never miss a derived part.
class SpoolItem final
{
public:
    SpoolItem();
    SpoolItem(const CString& itemNumber, const CString& spoolName);
    explicit SpoolItem(const CString& spoolName);
    // The copy's part list keeps the default grow length.
    SpoolItem(const SpoolItem& other);

    virtual SpoolItem& operator=(const SpoolItem& other);
    // The five texts equal (exact); the part lists are not compared.
    virtual bool operator==(const SpoolItem& other) const;
    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    // spoolVersion: the stored version of the owning spool (versions 1 and 2 kept integer item numbers).
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer, Adesk::UInt16 spoolVersion);
    // Item number, description, length and weight from the part, in the working drawing's units.
    virtual void ExtractData(const TKVREntity* part);
    virtual bool ContainsTKVREntity(const TKVREntity* part) const;
    virtual bool ContainsTKVREntity(const AcDbObjectId& partId) const;
    // Counts the part in this item, in the order of its "ID" parameter, and sets its "Spool" parameter to
    // the item's spool name. No duplicate test is made.
    virtual bool AddTKVREntity(TKVREntity* part);
    virtual bool AddTKVREntity(const AcDbObjectId& partId);
    // Removes the first entry of the part.
    virtual bool RemoveTKVREntityId(const AcDbObjectId& partId);
    virtual int Quantity() const { return m_parts.length(); }

    // "0" marks an item that is not listed.
    CString m_strItemNumber = L"0";
    CString m_strSpoolName;
    CString m_strDescription;
    CString m_strLength;
    CString m_strWeight;
    // Sorted by item id.
    AcArray<ItemID2ObjectIdMap> m_parts = AcArray<ItemID2ObjectIdMap>(0, 1);
};

class SpoolDetails
{
public:
    static const Adesk::UInt16 m_ui16Version;
    // Answered by view look-ups that find nothing, after being given the empty name.
    static Dorvantix::Spool::View m_undefinedView;

    SpoolDetails() = default;
    // Copy and assignment take every member but the last error.
    SpoolDetails(const SpoolDetails& other);
    SpoolDetails& operator=(const SpoolDetails& other);
    virtual ~SpoolDetails() = default;

    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);
    virtual bool ContainsPart(const AcDbObjectId& partId) const;
    virtual bool ContainsPart(const TKVREntity* part) const;
    // Counts the part in the item equal to the one made from it, or in a new item kept in item-number text
    // order; false, with the last error, when the spool has the part already or it cannot be added.
    virtual bool AddPart(const AcDbObjectId& partId);
    virtual bool AddPart(const TKVREntity* part);
    // Removes the part from the first item holding it (the item stays); true when found.
    virtual bool RemovePart(const AcDbObjectId& partId);
    virtual CString GetSpoolName() const { return m_strSpoolName; }
    virtual void SetSpoolName(const CString& name) { m_strSpoolName = name; }
    // Appends the view, or copies it over the view of its name when replace is set; its index, or -1.
    virtual int AddView(Dorvantix::Spool::View& view, bool replace);
    virtual int SelectView(const CString& name);
    virtual bool SelectView(int index);
    virtual int GetViewCount() const { return m_views.length(); }
    virtual Dorvantix::Spool::View& GetView(const AcDbObjectId& hlrViewId);
    virtual int GetView(Dorvantix::Spool::View& view, const CString& name);
    virtual bool GetView(Dorvantix::Spool::View& view, int index);
    virtual Dorvantix::Spool::View& GetView(int index);
    virtual const Dorvantix::Spool::View& GetViewReadOnly(int index) const;
    virtual Dorvantix::Spool::View& GetModelSpaceView(bool create);
    virtual const Dorvantix::Spool::View& GetModelSpaceViewReadOnly() const;
    virtual int GetViewIndex(const CString& name);
    virtual int GetSelectedViewIndex();
    virtual CString GetSelectedViewName();
    virtual Dorvantix::Spool::View& GetSelectedView();
    virtual bool GetSelectedView(Dorvantix::Spool::View& view);
    virtual int GetSpoolItem(SpoolItem& item, const CString& itemNumber);
    // All items, or only those listed (item number other than "0").
    virtual int GetSpoolItemCount(bool all) const;
    // The parts of every item, or of the item with this number ("" or "0": every item).
    virtual AcDbObjectIdArray GetEntityIds();
    virtual AcDbObjectIdArray GetEntityIds(const CString& itemNumber);
    virtual void SetHasModelSpaceSpoolTags(bool value) { m_bHasModelSpaceSpoolTags = value; }
    virtual bool GetHasModelSpaceSpoolTags() const { return m_bHasModelSpaceSpoolTags; }
    virtual void SetHasModelSpaceSpoolTable(bool value) { m_bHasModelSpaceSpoolTable = value; }
    virtual bool GetHasModelSpaceSpoolTable() const { return m_bHasModelSpaceSpoolTable; }
    virtual bool IsModelSpaceSpoolViewAutoUpdateEnabled() const;

    // The spool of that name in the settings, or in the working drawing's settings (made when create is
    // set); null for an empty name.
    static SpoolDetails* GetSpoolDetails(TKVRDrawingSettings& settings, const CString& name);
    static SpoolDetails* GetSpoolDetails(const CString& name, bool create);

    const CString& GetLastError() const { return m_strLastError; }
    const AcArray<SpoolItem>& GetSpoolItems() const { return m_items; }
    AcArray<SpoolItem>& GetSpoolItemsForUpdate() { return m_items; }
    std::map<AcDbObjectId, AcDbObjectId>& GetTableIdsForUpdate() { return m_tableIds; }

private:
    static Dorvantix::Spool::View& UndefinedView();
    // The first view named as the model-space view, or -1.
    int ModelSpaceViewIndex() const;
    // Sets the last error for an index that names no view.
    bool ViewIndexError(int index) const;

    CString m_strSpoolName;
    CString m_strText2 = L"New";
    AcArray<Dorvantix::Spool::View> m_views;
    Adesk::Int32 m_iSelectedView = 0;
    AcArray<SpoolItem> m_items;
    // Per layout, the parts-list table placed on it.
    std::map<AcDbObjectId, AcDbObjectId> m_tableIds;
    // Also set by the read-only look-ups.
    mutable CString m_strLastError;
    bool m_bHasModelSpaceSpoolTags = false;
    bool m_bHasModelSpaceSpoolTable = false;
};
