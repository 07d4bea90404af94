// TKVRMLeader: the multileader annotation of a part.
#pragma once

#include "db/AcDbLeader.h"
#include "frame/ClassRegistration.h"

class TKVRMLeader : public AcDbMLeader
{
public:
    TKVR_DECLARE_MEMBERS(TKVRMLeader);

    // Filing version of the class.
    static const Adesk::UInt16 m_ui16Version;

    TKVRMLeader() = default;
    ~TKVRMLeader() override = default;
};
