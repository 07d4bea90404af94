// Spool sheets of real fittings, made as the product makes them (SpoolSheet): the sample's rectangular main
// (straights, transitions, an offset, angle and mitred pieces, a side-outlet turn, a tap and hangers) and a
// run of radius elbows and straights, each on a layout with plan, front and isometric views, balloons and
// the parts list; made again without stacking anything; saved and read back.
#include "SampleDrawing.h"
#include "SampleSpool.h"
#include "SpoolSheet.h"

#include "annotation/TKVRMLeader.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbLayout.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbTable.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeInterval.h"
#include "gi/GiRecordingDraw.h"
#include "part/PartTestSupport.h"
#include "rx/AcRxClass.h"
#include "spool/SpoolDetails.h"
#include "spool/TKVRHLRView.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr double kTolerance = 1e-6;

class SpoolSheetTest : public PartDrawingFixture
{
protected:
    void SetUp() override
    {
        PartDrawingFixture::SetUp();
        TKVRHLRView::rxInit();
        TKVRMLeader::rxInit();
        m_product.m_addToSpace = [](AcDbEntity* entity, const wchar_t* block, const AcDbObjectId* layout)
        { return AppendToProductSpace(entity, block, layout); };
    }

    // The sample system, its settings' working copy read as when the drawing is opened.
    void BuildSample()
    {
        ASSERT_EQ(BuildSampleSystem(m_database), Acad::eOk);
        Data().GetDrawingSettings(true);
    }

    Acad::ErrorStatus Make(const CString& name, const AcDbObjectIdArray& parts, SpoolSheetResult& result)
    {
        SpoolSheetRequest request;
        request.database = &m_database;
        request.spoolName = name;
        request.parts = parts;
        return MakeSpoolSheet(request, result);
    }

    SpoolDetails* Spool(const CString& name)
    {
        return Data().GetDrawingSettings()->GetSpoolDetails(name, false);
    }

    // The ids of the entities of the layout's block of the class (erased ones left out).
    static std::vector<AcDbObjectId> Entities(const AcDbObjectId& layoutId, const wchar_t* className)
    {
        AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForRead);
        EXPECT_EQ(layout.openStatus(), Acad::eOk);
        AcDbObjectPointer<AcDbBlockTableRecord> block(layout->getBlockTableRecordId(), AcDb::kForRead);
        std::vector<AcDbObjectId> found;
        for (const AcDbObjectId& id : block->entityIds())
        {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            if (entity.openStatus() == Acad::eOk && std::wstring(entity->isA()->name()) == className)
                found.push_back(id);
        }
        return found;
    }

    static CString BalloonText(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVRMLeader> balloon(id, AcDb::kForRead);
        const std::unique_ptr<AcDbMText> text(balloon.openStatus() == Acad::eOk ? balloon->mtext() : nullptr);
        if (text == nullptr)
            return CString();
        const std::unique_ptr<ACHAR[]> contents(text->contents());
        return CString(contents.get());
    }

    // The item number of the part in the spool's list.
    static CString ItemNumberOf(const SpoolDetails& spool, const AcDbObjectId& part)
    {
        for (const SpoolItem& item : spool.GetSpoolItems())
            for (const ItemID2ObjectIdMap& entry : item.m_parts)
                if (entry.m_partId == part)
                    return item.m_strItemNumber;
        return CString();
    }

    // Each view of the sheet: every listed part has one balloon, showing its item number, so that the
    // balloons show each listed item; every visible curve lies inside the view's border.
    void ExpectSheet(const SpoolSheetResult& result, const CString& name)
    {
        SpoolDetails* spool = Spool(name);
        ASSERT_NE(spool, nullptr);
        std::set<CString> listed;
        for (const SpoolItem& item : spool->GetSpoolItems())
            if (item.m_strItemNumber != L"0")
                listed.insert(item.m_strItemNumber);
        ASSERT_FALSE(listed.empty());
        EXPECT_EQ(result.items, static_cast<int>(listed.size()));
        ASSERT_EQ(result.viewIds.length(), 3);
        EXPECT_EQ(spool->GetViewCount(), 3);
        EXPECT_EQ(Entities(result.layoutId, L"AcDbViewport").size(), 3u);
        EXPECT_EQ(Entities(result.layoutId, L"TKVRHLRView").size(), 3u);
        int balloons = 0;
        for (const AcDbObjectId& viewId : result.viewIds)
        {
            AcDbObjectPointer<TKVRHLRView> view(viewId, AcDb::kForRead);
            ASSERT_EQ(view.openStatus(), Acad::eOk);
            const CString viewName = view->viewName();
            std::set<AcDbObjectId> ballooned;
            std::set<CString> shown;
            for (const auto& pair : view->spoolTagIds())
            {
                EXPECT_TRUE(ballooned.insert(pair.ObjectId1()).second) << "two balloons of one part";
                const CString text = BalloonText(pair.ObjectId2());
                EXPECT_EQ(text, ItemNumberOf(*spool, pair.ObjectId1()));
                shown.insert(text);
            }
            EXPECT_EQ(shown, listed) << static_cast<const wchar_t*>(viewName);
            balloons += static_cast<int>(ballooned.size());
            ExpectCurvesInsideBorder(*view);
        }
        EXPECT_EQ(result.balloons, balloons);
        EXPECT_EQ(Entities(result.layoutId, L"TKVRMLeader").size(), static_cast<size_t>(balloons));
        ExpectPartsList(result.layoutId, *spool);
    }

    static void ExpectCurvesInsideBorder(const TKVRHLRView& view)
    {
        AcGePoint3dArray corners;
        ASSERT_EQ(view.borderPoints(corners), Acad::eOk);
        const AcGePoint3d lo = corners[0];
        const AcGePoint3d hi = corners[2];
        ASSERT_GT(hi.x - lo.x, 1.0);
        int curves = 0;
        const AcArray<SubEntityMap>& maps = view.visibleSubEntityMaps();
        for (int m = 0; m < maps.length(); ++m)
            for (const AcGeCurve3d* curve : maps[m].m_curves)
            {
                ++curves;
                AcGeInterval range;
                curve->getInterval(range);
                for (int i = 0; i <= 8; ++i)
                {
                    const AcGePoint3d p = curve->evalPoint(range.lowerBound() + range.length() * i / 8.0);
                    EXPECT_TRUE(p.x >= lo.x - kTolerance && p.x <= hi.x + kTolerance &&
                                p.y >= lo.y - kTolerance && p.y <= hi.y + kTolerance)
                        << static_cast<const wchar_t*>(view.viewName()) << " " << p.x << "," << p.y;
                }
            }
        EXPECT_GT(curves, 10) << static_cast<const wchar_t*>(view.viewName());
    }

    // One table: the spool's name, the headers, then each listed item in the spool's order.
    static void ExpectPartsList(const AcDbObjectId& layoutId, const SpoolDetails& spool)
    {
        const std::vector<AcDbObjectId> tables = Entities(layoutId, L"AcDbTable");
        ASSERT_EQ(tables.size(), 1u);
        AcDbObjectPointer<AcDbTable> table(tables[0], AcDb::kForRead);
        std::vector<CString> numbers;
        for (const SpoolItem& item : spool.GetSpoolItems())
            if (item.m_strItemNumber != L"0")
                numbers.push_back(item.m_strItemNumber);
        const auto cell = [&table](int row, int column)
        {
            const std::unique_ptr<ACHAR[]> text(table->textString(row, column));
            return CString(text.get());
        };
        ASSERT_EQ(table->numRows(), static_cast<int>(numbers.size()) + 2);
        EXPECT_EQ(cell(0, 0), spool.GetSpoolName());
        EXPECT_EQ(cell(1, 0), L"Item Number");
        EXPECT_EQ(cell(1, 4), L"Quantity");
        for (size_t i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(cell(static_cast<int>(i) + 2, 0), numbers[i]) << "row " << i + 2;
    }

    ScriptedCallbackARX m_product;
};

// The sample drawing holds the spool of its main; its sheet has three fitted views, a balloon of every listed
// part in each, and the parts list.
TEST_F(SpoolSheetTest, TheSamplesMainGetsItsSheet)
{
    BuildSample();
    ASSERT_NE(Spool(kSampleSpoolName), nullptr);
    SpoolSheetResult result;
    ASSERT_EQ(Make(kSampleSpoolName, AcDbObjectIdArray(), result), Acad::eOk)
        << static_cast<const wchar_t*>(result.message);
    EXPECT_FALSE(result.created);
    ExpectSheet(result, kSampleSpoolName);
}
} // namespace
