// Room-number records read from room-tag texts: the room number and the two texts after it, split at the
// first two paragraph breaks of the raw contents.
#include "settings/RoomNumberInfo.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"

#include <gtest/gtest.h>

namespace
{
// Each text is added to a database before it is read, because the record also takes the text's id
// and a text outside a database has none to compare.
TEST(RoomNumberInfo, SplitsTheContentsAtTheFirstTwoBreaks)
{
    struct Case
    {
        const wchar_t* contents;
        const wchar_t* number;
        const wchar_t* second;
        const wchar_t* third;
    };
    // In these literals \\P is the two characters of MText's paragraph break. In the second case
    // the third text takes everything after the second break, so "Level 2\PWest" stays in one
    // piece.
    const Case cases[] = {
        {L"101\\PConference\\PLevel 2", L"101", L"Conference", L"Level 2"},
        {L"101\\PConference\\PLevel 2\\PWest", L"101", L"Conference", L"Level 2\\PWest"},
        {L"\\P\\P", L"", L"", L""},
        {L"101\\PConference", L"", L"", L""}, // a single break gives nothing
        {L"101", L"", L"", L""},
    };
    AcDbDatabase database;
    for (const Case& c : cases)
    {
        auto* text = new AcDbMText();
        text->setContents(c.contents);
        AcDbObjectId id;
        ASSERT_EQ(database.addAcDbObject(id, text), Acad::eOk);
        RoomNumberInfo info;
        info.SetDataFromMText(text);
        // The database owns the text once the add succeeds, so the test closes it and does not
        // delete it.
        text->close();
        EXPECT_EQ(info.m_annotationId, id) << c.contents;
        EXPECT_EQ(info.m_strRoomNumber, c.number) << c.contents;
        EXPECT_EQ(info.m_strText2, c.second) << c.contents;
        EXPECT_EQ(info.m_strText3, c.third) << c.contents;
    }
    // A null text empties a record that was already in use: the number "old" is gone afterwards.
    RoomNumberInfo cleared;
    cleared.m_strRoomNumber = L"old";
    cleared.SetDataFromMText(nullptr);
    EXPECT_TRUE(cleared.m_annotationId.isNull());
    EXPECT_TRUE(cleared.m_strRoomNumber.IsEmpty());
}

TEST(RoomNumberInfo, MultileadersGiveTheirTextAndTheirOwnId)
{
    AcDbDatabase database;
    auto* leader = new AcDbMLeader();
    AcDbMText text;
    text.setContents(L"7\\PStore\\PBasement");
    leader->setMText(&text);
    AcDbObjectId id;
    ASSERT_EQ(database.addAcDbObject(id, leader), Acad::eOk);
    RoomNumberInfo info;
    info.SetDataFromMLeader(leader);
    // The id is that of the multileader in the database, not of the text inside it.
    EXPECT_EQ(info.m_annotationId, id);
    EXPECT_EQ(info.m_strRoomNumber, L"7");
    EXPECT_EQ(info.m_strText3, L"Basement");

    // The record filled above is reused on purpose: a multileader without text must clear "7",
    // "Store" and the old id.
    auto* empty = new AcDbMLeader();
    ASSERT_EQ(database.addAcDbObject(empty), Acad::eOk);
    info.SetDataFromMLeader(empty);
    EXPECT_TRUE(info.m_annotationId.isNull());
    EXPECT_TRUE(info.m_strText2.IsEmpty());
    leader->close();
    empty->close();
}
} // namespace
