// Item-number records: filing of every stored version with the upgrades a file read schedules, and the
// list operations that keep the three part lists in step.
#include "settings/ItemNumberInfo.h"

#include "support/FileTextFiler.h"
#include "support/RecordingLoadHooks.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

namespace
{
class ItemNumberInfoTest : public ::testing::Test
{
protected:
    ItemNumberInfo Filled()
    {
        ItemNumberInfo info;
        info.SetItemNumberData(L"A-", 12, L"-X");
        info.SetItemString(L"Lib", L"Part", L"Rectangular:Straight 10x8");
        for (const wchar_t* partId : {L"1", L"2"})
        {
            info.ObjectIdsForWrite().append(m_drawing.NewId());
            info.PartIdsForWrite().Add(partId);
            info.AreaIdsForWrite().Add(L"Area 1");
        }
        return info;
    }

    // The fields every version files: number, item string and object ids.
    void WriteCommonFields(DwgTextFiler& filer, Adesk::UInt16 version, const AcDbObjectIdArray& ids)
    {
        filer.writeUInt16(version);
        filer.writeUInt32(5);
        filer.writeUInt32(1);
        filer.writeString(L"Round:Straight 6 Flat Oval:Straight 8x4");
        filer.writeInt32(ids.length());
        for (int i = 0; i < ids.length(); ++i)
            filer.writeSoftPointerId(ids[i]);
    }

    TestDrawing m_drawing;
    RecordingLoadHooks m_hooks;
};

TEST_F(ItemNumberInfoTest, DerivedTextsAndRoundTrip)
{
    const ItemNumberInfo info = Filled();
    EXPECT_EQ(info.NumberString(), L"12");
    EXPECT_EQ(info.ItemNumber(), L"A-12-X");

    DwgTextFiler filer;
    info.DwgOutFields(&filer);
    filer.seek(0, 0);
    ItemNumberInfo back;
    EXPECT_EQ(back.DwgInFields(&filer), Acad::eOk);
    DwgTextFiler again;
    back.DwgOutFields(&again);
    EXPECT_TRUE(again == filer);
    // Only a file read renames straight pieces.
    EXPECT_EQ(back.ItemString(), L"Rectangular:Straight 10x8");
    EXPECT_TRUE(m_hooks.m_itemInit.empty());
    EXPECT_TRUE(m_hooks.m_itemUpgrade.empty());
}

// A record of this version read from a file keeps its comparison text: only older records are renamed, so
// that the parts a record names still find it after a save and a read.
TEST_F(ItemNumberInfoTest, AFileReadOfThisVersionKeepsTheComparisonText)
{
    const ItemNumberInfo info = Filled();
    FileTextFiler filer;
    info.DwgOutFields(&filer);
    filer.seek(0, 0);
    ItemNumberInfo back;
    ASSERT_EQ(back.DwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.ItemString(), L"Rectangular:Straight 10x8");
    FileTextFiler again;
    back.DwgOutFields(&again);
    EXPECT_TRUE(again == filer);
}

TEST_F(ItemNumberInfoTest, VersionOneFileReadSchedulesBothUpgrades)
{
    AcDbObjectIdArray ids;
    ids.append(m_drawing.NewId());
    ids.append(AcDbObjectId::kNull);
    FileTextFiler filer;
    WriteCommonFields(filer, 1, ids);
    filer.seek(0, 0);
    ItemNumberInfo info;
    EXPECT_EQ(info.DwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(info.ItemString(), L"Round:Full 6 Flat Oval:Full 8x4");
    EXPECT_EQ(info.Number(), 5u);
    EXPECT_EQ(info.NumObjectIds(), 1); // the null id is gone
    EXPECT_TRUE(info.Library().IsEmpty());
    EXPECT_EQ(info.PartIds().GetSize(), 0);
    EXPECT_EQ(m_hooks.m_itemInit.size(), 1u);
    EXPECT_EQ(m_hooks.m_itemUpgrade.size(), 1u);
}

TEST_F(ItemNumberInfoTest, VersionThreeUpgradeMarkerIsEmptiedAndScheduled)
{
    AcDbObjectIdArray ids;
    ids.append(m_drawing.NewId());
    FileTextFiler filer;
    WriteCommonFields(filer, 3, ids);
    filer.writeString(L"Lib");
    filer.writeString(L"Part");
    filer.writeUInt32(1);
    filer.writeString(L"7");
    filer.writeUInt32(1);
    filer.writeString(ItemNumberInfo::kVersion3UpgradeMarker);
    filer.seek(0, 0);
    ItemNumberInfo info;
    EXPECT_EQ(info.DwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(info.AreaIds().GetSize(), 0);
    EXPECT_EQ(info.PartIds()[0], L"7");
    EXPECT_TRUE(info.Prefix().IsEmpty());
    EXPECT_TRUE(m_hooks.m_itemInit.empty());
    EXPECT_EQ(m_hooks.m_itemUpgrade.size(), 1u);
}

TEST_F(ItemNumberInfoTest, NullIdsAreDroppedWithTheirPartAndAreaIds)
{
    AcDbObjectIdArray ids;
    ids.append(AcDbObjectId::kNull);
    ids.append(m_drawing.NewId());
    DwgTextFiler filer;
    WriteCommonFields(filer, 4, ids);
    filer.writeString(L"Lib");
    filer.writeString(L"Part");
    filer.writeUInt32(2);
    filer.writeString(L"p-null");
    filer.writeString(L"p-part");
    filer.writeUInt32(1); // shorter than the ids: nothing to remove there
    filer.writeString(L"a-null");
    filer.writeString(L"P");
    filer.writeString(L"S");
    filer.seek(0, 0);
    ItemNumberInfo info;
    EXPECT_EQ(info.DwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(info.NumObjectIds(), 1);
    EXPECT_EQ(info.ObjectIds()[0], ids[1]);
    ASSERT_EQ(info.PartIds().GetSize(), 1);
    EXPECT_EQ(info.PartIds()[0], L"p-part");
    EXPECT_EQ(info.AreaIds().GetSize(), 0);
    EXPECT_EQ(info.ItemNumber(), L"P5S");
}

TEST_F(ItemNumberInfoTest, RemovingAPartKeepsTheListsInStep)
{
    ItemNumberInfo info = Filled();
    const AcDbObjectId first = info.ObjectIds()[0];
    const AcDbObjectId second = info.ObjectIds()[1];
    EXPECT_TRUE(info.Contains(second));
    info.RemoveObjectId(info.ObjectIds()[0]); // the id may live in the list itself
    EXPECT_FALSE(info.Contains(first));
    ASSERT_EQ(info.NumObjectIds(), 1);
    EXPECT_EQ(info.PartIds()[0], L"2");
    EXPECT_EQ(info.AreaIds().GetSize(), 1);
    EXPECT_FALSE(info.Contains(AcDbObjectId::kNull));
}
} // namespace
