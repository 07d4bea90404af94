// The shared pieces of the three annotation entities: the last annotation transform and notifications.
#include "annotation/AnnotationSupport.h"

#include "db/AcDbObject.h"
#include "document/DocData.h"
#include "rx/AcRxClass.h"

#include <cwchar>

// Keeps one transform in the working drawing's DocData and handles notifications for the
// annotations. Once a transform other than the identity is recorded, later ones leave it alone, so
// the inverse handed out is that of the first.
void RecordFirstAnnotationTransform(const AcDbObjectId& annotationId, const AcGeMatrix3d& xform)
{
    if (annotationId.isNull())
        return;
    DocData* data = DocData::GetDocData();
    if (data->GetLastAnnotationTransform().isEqualTo(AcGeMatrix3d::kIdentity))
        data->SetLastAnnotationTransform(xform);
}

AcGeMatrix3d InverseOfLastAnnotationTransform()
{
    return DocData::GetDocData()->GetLastAnnotationTransform().inverse();
}

bool IsNotifierOfClass(const AcDbObject* object, const wchar_t* className)
{
    // isA gives the object's run-time class, so an object of a derived class does not match.
    return object != nullptr && !object->isUndoing() && object->isA() != nullptr &&
           std::wcscmp(object->isA()->name(), className) == 0;
}

void EraseFromNotification(AcDbObject& annotation)
{
    // Carries the earlier open state from the upgrade to the downgrade, which needs it to restore
    // that state.
    Adesk::Boolean wasWritable = Adesk::kFalse;
    if (annotation.upgradeFromNotify(wasWritable) != Acad::eOk)
        return;
    annotation.erase();
    annotation.downgradeToNotify(wasWritable);
}
