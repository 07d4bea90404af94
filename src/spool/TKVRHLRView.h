// TKVRHLRView: the hidden-line spool view entity.
#pragma once

#include "db/AcDbEntity.h"
#include "frame/ClassRegistration.h"

class TKVRHLRView : public AcDbEntity
{
public:
    TKVR_DECLARE_MEMBERS(TKVRHLRView);

    // Filing version of the class.
    static const Adesk::UInt16 m_ui16Version;

    TKVRHLRView() = default;
    ~TKVRHLRView() override = default;
};
