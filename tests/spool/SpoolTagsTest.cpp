// The spool's item-number balloons and pipe-gap tags: which parts and gaps get one, where they go, how they
// are linked to the view entity (a sheet) or to their parts (model space), and how refreshing keeps,
// adds, rebuilds and deletes them.
#include "annotation/TKVRMLeader.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "document/cadutils/CADUtilsTestDrawing.h"
#include "geometry/rectangular/GeomBox.h"
#include "part/PartTestSupport.h"
#include "settings/PipingStandardDetails.h"
#include "spool/SpoolDetails.h"
#include "spool/SpoolTable.h"
#include "spool/TKVRHLRView.h"
#include "spool/View.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <memory>

using Dorvantix::Spool::ModelSpaceOrExisting2dView;
using Dorvantix::Spool::View;

namespace
{
constexpr double kGap = 0.125;

class SpoolTagsTest : public PartDrawingFixture
{
protected:
    void SetUp() override
    {
        PartDrawingFixture::SetUp();
        TKVRHLRView::rxInit();
        TKVRMLeader::rxInit();
        // Pipes of size 2 stand 0.125 apart, pipes of size 4 next to nothing.
        auto* standard = new PipingStandardDetails();
        standard->m_strName = L"Std";
        standard->m_saSizes.Add(L"2");
        standard->m_saSizes.Add(L"4");
        standard->m_saGaps.Add(L"0.125");
        standard->m_saGaps.Add(L"0.00000005");
        Data().GetDrawingSettings(false)->m_pipingStandards.append(standard);
        m_spool.SetSpoolName(L"SP-1");
        // The product appends to the named block and leaves the annotation open for write.
        m_product.m_addToSpace = [this](AcDbEntity* entity, const wchar_t* block, const AcDbObjectId*)
        {
            AcDbBlockTable* table = nullptr;
            m_database.getBlockTable(table, AcDb::kForRead);
            AcDbBlockTableRecord* record = nullptr;
            table->getAt(block, record, AcDb::kForWrite);
            table->close();
            AcDbObjectId id;
            record->appendAcDbEntity(id, entity);
            record->close();
            return id;
        };
    }

    // A pipe of the size 8 long along X from (x, y), its ends "1" and "2"; no item number when null.
    AcDbObjectId AddPipe(double x, double y, const wchar_t* itemNumber, const wchar_t* size = L"2")
    {
        auto* pipe = new TKVREntity();
        pipe->m_strLibrary = L"Pipe";
        pipe->m_strLogicalLibrary = L"Piping";
        auto* box = new GeomBox();
        box->m_strAxis = L"8 0 0";
        box->m_strStartWidth = box->m_strEndWidth = L"2";
        box->m_strStartDepth = box->m_strEndDepth = L"2";
        pipe->AddGeometry(box);
        for (Connector* end : {AddTestConnector(*pipe, L"1", L"Piping", L"0 0 0", L"-1 0 0"),
                               AddTestConnector(*pipe, L"2", L"Piping", L"8 0 0", L"1 0 0")})
            end->m_strSize1 = size;
        pipe->AddParameter(L"Standard", L"ST", L"Std", 0, L"", L"", false, false, false, false, L"");
        if (itemNumber != nullptr)
            pipe->AddParameter(L"Item Number", L"IN", itemNumber, 0, L"", L"", false, false, false, false,
                               L"");
        pipe->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(x, y, 0)), false);
        pipe->GetParameterValueMap(true);
        return Append(pipe);
    }
    AcDbObjectId Append(AcDbEntity* entity) { return AppendToModelSpace(entity); }

    // Items 1 and 2: two pipes in a row, 0.125 apart, connected in the graph.
    std::pair<AcDbObjectId, AcDbObjectId> TwoConnectedPipes()
    {
        const AcDbObjectId a = AddPipe(0, 0, L"1");
        const AcDbObjectId b = AddPipe(8.125, 0, L"2");
        AddItem(L"1", a);
        AddItem(L"2", b);
        Connect({{a, b}});
        return {a, b};
    }

    // One item per part, numbered as given.
    void AddItem(const wchar_t* number, const AcDbObjectId& part)
    {
        SpoolItem item(number, L"SP-1");
        item.m_parts.append(ItemID2ObjectIdMap(-1, part));
        m_spool.GetSpoolItemsForUpdate().append(item);
    }

    // The graph holds exactly these connections: end 2 of a meets end 1 of b.
    void Connect(const std::vector<std::pair<AcDbObjectId, AcDbObjectId>>& pairs)
    {
        EntitySystem* graph = EntitySystem::GetEntitySystem(&m_database);
        graph->RemoveAll();
        for (const auto& [a, b] : pairs)
        {
            Connection connection = MakeConnection(a, L"2", EndOf(a, 1), b, L"1");
            connection.m_ptLocation2 = EndOf(b, 0);
            graph->Append(connection);
        }
    }
    AcGePoint3d EndOf(const AcDbObjectId& id, int end)
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        return part->Connectors()[end]->WcsLocation(false);
    }

    // A view entity on the sheet, scaled to fit (no border test), looking down Z.
    AcDbObjectId AddViewEntity()
    {
        auto* entity = new TKVRHLRView();
        entity->setScaledToFit(true);
        entity->setSpoolName(L"SP-1");
        return Append(entity);
    }
    View ViewOf(const AcDbObjectId& entityId)
    {
        AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForRead);
        return entity->getView();
    }

    // The annotations of the type in model and paper space.
    std::vector<AcDbObjectId> Annotations(int type)
    {
        std::vector<AcDbObjectId> found;
        for (const AcDbObjectId& block : {m_database.modelSpaceId(), m_database.paperSpaceId()})
        {
            AcDbObjectPointer<AcDbBlockTableRecord> space(block, AcDb::kForRead);
            AcDbBlockTableRecordIterator* it = nullptr;
            space->newIterator(it);
            for (; !it->done(); it->step())
            {
                AcDbObjectId id;
                it->getEntityId(id);
                AcDbObjectPointer<TKVRMLeader> leader(id, AcDb::kForRead);
                if (leader.openStatus() == Acad::eOk && leader->GetAnnotationType() == type)
                    found.push_back(id);
            }
            delete it;
        }
        return found;
    }
    CString TextOf(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVRMLeader> leader(id, AcDb::kForRead);
        std::unique_ptr<AcDbMText> text(leader->mtext());
        if (text == nullptr)
            return CString();
        std::unique_ptr<ACHAR[]> contents(text->contents());
        return CString(contents.get());
    }
    AcGePoint3d TextPointOf(const AcDbObjectId& id)
    {
        AcDbObjectPointer<TKVRMLeader> leader(id, AcDb::kForRead);
        return leader->textLocation();
    }

    ScriptedCallbackARX m_product;
    SpoolDetails m_spool;
};

// On a sheet: a balloon for each listed part (none for item "0" or a part without an item number), one tag
// for the 0.125 gap (the product gives no text: "0.125") and none for the tiny gap; all registered with the
// view entity. DeleteTags then erases them all and empties every list.
TEST_F(SpoolTagsTest, ASheetGetsBalloonsForListedPartsAndTagsForRealGaps)
{
    const AcDbObjectId a = AddPipe(0, 0, L"1");
    const AcDbObjectId b = AddPipe(8.125, 0, L"2");
    const AcDbObjectId unlisted = AddPipe(16.25, 0, L"0", L"4");
    const AcDbObjectId unnumbered = AddPipe(0, 10, nullptr, L"4");
    AddItem(L"1", a);
    AddItem(L"2", b);
    AddItem(L"0", unlisted);
    AddItem(L"3", unnumbered);
    Connect({{a, b}, {unlisted, unnumbered}});
    const AcDbObjectId entityId = AddViewEntity();
    View view = ViewOf(entityId);

    SpoolTable tags(&m_spool, &view, Dorvantix::Spool::kExisting2dView);
    ASSERT_TRUE(tags.InsertTags());
    const std::vector<AcDbObjectId> balloons = Annotations(TKVRMLeader::kSpool);
    ASSERT_EQ(balloons.size(), 2u);
    ASSERT_EQ(view.GetSpoolTagIds().length(), 2);
    EXPECT_EQ(view.GetSpoolTagIds()[0].ObjectId1(), a);
    EXPECT_EQ(TextOf(view.GetSpoolTagIds()[0].ObjectId2()), L"1");
    EXPECT_EQ(TextOf(view.GetSpoolTagIds()[1].ObjectId2()), L"2");
    const std::vector<AcDbObjectId> gapTags = Annotations(TKVRMLeader::kPipeGap);
    ASSERT_EQ(gapTags.size(), 1u);
    EXPECT_EQ(TextOf(gapTags[0]), L"0.125");
    ASSERT_EQ(view.GetTKVREntityId2ConnectionTagMapping().length(), 1);
    EXPECT_EQ(view.GetTKVREntityId2ConnectionTagMapping()[0].GetConnectionTag().GetTagId(), gapTags[0]);
    {
        AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForRead);
        EXPECT_EQ(entity->spoolTagIds().length(), 2);
        EXPECT_EQ(entity->getTKVREntityId2ConnectionTagMapping().length(), 1);
        EXPECT_TRUE(entity->hasSpoolTags());
        EXPECT_TRUE(entity->hasPipeGapTags());
        AcDbObjectPointer<TKVRMLeader> balloon(balloons[0], AcDb::kForRead);
        EXPECT_EQ(balloon->GetTKVRHLRViewObjId(), entityId);
        EXPECT_EQ(balloon->GetLayerKey(), L"PipeSpoolBalloon");
        EXPECT_EQ(balloon->GetEquation(), L"{IN}");
    }
    {
        AcDbObjectPointer<TKVREntity> part(a, AcDb::kForRead);
        EXPECT_TRUE(part->persistentReactorIds().empty()); // a sheet links through the entity only
    }

    ASSERT_TRUE(tags.DeleteTags());
    EXPECT_TRUE(Annotations(TKVRMLeader::kSpool).empty());
    EXPECT_TRUE(Annotations(TKVRMLeader::kPipeGap).empty());
    EXPECT_TRUE(view.GetSpoolTagIds().isEmpty());
    EXPECT_TRUE(view.GetTKVREntityId2ConnectionTagMapping().isEmpty());
    AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForRead);
    EXPECT_TRUE(entity->spoolTagIds().isEmpty());
    EXPECT_TRUE(entity->getTKVREntityId2ConnectionTagMapping().isEmpty());
    EXPECT_TRUE(entity->persistentReactorIds().empty());
}

// Without the product nothing can be appended: no balloon, no tag, nothing left behind.
TEST_F(SpoolTagsTest, WithoutTheProductNothingIsPlaced)
{
    const AcDbObjectId a = AddPipe(0, 0, L"1");
    AddItem(L"1", a);
    View view = ViewOf(AddViewEntity());
    SetUtilsCallbackARX(nullptr);
    SpoolTable tags(&m_spool, &view);
    EXPECT_TRUE(tags.InsertTags());
    EXPECT_TRUE(Annotations(TKVRMLeader::kSpool).empty());
    EXPECT_TRUE(view.GetSpoolTagIds().isEmpty());
}

// The tag's text chooses its side: an odd whole number below the pipe, an even one above.
TEST_F(SpoolTagsTest, OddAndEvenGapTextsStandOnOppositeSides)
{
    TwoConnectedPipes();
    for (const wchar_t* text : {L"3 1/8", L"2"})
    {
        m_product.m_gapText = [text](double gap)
        {
            EXPECT_DOUBLE_EQ(gap, kGap);
            return CString(text);
        };
        View view = ViewOf(AddViewEntity());
        SpoolTable(&m_spool, &view).InsertTags();
        ASSERT_EQ(view.GetTKVREntityId2ConnectionTagMapping().length(), 1);
        const AcDbObjectId tag = view.GetTKVREntityId2ConnectionTagMapping()[0].GetConnectionTag().GetTagId();
        EXPECT_EQ(TextOf(tag), text);
        if (CString(text) == L"2")
            EXPECT_GT(TextPointOf(tag).y, 0.0) << "even";
        else
            EXPECT_LT(TextPointOf(tag).y, 0.0) << "odd";
        SpoolTable(&m_spool, &view).DeleteTags();
    }
}

// Two parallel pipes: the spool's centre lies between them, so each balloon stands on its far side.
TEST_F(SpoolTagsTest, BalloonsStandAwayFromTheSpoolCentre)
{
    const AcDbObjectId low = AddPipe(0, 0, L"1");
    const AcDbObjectId high = AddPipe(0, 20, L"2");
    AddItem(L"1", low);
    AddItem(L"2", high);
    View view = ViewOf(AddViewEntity());
    ASSERT_TRUE(SpoolTable(&m_spool, &view).InsertTags());
    EXPECT_NEAR(SpoolTable::SpoolCenter.y, 10.0, 1e-6);
    ASSERT_EQ(view.GetSpoolTagIds().length(), 2);
    EXPECT_LT(TextPointOf(view.GetSpoolTagIds()[0].ObjectId2()).y, 0.0);
    EXPECT_GT(TextPointOf(view.GetSpoolTagIds()[1].ObjectId2()).y, 20.0);
}

// In model space balloons and tags hang on their parts as persistent reactors and are found there again:
// refreshing without recreate keeps them, with recreate makes them anew.
TEST_F(SpoolTagsTest, ModelSpaceTagsAreFoundThroughTheirParts)
{
    const auto [a, b] = TwoConnectedPipes();
    View& view = m_spool.GetModelSpaceView(true);
    ASSERT_TRUE(SpoolTable(&m_spool, &view, Dorvantix::Spool::kModelSpace).InsertTags());
    EXPECT_TRUE(m_spool.GetHasModelSpaceSpoolTags());
    const std::vector<AcDbObjectId> balloons = Annotations(TKVRMLeader::kSpool);
    const std::vector<AcDbObjectId> gapTags = Annotations(TKVRMLeader::kPipeGap);
    ASSERT_EQ(balloons.size(), 2u);
    ASSERT_EQ(gapTags.size(), 1u);
    {
        AcDbObjectPointer<TKVREntity> part(a, AcDb::kForRead);
        AcDbObjectPointer<TKVRMLeader> balloon(balloons[0], AcDb::kForRead);
        EXPECT_TRUE(part->hasPersistentReactor(balloons[0]));
        EXPECT_TRUE(part->hasPersistentReactor(gapTags[0]));
        EXPECT_EQ(balloon->GetTKVREntityObjId(), a);
        AcDbObjectPointer<TKVRMLeader> tag(gapTags[0], AcDb::kForRead);
        EXPECT_EQ(tag->GetTKVREntityObjId(), b); // both ends hold it; the second is named
    }

    ASSERT_TRUE(SpoolTable(&m_spool, &view, Dorvantix::Spool::kModelSpace).UpdateTags(false));
    EXPECT_EQ(Annotations(TKVRMLeader::kSpool), balloons);
    EXPECT_EQ(Annotations(TKVRMLeader::kPipeGap), gapTags);

    ASSERT_TRUE(SpoolTable(&m_spool, &view, Dorvantix::Spool::kModelSpace).UpdateTags(true));
    const std::vector<AcDbObjectId> remade = Annotations(TKVRMLeader::kSpool);
    ASSERT_EQ(remade.size(), 2u);
    for (const AcDbObjectId& id : remade)
        EXPECT_EQ(std::count(balloons.begin(), balloons.end(), id), 0);
    ASSERT_EQ(Annotations(TKVRMLeader::kPipeGap).size(), 1u);
    EXPECT_NE(Annotations(TKVRMLeader::kPipeGap)[0], gapTags[0]);
}

// On a sheet the balloons are found through the view's pairs: without recreate every matching balloon and
// tag stays and only the missing balloon is made; with recreate the balloon of the part pending update is
// made anew, the others stay, and nothing is pending afterwards.
TEST_F(SpoolTagsTest, RefreshingASheetKeepsWhatMatchesAndRebuildsPendingParts)
{
    const auto [a, b] = TwoConnectedPipes();
    const AcDbObjectId entityId = AddViewEntity();
    {
        AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForWrite);
        entity->setCandidateEntities(AcDbObjectIdArray{a, b});
    }
    View view = ViewOf(entityId);
    ASSERT_TRUE(SpoolTable(&m_spool, &view).InsertTags());
    const AcDbObjectId balloonA = view.GetSpoolTagIds()[0].ObjectId2();
    const AcDbObjectId balloonB = view.GetSpoolTagIds()[1].ObjectId2();
    const AcDbObjectId tag = view.GetTKVREntityId2ConnectionTagMapping()[0].GetConnectionTag().GetTagId();
    {
        AcDbObjectPointer<TKVRMLeader> gone(balloonB, AcDb::kForWrite);
        gone->erase();
    }

    ASSERT_TRUE(SpoolTable(&m_spool, &view).UpdateTags(false));
    ASSERT_EQ(Annotations(TKVRMLeader::kSpool).size(), 2u);
    EXPECT_EQ(Annotations(TKVRMLeader::kPipeGap), std::vector<AcDbObjectId>{tag});
    AcDbObjectId newB;
    for (const auto& pair : view.GetSpoolTagIds())
        if (pair.ObjectId1() == b && pair.ObjectId2() != balloonB)
            newB = pair.ObjectId2();
    ASSERT_FALSE(newB.isNull());
    EXPECT_EQ(view.GetSpoolTagIds()[0].ObjectId2(), balloonA);

    {
        AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForWrite);
        entity->setPendingUpdatePartIds(AcDbObjectIdArray{a});
    }
    ASSERT_TRUE(SpoolTable(&m_spool, &view).UpdateTags(true));
    const std::vector<AcDbObjectId> balloons = Annotations(TKVRMLeader::kSpool);
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_EQ(std::count(balloons.begin(), balloons.end(), balloonA), 0);
    EXPECT_EQ(std::count(balloons.begin(), balloons.end(), newB), 1);
    ASSERT_EQ(Annotations(TKVRMLeader::kPipeGap).size(), 1u);
    EXPECT_NE(Annotations(TKVRMLeader::kPipeGap)[0], tag);
    EXPECT_TRUE(view.GetPendingUpdatePartIds().isEmpty());
    AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForRead);
    EXPECT_TRUE(entity->pendingUpdatePartIds().isEmpty());
    EXPECT_EQ(entity->getTKVREntityId2ConnectionTagMapping().length(), 1);
}

// Applying a sheet's view with tag updates brings back a balloon erased by hand and keeps the others; with
// delete-tags every balloon and tag is made anew. Without tag updates nothing is touched.
TEST_F(SpoolTagsTest, ApplyingAViewRefreshesItsTags)
{
    TwoConnectedPipes();
    TKVRDrawingSettings* settings = Data().GetDrawingSettings(false);
    SpoolDetails* spool = settings->GetSpoolDetails(L"SP-1", true);
    *spool = m_spool;
    const AcDbObjectId entityId = AddViewEntity();
    View view = ViewOf(entityId);
    ASSERT_TRUE(SpoolTable(spool, &view).InsertTags());
    const AcDbObjectId keptBalloon = view.GetSpoolTagIds()[0].ObjectId2();
    {
        AcDbObjectPointer<TKVRMLeader> gone(view.GetSpoolTagIds()[1].ObjectId2(), AcDb::kForWrite);
        gone->erase();
    }
    const auto apply = [&](bool updateTags, bool deleteTags)
    {
        AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForWrite);
        return entity->applyView(settings, L"SP-1", updateTags, false, deleteTags);
    };

    ASSERT_EQ(apply(false, false), Dorvantix::Spool::SpoolErrors::kSuccess);
    EXPECT_EQ(Annotations(TKVRMLeader::kSpool).size(), 1u);

    ASSERT_EQ(apply(true, false), Dorvantix::Spool::SpoolErrors::kSuccess);
    const std::vector<AcDbObjectId> refreshed = Annotations(TKVRMLeader::kSpool);
    ASSERT_EQ(refreshed.size(), 2u);
    EXPECT_EQ(std::count(refreshed.begin(), refreshed.end(), keptBalloon), 1);
    const std::vector<AcDbObjectId> gapTags = Annotations(TKVRMLeader::kPipeGap);
    ASSERT_EQ(gapTags.size(), 1u);

    ASSERT_EQ(apply(true, true), Dorvantix::Spool::SpoolErrors::kSuccess);
    const std::vector<AcDbObjectId> remade = Annotations(TKVRMLeader::kSpool);
    ASSERT_EQ(remade.size(), 2u);
    for (const AcDbObjectId& id : remade)
        EXPECT_EQ(std::count(refreshed.begin(), refreshed.end(), id), 0);
    ASSERT_EQ(Annotations(TKVRMLeader::kPipeGap).size(), 1u);
    EXPECT_NE(Annotations(TKVRMLeader::kPipeGap)[0], gapTags[0]);
    AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForRead);
    EXPECT_EQ(entity->spoolTagIds().length(), 2);
    EXPECT_EQ(entity->getTKVREntityId2ConnectionTagMapping().length(), 1);
}

// A spool drawing's new view is added to the spool and tagged: its balloons hang on their parts and are
// recorded in the spool's own copy of the view. A missing spool does nothing.
TEST_F(SpoolTagsTest, ASpoolDrawingViewIsAddedAndTagged)
{
    TwoConnectedPipes();
    SpoolDetails* spool = Data().GetDrawingSettings(false)->GetSpoolDetails(L"SP-1", true);
    *spool = m_spool;
    AcDbObjectPointer<TKVRHLRView> entity(AddViewEntity(), AcDb::kForWrite);
    EXPECT_EQ(entity->insertTagsIntoSpoolDwg(L"NO-SUCH", AcDbObjectId::kNull, L"Sheet 1"), Acad::eOk);
    EXPECT_TRUE(Annotations(TKVRMLeader::kSpool).empty());

    ASSERT_EQ(entity->insertTagsIntoSpoolDwg(L"SP-1", AcDbObjectId::kNull, L"Sheet 1"), Acad::eOk);
    View added;
    ASSERT_GE(spool->GetView(added, L"Sheet 1"), 0);
    EXPECT_TRUE(added.ScaledToFit());
    ASSERT_EQ(added.GetSpoolTagIds().length(), 2);
    for (const auto& pair : added.GetSpoolTagIds())
    {
        AcDbObjectPointer<TKVREntity> part(pair.ObjectId1(), AcDb::kForRead);
        EXPECT_TRUE(part->hasPersistentReactor(pair.ObjectId2()));
        EXPECT_EQ(TextPointOf(pair.ObjectId2()).z, 0.0);
    }
    EXPECT_EQ(Annotations(TKVRMLeader::kPipeGap).size(), 1u);
}

// The same duct drawn in inches or in millimetres gets its balloon as far off on the sheet, in an inch and in
// a millimetre drawing alike, over a grid of directions and sizes: the part's size is taken to the drawing's
// units, a size counts only beyond one inch whatever the part's units (sizes below it are in the grid), and
// the text height is a sheet distance whatever the part's units.
TEST_F(SpoolTagsTest, ABalloonStandsAsFarOffItsPartWhateverThePartsUnits)
{
    constexpr double kMillimetresPerInch = 25.4;
    struct Placed
    {
        double angle;
        double size; // inches
        int units;
        AcDbObjectId id;
    };
    for (const auto drawingUnits : {TKVRDrawingSettings::kInches, TKVRDrawingSettings::kMillimetres})
    {
        m_spool.GetSpoolItemsForUpdate().setLogicalLength(0);
        Data().GetDrawingSettings(false)->m_eUnitSystem = drawingUnits;
        std::vector<Placed> placed;
        int number = 0;
        for (double angle : {0.0, 0.6, 2.1, 4.4})
            for (double size : {0.25, 0.4, 2.0, 6.0, 14.0})
                for (int units : {0, 1})
                {
                    const double f = units == 1 ? kMillimetresPerInch : 1.0;
                    auto* duct = new TKVREntity();
                    duct->m_strLibrary = L"Rectangular";
                    duct->m_eUnitSystem = units;
                    auto* box = new GeomBox();
                    box->m_strAxis.Format(L"%g 0 0", 40 * f);
                    box->m_strStartWidth.Format(L"%g", size * f);
                    box->m_strEndWidth = box->m_strStartDepth = box->m_strEndDepth = box->m_strStartWidth;
                    duct->AddGeometry(box);
                    CString value;
                    value.Format(L"%g", size * f);
                    duct->AddParameter(L"Size", L"S", value, 0, L"", L"", false, false, false, false, L"");
                    value.Format(L"%d", ++number);
                    duct->AddParameter(L"Item Number", L"IN", value, 0, L"", L"", false, false, false, false,
                                       L"");
                    duct->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(300.0 * number, 50, 0)) *
                                          AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis),
                                      false);
                    duct->GetParameterValueMap(true);
                    const AcDbObjectId id = Append(duct);
                    AddItem(value, id);
                    placed.push_back({angle, size, units, id});
                }
        const AcDbObjectId entityId = AddViewEntity();
        {
            AcDbObjectPointer<TKVRHLRView> entity(entityId, AcDb::kForWrite);
            entity->setScaleFactor(0.05);
        }
        View view = ViewOf(entityId);
        ASSERT_TRUE(SpoolTable(&m_spool, &view).InsertTags());
        const auto offsetOf = [&view](const AcDbObjectId& part)
        {
            for (const auto& pair : view.GetSpoolTagIds())
            {
                if (pair.ObjectId1() != part)
                    continue;
                AcDbObjectPointer<TKVRMLeader> balloon(pair.ObjectId2(), AcDb::kForRead);
                AcGePoint3d arrow;
                balloon->getFirstVertex(0, arrow);
                const std::unique_ptr<AcDbMText> text(balloon->mtext());
                AcGePoint3dArray corners;
                text->getBoundingPoints(corners);
                return arrow.distanceTo(corners[0] + (corners[3] - corners[0]) / 2.0);
            }
            return -1.0;
        };
        for (std::size_t i = 0; i < placed.size(); i += 2)
        {
            const double inches = offsetOf(placed[i].id);
            const double millimetres = offsetOf(placed[i + 1].id);
            ASSERT_GT(inches, 0.0);
            EXPECT_NEAR(millimetres, inches, 1e-9 * inches) << "drawing units " << drawingUnits << ", angle "
                                                            << placed[i].angle << ", size " << placed[i].size;
            // Twice the size (one inch for a size below it) at the view's scale, in the drawing's units,
            // beside the text.
            const double reach = (placed[i].size > 1.0 ? 2.0 * placed[i].size : 1.0) *
                                 (drawingUnits == TKVRDrawingSettings::kMillimetres ? 25.4 : 1) * 0.05;
            EXPECT_GT(inches, reach);
            EXPECT_LT(inches, reach + 4.0 * Data().GetDrawingSettings(false)->TextHeight());
        }
    }
}

// A view that is not scaled to fit labels only what lies inside its border.
TEST_F(SpoolTagsTest, APartOutsideTheBorderOfAViewNotScaledToFitGetsNoBalloon)
{
    const AcDbObjectId inside = AddPipe(-4, 0, L"1");
    const AcDbObjectId outside = AddPipe(100, 0, L"2");
    AddItem(L"1", inside);
    AddItem(L"2", outside);
    auto* entity = new TKVRHLRView();
    entity->setCandidateEntities(AcDbObjectIdArray{inside, outside});
    entity->setWidth(20.0);
    entity->setHeight(20.0);
    entity->setViewHeight(20.0);
    entity->setScaledToFit(false);
    ASSERT_EQ(entity->runHLR(), Dorvantix::Spool::SpoolErrors::kSuccess);
    View view = ViewOf(Append(entity));
    ASSERT_TRUE(SpoolTable(&m_spool, &view).InsertTags());
    ASSERT_EQ(view.GetSpoolTagIds().length(), 1);
    EXPECT_EQ(view.GetSpoolTagIds()[0].ObjectId1(), inside);
}
} // namespace
