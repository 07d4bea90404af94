// TKVRMLeader: registration, accessors, filing, the part and view notifications, erase, transform and the
// refresh of its text from the part.
#include "annotation/TKVRMLeader.h"

#include "annotation/AnnotationSupport.h"
#include "document/DocData.h"
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "frame/DwgFilingHelpers.h"
#include "frame/FiniteEntries.h"
#include "frame/ICallbackARX.h"
#include "part/TKVREntity.h"
#include "settings/RoomNumberInfo.h"
#include "settings/TKVRDrawingSettings.h"
#include "spool/TKVRHLRView.h"

#include <memory>

// Ties a multileader to a part and a view by object id and rebuilds its text from the part. On a
// change of the part, modified takes over the material and flip state, then UpdateMText chooses
// the text by annotation type and UpdateLandingGap fits the gap to the new text's size. Erasing
// the part or the view erases the annotation, and subErase takes its reactor off both. Filing
// writes the fields in a fixed order, and dwgInFields must read them in that order, skipping those
// that an older version did not have.
const Adesk::UInt16 TKVRMLeader::m_ui16Version = 7;

TKVR_DEFINE_MEMBERS(TKVRMLeader, L"AcDbMLeader", L"TKVRMLEADER", kAllProxyEdits, CompactApplicationName())

namespace
{
// Filing versions that introduced fields.
constexpr Adesk::UInt16 kVersionViewAndFrame = 2;
// The steps add up: data of version 4 holds the view, frame, precision and layer key, but no
// material and no rotation.
constexpr Adesk::UInt16 kVersionPrecision = 3;
constexpr Adesk::UInt16 kVersionLayerKey = 4;
constexpr Adesk::UInt16 kVersionMaterial = 5;
// No field is tied to version 7, so versions 6 and 7 are read field for field alike.
constexpr Adesk::UInt16 kVersionRotation = 6;

// Parameter types whose value texts carry decimals that a parameter annotation trims.
bool IsDecimalParameterType(int type)
{
    return type == 2 || type == 3 || type == 4 || type == 26 || type == 27;
}

// "12.500" -> "12.5", "12.000" -> "12"; a text without a point stays whole.
void TrimDecimalZeros(CString& text)
{
    // Without this test a whole number such as 100 would lose its zeros and become 1.
    if (text.Find(L'.') < 0)
        return;
    for (;;)
    {
        const int length = text.GetLength();
        // Tested before the single zero, or "8.0" would end as "8." with a bare point. "8.00"
        // first loses one zero below, then ".0" here. A text that ends in anything else, such as
        // "2.50 mm", is left as it is.
        if (length >= 2 && text.Right(2) == L".0")
        {
            text = text.Left(length - 2);
            return;
        }
        if (length >= 1 && text.Right(1) == L"0")
        {
            text = text.Left(length - 1);
            continue;
        }
        return;
    }
}
} // namespace

// --- accessors --------------------------------------------------------------------------------------------

const TKVRMLeader::AnnotationType& TKVRMLeader::GetAnnotationType() const
{
    assertReadEnabled();
    // A reference to the member, so a value held by the caller follows later changes; copy it to
    // keep the old one.
    return m_eAnnotationType;
}

void TKVRMLeader::SetAnnotationType(AnnotationType type)
{
    // Must come before the assignment: it checks the open mode and saves the old state for undo.
    assertWriteEnabled();
    // Only the field changes here; the shown text stays as it was until UpdateMText runs.
    m_eAnnotationType = type;
}

const CString& TKVRMLeader::GetEquation() const
{
    assertReadEnabled();
    return m_strEquation;
}

void TKVRMLeader::SetEquation(const CString& equation)
{
    assertWriteEnabled();
    m_strEquation = equation;
}

const CString& TKVRMLeader::GetLayerKey() const
{
    assertReadEnabled();
    return m_strLayerKey;
}

void TKVRMLeader::SetLayerKey(const CString& key)
{
    assertWriteEnabled();
    m_strLayerKey = key;
}

int TKVRMLeader::GetPrecisionIndex() const
{
    assertReadEnabled();
    return m_iPrecisionIndex;
}

// The index is kept as given and is turned into an inch precision when UpdateMText runs.
void TKVRMLeader::SetPrecisionIndex(int index)
{
    assertWriteEnabled();
    m_iPrecisionIndex = index;
}

const CString& TKVRMLeader::GetTKVREntityMaterialID() const
{
    assertReadEnabled();
    return m_strTKVREntityMaterialID;
}

void TKVRMLeader::SetTKVREntityMaterialID(const CString& material)
{
    assertWriteEnabled();
    m_strTKVREntityMaterialID = material;
}

double TKVRMLeader::GetAsInsertedMTextRotation() const
{
    assertReadEnabled();
    return m_dAsInsertedMTextRotation;
}

void TKVRMLeader::SetAsInsertedMTextRotation(double rotation)
{
    assertWriteEnabled();
    m_dAsInsertedMTextRotation = rotation;
}

const AcDbObjectId& TKVRMLeader::GetTKVREntityObjId() const
{
    assertReadEnabled();
    return m_TKVREntityObjId;
}

// Stores the link only. For modified and erased to be called, the annotation must also be a
// reactor of the part.
void TKVRMLeader::SetTKVREntityObjId(const AcDbObjectId& id)
{
    // An undo puts the ids back by filing them in, so a set made meanwhile is dropped and cannot
    // overwrite the restored value.
    if (isUndoing())
        return;
    assertWriteEnabled();
    m_TKVREntityObjId = id;
}

const AcDbObjectId& TKVRMLeader::GetTKVRHLRViewObjId() const
{
    assertReadEnabled();
    return m_TKVRHLRViewObjId;
}

void TKVRMLeader::SetTKVRHLRViewObjId(const AcDbObjectId& id)
{
    if (isUndoing())
        return;
    assertWriteEnabled();
    m_TKVRHLRViewObjId = id;
}

// --- filing -----------------------------------------------------------------------------------------------

Acad::ErrorStatus TKVRMLeader::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbMLeader::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version goes ahead of the class's own fields because the read needs it to know which of
    // them follow. A new field belongs at the end, with a higher version.
    WriteDwgUInt16(filer, m_ui16Version);
    WriteDwgSoftPointerId(filer, m_TKVREntityObjId);
    WriteDwgString(filer, m_strEquation);
    WriteDwgUInt8(filer, m_eAnnotationType);
    WriteDwgBool(filer, m_bFlipped);
    WriteDwgSoftPointerId(filer, m_TKVRHLRViewObjId);
    // The frame's coordinate system as the text gives it, not as the last draw or extents request kept it:
    // the bytes filed never depend on what was drawn before (a draw that changed them would leave a save's
    // kept graphics drawn from other bytes than those saved).
    AcGePoint3d center;
    AcGeVector3d xAxis;
    AcGeVector3d yAxis;
    AcGeVector3d normalAxis;
    ComputeMTextCoordSys(center, xAxis, yAxis, normalAxis);
    WriteDwgPoint3d(filer, center);
    WriteDwgVector3d(filer, xAxis);
    WriteDwgVector3d(filer, yAxis);
    WriteDwgVector3d(filer, normalAxis);
    WriteDwgInt32(filer, m_iPrecisionIndex);
    WriteDwgString(filer, m_strLayerKey);
    WriteDwgString(filer, m_strTKVREntityMaterialID);
    WriteDwgDouble(filer, m_dAsInsertedMTextRotation);
    return filer->filerStatus();
}

Acad::ErrorStatus TKVRMLeader::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbMLeader::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    es = CheckDwgVersion(filer, version, m_ui16Version);
    if (es != Acad::eOk)
        return es;
    // These four fields are in every version, so they are read without a version test.
    ReadDwgSoftPointerId(filer, m_TKVREntityObjId);
    ReadDwgString(filer, m_strEquation);
    ReadDwgUInt8(filer, m_eAnnotationType);
    ReadDwgBool(filer, m_bFlipped);

    // A room tag read from a drawing file is known to its drawing's run-time data by its texts.
    if (filer->filerStatus() == Acad::eOk && filer->filerType() == AcDb::kFileFiler &&
        m_eAnnotationType == kRoomTag && database() != nullptr)
    {
        // Fetched only to learn whether there is a text; mtext hands out a copy that the caller
        // must delete. The block is limited to the file filer, so undo and cloning do not add the
        // room again. The view, layer key, material and rotation have not been read yet at this
        // point.
        std::unique_ptr<AcDbMText> text(mtext());
        if (text != nullptr)
        {
            RoomNumberInfo info;
            info.SetDataFromMLeader(this);
            // The data of the database being read, which need not be the working drawing.
            DocData::GetDocData(database())->AddRoomNumberInfo(info);
        }
    }

    // Each test asks for the version that brought the field or a later one; a field that is not in
    // the data keeps the value it had.
    if (version >= kVersionViewAndFrame)
    {
        ReadDwgSoftPointerId(filer, m_TKVRHLRViewObjId);
        ReadDwgPoint3d(filer, m_ptMTextCenter);
        ReadDwgVector3d(filer, m_vecMTextXAxis);
        ReadDwgVector3d(filer, m_vecMTextYAxis);
        ReadDwgVector3d(filer, m_vecMTextNormal);
    }
    if (version >= kVersionPrecision)
    {
        Adesk::Int32 precision = m_iPrecisionIndex;
        ReadDwgInt32(filer, precision);
        m_iPrecisionIndex = precision;
    }
    if (version >= kVersionLayerKey)
        ReadDwgString(filer, m_strLayerKey);
    if (version >= kVersionMaterial)
        ReadDwgString(filer, m_strTKVREntityMaterialID);
    if (version >= kVersionRotation)
    {
        ReadDwgDouble(filer, m_dAsInsertedMTextRotation);
    }
    else
    {
        // Older data holds no rotation, so the text's present rotation stands in for it. Without a
        // text the member stays unchanged.
        std::unique_ptr<AcDbMText> text(mtext());
        if (text != nullptr)
            m_dAsInsertedMTextRotation = text->rotation();
    }
    return filer->filerStatus();
}

// --- notifications ----------------------------------------------------------------------------------------

void TKVRMLeader::modified(const AcDbObject* object)
{
    AcDbMLeader::modified(object);
    // An annotation without an equation does not follow its part here, whatever its type. The name
    // must match exactly, so a class derived from TKVREntity is passed over as well.
    if (m_strEquation.IsEmpty() || !IsNotifierOfClass(object, L"TKVREntity"))
        return;
    const TKVREntity* part = TKVREntity::cast(object);
    if (part == nullptr)
        return;
    Adesk::Boolean wasWritable = Adesk::kFalse;
    // During a notification the annotation is open for notify only and must be upgraded before its
    // fields may change. If that fails, nothing is touched.
    if (upgradeFromNotify(wasWritable) != Acad::eOk)
        return;
    // Emptied first so that a part without a Material parameter does not leave the former material
    // behind.
    m_strTKVREntityMaterialID.Empty();
    if (const Parameter* material = part->GetParameterNamed(L"Material"); material != nullptr)
        m_strTKVREntityMaterialID = material->ValueAsString();
    m_bFlipped = part->IsFlipped();
    UpdateMText(part);
    // After the text, because the gap is worked out from the new text's size, and before the
    // downgrade, because it needs write access.
    UpdateLandingGap();
    downgradeToNotify(wasWritable);
}

void TKVRMLeader::erased(const AcDbObject* object, Adesk::Boolean erasing)
{
    AcDbMLeader::erased(object, erasing);
    // An erase that comes from an undo is ignored, and so is the restoring of a part or view.
    if (object == nullptr || object->isUndoing() || !erasing)
        return;
    // isKindOf also accepts derived classes, unlike the exact name that modified asks for.
    if (object->isKindOf(TKVREntity::desc()) || object->isKindOf(TKVRHLRView::desc()))
        EraseFromNotification(*this);
}

Acad::ErrorStatus TKVRMLeader::subErase(Adesk::Boolean erasing)
{
    // The host goes first: if it refuses the erase, the links and reactors stay in place.
    const Acad::ErrorStatus es = AcDbMLeader::subErase(erasing);
    if (es != Acad::eOk)
        return es;
    if (!erasing)
        return Acad::eOk;
    for (AcDbObjectId* linked : {&m_TKVREntityObjId, &m_TKVRHLRViewObjId})
    {
        if (linked->isNull())
            continue;
        AcDbObject* object = nullptr;
        // Taking the reactor off changes the linked object, hence the open for write. An object
        // that cannot be opened is passed over; its link is still cleared and the erase still
        // succeeds.
        if (acdbOpenAcDbObject(object, *linked, AcDb::kForWrite) == Acad::eOk)
        {
            object->removePersistentReactor(objectId());
            object->close();
        }
        *linked = AcDbObjectId::kNull;
    }
    return Acad::eOk;
}

// --- transform --------------------------------------------------------------------------------------------

// Recorded only once the host multileader has taken the transform.
Acad::ErrorStatus TKVRMLeader::subTransformBy(const AcGeMatrix3d& xform)
{
    // A placement with an infinite or NaN entry is refused before anything is recorded.
    if (!IsFinite(xform))
        return Acad::eInvalidInput;
    // The order matters: recording first would leave a transform on record that the entity never
    // took, and a later undo would move it wrongly.
    const Acad::ErrorStatus es = AcDbMLeader::subTransformBy(xform);
    if (es == Acad::eOk)
        RecordFirstAnnotationTransform(objectId(), xform);
    return es;
}

Acad::ErrorStatus TKVRMLeader::UndoLastTransform()
{
    // Runs through subTransformBy again, which leaves an existing record as it is, so a second
    // call applies the same inverse once more.
    return transformBy(InverseOfLastAnnotationTransform());
}

// --- text -------------------------------------------------------------------------------------------------

void TKVRMLeader::UpdateMText(const TKVREntity* part)
{
    // The part is read below, so it must be open at least for read; otherwise the old text stays.
    if (part == nullptr || !part->isReadEnabled())
        return;
    // A copy of the annotation's text: nothing done to it shows until setMText hands it back at
    // the end, so each early return leaves the annotation unchanged.
    std::unique_ptr<AcDbMText> text(mtext());
    if (text == nullptr)
        return;
    ICallbackARX* callback = TKVREntity::GetCallbackARX();
    // Without the callback no type is refreshed, not even those that the script engine works out
    // alone.
    if (callback == nullptr)
        return;

    const ScriptEngine::InchPrecision precision = ScriptEngine::GetInchPrecisionFromInt(m_iPrecisionIndex);
    TKVRDrawingSettings* settings = DocData::GetDocData()->GetDrawingSettings(false);
    // Without drawing settings the unit system falls back to 0.
    const int unitSystem = settings != nullptr ? static_cast<int>(settings->m_eUnitSystem) : 0;
    // flag and dropRise only fill parameters of the callback's functions; nothing here reads them
    // afterwards.
    bool flag = false;
    CString dropRise;
    CString contents;
    switch (m_eAnnotationType)
    {
    case kCrossSection:
        contents = callback->GetCrossSectionAnnotationText(part, unitSystem, flag, precision);
        break;
    case kDropRise:
        contents = callback->GetDropRiseAnnotationText(part, unitSystem, dropRise, precision);
        break;
    case kElevation:
    case kElevationTop:
        contents = callback->GetElevationAnnotationText(part, unitSystem, flag, precision);
        break;
    case kEndCap:
        contents = callback->GetEndCapAnnotationText();
        break;
    case kOffset:
        contents = callback->GetOffsetAnnotationText(part, unitSystem, precision);
        break;
    case kTopBottom:
        contents = callback->GetTopBottomAnnotationText(part, unitSystem, precision);
        break;
    case kPointElevation:
        contents = callback->GetPointElevationAnnotationText(part, unitSystem, flag, precision);
        break;
    case kParameter:
    {
        const SymbolMap& symbols = part->GetParameterValueMap(true);
        contents = ScriptEngine::GetSimpleStringFromString(symbols, m_strEquation);
        // Only an equation that starts with a bracket is looked up as a parameter. "[Width]" has 7
        // characters, so Mid(1, 5) gives "Width". Zeros are trimmed only when that parameter
        // exists and is of a decimal type.
        if (!m_strEquation.IsEmpty() && m_strEquation.Left(1) == L"[")
        {
            const Parameter* parameter =
                part->GetParameterSymbol(m_strEquation.Mid(1, m_strEquation.GetLength() - 2));
            if (parameter != nullptr && IsDecimalParameterType(parameter->m_eType))
                TrimDecimalZeros(contents);
        }
        break;
    }
    case kLength:
    case kThroat:
    {
        // Length and throat each have their own fraction setting. Without settings no fractions
        // are used, while the default case below asks for them at all times.
        const bool fractions = settings != nullptr &&
                               (m_eAnnotationType == kLength ? settings->ShouldDisplayFractionsForLength()
                                                             : settings->ShouldDisplayFractionsForThroat());
        contents = ScriptEngine::GetComplexStringFromString(part->GetParameterValueMap(true), m_strEquation,
                                                            fractions, precision, precision, false);
        // Each occurrence is removed, so 12" becomes 12 and 300mm becomes 300, and the same marks
        // typed into the equation go too. Without settings the symbols stay.
        if (settings != nullptr && !settings->ShouldAnnotationIncludeInchOrMillimeterSymbols())
        {
            contents.Replace(L"\"", L"");
            contents.Replace(L"mm", L"");
        }
        break;
    }
    default:
        // Types without a case of their own end here, kRoomTag among them, and get their equation
        // evaluated with the part's values.
        contents = ScriptEngine::GetComplexStringFromString(part->GetParameterValueMap(true), m_strEquation,
                                                            true, precision, precision, false);
        break;
    }
    text->setContents(contents.GetString());
    setMText(text.get());
}

void TKVRMLeader::UpdateLandingGap()
{
    assertWriteEnabled();
    // A fresh copy of the text, so after UpdateMText it already holds the new contents.
    std::unique_ptr<AcDbMText> text(mtext());
    if (text == nullptr)
        return;
    bool apply = false;
    // The measured size of the text is used, not its defined width. apply starts false, so the gap
    // is left alone unless GetLandingGap asks for the change.
    const double gap = GetLandingGap(text->actualWidth(), text->actualHeight(), apply);
    if (apply)
        setLandingGap(gap);
}
