// TKVREntity: the fabrication part entity.
#pragma once

#include "db/AcDbEntity.h"
#include "frame/ClassRegistration.h"

class TKVREntity : public AcDbEntity
{
public:
    TKVR_DECLARE_MEMBERS(TKVREntity);

    // Filing version of the class.
    static const Adesk::UInt16 m_ui16Version;

    TKVREntity() = default;
    ~TKVREntity() override = default;
};
