// RoomNumberInfo: the texts of one room-tag annotation (room number first), kept by the per-drawing data so
// that room numbers can be looked up without opening the annotations. Not filed.
#pragma once

#include "db/AcDbObjectId.h"
#include "mfc/Afx.h"

class AcDbMText;
class AcDbMLeader;

class RoomNumberInfo
{
public:
    RoomNumberInfo() = default;
    RoomNumberInfo(const RoomNumberInfo&) = default;
    RoomNumberInfo& operator=(const RoomNumberInfo&) = default;

    // Takes the annotation's id and splits its raw contents at the first two paragraph breaks ("\P") into
    // room number, second and third text; without two breaks the texts are empty. A null text clears all.
    void SetDataFromMText(const AcDbMText* text);
    // The same over the multileader's text, keeping the multileader's own id.
    void SetDataFromMLeader(const AcDbMLeader* leader);

    AcDbObjectId m_annotationId;
    CString m_strRoomNumber;
    CString m_strText2;
    CString m_strText3;
};
