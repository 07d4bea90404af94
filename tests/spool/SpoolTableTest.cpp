// The spool's parts-list table: its style name, its rows and columns, its place in the spool's table map,
// and what happens without the product's main application.
#include "db/AcDbAnnotationScale.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbTable.h"
#include "document/DocData.h"
#include "part/PartTestSupport.h"
#include "settings/TKVRDrawingSettings.h"
#include "spool/SpoolDetails.h"
#include "spool/SpoolTable.h"
#include "spool/TKVRHLRView.h"
#include "spool/View.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Fixture for the spool table tests. It supplies an initially item-free spool named SP-7 and
// helpers that fill it, stand in for the product's append, count model space entities and set the
// current annotation scale. The tests pass the spool by address to SpoolTable, then check the
// returned id, the shared error list, the drawing and the spool's table map.
class SpoolTableTest : public PartDrawingFixture
{
protected:
    void SetUp() override
    {
        PartDrawingFixture::SetUp();
        // An ObjectARX class needs its run-time class descriptor set up before casts and type
        // checks can use it.
        TKVRHLRView::rxInit();
        m_spool.SetSpoolName(L"SP-7");
    }

    // The parts count becomes the Quantity cell: a call with 2 appends maps for ids 0 and 1, and
    // the table shows "2". An item numbered "0" is not listed.
    void AddItem(const wchar_t* number, const wchar_t* description, int parts)
    {
        SpoolItem item(number, L"SP-7");
        item.m_strDescription = description;
        item.m_strLength = L"12\"";
        item.m_strWeight = L"3.5";
        for (int i = 0; i < parts; ++i)
            item.m_parts.append(ItemID2ObjectIdMap(i));
        m_spool.GetSpoolItemsForUpdate().append(item);
    }

    // The product's append: the table goes to model space and stays open for write.
    void AppendThroughProduct(ScriptedCallbackARX& product)
    {
        // The lambda captures the fixture, so the product object must not outlive the test. The
        // block table record closes when the lambda returns; the entity itself is not closed here.
        product.m_addToSpace = [this](AcDbEntity* entity, const wchar_t*, const AcDbObjectId*)
        {
            AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
            AcDbObjectId id;
            space->appendAcDbEntity(id, entity);
            return id;
        };
    }

    int ModelSpaceCount()
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForRead);
        // newIterator allocates the iterator and leaves its deletion to the caller.
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        int count = 0;
        for (; !it->done(); it->step())
            ++count;
        delete it;
        return count;
    }

    // Adds a named scale and makes it current. A failed ASSERT leaves only this helper, so the
    // calling test would still go on.
    void SetAnnotationScale(const wchar_t* name, double paper, double drawing)
    {
        AcDbObjectContextCollection* scales =
            m_database.objectContextManager()->contextCollection(acdbAnnotationScaleCollectionName);
        AcDbAnnotationScale scale;
        scale.setName(AcString(name));
        scale.setPaperUnits(paper);
        scale.setDrawingUnits(drawing);
        scales->addContext(&scale);
        // The scale is fetched back by name and that object is made current, not the local one.
        // The caller owns what getContext returns, hence the unique_ptr.
        std::unique_ptr<AcDbAnnotationScale> added(
            AcDbAnnotationScale::cast(scales->getContext(AcString(name))));
        ASSERT_NE(added, nullptr);
        ASSERT_EQ(m_database.setCannoscale(added.get()), Acad::eOk);
    }

    SpoolDetails m_spool;
};

TEST_F(SpoolTableTest, ModelSpaceStyleNamesCarryTheDrawingScale)
{
    Dorvantix::Spool::View view(L"Top");
    // A whole drawing scale is written without decimals, 48.0 as "48", and a fractional one with
    // six, 2.5 as "2.500000". The number comes from the units, not from the scale's name.
    const struct
    {
        const wchar_t* scale;
        double drawing;
        const wchar_t* expected;
    } cases[] = {
        {L"1:48", 48.0, L"TKVR Model Space Spool @ Scale 48"},
        {L"2:5", 2.5, L"TKVR Model Space Spool @ Scale 2.500000"},
    };
    for (const auto& c : cases)
    {
        SetAnnotationScale(c.scale, 1.0, c.drawing);
        EXPECT_EQ(SpoolTable(&m_spool, &view, Dorvantix::Spool::kModelSpace).TableStyleName(), c.expected);
    }
    // The 2:5 scale is still current here, yet this style name carries no scale.
    EXPECT_EQ(SpoolTable(&m_spool, &view, Dorvantix::Spool::kExisting2dView).TableStyleName(),
              L"TKVR Paper Space Spool");
}

TEST_F(SpoolTableTest, NoTableWithoutListedItemsOrWithoutTheProduct)
{
    AddItem(L"0", L"Pipe", 1);
    SpoolTable unlisted(&m_spool);
    EXPECT_TRUE(unlisted.InsertSpoolTable(AcGeMatrix3d::kIdentity).isNull());
    // The error list is static, so it is shared by the tables. Having nothing to list returns a
    // null id without a message; the one message expected below belongs to the second attempt.
    EXPECT_EQ(SpoolTable::m_saErrorMsgs.GetSize(), 0);

    AddItem(L"1", L"Elbow", 2);
    // Counted before the attempt, to show that a failed insertion leaves no entity behind.
    const int before = ModelSpaceCount();
    SpoolTable alone(&m_spool);
    EXPECT_TRUE(alone.InsertSpoolTable(AcGeMatrix3d::kIdentity).isNull());
    ASSERT_EQ(SpoolTable::m_saErrorMsgs.GetSize(), 1);
    EXPECT_EQ(SpoolTable::m_saErrorMsgs[0], L"Failed to add the table to the drawing.");
    EXPECT_EQ(ModelSpaceCount(), before);
}

// Two listed items of three: 4 rows by 5 columns; the widths come from the texts (unlisted items count)
// plus "XX"; a second table for the same layout takes the map entry and the first stays in the drawing.
TEST_F(SpoolTableTest, TableListsTheItemsAndTheSpoolRemembersItPerLayout)
{
    AddItem(L"1", L"Elbow", 2);
    AddItem(L"0", L"A much longer description of a part not listed", 1);
    AddItem(L"2", L"Tee", 1);
    ScriptedCallbackARX product;
    AppendThroughProduct(product);
    SpoolTable spoolTable(&m_spool);
    const AcGeMatrix3d placement = AcGeMatrix3d::translation(AcGeVector3d(5, 6, 0));
    const AcDbObjectId first = spoolTable.InsertSpoolTable(placement);
    ASSERT_FALSE(first.isNull());
    {
        AcDbObjectPointer<AcDbTable> table(first, AcDb::kForRead);
        ASSERT_EQ(table.openStatus(), Acad::eOk);
        EXPECT_EQ(table->numRows(), 4);
        EXPECT_EQ(table->numColumns(), 5);
        // Row 0 is the title with the spool name in its first cell, row 1 the headers, and the
        // listed items follow in the order they were added.
        const wchar_t* expected[4][5] = {{L"SP-7", L"", L"", L"", L""},
                                         {L"Item Number", L"Description", L"Length", L"Weight", L"Quantity"},
                                         {L"1", L"Elbow", L"12\"", L"3.5", L"2"},
                                         {L"2", L"Tee", L"12\"", L"3.5", L"1"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c)
            {
                // textString hands over an allocated string, which the array unique_ptr frees.
                std::unique_ptr<ACHAR[]> text(table->textString(r, c));
                EXPECT_STREQ(text.get(), expected[r][c]) << r << "," << c;
            }
        for (int c = 0; c < 5; ++c)
            EXPECT_DOUBLE_EQ(table->columnWidth(c), spoolTable.tableColumnWidth(c));
        // This relies on the unlisted item: its description has 46 characters, while "Description"
        // and "Item Number" have 11 each.
        EXPECT_GT(table->columnWidth(1), table->columnWidth(0));
        EXPECT_TRUE(table->position().isEqualTo(AcGePoint3d(5, 6, 0)));
    }
    EXPECT_EQ(m_spool.GetTableIdsForUpdate().size(), 1u);

    // Uses the same default view and layout as the first table, so the map keeps one entry, now
    // holding the second id.
    const AcDbObjectId second = SpoolTable(&m_spool).InsertSpoolTable(AcGeMatrix3d::kIdentity);
    ASSERT_FALSE(second.isNull());
    ASSERT_EQ(m_spool.GetTableIdsForUpdate().size(), 1u);
    EXPECT_EQ(m_spool.GetTableIdsForUpdate().begin()->second, second);
    // Opening an erased object for read would fail, so eOk shows that the first table was not
    // erased when its entry was replaced.
    AcDbObjectPointer<AcDbTable> kept(first, AcDb::kForRead);
    EXPECT_EQ(kept.openStatus(), Acad::eOk);
}
} // namespace
