// TKVREntity: registration, statics, member data and its defaults, the line-set family and the part's filing
// (all stored versions 1 to 13).
#include "part/TKVREntity.h"

#include "connectivity/Connector.h"
#include "db/AcDbDatabase.h"
#include "frame/CallbackARX.h"
#include "document/DocData.h"
#include "frame/DwgFilingHelpers.h"
#include "frame/FiniteEntries.h"
#include "frame/ModuleFolder.h"
#include "geometry/BooleanBoundary.h"
#include "geometry/GeomBase.h"
#include "mfc/AfxWin.h"
#include "part/Grip.h"
#include "formula/Parameter.h"

// Written at the head of the part's own record by dwgOutFields and handed to CheckDwgVersion on
// reading. A new filed field needs this raised, a version constant below and a matching test in
// dwgInFields at the position where the field is written.
const Adesk::UInt16 TKVREntity::m_ui16Version = 13;

TKVR_DEFINE_MEMBERS(TKVREntity, L"AcDbEntity", L"TKVRENTITY", kAllProxyEdits, SpacedApplicationName())

bool TKVREntity::m_bInHLRRun = false;
bool TKVREntity::m_bInPreviewDraw = false;
bool TKVREntity::m_bInInterferenceCheckDraw = false;
bool TKVREntity::m_bCalcElevation = false;
bool TKVREntity::m_bCalcTopAndBottomElevations = false;
bool TKVREntity::m_bReverseFlow = false;
double TKVREntity::m_dTapAngle = 0.0;
TKVREntity::NearestTapMethod TKVREntity::m_eMethod = TKVREntity::kByFlowAndAngle;
AcGeVector3d TKVREntity::g_RotateAxis = AcGeVector3d(0.0, 0.0, 1.0);
AcGeVector3d TKVREntity::g_RotateZeroVector = AcGeVector3d(1.0, 0.0, 0.0);
double TKVREntity::g_dRotateAngleOffset = 0.0;
TKVREntity* TKVREntity::g_pRotateJigEntity = nullptr;

namespace
{
// Stored versions that introduced fields of the part's own record.
constexpr Adesk::UInt16 kVersionProductText2 = 2;
constexpr Adesk::UInt16 kVersionLogicalNames = 3;
constexpr Adesk::UInt16 kVersionProductFlag2 = 5;
constexpr Adesk::UInt16 kVersionOriginGrip = 6;
constexpr Adesk::UInt16 kVersionPhysicalNames = 8;
constexpr Adesk::UInt16 kVersionItemNumbering = 9;
// The same number as kVersionLastOfOlderProduct: a version 10 record has its line sets read and
// also brings up the compatibility notice.
constexpr Adesk::UInt16 kVersionLineSets = 10;
// Gates the whole tail of the record, not just the boundaries: product texts 3 and 4, the boundary
// records and the closing Int32. Versions 11 and 12 have no gate of their own, so they are read
// with the same fields as version 10.
constexpr Adesk::UInt16 kVersionBoundaries = 13;
// Parts stored in this version or an older one were last saved by the older product of the family.
constexpr Adesk::UInt16 kVersionLastOfOlderProduct = 10;

// Warns, once per working drawing, that saving a drawing of the older product breaks it for that product.
// The box is shown only on the general-purpose host (its family name found in the product root key after
// the first character); the notice counts as shown in either case.
void ShowCompatibilityNoticeOnce()
{
    DocData* working = DocData::GetDocData(nullptr);
    if (working->GetDrawingCompatibilityMessageDisplayed())
        return;
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    // Without host services the key is empty, Find answers -1 and no box appears, yet the notice
    // is still marked as displayed.
    const CString rootKey = services != nullptr ? CString(services->getRegistryProductRootKey()) : CString();
    if (rootKey.Find(kHostFamilyKeyName) > 0)
    {
        CString text;
        text.Format(
            L"This drawing was last saved in PRQ and has been opened in Dorvantix. Saving the drawing "
            L"will break compatibility with PRQ.\n\nIf you intended to run PRQ, shut down %s and "
            L"Dorvantix.  Relaunch PRQ PM and open your drawing again.\n\nIf you want to continue "
            L"with Dorvantix, run the Audit Parts command and then save your drawing.",
            kHostFamilyKeyName);
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    }
    working->SetDrawingCompatibilityMessageDisplayed(true);
}

// For arrays that own their records. Emptying the array after the deletes matters because
// DeleteAllMemberData can run several times on one part, and a pointer left behind would be
// deleted twice.
template <class T> void DeleteAll(AcArray<T*>& records)
{
    for (T* record : records)
        delete record;
    records.removeAll();
}

// Int32 count, then each record; the first failing record's status is answered.
template <class T> Acad::ErrorStatus WriteRecords(AcDbDwgFiler* filer, const AcArray<T*>& records)
{
    // The count goes first because ReadRecords has no end marker to look for: three connectors are
    // filed as 3 followed by three records.
    WriteDwgInt32(filer, records.length());
    for (const T* record : records)
    {
        const Acad::ErrorStatus es = record->DwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}

// Overload for records held by value, such as the hidden and visible line sets. An array of
// pointers matches the overload above more closely, so the compiler picks the right one from the
// member's type.
template <class T> Acad::ErrorStatus WriteRecords(AcDbDwgFiler* filer, const AcArray<T>& records)
{
    WriteDwgInt32(filer, records.length());
    for (const T& record : records)
    {
        const Acad::ErrorStatus es = record.DwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}

// Reads an Int32 count and then the records one by one, so a corrupt count can neither allocate ahead of the
// data nor loop past it: the first failing record stops the read and is not kept.
template <class T, class Owner>
Acad::ErrorStatus ReadRecords(AcDbDwgFiler* filer, AcArray<T*>& records, Owner* owner)
{
    // Starts at zero so that the loop has a defined bound whatever the read does. A zero or
    // negative count reads no records.
    Adesk::Int32 count = 0;
    ReadDwgInt32(filer, count);
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        T* record = new T();
        // The owner is set before DwgInFields so that a record can already reach its part while it
        // reads itself. With Owner given as void the assignment is not compiled at all, which lets
        // record types without an m_pEntity member use this template.
        if constexpr (!std::is_same_v<Owner, void>)
            record->m_pEntity = owner;
        const Acad::ErrorStatus es = record->DwgInFields(filer);
        if (es != Acad::eOk)
        {
            // The failing record is not in the array yet, so nothing else would free it. The
            // records read before it stay in the array and belong to the part, which frees them at
            // its next DeleteAllMemberData.
            delete record;
            return es;
        }
        records.append(record);
    }
    // The loop also ends when the filer fails between records; answering the filer's status keeps
    // such a short list from passing as a complete one.
    return filer->filerStatus();
}

template <class T> Acad::ErrorStatus ReadRecords(AcDbDwgFiler* filer, AcArray<T>& records)
{
    Adesk::Int32 count = 0;
    ReadDwgInt32(filer, count);
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        T record;
        const Acad::ErrorStatus es = record.DwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        records.append(record);
    }
    return filer->filerStatus();
}
} // namespace

TKVREntity::TKVREntity()
{
    DeleteAllMemberData();
    // The working drawing's connection graph exists before any of its parts is connected.
    DocData::GetDocData(nullptr)->GetEntitySystem();
}

TKVREntity::~TKVREntity()
{
    DeleteAllMemberData();
}

// Shared by the constructor, the destructor and dwgInFields. It both frees the owned records and
// sets the defaults that an older stored record relies on: a version 5 record holds no origin-grip
// flag, so m_bOriginGrip keeps the true set here. A default changed here therefore also changes
// how older drawings read. It does not assert write access; that is left to the caller.
void TKVREntity::DeleteAllMemberData()
{
    m_strLibrary.Empty();
    m_strPart.Empty();
    m_strLogicalLibrary.Empty();
    m_strLogicalPart.Empty();
    m_strProductText1.Empty();
    m_strProductText2.Empty();
    m_strProductText3.Empty();
    m_strProductText4.Empty();
    m_strProductLongText.Empty();
    m_bUsePhysicalNames = false;
    m_bOriginGrip = true;
    m_bProductFlag1 = false;
    m_bProductFlag2 = false;
    m_bItemNumbering = false;
    m_eUnitSystem = 0;
    m_rawXform.setToIdentity();
    m_xformOverride.setToIdentity();
    m_bPlanView = false;
    m_bElevationsCached = false;
    m_bTopAndBottomCached = false;
    m_dCachedTopElevation = 0.0;
    m_dCachedBottomElevation = 0.0;
    for (double& value : m_dCachedTopAndBottom)
        value = 0.0;
    for (Connector* connector : m_connectors)
        delete connector;
    m_connectors.removeAll();
    DeleteAll(m_parameters);
    DeleteAll(m_grips);
    DeleteAll(m_geometries);
    // Growth steps for the emptied arrays; they affect how memory is allocated, not what the lists
    // hold.
    m_connectors.setGrowLength(2);
    m_parameters.setGrowLength(10);
    m_bDrawPolygonInPlan = true;
    m_bFoundHiddenByEntityIds = false;
    m_bFoundHiddenGeometry = false;
    m_hiddenByEntityIds.removeAll();
    m_hiddenArcs.removeAll();
    m_hiddenLines.removeAll();
    m_hiddenCircles.removeAll();
    m_visibleArcs.removeAll();
    m_visibleLines.removeAll();
    m_visibleCircles.removeAll();
    m_cachedObjectId = AcDbObjectId::kNull;
    // The members are whole parts, so each delete runs this same clean-up for the member's own
    // records and its own assembly. They are not filed by dwgOutFields, so a part that has just
    // been read has none.
    DeleteAll(m_partAssembly);
    m_bPartAssemblyEntityFlipped = false;
    m_bWillJigFlipEntity = false;
    DeleteAll(m_booleanBoundaries);
    m_parameterValueMap.RemoveAll();
    // Snap points and outlines are derived from the geometry and placement just dropped; kept,
    // they would describe the old shape once the part is filled again.
    ClearOsnapCache();
    Clear2DOutlineCache();
}

// Writes the current layout whatever version the part was read from, so saving an older part
// upgrades its record. The order of the writes is the file format: dwgInFields must read the same
// fields in the same order, and a swap or an insertion in the middle shifts everything after it.
Acad::ErrorStatus TKVREntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strLibrary);
    WriteDwgString(filer, m_strPart);
    WriteDwgString(filer, m_strProductText1);
    WriteDwgUInt8(filer, m_eUnitSystem);
    WriteDwgMatrix3d(filer, m_rawXform);
    if ((es = WriteRecords(filer, m_connectors)) != Acad::eOk)
        return es;
    if ((es = WriteRecords(filer, m_parameters)) != Acad::eOk)
        return es;
    if ((es = WriteRecords(filer, m_grips)) != Acad::eOk)
        return es;
    // Geometries do not go through WriteRecords because reading them back differs: ReadGeometry
    // creates the object itself, where ReadRecords would construct one fixed type.
    WriteDwgInt32(filer, m_geometries.length());
    for (const GeomBase* geometry : m_geometries)
        if ((es = WriteGeometry(*geometry, filer)) != Acad::eOk)
            return es;
    WriteDwgLongString(filer, m_strProductLongText);
    WriteDwgString(filer, m_strProductText2);
    WriteDwgBool(filer, m_bProductFlag1);
    WriteDwgString(filer, m_strLogicalLibrary);
    WriteDwgString(filer, m_strLogicalPart);
    WriteDwgBool(filer, m_bProductFlag2);
    WriteDwgBool(filer, m_bOriginGrip);
    WriteDwgBool(filer, m_bUsePhysicalNames);
    WriteDwgBool(filer, m_bItemNumbering);
    WriteDwgBool(filer, m_bFoundHiddenByEntityIds);
    // Soft pointers refer to the other entities without owning them.
    WriteDwgInt32(filer, m_hiddenByEntityIds.length());
    for (const AcDbSoftPointerId& id : m_hiddenByEntityIds)
        WriteDwgSoftPointerId(filer, id);
    WriteDwgBool(filer, m_bFoundHiddenGeometry);
    if ((es = WriteRecords(filer, m_hiddenArcs)) != Acad::eOk)
        return es;
    if ((es = WriteRecords(filer, m_hiddenLines)) != Acad::eOk)
        return es;
    if ((es = WriteRecords(filer, m_hiddenCircles)) != Acad::eOk)
        return es;
    if ((es = WriteRecords(filer, m_visibleArcs)) != Acad::eOk)
        return es;
    if ((es = WriteRecords(filer, m_visibleLines)) != Acad::eOk)
        return es;
    if ((es = WriteRecords(filer, m_visibleCircles)) != Acad::eOk)
        return es;
    // The cached id travels only in copies made in memory and is left out of other filings. The
    // reader makes the same filer test at the same place, between the line sets and the version 13
    // fields; the two tests must stay alike, or a copy would be read out of step.
    if (filer->filerType() == AcDb::kCopyFiler)
        WriteDwgSoftPointerId(filer, m_cachedObjectId);
    WriteDwgString(filer, m_strProductText3);
    WriteDwgString(filer, m_strProductText4);
    if ((es = WriteRecords(filer, m_booleanBoundaries)) != Acad::eOk)
        return es;
    // Closing Int32 of the record. The reader takes it off the filer and discards it, which leaves
    // the filer at the end of the part's data.
    WriteDwgInt32(filer, 0);
    return filer->filerStatus();
}

Acad::ErrorStatus TKVREntity::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // Emptying comes first, so that reading into a part already in use neither leaks its records
    // nor appends to them, and fields absent from an older version are left at their defaults.
    DeleteAllMemberData();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // Filled by CheckDwgVersion and used by the version tests below; a failing check ends the read
    // before any of the part's own fields is taken.
    Adesk::UInt16 version = 0;
    if ((es = CheckDwgVersion(filer, version, m_ui16Version)) != Acad::eOk)
        return es;
    // A part read from a drawing file joins its drawing's part-id list.
    if (filer->filerType() == AcDb::kFileFiler && database() != nullptr)
        DocData::GetDocData(database())->UpdateTKVREntityId(objectId());
    ReadDwgString(filer, m_strLibrary);
    ReadDwgString(filer, m_strPart);
    ReadDwgString(filer, m_strProductText1);
    ReadDwgUInt8(filer, m_eUnitSystem);
    // A placement with an infinite or NaN entry is no placement: such a record is refused (the drawing keeps
    // it as it was filed, as a proxy), so that no drawing, capture or query ever works in it.
    AcGeMatrix3d placement = m_rawXform;
    // Read into a local copy, so a refused placement leaves m_rawXform at the identity that
    // DeleteAllMemberData set.
    ReadDwgMatrix3d(filer, placement);
    if (!IsFinite(placement))
        return Acad::eInvalidInput;
    m_rawXform = placement;
    if ((es = ReadRecords(filer, m_connectors, this)) != Acad::eOk)
        return es;
    if ((es = ReadRecords(filer, m_parameters, this)) != Acad::eOk)
        return es;
    if ((es = ReadRecords(filer, m_grips, this)) != Acad::eOk)
        return es;
    Adesk::Int32 geometryCount = 0;
    ReadDwgInt32(filer, geometryCount);
    for (Adesk::Int32 i = 0; i < geometryCount && filer->filerStatus() == Acad::eOk; ++i)
    {
        GeomBase* geometry = nullptr;
        es = ReadGeometry(geometry, filer);
        // A failed read may already have created the object. It is not in the list yet, so it is
        // freed here; deleting a null pointer does nothing.
        if (es != Acad::eOk)
        {
            delete geometry;
            return es;
        }
        // A read that succeeds without giving an object is skipped, so the list can end up shorter
        // than the stored count.
        if (geometry == nullptr)
            continue;
        geometry->m_pOwner = this;
        m_geometries.append(geometry);
    }
    ReadDwgLongString(filer, m_strProductLongText);
    // From here on the fields stand in the order in which versions added them, each group behind
    // its own test. A version 5 record, for example, gives product text 2, flag 1, the logical
    // names and flag 2, then skips the later groups. New fields belong after the existing ones for
    // this to keep working.
    if (version >= kVersionProductText2)
    {
        ReadDwgString(filer, m_strProductText2);
        ReadDwgBool(filer, m_bProductFlag1);
    }
    if (version >= kVersionLogicalNames)
    {
        ReadDwgString(filer, m_strLogicalLibrary);
        ReadDwgString(filer, m_strLogicalPart);
    }
    if (version >= kVersionProductFlag2)
        ReadDwgBool(filer, m_bProductFlag2);
    if (version >= kVersionOriginGrip)
        ReadDwgBool(filer, m_bOriginGrip);
    // Before version 8 the choice was not stored and is derived from the names: true only when
    // both logical names are filled, which makes the logical-name getters answer the physical
    // names. A version 7 record with just a logical library gets false, and that library is then
    // answered as the logical one. Below version 3 both names are empty, so the result is false.
    if (version >= kVersionPhysicalNames)
        ReadDwgBool(filer, m_bUsePhysicalNames);
    else
        m_bUsePhysicalNames = !m_strLogicalLibrary.IsEmpty() && !m_strLogicalPart.IsEmpty();
    if (version >= kVersionItemNumbering)
        ReadDwgBool(filer, m_bItemNumbering);
    if (version >= kVersionLineSets)
    {
        ReadDwgBool(filer, m_bFoundHiddenByEntityIds);
        Adesk::Int32 idCount = 0;
        ReadDwgInt32(filer, idCount);
        // An id that cannot be read is left out of the list, while a filer that has failed ends
        // the loop.
        for (Adesk::Int32 i = 0; i < idCount && filer->filerStatus() == Acad::eOk; ++i)
        {
            AcDbObjectId id;
            if (ReadDwgSoftPointerId(filer, id) == Acad::eOk)
                m_hiddenByEntityIds.append(id);
        }
        ReadDwgBool(filer, m_bFoundHiddenGeometry);
        if ((es = ReadRecords(filer, m_hiddenArcs)) != Acad::eOk)
            return es;
        if ((es = ReadRecords(filer, m_hiddenLines)) != Acad::eOk)
            return es;
        if ((es = ReadRecords(filer, m_hiddenCircles)) != Acad::eOk)
            return es;
        if ((es = ReadRecords(filer, m_visibleArcs)) != Acad::eOk)
            return es;
        if ((es = ReadRecords(filer, m_visibleLines)) != Acad::eOk)
            return es;
        if ((es = ReadRecords(filer, m_visibleCircles)) != Acad::eOk)
            return es;
    }
    // Covers versions 1 to 10. Records written by dwgOutFields carry 13, so copies of a part do
    // not raise the notice. A record that fails earlier returns before reaching this point.
    if (version <= kVersionLastOfOlderProduct)
        ShowCompatibilityNoticeOnce();
    if (filer->filerType() == AcDb::kCopyFiler)
        ReadDwgSoftPointerId(filer, m_cachedObjectId);
    if (version >= kVersionBoundaries)
    {
        ReadDwgString(filer, m_strProductText3);
        ReadDwgString(filer, m_strProductText4);
        // The template arguments are spelled out to pass void as the owner: boundaries get no back
        // pointer to the part, just as AddBooleanBoundary sets none.
        if ((es = ReadRecords<BooleanBoundary, void>(filer, m_booleanBoundaries, nullptr)) != Acad::eOk)
            return es;
        Adesk::Int32 trailing = 0;
        ReadDwgInt32(filer, trailing);
    }
    return filer->filerStatus();
}

ICallbackARX* TKVREntity::GetCallbackARX()
{
    return PartCallbackARX();
}

void TKVREntity::SetCallbackARX(ICallbackARX* callback)
{
    SetPartCallbackARX(callback);
}

CString TKVREntity::ActiveCommandName()
{
    ICallbackARX* callback = GetCallbackARX();
    return callback == nullptr ? CString() : callback->GetActiveCommandName();
}

bool TKVREntity::CalculatingElevation() const
{
    assertReadEnabled();
    // The flag is static, so while it is set it answers true for every part, not only for the one
    // being measured.
    return m_bCalcElevation;
}

AcGeMatrix3d TKVREntity::RawXform() const
{
    assertReadEnabled();
    return m_rawXform;
}

void TKVREntity::SetRawXform(const AcGeMatrix3d& xform, bool moveAssembly)
{
    // This test comes before assertWriteEnabled here and in the other mutators below: while the
    // host is undoing, the part's state comes back through filing, and a change made here would
    // interfere with it.
    if (isUndoing())
        return;
    assertWriteEnabled();
    // A local copy, because MovePartAssemblyToDesiredXform takes it by reference and may change
    // it. The part's final placement can therefore differ from the one passed in.
    AcGeMatrix3d placement = xform;
    // The coupling members go first: placing them may move the part on by their length.
    if (moveAssembly)
        MovePartAssemblyToDesiredXform(placement);
    m_rawXform = placement;
}

// A part keeps its placement and parameters in its own unit system; its drawing may be in the other one.
// A part outside any drawing is placed in the working drawing.
AcGeMatrix3d TKVREntity::DrawingUnitScaling() const
{
    const TKVRDrawingSettings* settings = DocData::GetDocData(database())->GetDrawingSettings();
    if (settings == nullptr)
        return AcGeMatrix3d::kIdentity;
    return TKVRDrawingSettings::GetScalingXform(settings->m_eUnitSystem,
                                                TKVRDrawingSettings::UnitSystem(m_eUnitSystem));
}

double TKVREntity::PartToDrawingUnits() const
{
    // Converting a length of 1 gives the factor itself. For a part in inches (0) in a millimetre
    // drawing (1) it is 25.4, so a part length of 12 becomes 304.8.
    double factor = 1.0;
    TKVRDrawingSettings::ConvertDistance(factor, TKVRDrawingSettings::UnitSystem(m_eUnitSystem),
                                         TKVRDrawingSettings::UnitSystem(DrawingUnitSystem()));
    return factor;
}

AcGePoint3d TKVREntity::WcsLocation() const
{
    assertReadEnabled();
    // Carrying the origin picks out the translation of WcsXform. While the part answers in its own
    // frame without drawing units, this gives the origin and not the part's place in the drawing.
    return WcsXform() * AcGePoint3d::kOrigin;
}

// Override (a scoped draw transform), then the unit scaling into drawing units, then the placement; the
// identity (or the unit scaling alone, in drawing units) while the part answers in its own frame.
AcGeMatrix3d TKVREntity::WcsXform() const
{
    assertReadEnabled();
    if (m_bInOwnFrame)
        return m_bOwnFrameInDrawingUnits ? DrawingUnitScaling() : AcGeMatrix3d::kIdentity;
    // Matrices act on a point from right to left: the placement first, in part units, then the
    // scaling, then the override. An inch part moved by 10 along X in a millimetre drawing lands
    // at X = 254 when the override is the identity. Swapping the first two would leave the move
    // unscaled.
    return m_xformOverride * DrawingUnitScaling() * m_rawXform;
}

// The part takes ownership and deletes the connector in DeleteAllMemberData. When the call returns
// early nothing is taken, so the connector stays the caller's. Order counts, since IsTap looks at
// the first connector; names are not checked for duplicates.
void TKVREntity::AddConnector(Connector* connector)
{
    if (connector == nullptr || isUndoing())
        return;
    assertWriteEnabled();
    connector->m_pEntity = this;
    m_connectors.append(connector);
}

void TKVREntity::GetConnectorNames(CStringArray& names) const
{
    assertReadEnabled();
    names.RemoveAll();
    for (const Connector* connector : m_connectors)
    {
        // Null entries are skipped, so a position in the names matches the position in the
        // connector list only when the list holds no null.
        if (connector != nullptr)
            names.Add(connector->m_strName);
    }
}

const Connector* TKVREntity::GetConnectorRead(const CString& name) const
{
    assertReadEnabled();
    // The comparison is case-sensitive, and with duplicate names the first connector in the list
    // wins. The pointer answered still belongs to the part.
    for (const Connector* connector : m_connectors)
        if (connector != nullptr && connector->m_strName == name)
            return connector;
    return nullptr;
}

// Null means either that no connector has the name or that the part is being undone, so callers
// have to test the result even for a name they know exists. Write access is asserted before the
// search, hence also when nothing is found.
Connector* TKVREntity::GetConnectorWrite(const CString& name)
{
    if (isUndoing())
        return nullptr;
    assertWriteEnabled();
    for (Connector* connector : m_connectors)
        if (connector != nullptr && connector->m_strName == name)
            return connector;
    return nullptr;
}

void TKVREntity::AddGrip(Grip* grip)
{
    if (grip == nullptr || isUndoing())
        return;
    assertWriteEnabled();
    grip->m_pEntity = this;
    m_grips.append(grip);
}

void TKVREntity::AddGeometry(GeomBase* geometry)
{
    if (geometry == nullptr || isUndoing())
        return;
    assertWriteEnabled();
    // Geometries keep their back pointer in m_pOwner, not m_pEntity, which is the same link
    // dwgInFields sets after ReadGeometry.
    geometry->m_pOwner = this;
    m_geometries.append(geometry);
}

void TKVREntity::AddBooleanBoundary(BooleanBoundary* boundary)
{
    if (boundary == nullptr || isUndoing())
        return;
    assertWriteEnabled();
    // Unlike the other Add methods this sets no back pointer; the part still owns the record and
    // frees it with the rest.
    m_booleanBoundaries.append(boundary);
}

bool TKVREntity::IsTap() const
{
    assertReadEnabled();
    // The empty test has to come first, because first() may only be called on an array that has an
    // element.
    return !m_connectors.isEmpty() && m_connectors.first() != nullptr &&
           Connector::IsTapType(m_connectors.first()->Type());
}

bool TKVREntity::IsFromDuctLibrary() const
{
    assertReadEnabled();
    // Exact, case-sensitive names, tested against the physical library alone; a part whose logical
    // library is "Round" but whose physical one is not answers false.
    return m_strLibrary == L"Flat Oval" || m_strLibrary == L"Phenolic" || m_strLibrary == L"Rectangular" ||
           m_strLibrary == L"Round";
}

bool TKVREntity::IsFromPipingLibrary() const
{
    assertReadEnabled();
    // Either name is enough here, and m_bUsePhysicalNames plays no part, so the answer can be true
    // while GetLogicalLibraryName gives another library.
    return m_strLibrary == L"Piping" || m_strLogicalLibrary == L"Piping";
}

CString TKVREntity::GetLogicalLibraryName() const
{
    assertReadEnabled();
    // Library and part names are decided separately: with a logical library but an empty logical
    // part, this answers the logical library while GetLogicalPartName falls back to m_strPart.
    return !m_strLogicalLibrary.IsEmpty() && !m_bUsePhysicalNames ? m_strLogicalLibrary : m_strLibrary;
}

CString TKVREntity::GetLogicalPartName() const
{
    assertReadEnabled();
    return !m_strLogicalPart.IsEmpty() && !m_bUsePhysicalNames ? m_strLogicalPart : m_strPart;
}
