// TKVRMText: the multiline-text annotation of a part.
#pragma once

#include "db/AcDbMText.h"
#include "frame/ClassRegistration.h"
#include "mfc/CString.h"

class TKVRMText : public AcDbMText
{
public:
    TKVR_DECLARE_MEMBERS(TKVRMText);

    // Filing version of the class.
    static const Adesk::UInt16 m_ui16Version;

    // The kind of text: kRoomTag marks a room tag, whose room number the drawing's data keeps.
    static constexpr int kRoomTag = 2;

    TKVRMText() = default;
    ~TKVRMText() override = default;

    // The text template evaluated against the part (read by the part when it moves its annotations).
    CString m_strEquation;
    int m_iKind = 0;
};
