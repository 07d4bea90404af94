// TKVRLeader: registration, filing, the text's erase notification and the recorded annotation transform.
#include "annotation/TKVRLeader.h"

#include "annotation/AnnotationSupport.h"
#include "annotation/TKVRMText.h"
#include "frame/DwgFilingHelpers.h"
#include "frame/FiniteEntries.h"

// A host leader whose own filed data is just a version number after the base class's fields. It
// follows its text through the erased notification and passes transforms on to the drawing's
// record, which UndoLastTransform later inverts.
const Adesk::UInt16 TKVRLeader::m_ui16Version = 3;

TKVR_DEFINE_MEMBERS(TKVRLeader, L"AcDbLeader", L"TKVRLEADER", kAllProxyEdits, CompactApplicationName())

Acad::ErrorStatus TKVRLeader::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbLeader::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    WriteDwgUInt16(filer, m_ui16Version);
    return filer->filerStatus();
}

Acad::ErrorStatus TKVRLeader::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbLeader::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    // The version must be read even though no field depends on it, or the filer would stand one
    // value short of the leader's end.
    es = CheckDwgVersion(filer, version, m_ui16Version);
    if (es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

Adesk::Boolean TKVRLeader::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    return AcDbLeader::subWorldDraw(worldDraw);
}

void TKVRLeader::modified(const AcDbObject* object)
{
    AcDbLeader::modified(object);
}

void TKVRLeader::erased(const AcDbObject* object, Adesk::Boolean erasing)
{
    AcDbLeader::erased(object, erasing);
    // A text that is being restored arrives with erasing false and leaves the leader alone. The
    // exact name shuts out derived classes.
    if (erasing && IsNotifierOfClass(object, L"TKVRMText") && object->isKindOf(TKVRMText::desc()))
        EraseFromNotification(*this);
}

// Recorded only once the host leader has taken the transform.
Acad::ErrorStatus TKVRLeader::subTransformBy(const AcGeMatrix3d& xform)
{
    // A placement with an infinite or NaN entry is refused before anything is recorded.
    if (!IsFinite(xform))
        return Acad::eInvalidInput;
    const Acad::ErrorStatus es = AcDbLeader::subTransformBy(xform);
    if (es == Acad::eOk)
        RecordFirstAnnotationTransform(objectId(), xform);
    return es;
}

Acad::ErrorStatus TKVRLeader::UndoLastTransform()
{
    // This comes back through subTransformBy, but the record is left as it is: it is either
    // already set, or the identity, whose inverse is the identity too.
    return transformBy(InverseOfLastAnnotationTransform());
}
