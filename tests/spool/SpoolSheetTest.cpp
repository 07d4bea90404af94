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
#include "document/DocData.h"
#include "geometry/rectangular/GeomBox.h"
#include "geometry/round/GeomRound.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeInterval.h"
#include "gi/GiRecordingDraw.h"
#include "part/PartTestSupport.h"
#include "rx/AcRxClass.h"
#include "spool/SpoolDetails.h"
#include "spool/TKVRHLRView.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <algorithm>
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
            const AcGeMatrix3d toSheet = view->getView().ModelSpaceToViewSpaceTransform();
            for (const auto& pair : view->spoolTagIds())
            {
                EXPECT_TRUE(ballooned.insert(pair.ObjectId1()).second) << "two balloons of one part";
                const CString text = BalloonText(pair.ObjectId2());
                EXPECT_EQ(text, ItemNumberOf(*spool, pair.ObjectId1()));
                shown.insert(text);
                ExpectLeaderToPart(pair.ObjectId2(), pair.ObjectId1(), toSheet);
            }
            EXPECT_EQ(shown, listed) << static_cast<const wchar_t*>(viewName);
            balloons += static_cast<int>(ballooned.size());
            ExpectCurvesInsideBorder(*view);
        }
        EXPECT_EQ(result.balloons, balloons);
        EXPECT_EQ(Entities(result.layoutId, L"TKVRMLeader").size(), static_cast<size_t>(balloons));
        ExpectPartsList(result.layoutId, *spool);
    }

    // The balloon draws its leader: from an arrow point on the part as the sheet shows it (inside the box of
    // the part's extents taken to the sheet) to the balloon's outline, with an arrowhead at the part.
    static void ExpectLeaderToPart(const AcDbObjectId& balloonId, const AcDbObjectId& partId,
                                   const AcGeMatrix3d& toSheet)
    {
        AcDbObjectPointer<TKVRMLeader> balloon(balloonId, AcDb::kForWrite);
        ASSERT_EQ(balloon.openStatus(), Acad::eOk);
        const GiDisplayList drawn = RecordDrawable(balloon.object());
        std::vector<AcGePoint3d> leader;
        for (const GiDisplayItem* item : drawn.ofType(GiPrimitive::kPolyline))
            if (leader.empty())
                leader = item->worldPoints();
        ASSERT_GE(leader.size(), 2u) << "a balloon without a leader";
        EXPECT_EQ(drawn.ofType(GiPrimitive::kPolygon).size(), 1u) << "a leader without its arrowhead";
        AcGePoint3d arrow;
        ASSERT_EQ(balloon->getFirstVertex(0, arrow), Acad::eOk);
        EXPECT_TRUE(leader.front().isEqualTo(arrow));

        AcDbObjectPointer<TKVREntity> part(partId, AcDb::kForRead);
        ASSERT_EQ(part.openStatus(), Acad::eOk);
        AcDbExtents extents;
        ASSERT_EQ(part->getGeomExtents(extents), Acad::eOk);
        AcDbExtents onSheet;
        const AcGePoint3d lo = extents.minPoint();
        const AcGePoint3d hi = extents.maxPoint();
        for (int corner = 0; corner < 8; ++corner)
            onSheet.addPoint(toSheet * AcGePoint3d(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                                   corner & 4 ? hi.z : lo.z));
        EXPECT_TRUE(
            arrow.x >= onSheet.minPoint().x - kTolerance && arrow.x <= onSheet.maxPoint().x + kTolerance &&
            arrow.y >= onSheet.minPoint().y - kTolerance && arrow.y <= onSheet.maxPoint().y + kTolerance)
            << "the arrow point " << arrow.x << "," << arrow.y << " is off its part";

        // The spool balloon is the oval of the text's width and height (a circle of the height when taller):
        // the leader lands on its end.
        const std::unique_ptr<AcDbMText> text(balloon->mtext());
        ASSERT_NE(text, nullptr);
        const double reach = std::max(text->actualWidth(), text->actualHeight());
        EXPECT_NEAR(leader.back().distanceTo(balloon->GetMTextCenter()), reach, 1e-6);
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
        EXPECT_GT(curves, 0) << static_cast<const wchar_t*>(view.viewName());
        ExpectArcsDrawnWithTheirSweep(view);
    }

    // Every stored circular arc is drawn with its own sweep (a full circle as a full turn).
    static void ExpectArcsDrawnWithTheirSweep(const TKVRHLRView& view)
    {
        std::multiset<long> stored;
        for (const AcArray<SubEntityMap>* maps : {&view.visibleSubEntityMaps(), &view.hiddenSubEntityMaps()})
            for (int m = 0; m < maps->length(); ++m)
                for (const AcGeCurve3d* curve : (*maps)[m].m_curves)
                    if (curve->type() == AcGe::kCircArc3d)
                    {
                        const auto* arc = static_cast<const AcGeCircArc3d*>(curve);
                        stored.insert(std::lround((arc->endAng() - arc->startAng()) * 1e6));
                    }
        std::multiset<long> drawn;
        const GiDisplayList list = RecordDrawable(const_cast<TKVRHLRView*>(&view));
        for (const GiDisplayItem* item : list.ofType(GiPrimitive::kArc))
            drawn.insert(std::lround(item->sweepAngle * 1e6));
        EXPECT_EQ(drawn, stored) << static_cast<const wchar_t*>(view.viewName());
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
// Made again, the sheet keeps its views and holds one set of balloons per view and one parts list.
TEST_F(SpoolSheetTest, MadeAgainTheSheetKeepsOneSetOfBalloonsAndOnePartsList)
{
    BuildSample();
    SpoolSheetResult first;
    ASSERT_EQ(Make(kSampleSpoolName, AcDbObjectIdArray(), first), Acad::eOk);
    for (int again = 0; again < 2; ++again)
    {
        SpoolSheetResult result;
        ASSERT_EQ(Make(kSampleSpoolName, AcDbObjectIdArray(), result), Acad::eOk)
            << static_cast<const wchar_t*>(result.message);
        EXPECT_EQ(result.layoutId, first.layoutId);
        ASSERT_EQ(result.viewIds.length(), first.viewIds.length());
        for (int i = 0; i < result.viewIds.length(); ++i)
            EXPECT_EQ(result.viewIds[i], first.viewIds[i]);
        EXPECT_EQ(result.balloons, first.balloons);
        ExpectSheet(result, kSampleSpoolName);
    }
}

// Saved and read back, the drawing holds the spool with its items and views, and the views' entities with
// their curves on the sheet.
TEST_F(SpoolSheetTest, TheSavedDrawingReopensWithItsSpoolAndViews)
{
    BuildSample();
    SpoolSheetResult made;
    ASSERT_EQ(Make(kSampleSpoolName, AcDbObjectIdArray(), made), Acad::eOk);
    const int items = Spool(kSampleSpoolName)->GetSpoolItemCount(true);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("spool-sheet-" + std::to_string(::getpid()) + ".dwgdb");
    ASSERT_EQ(m_database.saveAs(path.wstring().c_str()), Acad::eOk);
    {
        AcDbDatabase reread(false, true);
        ASSERT_EQ(reread.readDwgFile(path.wstring().c_str()), Acad::eOk);
        SpoolDetails* spool =
            DocData::GetDocData(&reread)->GetDrawingSettings()->GetSpoolDetails(kSampleSpoolName, false);
        ASSERT_NE(spool, nullptr);
        EXPECT_EQ(spool->GetSpoolItemCount(true), items);
        ASSERT_EQ(spool->GetViewCount(), 3);
        for (int i = 0; i < 3; ++i)
        {
            const Dorvantix::Spool::View& definition = spool->GetView(i);
            EXPECT_EQ(definition.ViewName(), kSpoolSheetViews[static_cast<size_t>(i)].name);
            AcDbObjectPointer<TKVRHLRView> view(definition.TKVRHLRViewId(), AcDb::kForRead);
            ASSERT_EQ(view.openStatus(), Acad::eOk);
            EXPECT_EQ(view->database(), &reread);
            EXPECT_EQ(view->spoolName(), kSampleSpoolName);
            EXPECT_GT(view->visibleSubEntityMaps().length(), 10);
            EXPECT_EQ(view->spoolTagIds().length(), static_cast<int>(definition.GetSpoolTagIds().length()));
        }
        DocDataManager::Instance()->databaseToBeDestroyed(&reread);
    }
    std::filesystem::remove(path);
}

// A run of radius elbows turning left and right in turn, and straights: a new spool of its parts.
TEST_F(SpoolSheetTest, ARunOfRadiusElbowsGetsANewSpoolAndItsSheet)
{
    SampleDrawing sample(m_database);
    ASSERT_EQ(sample.CreateSettings(), Acad::eOk);
    ASSERT_EQ(AddFittingRun(sample, 12), Acad::eOk);
    AcDbObjectIdArray parts;
    for (const AcDbObjectId& id : sample.m_parts)
        parts.append(id);
    SpoolSheetResult result;
    ASSERT_EQ(Make(L"Run", parts, result), Acad::eOk) << static_cast<const wchar_t*>(result.message);
    EXPECT_TRUE(result.created);
    // Straights alike share an item; the elbows, turning either way, are one fitting.
    EXPECT_EQ(result.items, 2);
    ExpectSheet(result, L"Run");
}

// A round riser with a duct above it: from the front it fills the height of its view (its spans as the view
// sees them fit the rectangle: the height, not the riser's depth).
TEST_F(SpoolSheetTest, ARiserFitsItsFrontView)
{
    SampleDrawing sample(m_database);
    ASSERT_EQ(sample.CreateSettings(), Acad::eOk);
    auto* riserBody = new GeomRound();
    riserBody->m_strAxis = L"[L] 0 0";
    riserBody->m_strRadius1 = riserBody->m_strRadius2 = L"4";
    SamplePart riser;
    riser.library = L"Round";
    riser.part = L"Straight";
    riser.placement = SamplePlacement(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis);
    riser.parameters = {{L"Length", L"L", 60}};
    riser.geometries = {riserBody};
    riser.connectors = {
        {L"1", L"Round", AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, 8, 8},
        {L"2", L"Round", AcGePoint3d(60, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, 8, 8}};
    ASSERT_EQ(sample.AppendPart(riser), Acad::eOk);
    auto* ductBody = new GeomBox();
    ductBody->m_strAxis = L"30 0 0";
    ductBody->m_strStartWidth = ductBody->m_strEndWidth = L"4";
    ductBody->m_strStartDepth = ductBody->m_strEndDepth = L"2";
    SamplePart duct;
    duct.library = L"Rectangular";
    duct.part = L"Straight";
    duct.placement = AcGeMatrix3d::translation(AcGeVector3d(2, 0, 70));
    duct.geometries = {ductBody};
    ASSERT_EQ(sample.AppendPart(duct), Acad::eOk);
    AcDbObjectIdArray parts;
    for (const AcDbObjectId& id : sample.m_parts)
        parts.append(id);
    SpoolSheetResult result;
    ASSERT_EQ(Make(L"Riser", parts, result), Acad::eOk) << static_cast<const wchar_t*>(result.message);
    ExpectSheet(result, L"Riser");

    // The riser and duct (71 high, 36 wide) fit the rectangle's height with the margin.
    AcDbObjectPointer<TKVRHLRView> front(result.viewIds[1], AcDb::kForRead);
    ASSERT_EQ(front.openStatus(), Acad::eOk);
    EXPECT_EQ(front->viewName(), L"Front");
    EXPECT_NEAR(front->scaleFactor(), kSpoolSheetViews[1].height / 71.0 / 1.1, 1e-9);
}

// What is refused, with its reason, before anything is made: a handle of something that is not a part, no
// parts, a name the drawing's settings refuse, and a drawing without drawing settings.
TEST_F(SpoolSheetTest, BadRequestsAreRefusedWithTheirReason)
{
    BuildSample();
    const AcDbObjectId line = AppendToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    AcDbObjectIdArray notAPart;
    notAPart.append(line);
    AcDbObjectIdArray onePart;
    onePart.append(Spool(kSampleSpoolName)->GetEntityIds()[0]);
    struct Case
    {
        const char* what;
        CString name;
        AcDbObjectIdArray parts;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {"not a part", L"S2", notAPart, L"is not a part (it is AcDbLine)"},
        {"no parts", L"S3", AcDbObjectIdArray(), L"empty selection"},
        {"refused name", L"", onePart, L"refuse the spool name"},
    };
    for (const Case& c : cases)
    {
        SpoolSheetResult result;
        EXPECT_NE(Make(c.name, c.parts, result), Acad::eOk) << c.what;
        EXPECT_GE(result.message.Find(c.reason), 0)
            << c.what << ": " << static_cast<const wchar_t*>(result.message);
        EXPECT_TRUE(result.layoutId.isNull()) << c.what;
    }
    EXPECT_EQ(Spool(L"S2"), nullptr);

    AcDbDatabase bare(true, true);
    SpoolSheetRequest request;
    request.database = &bare;
    request.spoolName = L"S4";
    SpoolSheetResult result;
    EXPECT_EQ(MakeSpoolSheet(request, result), Acad::eNotApplicable);
    EXPECT_GE(result.message.Find(L"no drawing settings"), 0);
    DocDataManager::Instance()->databaseToBeDestroyed(&bare);
}
} // namespace
