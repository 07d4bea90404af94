// The settings' item-number bookkeeping that needs no part: the next item number, part IDs and removing
// parts from the records.
#include "settings/TKVRDrawingSettings.h"

#include "support/TestDrawing.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class ItemNumberBookkeeping : public ::testing::Test
{
protected:
    // Appends a record of this item number holding the given parts.
    void AddRecord(const wchar_t* prefix, Adesk::UInt32 number,
                   std::initializer_list<AcDbObjectId> parts = {})
    {
        ItemNumberInfo info;
        info.SetItemNumberData(prefix, number, L"");
        for (const AcDbObjectId& part : parts)
        {
            info.ObjectIdsForWrite().append(part);
            info.PartIdsForWrite().Add(L"");
            info.AreaIdsForWrite().Add(L"");
        }
        m_settings->m_itemNumberInfos.append(info);
    }

    TestDrawing m_drawing;
    std::unique_ptr<TKVRDrawingSettings> m_settings{new TKVRDrawingSettings()};
};

TEST_F(ItemNumberBookkeeping, NextItemNumberSkipsNumbersInUse)
{
    ScriptedCallbackARX product;
    m_settings->SetNextItemNumber(5);
    for (const Adesk::UInt32 number : {5, 6, 8})
        AddRecord(L"", number);
    m_settings->IncrementNextItemNumber();
    EXPECT_EQ(m_settings->NextItemNumber(), 7u);
    EXPECT_EQ(product.m_ui32LastNextItemNumber, 7u);

    // A record of another prefix does not hold the number.
    m_settings->m_itemNumberInfos.removeAll();
    m_settings->SetNextItemNumber(5);
    AddRecord(L"X-", 5);
    m_settings->IncrementNextItemNumber();
    EXPECT_EQ(m_settings->NextItemNumber(), 5u);
    m_settings->SetNextItemNumber(0); // ignored
    EXPECT_EQ(m_settings->NextItemNumber(), 5u);
}

TEST_F(ItemNumberBookkeeping, PartIdsGrowTheIdTable)
{
    const AcDbObjectId part = m_drawing.NewId();
    EXPECT_EQ(m_settings->TakeNextID(part), 1u);
    EXPECT_EQ(m_settings->m_ui32NextID, 2u);
    ASSERT_EQ(m_settings->m_idTable.length(), 2);
    EXPECT_TRUE(m_settings->m_idTable[0].isNull()); // entry 0 is never used
    EXPECT_EQ(m_settings->m_idTable[1], part);
    m_settings->m_ui32NextID = 5;
    EXPECT_EQ(m_settings->TakeNextID(part), 5u);
    EXPECT_EQ(m_settings->m_idTable.length(), 6);
    // A corrupt next ID from a drawing hands out nothing rather than growing the table without bound.
    m_settings->m_ui32NextID = 4000000000u;
    EXPECT_EQ(m_settings->TakeNextID(part), 0u);
    EXPECT_EQ(m_settings->m_idTable.length(), 6);
}

TEST_F(ItemNumberBookkeeping, RemovingAPartDropsRecordsLeftEmpty)
{
    const AcDbObjectId a = m_drawing.NewId();
    const AcDbObjectId b = m_drawing.NewId();
    AddRecord(L"", 1, {a});
    AddRecord(L"", 2, {a, b});
    AddRecord(L"", 3, {a});
    m_settings->RemoveObjectIdFromAllItemNumberInfos(a);
    ASSERT_EQ(m_settings->m_itemNumberInfos.length(), 1);
    EXPECT_EQ(m_settings->m_itemNumberInfos[0].Number(), 2u);
    EXPECT_EQ(m_settings->PartsUsingItemNumber(L"2").length(), 1);
    EXPECT_EQ(m_settings->PartsUsingItemNumber(L"1").length(), 0);

    m_settings->UpdateBimArea(L"Area 7", L"", 2, L"", b);
    EXPECT_EQ(m_settings->m_itemNumberInfos[0].AreaIds()[0], L"Area 7");
}
} // namespace
