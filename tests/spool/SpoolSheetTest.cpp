// Spool sheets of real fittings, made as the product makes them (SpoolSheet): the sample's rectangular main
// (straights, transitions, an offset, angle and mitred pieces, a side-outlet turn, a tap and hangers) and a
// run of radius elbows and straights, each on a layout with plan, front and isometric views, balloons and
// the parts list; made again without stacking anything; saved and read back.
#include "SampleDrawing.h"
#include "SampleSpool.h"
#include "SpoolSheet.h"

#include "annotation/TKVRMLeader.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDictionary.h"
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

// A spool of 40 small ducts, each its own item: the parts list runs past its sheet's border, so the rows that
// do not fit go on to a second sheet; every table of both sheets lies inside its border, and the tables list
// every item once, in the spool's order. Made again, nothing is stacked; made of a few parts, the second
// sheet goes.
TEST_F(SpoolSheetTest, ALongPartsListGoesOnToASecondSheetInsideTheBorders)
{
    SampleDrawing sample(m_database);
    ASSERT_EQ(sample.CreateSettings(), Acad::eOk);
    AcDbObjectIdArray all;
    for (int i = 0; i < 40; ++i)
    {
        auto* duct = new TKVREntity();
        duct->m_strLibrary = L"Rectangular";
        duct->m_strPart = L"Straight";
        auto* box = new GeomBox();
        box->m_strAxis.Format(L"%d 0 0", 10 + i);
        box->m_strStartWidth = box->m_strEndWidth = box->m_strStartDepth = box->m_strEndDepth = L"4";
        duct->AddGeometry(box);
        CString number;
        number.Format(L"%d", i + 1);
        duct->AddParameter(L"Item Number", L"IN", number, 0, L"", L"", false, false, false, false, L"");
        duct->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(0, 10.0 * i, 0)), false);
        duct->GetParameterValueMap(true);
        all.append(AppendToModelSpace(duct));
    }
    const auto expectFitted = [this](const SpoolSheetResult& result, int sheets)
    {
        ASSERT_EQ(result.sheetIds.length(), sheets);
        EXPECT_EQ(result.sheetIds[0], result.layoutId);
        std::vector<CString> listed;
        for (const SpoolItem& item : Spool(L"Long")->GetSpoolItems())
            if (item.m_strItemNumber != L"0")
                listed.push_back(item.m_strItemNumber);
        std::vector<CString> shown;
        for (const AcDbObjectId& sheet : result.sheetIds)
        {
            const std::vector<AcDbObjectId> tables = Entities(sheet, L"AcDbTable");
            EXPECT_FALSE(tables.empty());
            for (const AcDbObjectId& id : tables)
            {
                AcDbObjectPointer<AcDbTable> table(id, AcDb::kForRead);
                AcDbExtents extents;
                ASSERT_EQ(table->getGeomExtents(extents), Acad::eOk);
                EXPECT_GE(extents.minPoint().x, kSheetBorder);
                EXPECT_GE(extents.minPoint().y, kSheetBorder);
                EXPECT_LE(extents.maxPoint().x, kSheetWidth - kSheetBorder);
                EXPECT_LE(extents.maxPoint().y, kSheetHeight - kSheetBorder);
                const std::unique_ptr<ACHAR[]> header(table->textString(1, 0));
                EXPECT_EQ(CString(header.get()), L"Item Number");
                for (int row = 2; row < table->numRows(); ++row)
                {
                    const std::unique_ptr<ACHAR[]> number(table->textString(row, 0));
                    shown.push_back(CString(number.get()));
                }
            }
        }
        EXPECT_EQ(shown, listed);
    };

    SpoolSheetResult made;
    ASSERT_EQ(Make(L"Long", all, made), Acad::eOk) << static_cast<const wchar_t*>(made.message);
    EXPECT_EQ(made.items, 40);
    expectFitted(made, 2);

    SpoolSheetResult again;
    ASSERT_EQ(Make(L"Long", AcDbObjectIdArray(), again), Acad::eOk);
    expectFitted(again, 2);
    EXPECT_EQ(again.sheetIds[1], made.sheetIds[1]);

    AcDbObjectIdArray few;
    for (int i = 0; i < 3; ++i)
        few.append(all[i]);
    SpoolSheetResult shorter;
    ASSERT_EQ(Make(L"Long", few, shorter), Acad::eOk);
    expectFitted(shorter, 1);
    AcDbObjectPointer<AcDbDictionary> layouts(m_database.layoutDictionaryId(), AcDb::kForRead);
    AcDbObjectId gone;
    EXPECT_NE(layouts->getAt(L"Long (2)", gone), Acad::eOk);
    EXPECT_TRUE(made.sheetIds[1].isErased());
}

// A part belongs to one spool: a request naming parts of another spool is refused, naming them and their
// spool, and changes nothing; asked to move them, they leave the other spool (which is made again of what it
// keeps, with its sheet, or removed when it keeps nothing).
TEST_F(SpoolSheetTest, PartsOfAnotherSpoolAreRefusedUnlessMoved)
{
    BuildSample();
    SpoolSheetResult mainSheet;
    ASSERT_EQ(Make(kSampleSpoolName, AcDbObjectIdArray(), mainSheet), Acad::eOk);
    const AcDbObjectIdArray main = Spool(kSampleSpoolName)->GetEntityIds();
    ASSERT_GE(main.length(), 3);
    AcDbObjectIdArray two;
    two.append(main[0]);
    two.append(main[1]);

    SpoolSheetResult refused;
    EXPECT_NE(Make(L"S2", two, refused), Acad::eOk);
    EXPECT_TRUE(refused.partsInOtherSpools);
    const CString message = refused.message;
    EXPECT_GE(message.Find(L"belong to the spool \"" + CString(kSampleSpoolName) + L"\""), 0)
        << static_cast<const wchar_t*>(message);
    for (const AcDbObjectId& id : two)
    {
        CString handle;
        handle.Format(L"%llX", static_cast<unsigned long long>(id.handle().value()));
        EXPECT_GE(message.Find(handle), 0) << static_cast<const wchar_t*>(handle);
    }
    EXPECT_EQ(Spool(L"S2"), nullptr);
    EXPECT_TRUE(refused.layoutId.isNull());

    SpoolSheetRequest request;
    request.database = &m_database;
    request.spoolName = L"S2";
    request.parts = two;
    request.moveParts = true;
    SpoolSheetResult moved;
    ASSERT_EQ(MakeSpoolSheet(request, moved), Acad::eOk) << static_cast<const wchar_t*>(moved.message);
    ASSERT_NE(Spool(kSampleSpoolName), nullptr);
    for (const AcDbObjectId& id : two)
    {
        EXPECT_FALSE(Spool(kSampleSpoolName)->ContainsPart(id));
        EXPECT_TRUE(Spool(L"S2")->ContainsPart(id));
    }
    EXPECT_EQ(Spool(kSampleSpoolName)->GetEntityIds().length(), main.length() - 2);
    ASSERT_EQ(moved.notes.size(), 2u);
    EXPECT_GE(moved.notes[0].Find(L"moved the parts"), 0);
    EXPECT_EQ(moved.notes[1], L"the sheet \"" + CString(kSampleSpoolName) + L"\" was brought up to date");
    for (const AcDbObjectId& viewId : mainSheet.viewIds)
    {
        AcDbObjectPointer<TKVRHLRView> view(viewId, AcDb::kForRead);
        for (const auto& pair : view->spoolTagIds())
            EXPECT_FALSE(two.contains(pair.ObjectId1())) << "a balloon of a moved part stays on Main's sheet";
    }

    // Everything Main keeps goes too: Main is left with nothing and removed.
    request.spoolName = L"S3";
    request.parts = Spool(kSampleSpoolName)->GetEntityIds();
    SpoolSheetResult emptied;
    ASSERT_EQ(MakeSpoolSheet(request, emptied), Acad::eOk) << static_cast<const wchar_t*>(emptied.message);
    EXPECT_EQ(Spool(kSampleSpoolName), nullptr);
    EXPECT_EQ(Spool(L"S2")->GetEntityIds().length(), 2);
}

// A part of the spool erased since its sheet was made leaves the spool, with a note naming it; the sheet is
// made of the others.
TEST_F(SpoolSheetTest, AnErasedPartLeavesItsSpoolWithANote)
{
    BuildSample();
    const AcDbObjectIdArray main = Spool(kSampleSpoolName)->GetEntityIds();
    {
        AcDbObjectPointer<TKVREntity> part(main[0], AcDb::kForWrite);
        ASSERT_EQ(part->erase(), Acad::eOk);
    }
    SpoolSheetResult result;
    ASSERT_EQ(Make(kSampleSpoolName, AcDbObjectIdArray(), result), Acad::eOk)
        << static_cast<const wchar_t*>(result.message);
    ASSERT_EQ(result.notes.size(), 1u);
    CString handle;
    handle.Format(L"%llX", static_cast<unsigned long long>(main[0].handle().value()));
    EXPECT_EQ(result.notes[0], L"1 erased part was dropped from the spool \"" + CString(kSampleSpoolName) +
                                   L"\" (" + handle + L")");
    EXPECT_FALSE(Spool(kSampleSpoolName)->ContainsPart(main[0]));
    EXPECT_EQ(Spool(kSampleSpoolName)->GetEntityIds().length(), main.length() - 1);
    ExpectSheet(result, kSampleSpoolName);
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
