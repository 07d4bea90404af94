// TKVRLeader: the leader that points at a part annotation text; a host leader filed with its own version
// that erases itself when the text it is a persistent reactor of is erased.
#pragma once

#include "db/AcDbLeader.h"
#include "frame/ClassRegistration.h"

class TKVRLeader : public AcDbLeader
{
public:
    TKVR_DECLARE_MEMBERS(TKVRLeader);

    // Filing version of the class.
    static const Adesk::UInt16 m_ui16Version;

    TKVRLeader() = default;
    ~TKVRLeader() override = default;

    // Transforms the leader by the inverse of the working drawing's last annotation transform.
    Acad::ErrorStatus UndoLastTransform();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    void erased(const AcDbObject* object, Adesk::Boolean erasing = Adesk::kTrue) override;
    void modified(const AcDbObject* object) override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
};
