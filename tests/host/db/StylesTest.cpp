// Multileader styles and text styles: made on first use in a drawing, saved and read back with every field,
// and a multileader taking a style's properties as its own while keeping its own settings on a re-set.
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMLeaderStyle.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbTextStyleTable.h"
#include "host/db/DbTestClasses.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Files a multileader style with known values in a drawing, and the two tests follow those values
// to different places. One saves the drawing and looks for them in a second database, the other
// looks for them in a multileader that is given the style's id. The helper returns only the id,
// with the style and its dictionary closed again, so a caller can open either one in the mode it
// needs. The numbers set here are the ones both tests compare against, so a change here must be
// made there too.
AcDbObjectId AddStyle(AcDbDatabase& db, const wchar_t* name)
{
    AcDbDictionary* styles = nullptr;
    // The checks here are EXPECT because ASSERT needs a function that returns void.
    EXPECT_EQ(db.getMLeaderStyleDictionary(styles, AcDb::kForWrite), Acad::eOk);
    auto* style = new AcDbMLeaderStyle();
    style->setName(name);
    AcCmColor color;
    color.setColorIndex(3);
    style->setLeaderLineColor(color);
    style->setArrowSize(2.5);
    style->setLandingGap(0.75);
    style->setTextHeight(1.5);
    style->setScale(4.0);
    style->setAnnotative(true);
    // Only the right side is set; the left keeps its default, which the read-back checks
    // separately.
    style->setTextAttachmentType(AcDbMLeaderStyle::kAttachmentBottomOfTopLine,
                                 AcDbMLeaderStyle::kRightLeader);
    AcDbObjectId id;
    // After this call the style belongs to the dictionary's drawing and is still open, so it is
    // closed, not deleted.
    EXPECT_EQ(styles->setAt(name, style, id), Acad::eOk);
    style->close();
    styles->close();
    return id;
}
} // namespace

TEST(Styles, DictionaryAndTableAreMadeOnFirstUseAndSurviveASave)
{
    // Declared outside the block, the path outlives the writing database, which is gone before the
    // file is read.
    TempPath file("styles.dwgdb");
    {
        AcDbDatabase db;
        AcDbDictionary* styles = nullptr;
        ASSERT_EQ(db.getMLeaderStyleDictionary(styles, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(styles->has(L"Standard"));
        // Closed before AddStyle, which opens the same dictionary for write.
        styles->close();
        // Asking twice must give the same id: a second request makes no second dictionary.
        EXPECT_EQ(db.mleaderStyleDictionaryId(), db.mleaderStyleDictionaryId());
        AddStyle(db, L"Tags");
        AcDbTextStyleTable* table = nullptr;
        ASSERT_EQ(db.getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
        EXPECT_TRUE(table->has(L"Standard"));
        auto* record = new AcDbTextStyleTableRecord();
        record->setName(L"Notes");
        record->setFileName(L"romans.shx");
        record->setTextSize(0.25);
        ASSERT_EQ(table->add(record), Acad::eOk);
        record->close();
        table->close();
        ASSERT_EQ(db.saveAs(file.wide().c_str()), Acad::eOk);
    }
    // Built without a default drawing, as readDwgFile requires.
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(file.wide().c_str()), Acad::eOk);
    AcDbDictionary* styles = nullptr;
    ASSERT_EQ(read.getMLeaderStyleDictionary(styles, AcDb::kForRead), Acad::eOk);
    AcDbObjectId styleId;
    ASSERT_EQ(styles->getAt(L"Tags", styleId), Acad::eOk);
    styles->close();
    AcDbObjectPointer<AcDbMLeaderStyle> style(styleId, AcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Acad::eOk);
    EXPECT_STREQ(style->getName(), L"Tags");
    EXPECT_EQ(style->leaderLineColor().colorIndex(), 3);
    EXPECT_DOUBLE_EQ(style->arrowSize(), 2.5);
    EXPECT_DOUBLE_EQ(style->landingGap(), 0.75);
    EXPECT_DOUBLE_EQ(style->textHeight(), 1.5);
    EXPECT_DOUBLE_EQ(style->scale(), 4.0);
    EXPECT_TRUE(style->annotative());
    EXPECT_EQ(style->textAttachmentType(AcDbMLeaderStyle::kRightLeader),
              AcDbMLeaderStyle::kAttachmentBottomOfTopLine);
    // AddStyle never set the left side, so Middle here shows that the right side's value did not
    // spill over.
    EXPECT_EQ(style->textAttachmentType(AcDbMLeaderStyle::kLeftLeader), AcDbMLeaderStyle::kAttachmentMiddle);
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(read.getTextStyleTable(table, AcDb::kForRead), Acad::eOk);
    AcDbTextStyleTableRecord* notes = nullptr;
    // The record has an open state of its own, so the table can be closed while the record is
    // still being read.
    ASSERT_EQ(table->getAt(L"Notes", notes, AcDb::kForRead), Acad::eOk);
    table->close();
    const ACHAR* font = nullptr;
    notes->fileName(font);
    EXPECT_STREQ(font, L"romans.shx");
    EXPECT_DOUBLE_EQ(notes->textSize(), 0.25);
    notes->close();
}

TEST(Styles, AMultileaderTakesANewStylesPropertiesAndKeepsItsOwnOnAReset)
{
    AcDbDatabase db;
    const AcDbObjectId styleId = AddStyle(db, L"Tags");
    AcDbMLeader leader;
    AcDbMText text;
    text.setContents(L"A");
    leader.setMText(&text);
    // Centring is set on the multileader itself, before the style; AddStyle sets no alignment, and
    // the last check needs centring still in force.
    leader.setTextAlignmentType(AcDbMLeaderStyle::kCenterAlignment);
    leader.setMLeaderStyle(styleId);
    EXPECT_DOUBLE_EQ(leader.arrowSize(), 2.5);
    EXPECT_DOUBLE_EQ(leader.textHeight(), 1.5);
    EXPECT_EQ(leader.textAttachmentType(AcDbMLeaderStyle::kRightLeader),
              AcDbMLeaderStyle::kAttachmentBottomOfTopLine);
    leader.setArrowSize(9.0);
    // Setting the same style again must not bring its 2.5 back over the 9.0 set just before.
    leader.setMLeaderStyle(styleId);
    EXPECT_DOUBLE_EQ(leader.arrowSize(), 9.0);
    // Receives the style as the multileader sees it: the arrow size of 9.0 is its own, while
    // annotative comes from the style.
    AcDbMLeaderStyle effective;
    leader.getOverridedMLeaderStyle(effective);
    EXPECT_DOUBLE_EQ(effective.arrowSize(), 9.0);
    EXPECT_TRUE(effective.annotative());
    // The text's location is the middle of its box's top edge under centre alignment.
    std::unique_ptr<AcDbMText> placed(leader.mtext());
    EXPECT_EQ(placed->attachment(), AcDbMText::kTopCenter);
}
