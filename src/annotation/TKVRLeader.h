// TKVRLeader: the leader that points at a part annotation text.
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
};
