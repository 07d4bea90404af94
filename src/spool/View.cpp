// Spool view definition: initial values, preset view names, naming, tag lists and the filed record (three
// versions).
#include "spool/View.h"

#include "db/AcDbBlockReference.h"
#include "spool/SpoolDetails.h"

namespace Dorvantix::Spool
{
// DwgOutFields puts this number at the head of the record, and DwgInFields passes it to the
// version check. A change to the field list needs a higher number here and a matching version test
// on the reading side, or existing records are read out of step.
const Adesk::UInt16 View::m_ui16Version = 3;

namespace
{
// One preset: its name and the vector from the target towards the viewer, so Top looks down from
// +Z. The name array and the direction array are both filled from this table, so an index means
// the same view in either.
struct PresetView
{
    const wchar_t* name;
    double x, y, z;
};

// Index order of the preset list; the iso directions are not normalised.
constexpr PresetView kPresetViews[] = {
    {L"Top", 0, 0, 1},     {L"Bottom", 0, 0, -1}, {L"Left", -1, 0, 0},    {L"Right", 1, 0, 0},
    {L"Front", 0, -1, 0},  {L"Back", 0, 1, 0},    {L"SW Iso", -1, -1, 1}, {L"SE Iso", 1, -1, 1},
    {L"NW Iso", -1, 1, 1}, {L"NE Iso", 1, 1, 1},
};

// The order in which a direction is matched against the presets.
constexpr int kDirectionMatchOrder[] = {3, 2, 5, 4, 0, 1, 6, 7, 8, 9};

constexpr const wchar_t* kCustomViewName = L"Custom";
constexpr const wchar_t* kViewportNamePrefix = L"VP-";
// The host writes a handle's hexadecimal text into a buffer of this many characters.
constexpr size_t kHandleBufferLength = 17;
} // namespace

// Module-wide statics, filled when the module loads, in this order: the preset names, the preset directions,
// the two texts, then the spool's undefined view, which is built from them (all in this file, so the order
// holds).
CStringArray View::m_saAcadPresetViewNames;
// The flag exists so that its initialiser runs the fill at load time. The array it fills is
// defined just above and is therefore constructed first.
bool View::m_bAcadPresetViewNamesInitialized = View::initializeAcadPresetViewNames();
AcGeVector3dArray View::m_paPresetViewDirs;
bool View::m_bPresetViewDirsInitialized = View::initializePresetViewDirs();
const CString View::m_sViewDefinedViewDirection = L"*Viewport";
const CString View::m_ModelSpaceViewName = L"*ModelSpaceView";
} // namespace Dorvantix::Spool

// The constructor runs Initialize, which reads preset name 0. This definition must stay below the
// name fill; above it, the index would fall on an empty array.
Dorvantix::Spool::View SpoolDetails::m_undefinedView;

namespace Dorvantix::Spool
{
bool View::initializeAcadPresetViewNames()
{
    m_saAcadPresetViewNames.RemoveAll();
    for (const PresetView& preset : kPresetViews)
        m_saAcadPresetViewNames.Add(preset.name);
    return true;
}

bool View::initializePresetViewDirs()
{
    m_paPresetViewDirs.removeAll();
    for (const PresetView& preset : kPresetViews)
        m_paPresetViewDirs.append(AcGeVector3d(preset.x, preset.y, preset.z));
    return true;
}

View::View()
{
    Initialize();
}

View::View(CString name)
{
    // Initialize sets the name to "0", so the given name has to be stored after it.
    Initialize();
    SetViewName(name);
}

View::View(const View& other)
{
    CopyMembers(other);
    // CopyMembers leaves this flag alone for the sake of assignment, so a copy takes it over
    // separately.
    m_bHasHadAnyTags = other.m_bHasHadAnyTags;
}

View& View::operator=(const View& other)
{
    if (this != &other)
        CopyMembers(other);
    return *this;
}

// Serves both the copy constructor and assignment. A new member has to be added here by hand,
// otherwise both leave the target's own value in place.
void View::CopyMembers(const View& other)
{
    const bool hasHadAnyTags = m_bHasHadAnyTags;
    m_spoolTagIds = other.m_spoolTagIds;
    m_partToTag = other.m_partToTag;
    m_strViewName = other.m_strViewName;
    m_strSelectedPresetViewName = other.m_strSelectedPresetViewName;
    m_dHeight = other.m_dHeight;
    m_dWidth = other.m_dWidth;
    m_vecViewDirection = other.m_vecViewDirection;
    m_ptViewTarget = other.m_ptViewTarget;
    m_ptViewCenter = other.m_ptViewCenter;
    m_dViewHeight = other.m_dViewHeight;
    m_scale = other.m_scale;
    m_bViewTransformDefined = other.m_bViewTransformDefined;
    m_paperSpaceViewportId = other.m_paperSpaceViewportId;
    m_modelToView = other.m_modelToView;
    m_viewTransform = other.m_viewTransform;
    m_bModelSpaceToViewSpaceTransformDefined = other.m_bModelSpaceToViewSpaceTransformDefined;
    m_hlrViewId = other.m_hlrViewId;
    m_bInsertInModelSpace = other.m_bInsertInModelSpace;
    m_bScaledToFit = other.m_bScaledToFit;
    m_strSpoolName = other.m_strSpoolName;
    m_bShowHiddenLines = other.m_bShowHiddenLines;
    m_bAutoUpdate = other.m_bAutoUpdate;
    m_layoutId = other.m_layoutId;
    m_pendingUpdatePartIds = other.m_pendingUpdatePartIds;
    m_bHasHadAnyTags = hasHadAnyTags;
}

void View::Initialize()
{
    SetHeight(0.0);
    SetWidth(0.0);
    SetViewHeight(0.0);
    SetViewDirection(AcGeVector3d::kZAxis);
    ResetViewTransform();
    // During construction the view name already holds "0" from its member initialiser, so this
    // call does not rename the view. On a view whose name was reset it does, until
    // SetViewName(L"0") below replaces it.
    SetSelectedAcadViewName(getAcadPresetViewNames()[0]);
    SetSpoolName(CString());
    SetShowHiddenLines(false);
    SetInsertInModelSpace(false);
    SetScaledToFit(false);
    // A null id only clears the link: no viewport is opened, so the sizes and the transform reset
    // above are not overwritten.
    SetPaperSpaceViewportId(AcDbObjectId::kNull);
    SetTKVRHLRViewId(AcDbObjectId::kNull);
    SetLayoutId(AcDbObjectId::kNull);
    ClearTKVREntityId2ConnectionTagMapping();
    ClearPendingUpdatePartIds(false);
    SetViewName(L"0");
    SetHasHadAnyTags(false);
    SetAutoUpdate(true);
}

bool View::HasHadAnyTags()
{
    // The flag latches: once a balloon has been seen here, emptying the list does not turn it
    // back. The test also catches balloons put in through SetSpoolTagIds or
    // GetSpoolTagIdsForUpdate, which do not touch the flag.
    if (!m_spoolTagIds.isEmpty())
        m_bHasHadAnyTags = true;
    return m_bHasHadAnyTags;
}

AcGePoint3d View::CenterPoint() const
{
    // The translation column of the view transform, which SetPaperSpaceViewport fills with the
    // viewport's sheet centre. After ResetViewTransform this is (0, 0, 0).
    return AcGePoint3d(m_viewTransform.entry[0][3], m_viewTransform.entry[1][3], m_viewTransform.entry[2][3]);
}

void View::SetViewTransform(const AcGeMatrix3d& transform)
{
    m_viewTransform = transform;
    m_bViewTransformDefined = true;
}

void View::ResetViewTransform()
{
    m_viewTransform = AcGeMatrix3d::kIdentity;
    // The flag tells a transform that is not set from one that happens to be the identity;
    // IsDefined depends on it.
    m_bViewTransformDefined = false;
}

void View::SetViewName(const AcDbViewport* viewport)
{
    if (viewport == nullptr)
        return;
    SetViewName(viewport->objectId().handle());
}

void View::SetViewName(const AcDbObjectId& viewportId)
{
    SetViewName(viewportId.handle());
}

void View::SetViewName(const AcDbHandle& handle)
{
    ACHAR buffer[kHandleBufferLength] = {};
    handle.getIntoAsciiBuffer(buffer, kHandleBufferLength);
    // A handle of 2A gives the name "VP-2A".
    SetViewName(CString(kViewportNamePrefix) + buffer);
}

void View::SetSelectedAcadViewName(const AcGeVector3d& direction)
{
    const AcGeVector3dArray& directions = getPresetViewDirs();
    for (const int index : kDirectionMatchOrder)
    {
        // Whole vectors are compared, so length counts as well as direction: (0, 0, 1) gives
        // "Top", (0, 0, 2) gives "Custom".
        if (direction.isEqualTo(directions[index]))
        {
            m_strSelectedPresetViewName = getAcadPresetViewNames()[index];
            return;
        }
    }
    m_strSelectedPresetViewName = kCustomViewName;
}

void View::SetSelectedAcadViewName(const CString& name)
{
    // Only the name is stored. The view direction stays as it is, so a caller that wants both to
    // agree has to set both.
    m_strSelectedPresetViewName = name;
    if (ViewName().IsEmpty())
        SetViewName(name);
}

void View::SetModelSpaceToViewSpaceTransform(const AcGeMatrix3d& transform)
{
    m_modelToView = transform;
    m_bModelSpaceToViewSpaceTransformDefined = true;
}

void View::SetScaleFactor(double factor)
{
    Scale scale;
    scale.setScaleFactor(factor, Scale::m_iCustomIndex);
    SetScale(scale);
}

void View::AddSpoolTagId(const ObjectId2ObjectIdMap& pair)
{
    if (!m_spoolTagIds.contains(pair))
        m_spoolTagIds.append(pair);
    SetHasHadAnyTags(true);
}

void View::AddSpoolTagId(const AcDbSoftPointerId& partId, const AcDbSoftPointerId& balloonId)
{
    AddSpoolTagId(ObjectId2ObjectIdMap(partId, balloonId));
}

void View::AddTKVREntityId2ConnectionTagMap(const TKVREntityId2ConnectionTagMap& pair)
{
    // Only the tags are compared, not the part ids: if the same connection is already listed under
    // another part, the earlier pair stays and the new one is dropped.
    for (int i = 0; i < m_partToTag.length(); ++i)
    {
        if (m_partToTag[i].GetConnectionTag().Compare(pair.GetConnectionTag(), true, true))
            return;
    }
    m_partToTag.append(pair);
}

void View::AddTKVREntityId2ConnectionTagMap(const AcDbObjectId& partId, const ConnectionTag& tag)
{
    AddTKVREntityId2ConnectionTagMap(TKVREntityId2ConnectionTagMap(partId, tag));
}

int View::GetSelectedAcadPresetViewNameIndex() const
{
    const CStringArray& names = getAcadPresetViewNames();
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
    {
        if (names[i].CompareNoCase(m_strSelectedPresetViewName) == 0)
            return static_cast<int>(i);
    }
    // Names outside the preset table, such as "Custom" or "*Viewport", end here, so a caller has
    // to test for -1 before indexing the preset arrays.
    return -1;
}

Acad::ErrorStatus View::DwgOutFields(AcDbDwgFiler* filer) const
{
    // The fields carry no names in the record, so DwgInFields must read them in exactly this order
    // and with the same types. The version goes first because the reader picks its branches by it.
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strViewName);
    WriteDwgVector3d(filer, m_vecViewDirection);
    WriteDwgDouble(filer, m_scale.getScaleFactor());
    WriteDwgString(filer, m_scale.getScaleRatio());
    WriteDwgBool(filer, m_bViewTransformDefined);
    WriteDwgSoftPointerId(filer, m_paperSpaceViewportId);
    WriteDwgSoftPointerId(filer, m_hlrViewId);
    WriteDwgString(filer, m_strSelectedPresetViewName);
    WriteDwgBool(filer, m_bShowHiddenLines);
    WriteDwgInt32(filer, m_spoolTagIds.length());
    for (int i = 0; i < m_spoolTagIds.length(); ++i)
    {
        WriteDwgSoftPointerId(filer, m_spoolTagIds[i].ObjectId1());
        WriteDwgSoftPointerId(filer, m_spoolTagIds[i].ObjectId2());
    }
    WriteDwgDouble(filer, m_dHeight);
    WriteDwgDouble(filer, m_dWidth);
    WriteDwgDouble(filer, m_dViewHeight);
    WriteDwgPoint3d(filer, m_ptViewTarget);
    WriteDwgPoint2d(filer, m_ptViewCenter);
    WriteDwgMatrix3d(filer, m_modelToView);
    WriteDwgBool(filer, m_bInsertInModelSpace);
    WriteDwgBool(filer, m_bScaledToFit);
    WriteDwgMatrix3d(filer, m_viewTransform);
    WriteDwgString(filer, m_strSpoolName);
    WriteDwgSoftPointerId(filer, m_layoutId);
    WriteDwgBool(filer, m_bAutoUpdate);
    WriteDwgInt32(filer, m_partToTag.length());
    for (int i = 0; i < m_partToTag.length(); ++i)
        m_partToTag[i].DwgOutFields(filer);
    WriteDwgSoftPointerIdArray(filer, m_pendingUpdatePartIds);
    // The stored flag is written as it is, since HasHadAnyTags() is not const. A view with
    // balloons still answers true after reading, because that method looks at the list.
    WriteDwgBool(filer, m_bHasHadAnyTags);
    return filer->filerStatus();
}

Acad::ErrorStatus View::DwgInFields(AcDbDwgFiler* filer)
{
    // A failed version check returns before any member is changed.
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version); es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strViewName);
    ReadDwgVector3d(filer, m_vecViewDirection);
    // The factor selects a ratio first; the ratio text then refines it ("Scale to fit" is written as its
    // factor, -1 while unfitted, which is no valid text and leaves the selection made from the factor).
    double factor = 1.0;
    ReadDwgDouble(filer, factor);
    SetScaleFactor(factor);
    CString ratio;
    ReadDwgString(filer, ratio);
    m_scale.setScaleFactor(ratio, Scale::m_iCustomIndex);
    ReadDwgBool(filer, m_bViewTransformDefined);
    ReadDwgSoftPointerId(filer, m_paperSpaceViewportId);
    ReadDwgSoftPointerId(filer, m_hlrViewId);
    ReadDwgString(filer, m_strSelectedPresetViewName);
    ReadDwgBool(filer, m_bShowHiddenLines);

    // Emptied first, so that reading into a view already in use replaces its balloons instead of
    // adding to them. A count of zero or less leaves the list empty.
    m_spoolTagIds.removeAll();
    Adesk::Int32 count = 0;
    ReadDwgInt32(filer, count);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcDbObjectId first;
        AcDbObjectId second;
        // Version 1 kept the balloon ids alone.
        if (version > 1 && ReadDwgSoftPointerId(filer, first) != Acad::eOk)
            break;
        if (ReadDwgSoftPointerId(filer, second) != Acad::eOk)
            break;
        // A version 1 record with balloons B1 and B2 becomes the pairs (null, B1) and (null, B2).
        m_spoolTagIds.append(ObjectId2ObjectIdMap(first, second));
    }

    ReadDwgDouble(filer, m_dHeight);
    ReadDwgDouble(filer, m_dWidth);
    ReadDwgDouble(filer, m_dViewHeight);
    ReadDwgPoint3d(filer, m_ptViewTarget);
    ReadDwgPoint2d(filer, m_ptViewCenter);
    ReadDwgMatrix3d(filer, m_modelToView);
    ReadDwgBool(filer, m_bInsertInModelSpace);
    ReadDwgBool(filer, m_bScaledToFit);
    ReadDwgMatrix3d(filer, m_viewTransform);
    ReadDwgString(filer, m_strSpoolName);
    ReadDwgSoftPointerId(filer, m_layoutId);
    ReadDwgBool(filer, m_bAutoUpdate);

    // A version 1 record ends before these two lists, so reading them would run past its fields.
    // The members then keep what they held, which is empty for a new view.
    if (version > 1)
    {
        m_partToTag.removeAll();
        count = 0;
        ReadDwgInt32(filer, count);
        for (Adesk::Int32 i = 0; i < count; ++i)
        {
            TKVREntityId2ConnectionTagMap pair;
            // On failure the pairs read so far stay in the list and the later fields are left
            // unread.
            if (const Acad::ErrorStatus es = pair.DwgInFields(filer); es != Acad::eOk)
                return es;
            m_partToTag.append(pair);
        }
        ReadDwgSoftPointerIdArray(filer, m_pendingUpdatePartIds);
    }
    // Older records leave the flag as it was. For a new view that is false, yet a version 2 record
    // with two balloons turns it true at the first HasHadAnyTags call.
    if (version > 2)
        ReadDwgBool(filer, m_bHasHadAnyTags);
    return filer->filerStatus();
}
} // namespace Dorvantix::Spool
