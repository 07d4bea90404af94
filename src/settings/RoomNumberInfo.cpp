// Room-number record: reading the room-tag texts out of a multiline text or multileader.
#include "settings/RoomNumberInfo.h"

#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"

namespace
{
// The paragraph break code of multiline-text contents.
constexpr const wchar_t* kParagraphBreak = L"\\P";
constexpr int kParagraphBreakLength = 2;
} // namespace

void RoomNumberInfo::SetDataFromMText(const AcDbMText* text)
{
    m_annotationId.setNull();
    m_strRoomNumber.Empty();
    m_strText2.Empty();
    m_strText3.Empty();
    if (text == nullptr)
        return;
    m_annotationId = text->objectId();
    ACHAR* raw = text->contents(); // a copy the caller frees
    const CString contents(raw != nullptr ? raw : L"");
    delete[] raw;
    const int first = contents.Find(kParagraphBreak);
    if (first < 0)
        return;
    const int second = contents.Find(kParagraphBreak, first + kParagraphBreakLength);
    if (second < 0)
        return;
    m_strRoomNumber = contents.Left(first);
    m_strText2 = contents.Mid(first + kParagraphBreakLength, second - first - kParagraphBreakLength);
    m_strText3 = contents.Mid(second + kParagraphBreakLength);
}

void RoomNumberInfo::SetDataFromMLeader(const AcDbMLeader* leader)
{
    AcDbMText* text = leader != nullptr ? leader->mtext() : nullptr;
    if (text == nullptr)
    {
        SetDataFromMText(nullptr);
        return;
    }
    SetDataFromMText(text);
    delete text; // the multileader hands out a copy of its text
    m_annotationId = leader->objectId();
}
