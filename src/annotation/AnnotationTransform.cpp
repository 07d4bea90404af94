// The working drawing's last annotation transform, recorded and undone by the annotation entities.
#include "annotation/AnnotationTransform.h"

#include "document/DocData.h"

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
