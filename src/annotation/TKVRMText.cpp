// TKVRMText: registration, filing, the part's notifications, erase, transform, grips and snaps.
#include "annotation/TKVRMText.h"

#include "annotation/AnnotationSupport.h"
#include "document/DocData.h"
#include "formula/ScriptEngine.h"
#include "frame/DwgFilingHelpers.h"
#include "frame/FiniteEntries.h"
#include "frame/ICallbackARX.h"
#include "ge/AcGePlane.h"
#include "part/TKVREntity.h"
#include "settings/RoomNumberInfo.h"
#include "settings/TKVRDrawingSettings.h"

// Keeps an annotation text in step with the part it describes. A change to the part arrives in
// modified, which rebuilds the contents from the equation or through the product callback; erasing
// the part arrives in erased, and erasing the text makes subErase take it off the part's reactors.
// m_iKind decides whether m_ptLeader counts: filing, transforms, grips and snaps handle that point
// only for kLeaderText. The fields are filed behind a version number, so dwgOutFields and
// dwgInFields must keep the same order.
const Adesk::UInt16 TKVRMText::m_ui16Version = 5;

TKVR_DEFINE_MEMBERS(TKVRMText, L"AcDbMText", L"TKVRMTEXT", kAllProxyEdits, CompactApplicationName())

namespace
{
// Filing versions that introduced fields.
constexpr Adesk::UInt16 kVersionKind = 3;
constexpr Adesk::UInt16 kVersionSource = 4;
constexpr Adesk::UInt16 kVersionPart = 5;

// Precisions of refreshed texts: sixteenths, carried to thirty-seconds.
constexpr ScriptEngine::InchPrecision kFractionPrecision = ScriptEngine::InchPrecision(4);
constexpr ScriptEngine::InchPrecision kCarryPrecision = ScriptEngine::InchPrecision(5);
} // namespace

// Only stores the id; no reactor is attached here. While an undo is running the call changes
// nothing.
void TKVRMText::SetTKVREntityObjectId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    if (isUndoing())
        return;
    m_TKVREntityObjectId = id;
}

// The centre of the frames: the middle of the text for middle-left and bottom-centre attachments measured
// from the location, the location itself for every other attachment.
AcGeVector3d TKVRMText::TextUpAxis() const
{
    // With normal (0,0,1) and direction (1,0,0) this gives (0,1,0).
    return normal().crossProduct(direction()).normal();
}

AcGePoint3d TKVRMText::GetAnnotationCenter() const
{
    const AcGeVector3d x = direction().normal();
    const AcGeVector3d y = TextUpAxis();
    switch (attachment())
    {
    case kMiddleLeft:
        // A middle-left text located at (2,5), unrotated and 10 wide, has its centre at (7,5).
        return location() + x * (actualWidth() / 2.0);
    case kBottomCenter:
        return location() + y * (actualHeight() / 2.0);
    default:
        return location();
    }
}

// --- filing -----------------------------------------------------------------------------------------------

Acad::ErrorStatus TKVRMText::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbMText::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version goes ahead of the class's own fields because the reader needs it to know which
    // of them follow.
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgString(filer, m_strEquation);
    WriteDwgUInt8(filer, m_iFrame);
    WriteDwgUInt8(filer, m_iKind);
    // The point is filed only for this kind, so the kind has to be written before it; the reader
    // makes the same test.
    if (m_iKind == kLeaderText)
        WriteDwgPoint3d(filer, m_ptLeader);
    WriteDwgUInt8(filer, m_iSource);
    WriteDwgBool(filer, m_bFlipped);
    WriteDwgSoftPointerId(filer, m_TKVREntityObjectId);
    return filer->filerStatus();
}

Acad::ErrorStatus TKVRMText::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbMText::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    es = CheckDwgVersion(filer, version, m_ui16Version);
    if (es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strEquation);
    ReadDwgUInt8(filer, m_iFrame);
    // Fields newer than the file's version keep the values they had. A version 3 file ends after
    // the kind and leader point, version 4 adds source and flip, and version 5 adds the part's id.
    if (version >= kVersionKind)
    {
        ReadDwgUInt8(filer, m_iKind);
        if (m_iKind == kLeaderText)
            ReadDwgPoint3d(filer, m_ptLeader);
    }
    // A room tag read from a drawing file is known to its drawing's run-time data by its texts.
    if (filer->filerStatus() == Acad::eOk && filer->filerType() == AcDb::kFileFiler && m_iKind == kRoomTag &&
        database() != nullptr)
    {
        // Reading through other filers, such as those for undo or copying, does not register the
        // tag. The source, the flip state and the part's id have not been read at this point.
        RoomNumberInfo info;
        info.SetDataFromMText(this);
        DocData::GetDocData(database())->AddRoomNumberInfo(info);
    }
    if (version >= kVersionSource)
    {
        ReadDwgUInt8(filer, m_iSource);
        ReadDwgBool(filer, m_bFlipped);
    }
    if (version >= kVersionPart)
        ReadDwgSoftPointerId(filer, m_TKVREntityObjectId);
    return filer->filerStatus();
}

// --- notifications ----------------------------------------------------------------------------------------

void TKVRMText::modified(const AcDbObject* object)
{
    AcDbMText::modified(object);
    // A text without an equation is fixed and does not follow its part.
    if (m_strEquation.IsEmpty() || !IsNotifierOfClass(object, L"TKVREntity"))
        return;
    const TKVREntity* part = TKVREntity::cast(object);
    if (part == nullptr)
        return;
    Adesk::Boolean wasWritable = Adesk::kFalse;
    // During a notification the text is open for notify only and must be upgraded before it can
    // change. wasWritable remembers the earlier state for the downgrade at the end.
    if (upgradeFromNotify(wasWritable) != Acad::eOk)
        return;
    m_bFlipped = part->IsFlipped();
    ICallbackARX* callback = TKVREntity::GetCallbackARX();
    const TKVRDrawingSettings* settings = DocData::GetDocData()->GetDrawingSettings(false);
    const int unitSystem = settings != nullptr ? static_cast<int>(settings->m_eUnitSystem) : 0;
    if (m_iSource == kTopBottomSource || m_iSource == kDropRiseSource)
    {
        // Product texts stay as they are while the product is absent.
        if (callback != nullptr)
        {
            // The call needs this argument, but only the returned text is used.
            CString dropRise;
            const CString text =
                m_iSource == kTopBottomSource
                    ? callback->GetTopBottomAnnotationText(part, unitSystem, kFractionPrecision)
                    : callback->GetDropRiseAnnotationText(part, unitSystem, dropRise, kFractionPrecision);
            setContents(text.GetString());
        }
    }
    else
    {
        // The other sources evaluate the stored equation against the part's current parameter
        // values.
        const CString text =
            ScriptEngine::GetComplexStringFromString(part->GetParameterValueMap(true), m_strEquation, true,
                                                     kFractionPrecision, kCarryPrecision, false);
        setContents(text.GetString());
    }
    // Pairs with upgradeFromNotify, so a return added between the two would leave the text in the
    // wrong open state.
    downgradeToNotify(wasWritable);
}

void TKVRMText::erased(const AcDbObject* object, Adesk::Boolean erasing)
{
    AcDbMText::erased(object, erasing);
    // Restoring an erased part also arrives here, with erasing false, and does nothing to the
    // text.
    if (erasing && IsNotifierOfClass(object, L"TKVREntity") && object->isKindOf(TKVREntity::desc()))
        EraseFromNotification(*this);
}

Acad::ErrorStatus TKVRMText::subErase(Adesk::Boolean erasing)
{
    // The host goes first: if it refuses the erase, the text stays and must keep its reactor on
    // the part.
    const Acad::ErrorStatus es = AcDbMText::subErase(erasing);
    if (es != Acad::eOk)
        return es;
    if (!erasing || m_TKVREntityObjectId.isNull())
        return Acad::eOk;
    AcDbObject* part = nullptr;
    // A part that cannot be opened, for instance because it is itself erased, does not make the
    // text's erase fail.
    if (acdbOpenAcDbObject(part, m_TKVREntityObjectId, AcDb::kForWrite) != Acad::eOk)
        return Acad::eOk;
    // Only the part class itself keeps annotation reactors; a derived class does not count.
    if (part->isA() == TKVREntity::desc())
        part->removePersistentReactor(objectId());
    part->close();
    return Acad::eOk;
}

// --- transform, grips, snaps ------------------------------------------------------------------------------

// The host text goes first: a transform it refuses moves no leader point and is not recorded.
Acad::ErrorStatus TKVRMText::subTransformBy(const AcGeMatrix3d& xform)
{
    // A placement with an infinite or NaN entry is refused before anything is recorded.
    if (!IsFinite(xform))
        return Acad::eInvalidInput;
    const Acad::ErrorStatus es = AcDbMText::subTransformBy(xform);
    if (es != Acad::eOk)
        return es;
    if (m_iKind == kLeaderText)
    {
        // Needed before a member of this class changes, so that the old leader point is recorded
        // for undo.
        assertWriteEnabled();
        m_ptLeader.transformBy(xform);
    }
    RecordFirstAnnotationTransform(objectId(), xform);
    return es;
}

Acad::ErrorStatus TKVRMText::UndoLastTransform()
{
    // transformBy leads back into subTransformBy, so the leader point returns together with the
    // text.
    return transformBy(InverseOfLastAnnotationTransform());
}

Acad::ErrorStatus TKVRMText::subGetGripPoints(AcDbGripDataPtrArray&, double, int, const AcGeVector3d&,
                                              int) const
{
    // This answer makes AutoCAD fall back to the index-based grip methods below. Both grip-data
    // overloads have to give it, or getting and moving would use different schemes.
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus TKVRMText::subMoveGripPointsAt(const AcDbVoidPtrArray&, const AcGeVector3d&, int)
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus TKVRMText::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                              AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // The leader point must come before the host's grips, because subMoveGripPointsAt takes index
    // 0 to be this point.
    if (m_iKind == kLeaderText)
        gripPoints.append(m_ptLeader);
    return AcDbMText::subGetGripPoints(gripPoints, osnapModes, geomIds);
}

// For kind 1 grip 0 is the leader point, kept in the text's plane; the host text's own grips follow it, so
// every other index goes to the host text one lower: its own index.
Acad::ErrorStatus TKVRMText::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (isUndoing())
        return Acad::eOk;
    assertWriteEnabled();
    if (m_iKind != kLeaderText)
        return AcDbMText::subMoveGripPointsAt(indices, offset);
    AcDbIntArray others;
    for (int i = 0; i < indices.length(); ++i)
    {
        if (indices[i] != 0)
        {
            // Indices 0 and 3 move the leader point and pass 2 to the host text.
            others.append(indices[i] - 1);
            continue;
        }
        m_ptLeader += offset;
        const AcGeVector3d planeNormal = direction().crossProduct(TextUpAxis()).normal();
        // Drops the part of the move that leaves the text's plane: for a text in the plane z = 0,
        // a point dragged to (3,1,5) ends at (3,1,0).
        m_ptLeader = m_ptLeader.project(AcGePlane(location(), planeNormal), planeNormal);
    }
    // With only the leader point selected, the host text has nothing to move.
    if (others.isEmpty())
        return Acad::eOk;
    return AcDbMText::subMoveGripPointsAt(others, offset);
}

Acad::ErrorStatus TKVRMText::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                               const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                               const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                               AcDbIntArray& geomIds) const
{
    // End and node snaps offer the leader point as well as the centre, while the centre snap
    // offers the centre alone; the host's own points are added after them.
    if (osnapMode == AcDb::kOsModeEnd || osnapMode == AcDb::kOsModeNode)
    {
        if (m_iKind == kLeaderText)
            snapPoints.append(m_ptLeader);
        snapPoints.append(GetAnnotationCenter());
    }
    else if (osnapMode == AcDb::kOsModeCen)
    {
        snapPoints.append(GetAnnotationCenter());
    }
    return AcDbMText::subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                        snapPoints, geomIds);
}
