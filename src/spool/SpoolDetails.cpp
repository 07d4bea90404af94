// Spools and spool items: copying, the view and item look-ups, and the filed record (three versions).
#include "spool/SpoolDetails.h"

using Dorvantix::Spool::View;

// Holds a spool's views and numbered items and files them as one record. Look-ups that return a
// View reference hand back one shared undefined view when they fail; the others return -1 or
// false. A view look-up by index, name or id also leaves the reason in m_strLastError, which it
// empties on entry, so the text belongs to the latest such call, nested ones included. In the
// record, items come first, then views, the selected index, the table ids and two flags, and the
// version at its head decides how the items and flags are read.
const Adesk::UInt16 SpoolDetails::m_ui16Version = 3;
// m_undefinedView is defined beside the preset view lists it is built from (View.cpp).

namespace
{
// A copied item's part list grows as a default array does.
constexpr int kCopiedPartsGrowLength = 8;
} // namespace

SpoolItem::SpoolItem() = default;

SpoolItem::SpoolItem(const CString& itemNumber, const CString& spoolName)
    : m_strItemNumber(itemNumber), m_strSpoolName(spoolName)
{
}

SpoolItem::SpoolItem(const CString& spoolName) : m_strSpoolName(spoolName) {}

SpoolItem::SpoolItem(const SpoolItem& other)
{
    *this = other;
    // Comes after the assignment so that this value holds for the copy whatever the list
    // assignment did.
    m_parts.setGrowLength(kCopiedPartsGrowLength);
}

// Copies member by member and also serves the copy constructor, so a new field has to be added
// here or copies will lack it.
SpoolItem& SpoolItem::operator=(const SpoolItem& other)
{
    m_strItemNumber = other.m_strItemNumber;
    m_strSpoolName = other.m_strSpoolName;
    m_strDescription = other.m_strDescription;
    m_strLength = other.m_strLength;
    m_strWeight = other.m_strWeight;
    m_parts = other.m_parts;
    return *this;
}

// The part list does not count: items with the same five texts are equal even if they hold
// different parts.
bool SpoolItem::operator==(const SpoolItem& other) const
{
    return m_strItemNumber == other.m_strItemNumber && m_strSpoolName == other.m_strSpoolName &&
           m_strDescription == other.m_strDescription && m_strLength == other.m_strLength &&
           m_strWeight == other.m_strWeight;
}

bool SpoolItem::ContainsTKVREntity(const AcDbObjectId& partId) const
{
    for (int i = 0; i < m_parts.length(); ++i)
    {
        if (m_parts[i].m_partId == partId)
            return true;
    }
    return false;
}

// Removes the first entry of the part only; a second entry in the same item would stay.
bool SpoolItem::RemoveTKVREntityId(const AcDbObjectId& partId)
{
    for (int i = 0; i < m_parts.length(); ++i)
    {
        if (m_parts[i].m_partId == partId)
        {
            // removeAt moves the later entries down by one, so the loop has to end here or adjust
            // i.
            m_parts.removeAt(i);
            return true;
        }
    }
    return false;
}

// Files no version of its own. The layout depends on the version SpoolDetails writes, so a change
// here calls for a higher SpoolDetails::m_ui16Version and a branch in DwgInFields.
Acad::ErrorStatus SpoolItem::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgString(filer, m_strItemNumber);
    WriteDwgString(filer, m_strSpoolName);
    WriteDwgString(filer, m_strDescription);
    WriteDwgString(filer, m_strLength);
    WriteDwgString(filer, m_strWeight);
    WriteDwgInt32(filer, m_parts.length());
    for (int i = 0; i < m_parts.length(); ++i)
    {
        WriteDwgInt32(filer, m_parts[i].m_iItemId);
        WriteDwgSoftPointerId(filer, m_parts[i].m_partId);
    }
    return filer->filerStatus();
}

// spoolVersion is the version read at the head of the owning spool's record.
Acad::ErrorStatus SpoolItem::DwgInFields(AcDbDwgFiler* filer, Adesk::UInt16 spoolVersion)
{
    if (spoolVersion > 2)
    {
        ReadDwgString(filer, m_strItemNumber);
    }
    else
    {
        // Versions 1 and 2 filed the item number as an integer; it becomes its decimal text, so 7
        // turns into "7".
        Adesk::Int32 number = -1;
        ReadDwgInt32(filer, number);
        m_strItemNumber.Format(L"%d", number);
    }
    ReadDwgString(filer, m_strSpoolName);
    ReadDwgString(filer, m_strDescription);
    ReadDwgString(filer, m_strLength);
    ReadDwgString(filer, m_strWeight);
    m_parts.removeAll();
    Adesk::Int32 count = 0;
    ReadDwgInt32(filer, count);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        ItemID2ObjectIdMap part;
        AcDbObjectId id;
        ReadDwgInt32(filer, part.m_iItemId);
        // Ending at the first failed read keeps an overlarge count from running on; the failure
        // reaches the caller through the status returned below.
        if (ReadDwgSoftPointerId(filer, id) != Acad::eOk)
            break;
        part.m_partId = id;
        m_parts.append(part);
    }
    return filer->filerStatus();
}

SpoolDetails::SpoolDetails(const SpoolDetails& other)
{
    *this = other;
}

// m_strLastError is not copied: it tells of calls made on the target itself.
SpoolDetails& SpoolDetails::operator=(const SpoolDetails& other)
{
    if (this == &other)
        return *this;
    m_strSpoolName = other.m_strSpoolName;
    m_strText2 = other.m_strText2;
    m_views = other.m_views;
    m_iSelectedView = other.m_iSelectedView;
    m_items = other.m_items;
    m_tableIds = other.m_tableIds;
    m_bHasModelSpaceSpoolTags = other.m_bHasModelSpaceSpoolTags;
    m_bHasModelSpaceSpoolTable = other.m_bHasModelSpaceSpoolTable;
    return *this;
}

// Callers receive a changeable reference to one shared object, so the name is emptied each time it
// is handed out. Only the name is reset here; nothing should be stored in this view.
View& SpoolDetails::UndefinedView()
{
    m_undefinedView.SetViewName(CString());
    return m_undefinedView;
}

bool SpoolDetails::ContainsPart(const AcDbObjectId& partId) const
{
    for (int i = 0; i < m_items.length(); ++i)
    {
        if (m_items[i].ContainsTKVREntity(partId))
            return true;
    }
    return false;
}

// Stops at the first item that held the part, so a part listed under two items needs a second
// call.
bool SpoolDetails::RemovePart(const AcDbObjectId& partId)
{
    for (int i = 0; i < m_items.length(); ++i)
    {
        if (m_items[i].RemoveTKVREntityId(partId))
            return true;
    }
    return false;
}

// Returns the index of the stored view, or -1 with the reason in m_strLastError. A replaced view
// keeps its slot, so the selected index and other indexes stay valid. The caller's view is changed
// as well: it receives this spool's name.
int SpoolDetails::AddView(View& view, bool replace)
{
    m_strLastError.Empty();
    if (view.ViewName().IsEmpty())
    {
        m_strLastError = L"SpoolDetails::AddView: View name not specified.";
        return -1;
    }
    if (m_strSpoolName.IsEmpty())
    {
        m_strLastError = L"SpoolDetails::AddView: Spool name is empty.";
        return -1;
    }
    View scratch;
    const int existing = GetView(scratch, view.ViewName());
    // For a new name the look-up has just left a "not found" text, which is the good case here and
    // must not remain as an error.
    m_strLastError.Empty();
    if (existing >= 0 && !replace)
    {
        m_strLastError.Format(L"SpoolDetails::AddView: View name, '%s', already exists.",
                              static_cast<const wchar_t*>(view.ViewName()));
        return -1;
    }
    // Set before the view is copied into the list, so the stored copy carries the name too.
    view.SetSpoolName(m_strSpoolName);
    if (existing >= 0)
    {
        m_views[existing] = view;
        return existing;
    }
    return m_views.append(view);
}

// On failure the former selection stays in force.
int SpoolDetails::SelectView(const CString& name)
{
    m_strLastError.Empty();
    if (name.IsEmpty())
    {
        m_strLastError = L"SpoolDetails::SelectView: View name is empty.";
        return -1;
    }
    for (int i = 0; i < m_views.length(); ++i)
    {
        if (m_views[i].ViewName() == name)
        {
            m_iSelectedView = i;
            return i;
        }
    }
    m_strLastError.Format(L"SpoolDetails::SelectView: View not found: %s", static_cast<const wchar_t*>(name));
    return -1;
}

bool SpoolDetails::SelectView(int index)
{
    m_strLastError.Empty();
    if (index < 0 || index >= m_views.length())
    {
        m_strLastError = L"SpoolDetails::SelectView: View index is out of range.";
        return false;
    }
    m_iSelectedView = index;
    return true;
}

// The reference points into m_views and holds only until that list grows or is replaced. A caller
// has to tell the undefined view from a real one before changing anything.
View& SpoolDetails::GetView(const AcDbObjectId& hlrViewId)
{
    m_strLastError.Empty();
    View& undefined = UndefinedView();
    if (hlrViewId.isNull())
    {
        m_strLastError = L"SpoolDetails::GetView: TKVRHLRView's object id is null.";
        return undefined;
    }
    if (m_views.isEmpty())
    {
        m_strLastError = L"SpoolDetails::GetView: No Views found.";
        return undefined;
    }
    for (int i = 0; i < m_views.length(); ++i)
    {
        if (m_views[i].TKVRHLRViewId() == hlrViewId)
            return m_views[i];
    }
    m_strLastError = L"SpoolDetails::GetView: View not found for given TKVRHLRView entity.";
    return undefined;
}

// Hands out a copy, so changes to view do not reach the spool; on failure view is left as it was.
// Names are compared case-sensitively.
int SpoolDetails::GetView(View& view, const CString& name)
{
    m_strLastError.Empty();
    if (name.IsEmpty())
    {
        m_strLastError = L"SpoolDetails::GetView: View name is empty.";
        return -1;
    }
    if (m_views.isEmpty())
    {
        m_strLastError = L"SpoolDetails::GetView: No Views found.";
        return -1;
    }
    for (int i = 0; i < m_views.length(); ++i)
    {
        if (m_views[i].ViewName() == name)
        {
            view = m_views[i];
            return i;
        }
    }
    m_strLastError.Format(L"SpoolDetails::GetView: View not found: %s", static_cast<const wchar_t*>(name));
    return -1;
}

// Const, yet it records the error text. Valid indexes run from 0 to length - 1, so with no views
// even 0 is out of bounds. Callers empty the text first, as it is not touched on success.
bool SpoolDetails::ViewIndexError(int index) const
{
    if (index < 0)
    {
        m_strLastError = L"SpoolDetails::GetView: View index is a negative value.";
        return true;
    }
    if (index >= m_views.length())
    {
        m_strLastError = L"SpoolDetails::GetView: View index is out of bounds.";
        return true;
    }
    return false;
}

bool SpoolDetails::GetView(View& view, int index)
{
    m_strLastError.Empty();
    if (ViewIndexError(index))
        return false;
    view = m_views[index];
    return true;
}

View& SpoolDetails::GetView(int index)
{
    m_strLastError.Empty();
    if (ViewIndexError(index))
        return UndefinedView();
    return m_views[index];
}

// A bad index gives the same shared undefined view as the changeable overload, here as a const
// reference.
const View& SpoolDetails::GetViewReadOnly(int index) const
{
    m_strLastError.Empty();
    if (ViewIndexError(index))
        return UndefinedView();
    return m_views[index];
}

// With create set this adds the view when it is missing, which can move the list's storage and end
// earlier references into it. Without it, a missing view gives the undefined view and no error
// text.
View& SpoolDetails::GetModelSpaceView(bool create)
{
    m_strLastError.Empty();
    if (const int index = ModelSpaceViewIndex(); index >= 0)
        return m_views[index];
    if (!create)
        return UndefinedView();
    View view(View::m_ModelSpaceViewName);
    // The new view starts with identity transforms and scaled to fit; it gets the spool name here
    // because it does not pass through AddView.
    view.SetInsertInModelSpace(true);
    view.SetViewTransform(AcGeMatrix3d::kIdentity);
    view.SetModelSpaceToViewSpaceTransform(AcGeMatrix3d::kIdentity);
    view.SetScaledToFit(true);
    view.SetSpoolName(m_strSpoolName);
    // The local view ends with this call, so the reference is taken from the list, at the index
    // append returns.
    return m_views[m_views.append(view)];
}

// Adds no view and leaves the error text alone.
const View& SpoolDetails::GetModelSpaceViewReadOnly() const
{
    const int index = ModelSpaceViewIndex();
    return index >= 0 ? m_views[index] : UndefinedView();
}

int SpoolDetails::ModelSpaceViewIndex() const
{
    for (int i = 0; i < m_views.length(); ++i)
    {
        if (m_views[i].ViewName() == View::m_ModelSpaceViewName)
            return i;
    }
    return -1;
}

bool SpoolDetails::IsModelSpaceSpoolViewAutoUpdateEnabled() const
{
    const View& view = GetModelSpaceViewReadOnly();
    // IsDefined comes first so that a spool without a model-space view answers false whatever the
    // shared undefined view holds.
    return view.IsDefined() && view.GetAutoUpdate();
}

// Uses GetView for the search, so an empty or unknown name gives -1 together with its error text.
int SpoolDetails::GetViewIndex(const CString& name)
{
    View scratch;
    return GetView(scratch, name);
}

// Returns the index as stored, without checking it against the list; GetSelectedView does that
// through GetView.
int SpoolDetails::GetSelectedViewIndex()
{
    m_strLastError.Empty();
    return m_iSelectedView;
}

CString SpoolDetails::GetSelectedViewName()
{
    return GetSelectedView().ViewName();
}

View& SpoolDetails::GetSelectedView()
{
    // The cast makes the choice of the index overload plain, as GetView also takes an id.
    return GetView(static_cast<int>(m_iSelectedView));
}

bool SpoolDetails::GetSelectedView(View& view)
{
    return GetView(view, static_cast<int>(m_iSelectedView));
}

// Finds the first item with this number. A miss gives -1 without an error text and leaves item
// unchanged.
int SpoolDetails::GetSpoolItem(SpoolItem& item, const CString& itemNumber)
{
    m_strLastError.Empty();
    for (int i = 0; i < m_items.length(); ++i)
    {
        if (m_items[i].m_strItemNumber == itemNumber)
        {
            item = m_items[i];
            return i;
        }
    }
    return -1;
}

// Items numbered "0" count only when all is set: for the numbers "0", "1" and "2" the result is 3
// with it and 2 without.
int SpoolDetails::GetSpoolItemCount(bool all) const
{
    if (all)
        return m_items.length();
    int count = 0;
    for (int i = 0; i < m_items.length(); ++i)
    {
        if (m_items[i].m_strItemNumber != L"0")
            ++count;
    }
    return count;
}

AcDbObjectIdArray SpoolDetails::GetEntityIds()
{
    return GetEntityIds(CString());
}

// An empty number or "0" asks for the parts of all items, not just of those numbered "0". Ids are
// not checked for repeats, so a part listed in two items appears twice. An unknown number gives an
// empty array.
AcDbObjectIdArray SpoolDetails::GetEntityIds(const CString& itemNumber)
{
    AcDbObjectIdArray ids;
    auto appendParts = [&ids](const SpoolItem& item)
    {
        for (int i = 0; i < item.m_parts.length(); ++i)
            ids.append(item.m_parts[i].m_partId);
    };
    if (itemNumber.IsEmpty() || itemNumber == L"0")
    {
        for (int i = 0; i < m_items.length(); ++i)
            appendParts(m_items[i]);
        return ids;
    }
    SpoolItem item;
    if (GetSpoolItem(item, itemNumber) >= 0)
        appendParts(item);
    return ids;
}

// DwgInFields reads in this same order, and each list is preceded by its count. A field added here
// needs a higher version and a matching branch there.
Acad::ErrorStatus SpoolDetails::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strSpoolName);
    WriteDwgString(filer, m_strText2);
    WriteDwgInt32(filer, m_items.length());
    for (int i = 0; i < m_items.length(); ++i)
        m_items[i].DwgOutFields(filer);
    WriteDwgInt32(filer, m_views.length());
    for (int i = 0; i < m_views.length(); ++i)
        m_views[i].DwgOutFields(filer);
    WriteDwgInt32(filer, m_iSelectedView);
    WriteDwgInt32(filer, CastToInt(static_cast<INT_PTR>(m_tableIds.size())));
    for (const auto& [layoutId, tableId] : m_tableIds) // ascending layout ids
    {
        WriteDwgSoftPointerId(filer, layoutId);
        WriteDwgSoftPointerId(filer, tableId);
    }
    WriteDwgBool(filer, m_bHasModelSpaceSpoolTags);
    WriteDwgBool(filer, m_bHasModelSpaceSpoolTable);
    return filer->filerStatus();
}

// Accepts older records too: version 1 lacks the two flags, and versions 1 and 2 hold numeric item
// numbers. A failure part way leaves the object partly filled, so it is to be used only after eOk.
Acad::ErrorStatus SpoolDetails::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strSpoolName);
    ReadDwgString(filer, m_strText2);
    // Counts are read item by item: a corrupt count ends at the first record the data does not hold.
    m_items.removeAll();
    Adesk::Int32 count = 0;
    ReadDwgInt32(filer, count);
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        SpoolItem item;
        if (const Acad::ErrorStatus es = item.DwgInFields(filer, version); es != Acad::eOk)
            return es;
        m_items.append(item);
    }
    m_views.removeAll();
    count = 0;
    ReadDwgInt32(filer, count);
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        View view;
        // Unlike an item, a view is not told the spool's version.
        if (const Acad::ErrorStatus es = view.DwgInFields(filer); es != Acad::eOk)
            return es;
        m_views.append(view);
    }
    // Taken as filed, without a comparison with the number of views; the index check in GetView
    // catches a value outside the list.
    ReadDwgInt32(filer, m_iSelectedView);
    m_tableIds.clear();
    count = 0;
    ReadDwgInt32(filer, count);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcDbObjectId layoutId;
        AcDbObjectId tableId;
        ReadDwgSoftPointerId(filer, layoutId);
        if (ReadDwgSoftPointerId(filer, tableId) != Acad::eOk)
            break;
        m_tableIds[layoutId] = tableId; // a repeated layout keeps the last table
    }
    // A version 1 record ends before these flags, so both members then keep the values they had.
    if (version > 1)
    {
        ReadDwgBool(filer, m_bHasModelSpaceSpoolTags);
        ReadDwgBool(filer, m_bHasModelSpaceSpoolTable);
    }
    return filer->filerStatus();
}
