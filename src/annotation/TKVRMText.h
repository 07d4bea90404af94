// TKVRMText: the multiline-text annotation of a part.
#pragma once

#include "db/AcDbMText.h"
#include "frame/ClassRegistration.h"

class TKVRMText : public AcDbMText
{
public:
    TKVR_DECLARE_MEMBERS(TKVRMText);

    // Filing version of the class.
    static const Adesk::UInt16 m_ui16Version;

    TKVRMText() = default;
    ~TKVRMText() override = default;
};
