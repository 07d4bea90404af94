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

    // The annotation kinds the database reactor relies on (room tags); the others are the annotation code's.
    enum AnnotationType : int
    {
        kRoomTag = 11,
        kPipeGap = 15,
    };

    TKVRMLeader() = default;
    ~TKVRMLeader() override = default;

    AnnotationType GetAnnotationType() const { return m_eAnnotationType; }
    void SetAnnotationType(AnnotationType type) { m_eAnnotationType = type; }

private:
    AnnotationType m_eAnnotationType = static_cast<AnnotationType>(0);
};
